// An open form: a modal window with its objects, worked by mouse and keyboard. Its owner runs it cycle by cycle.
#pragma once

#include "wire/Dialogs.h"
#include "workbench/events/HostWindow.h"
#include "workbench/forms/FormDescription.h"
#include "workbench/forms/FormVariables.h"

#include <memory>

namespace workbench {

class Widget;
class Workbench;

class Form final : public HostWindow {
public:
    enum class Ending {
        kNone,
        kAccept,
        kCancel,
        kAbandoned, ///< A cancellation was refused, and nobody is left to ask.
    };

    /// What came of one cycle. An entry's change is not in it: that is an event only.
    struct Outcome {
        std::string used; ///< The name of the object that was clicked or chosen in.
        Ending ending = Ending::kNone;
    };

    /// The point of the event is on the desktop.
    using Listener = std::function<void(wire::FormEventCode, const std::string& name, const platform::EventRecord&)>;

    /// The form of that name in the resource chain, centred and still hidden; null when there is none.
    static std::unique_ptr<Form> Open(Workbench&, const std::string& name, FormVariables&);
    Form(Workbench&, std::string name, FormNode description, FormVariables&);
    ~Form() override;

    /// The visible form that was opened last, or null.
    static Form* Front();

    /// Has the plug-in make its areas, for which it must be able to find the form by its window.
    void OpenAreas();
    /// Shows the form if it is new, and deals with one event. The form stays open whatever the ending.
    Outcome Cycle(Listener listener);
    using Action = std::shared_ptr<const std::function<void(Form&)>>;
    /// Has the next cycle do this as if the user had.
    void Post(Action action) { fPosted = std::move(action); }
    /// Asks for cancellation; the window stays until the form is deleted.
    bool Close(Closing how) override;

    const std::string& GetName() const { return fName; }
    /// Whether it has been shown and has run a cycle.
    bool HasStarted() const { return fStarted; }
    FormVariable& operator[](std::string_view name) { return fVariables[name]; }
    int16_t GetPage() const { return fVariables.page; }
    void GotoPage(int16_t page);
    /// Null for no such object.
    Widget* Find(std::string_view name) const;
    /// What stands in the entry that has the focus.
    std::optional<std::string> GetEditedText() const;
    /// After a change of the variables.
    void Invalidate();
    /// After a change of what shows: sizes the window and places the objects again.
    void LayOut();
    void PaintNow();

    // For the objects

    Workbench& GetWorkbench() const { return fWorkbench; }
    const std::vector<Widget*>& GetWidgets() const { return fWidgets; }
    /// Counts the layings out. What an object needs stays the same for the whole of one.
    uint32_t GetLayOutCount() const { return fLayOuts; }
    Widget* GetFocus() const { return fFocus; }
    /// Whether the keyboard has been used to move about, which buttons and boxes then show.
    bool ShowsFocus() const { return fShowsFocus; }
    void SetFocus(Widget*);
    void MoveFocus(bool forward);
    /// Has the entry that has the focus store what was typed.
    void FinishInput();
    /// Tells the listener, with the event under way.
    void Tell(wire::FormEventCode, const std::string& name);
    /// Makes this the outcome of the cycle.
    void NoteUse(const std::string& name, Ending = Ending::kNone);
    /// Takes the event under way to be a click at this point of the window.
    void PretendClick(platform::Point where);

private:
    void Start();
    void FocusFirst();
    void PressButton(FormNode::Flag role);
    bool SendMenuCommand(const platform::EventRecord&);
    void NoteEvent(const platform::EventRecord&);
    Widget* WidgetAt(platform::Point) const;
    Widget* FindFlagged(FormNode::Flag) const;

    void OnMouse(const platform::EventRecord&) override;
    void OnKey(const platform::EventRecord&) override;
    void OnIdle(const platform::EventRecord&, bool underMouse) override;
    void OnUpdate() override;
    void OnResize() override;

    Workbench& fWorkbench;
    std::string fName;
    FormNode fDescription;
    FormVariables& fVariables;
    std::unique_ptr<Widget> fRoot;
    std::vector<Widget*> fWidgets; ///< In the order of painting and of the Tab key.
    Widget* fFocus = nullptr;
    Widget* fPressed = nullptr;
    platform::EventRecord fEvent;
    platform::EventRecord fLastPress;
    Listener fListener;
    Outcome fOutcome;
    Action fPosted;
    bool fStarted = false;
    /// What the objects needed when they were last placed.
    int32_t fPlacedHeight = 0;
    uint32_t fLayOuts = 0;
    bool fShowsFocus = false;
    bool fRanOut = false;
};

} // namespace workbench
