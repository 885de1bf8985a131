/*
 * Runs a modal form described by a resource: builds its widgets, sizes the window around them and
 * passes them mouse, key and idle events. The caller drives it through `Cycle`, and each call
 * starts the form, repairs the focus, handles one step of input or, with no input left, ends it.
 * Along the way `Tell` reports events to the listener of that cycle, and the outcome that `Cycle`
 * returns says what was used and how the form ended. The widgets belong to the tree under `fRoot`;
 * `fWidgets`, `fFocus` and `fPressed` only point into it. The order of `fWidgets` decides
 * painting, hit testing and tabbing alike.
 */
#include "workbench/forms/Form.h"

#include "platform/events/InputScript.h"
#include "platform/graphics/Ports.h"
#include "platform/resources/Resources.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Screen.h"
#include "workbench/Workbench.h"
#include "workbench/forms/widgets/Widget.h"

#include <new>

namespace workbench {

using namespace platform;

namespace {

constexpr int32_t kMargin = 18;
constexpr int32_t kLeastWidth = 260;
constexpr int32_t kDoubleClickSlack = 4;
// Only a start: the first `LayOut` grows the window to its real size around this middle.
constexpr Rect kFirstBounds = MakeRect(0, 0, 1, 1);

// In the order of opening, newest last. The forms are not owned here; each adds and removes
// itself.
std::vector<Form*> gOpenForms;

// Both distances may be up to 4: after a press at (100, 50), one at (104, 46) still counts and one
// at (105, 50) doesn't.
bool IsSecondPress(const EventRecord& first, const EventRecord& second)
{
    return first.what == kMouseDownEvent && second.when - first.when <= GetDblTime()
           && std::abs(first.where.h - second.where.h) <= kDoubleClickSlack
           && std::abs(first.where.v - second.where.v) <= kDoubleClickSlack;
}

std::optional<wire::EditMenuItem> EditMenuItemOf(const EventRecord& event)
{
    // Command must be down and Option up; other modifiers, such as Shift, make no difference.
    if ((event.modifiers & (kCommandModifier | kOptionModifier)) != kCommandModifier)
        return std::nullopt;
    switch (KeyTranslate(GetEventKey(event), 0)) {
    case u'z': return wire::kUndoItem;
    case u'x': return wire::kCutItem;
    case u'c': return wire::kCopyItem;
    case u'v': return wire::kPasteItem;
    case u'a': return wire::kSelectAllItem;
    default: return std::nullopt;
    }
}

} // namespace

// Life

std::unique_ptr<Form> Form::Open(Workbench& workbench, const std::string& name, FormVariables& variables)
{
    const Handle resource = GetNamedResource(kFormResource, name);
    // A form that is there but can't be read for want of memory is no missing form.
    if (!resource && ResError() == memFullErr)
        throw std::bad_alloc();
    std::optional<FormNode> description = FormNode::Read(HandleBytes(resource));
    return description ? std::make_unique<Form>(workbench, name, std::move(*description), variables) : nullptr;
}

Form::Form(Workbench& workbench, std::string name, FormNode description, FormVariables& variables)
    : HostWindow(workbench.loop, WindowClass::kMovableModal, kWindowCloseBox, kFirstBounds)
    , fWorkbench(workbench)
    , fName(std::move(name))
    , fDescription(std::move(description))
    , fVariables(variables)
    , fRoot(Widget::Make({*this, fDescription, 0}))
{
    // The flat list is filled from the tree first, since everything below and every later search
    // goes through it.
    fRoot->Collect(fWidgets);
    for (Widget* widget : fWidgets)
        widget->PageChanged();
    SetWindowTitle(GetWindow(), fDescription.text);
    LayOut();
    CenterWindow(GetWindow());
    // Comes last because `LayOut` can throw: the destructor would then not run, and the list would
    // keep a pointer to a form that is gone.
    gOpenForms.push_back(this);
}

Form::~Form()
{
    // The form leaves the list and drops its plain pointers before the tree that owns the widgets
    // goes, so nothing reached during their destruction finds a dead one through them.
    std::erase(gOpenForms, this);
    fFocus = nullptr;
    fWidgets.clear();
    fRoot.reset();
}

Form* Form::Front()
{
    // Searched from the newest back, passing over forms that are open but not shown yet.
    const auto front = std::find_if(gOpenForms.rbegin(), gOpenForms.rend(),
                                    [](const Form* form) { return IsWindowVisible(form->GetWindow()); });
    return front == gOpenForms.rend() ? nullptr : *front;
}

void Form::OpenAreas()
{
    for (Widget* widget : fWidgets)
        widget->Opened();
}

/// The window grows to hold the objects. When what they need changes (another page, an object shown or hidden), its
/// height changes by as much, so that what the dialog or the user added stays. Until the form shows, the window keeps
/// its middle; afterwards its top, unless its bottom would leave the screen.
void Form::LayOut()
{
    ++fLayOuts;
    const Size needed = fRoot->Measure();
    const Rect old = GetWindowContentBounds(GetWindow());
    const int32_t width = std::max({old.Width(), needed.width + 2 * kMargin, kLeastWidth});
    // Zero at the first layout, when nothing has been placed. Later, if the objects needed 200 and
    // the user made the window 300 high, a page that needs 250 gives a change of 50 and a height
    // of 350, so the added space survives.
    const int32_t change = fPlacedHeight > 0 ? needed.height - fPlacedHeight : 0;
    const int32_t height = std::max(old.Height() + change, needed.height + 2 * kMargin);
    fPlacedHeight = needed.height;
    if (width != old.Width() || height != old.Height()) {
        // A form too small to be seen would be worked blind.
        if (!SizeWindow(GetWindow(), width, height))
            throw std::bad_alloc();
        // Half of the growth goes to each side: from 300 to 340 wide, the left edge moves 20 to
        // the left.
        const int32_t left = old.left - (width - old.Width()) / 2;
        int32_t top = old.top - (height - old.Height()) / 2;
        if (IsWindowVisible(GetWindow())) {
            const Rect screen = GetScreenBounds();
            const int32_t title = old.top - GetWindowStructureBounds(GetWindow()).top;
            // The outer limit wins, so the title bar stays on the screen even when the form is too
            // high for it. On a screen from 0 to 800, content 400 high with its top at 500 moves
            // up to 400.
            top = std::max(std::min<int32_t>(old.top, screen.bottom - height), screen.top + title);
        }
        MoveWindow(GetWindow(), left, top);
    }
    fRoot->Place(MakeRect(kMargin, kMargin, width - kMargin, height - kMargin));
    Invalidate();
}

void Form::Start()
{
    // The layout comes while the window is still hidden, so it grows around its middle. The
    // listener hears of the activation before `FocusFirst` reports the first focus.
    fStarted = true;
    LayOut();
    Show();
    Tell(wire::kFormActivate, "");
    FocusFirst();
}

Form::Outcome Form::Cycle(Listener listener)
{
    // The port must be set before `GetMouse` is called below, which answers in the coordinates of
    // the current port.
    const PortScope port(GetWindowPort(GetWindow()));
    fListener = std::move(listener);
    // Each cycle starts with an empty outcome, so what it returns tells only of this cycle.
    fOutcome = {};
    NoteEvent({.where = GetMouse()});

    if (!fStarted) {
        Start();
    } else if (fFocus && !fFocus->CanHaveFocus()) {
        // The object with the focus may have been hidden or disabled since the last cycle; this
        // cycle only finds it a successor.
        FocusFirst();
    } else if (EventLoop::HasInput()) {
        fWorkbench.loop.Step();
        // Handling the step can leave another port current, and the posted action expects this
        // window's.
        SetPortWindowPort(GetWindow());
        // Taken out before it runs, so that an action which posts another one doesn't have it
        // wiped out afterwards.
        if (const Action action = std::exchange(fPosted, nullptr))
            (*action)(*this);
    } else {
        ReportScriptRanOut();
        Close(Closing::kAsk);
        // The first time the form ends as cancelled. If it is cycled again without input, it is
        // abandoned, so a caller that keeps a cancelled form open can't loop for ever. This
        // overrides the ending that a cancel button may have noted.
        fOutcome.ending = std::exchange(fRanOut, true) ? Ending::kAbandoned : Ending::kCancel;
    }
    // Without a listener `Tell` is silent, so nothing is reported between cycles.
    fListener = nullptr;
    return fOutcome;
}

bool Form::Close(Closing how)
{
    // Forcing goes past the cancel button, so no widget can refuse. Otherwise a shown cancel
    // button is pressed as if by the user, and the ending is left to it. The result is false in
    // each case: the window stays, and the outcome carries the news.
    if (how == Closing::kForce)
        fOutcome.ending = Ending::kAbandoned;
    else if (FindFlagged(FormNode::kCancels))
        PressButton(FormNode::kCancels);
    else
        fOutcome.ending = Ending::kCancel;
    return false;
}

// Objects and pages

Widget* Form::Find(std::string_view name) const
{
    // Hidden objects are found too, unlike in `FindFlagged`. Of several with the same name, the
    // first wins.
    const auto found = std::ranges::find_if(fWidgets, [name](const Widget* widget) { return widget->HasName(name); });
    return found == fWidgets.end() ? nullptr : *found;
}

Widget* Form::FindFlagged(FormNode::Flag flag) const
{
    const auto found = std::ranges::find_if(
        fWidgets, [flag](const Widget* widget) { return widget->IsShown() && widget->GetNode().Has(flag); });
    return found == fWidgets.end() ? nullptr : *found;
}

Widget* Form::WidgetAt(Point where) const
{
    // Searched from the last back, because `OnUpdate` paints in list order and a later widget
    // covers an earlier one.
    const auto found = std::find_if(fWidgets.rbegin(), fWidgets.rend(), [where](const Widget* widget) {
        return widget->IsShown() && widget->Holds(where);
    });
    return found == fWidgets.rend() ? nullptr : *found;
}

void Form::GotoPage(int16_t page)
{
    // Stored before the widgets are told, so that one which looks up the page finds the new one.
    // The layout follows, since other objects may now need room.
    fVariables.page = page;
    for (Widget* widget : fWidgets)
        widget->PageChanged();
    LayOut();
}

std::optional<std::string> Form::GetEditedText() const
{
    return fFocus ? fFocus->GetEditedText() : std::nullopt;
}

void Form::PressButton(FormNode::Flag role)
{
    // Nothing happens when no shown object has the role or when `Approach` refuses.
    if (Widget* button = FindFlagged(role); button && button->Approach())
        button->Activate();
}

// The focus

void Form::SetFocus(Widget* widget)
{
    // Without this, setting the same focus again would report a loss and a gain that never
    // happened.
    if (widget == fFocus)
        return;
    // Must come before the exchange, as it works on `fFocus`, which is still the old widget here.
    FinishInput();
    if (Widget* previous = std::exchange(fFocus, widget)) {
        previous->FocusChanged(false);
        Tell(wire::kFormLoseFocus, previous->GetNode().name);
    }
    if (widget) {
        widget->FocusChanged(true);
        Tell(wire::kFormTakeFocus, widget->GetNode().name);
    }
    Invalidate();
}

void Form::FocusFirst()
{
    Widget* first = FindFlagged(FormNode::kTakesFocus);
    // Without a usable flagged object, the first editor gets the focus. Objects that take it only
    // for the keyboard are passed over, and with no editor the form has no focus.
    if (!first || !first->CanHaveFocus()) {
        const auto editor = std::ranges::find_if(fWidgets, [](const Widget* widget) {
            return widget->CanHaveFocus() && widget->GetFocusing() == Widget::Focusing::kEditor;
        });
        first = editor == fWidgets.end() ? nullptr : *editor;
    }
    SetFocus(first);
}

void Form::MoveFocus(bool forward)
{
    FinishInput();
    fShowsFocus = true;
    std::vector<Widget*> order = fWidgets;
    if (!forward)
        std::ranges::reverse(order);
    // Puts the focus last: with A B C D and the focus on B, the search runs C D A B, and backwards
    // A D C B. If no other object can take it, it finds B again and nothing changes. Without a
    // focus the order stays as it is.
    if (const auto focus = std::ranges::find(order, fFocus); focus != order.end())
        std::ranges::rotate(order, focus + 1);
    if (const auto next = std::ranges::find_if(order, &Widget::CanHaveFocus); next != order.end())
        SetFocus(*next);
    // Needed even when the focus stays where it was, because `fShowsFocus` may just have been
    // turned on.
    Invalidate();
}

void Form::FinishInput()
{
    if (fFocus)
        fFocus->FinishInput();
}

// Events

void Form::NoteEvent(const EventRecord& event)
{
    fEvent = event;
    PretendClick(event.where);
}

void Form::PretendClick(Point where)
{
    // Events reach the form in window coordinates, but listeners get screen coordinates: with the
    // content at (200, 120), a click at (10, 5) becomes (210, 125).
    const Rect content = GetWindowContentBounds(GetWindow());
    fEvent.where = MakePoint(content.left + where.h, content.top + where.v);
}

void Form::Tell(wire::FormEventCode code, const std::string& name)
{
    const PortScope port(GetGWorld());
    if (fListener)
        fListener(code, name, fEvent);
}

void Form::NoteUse(const std::string& name, Ending ending)
{
    fOutcome = {name, ending};
}

void Form::OnMouse(const EventRecord& event)
{
    NoteEvent(event);
    if (event.what == kMouseUpEvent) {
        // The release goes to the widget that was pressed, wherever the mouse is by now.
        if (Widget* pressed = std::exchange(fPressed, nullptr))
            pressed->Release(event);
        return;
    }
    Widget* widget = WidgetAt(event.where);
    if (event.what == kWheelEvent) {
        if (widget && widget->IsUsable())
            widget->Wheel(event);
        return;
    }

    const bool twice = IsSecondPress(fLastPress, event);
    // After a double click the record is emptied, so a third quick press counts as a first one
    // again.
    fLastPress = twice ? EventRecord{} : event;
    // Objects without a name can't be clicked, as the listener would have nothing to know them by.
    if (!widget || widget->GetNode().name.empty() || !widget->Approach())
        return;
    // A focus that was reached by keyboard ends with a click; an editor keeps its own until
    // another widget takes it.
    if (fFocus && fFocus->GetFocusing() == Widget::Focusing::kByKeyboard)
        SetFocus(nullptr);
    Tell(wire::kFormBeforeClick, widget->GetNode().name);
    fPressed = widget;
    widget->Press(event, twice);
}

void Form::OnKey(const EventRecord& event)
{
    if (event.what == kKeyUpEvent)
        return;
    NoteEvent(event);
    // The order matters: the focus has first use of a key, then the Edit menu, and only what both
    // leave works the form.
    if ((fFocus && fFocus->Key(event)) || SendMenuCommand(event))
        return;
    switch (GetEventKey(event)) {
    case kTabKey: return MoveFocus(!(event.modifiers & kShiftModifier));
    case kReturnKey:
    // A held key repeats, and the repeats are dropped here and for Escape, so that one long press
    // doesn't press a button again and again. Tab may repeat.
    case kEnterKey: return event.what == kAutoKeyEvent ? void() : PressButton(FormNode::kIsDefault);
    case kEscapeKey: return event.what == kAutoKeyEvent ? void() : void(Close(Closing::kAsk));
    default: return;
    }
}

/// The shortcuts of the Edit menu, when the focus has no use for them.
bool Form::SendMenuCommand(const EventRecord& event)
{
    const std::optional<wire::EditMenuItem> item = EditMenuItemOf(event);
    if (!item)
        return false;
    // The menu goes into the upper 16 bits and the item into the lower. `OnKey` has already noted
    // the event, so only its message changes.
    fEvent.message = wire::kEditMenu << 16 | *item;
    Tell(wire::kFormMenu, "");
    return true;
}

void Form::OnIdle(const EventRecord& event, bool underMouse)
{
    const Widget* pointedAt = underMouse ? WidgetAt(event.where) : nullptr;
    bool cursorSet = false;
    // `|=` doesn't stop at the first true, so each shown widget gets its idle time even after one
    // has set the cursor.
    for (Widget* widget : fWidgets)
        cursorSet |= widget->IsShown() && widget->Idle(event, widget == pointedAt);
    if (underMouse && !cursorSet)
        SetSystemCursor(kArrowCursor);
}

// Painting

void Form::Invalidate()
{
    InvalWindowRect(GetWindow(), GetWindowPortBounds(GetWindow()));
}

void Form::PaintNow()
{
    Invalidate();
    // Updates the windows at once, without waiting for the loop's next step.
    fWorkbench.loop.UpdateWindows();
}

void Form::OnUpdate()
{
    DrawThemeBackground(GetWindowPortBounds(GetWindow()));
    for (Widget* widget : fWidgets) {
        if (widget->IsShown())
            widget->Paint();
    }
}

void Form::OnResize()
{
    const Rect bounds = GetWindowPortBounds(GetWindow());
    // When the root's edges already lie one margin inside the window, the objects were placed for
    // this size, as after the form's own `LayOut`: a root ending at 282 fits a width of 300. Only
    // other changes of size are laid out and reported.
    if (bounds.Width() == fRoot->GetBounds().right + kMargin && bounds.Height() == fRoot->GetBounds().bottom + kMargin)
        return;
    LayOut();
    Tell(wire::kFormResize, "");
}

} // namespace workbench
