// One object of an open form, or one node of its layout. It shows the variable of its name.
// Points and rectangles are those of the form's window, whose port is current.
#pragma once

#include "platform/theme/ThemeControls.h"
#include "workbench/forms/Form.h"

#include <optional>

namespace workbench {

struct Size {
    int32_t width = 0;
    int32_t height = 0;
};

/// Of a button, and of a row of the layout that holds one line.
constexpr int32_t kLineHeight = 26;
constexpr int32_t kFieldHeight = 24;
/// What the frame of an entry or a list takes of its rectangle, on each side.
constexpr int32_t kFrameWidth = 2;

class Widget {
public:
    struct Origin {
        Form& form;
        const FormNode& node;
        int16_t page; ///< 0 for every page.
    };

    /// The widget for a node, with those of the node's children.
    static std::unique_ptr<Widget> Make(const Origin&);

    explicit Widget(const Origin&);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const FormNode& GetNode() const { return fNode; }
    const platform::Rect& GetBounds() const { return fBounds; }
    FormVariable& GetVariable() const { return fVariable; }
    virtual bool HasName(std::string_view name) const;
    /// Appends this widget and all below it.
    void Collect(std::vector<Widget*>& widgets);

    bool IsShown() const { return fVariable.visible && (fPage == 0 || fPage == fForm.GetPage()); }
    bool IsUsable() const { return IsShown() && fVariable.enabled; }

    // Layout

    /// The least that it needs. Measured once in a laying out of the form, however often the layout asks.
    Size Measure() const;
    virtual void Place(const platform::Rect& bounds) { fBounds = bounds; }
    virtual bool FillsWidth() const { return fNode.Has(FormNode::kStretches); }
    /// Whether it is made as high as its row, and whether that row should get what height is left over.
    virtual bool FillsHeight() const { return WantsHeight(); }
    virtual bool WantsHeight() const;

    virtual void Paint() {}

    // Use

    /// An editor takes the focus at a click; buttons, boxes and pop-ups get it only from the Tab key.
    enum class Focusing { kNever, kByKeyboard, kEditor };

    virtual Focusing GetFocusing() const { return Focusing::kNever; }
    bool CanHaveFocus() const { return IsUsable() && GetFocusing() != Focusing::kNever; }
    /// What comes before any use: the entry being typed in stores its text. False when the widget can't be used then.
    bool Approach();

    /// Whether a press at that point is its business.
    virtual bool Holds(platform::Point where) const { return platform::PtInRect(where, fBounds); }
    virtual void Press(const platform::EventRecord&, bool /*twice*/) {}
    virtual void Release(const platform::EventRecord&) {}
    virtual void Wheel(const platform::EventRecord&) {}
    /// False for a key that it has no use for.
    virtual bool Key(const platform::EventRecord&) { return false; }
    /// True when it has set the cursor.
    virtual bool Idle(const platform::EventRecord&, bool /*pointedAt*/) { return false; }
    virtual void FocusChanged(bool /*focused*/) {}
    virtual void FinishInput() {}
    virtual std::optional<std::string> GetEditedText() const { return std::nullopt; }
    /// The form's window exists and can be found.
    virtual void Opened() {}
    virtual void PageChanged() {}

    /// Does what a click does to a button or a box; selects all in an entry. False for any other widget.
    virtual bool Activate() { return false; }
    /// Does what a click, or two, do to an item of the array of that name. False for a widget without items.
    virtual bool Choose(const std::string& /*name*/, int32_t /*item*/, bool /*twice*/) { return false; }

protected:
    virtual Size MeasureContent() const { return {}; }

    bool HasFocus() const { return fForm.GetFocus() == this; }
    platform::ThemeDrawState GetDrawState() const;
    platform::RGBColor GetTextColor() const;
    platform::ThemeAdornment GetFocusAdornment() const;
    /// Within the frame.
    platform::Rect GetInside() const;
    /// Tells of a click on the object of that name, which becomes the outcome of the cycle.
    void ReportClick(const std::string& name, Form::Ending = Form::Ending::kNone);
    /// Gives an array that the dialog has not filled the items of the resource.
    void UseOwnItems();

    Form& fForm;
    const FormNode& fNode;
    const int16_t fPage;
    FormVariable& fVariable;
    platform::Rect fBounds{};
    std::vector<std::unique_ptr<Widget>> fChildren;

private:
    mutable std::optional<Size> fMeasured;
    /// The laying out of the form that `fMeasured` belongs to.
    mutable uint32_t fMeasuredIn = 0;
};

/// The width of one line in the forms' font.
int32_t WidthOf(std::string_view text);

} // namespace workbench
