/*
 * Runs the push buttons, check boxes, radio buttons and popups of a form. A press is followed
 * until the mouse button is up, and a release over the widget leads to `Activate`, as the space
 * bar does; a popup drops its menu at once instead. All but the push button keep their state in
 * the variable and change it before `ReportClick`, so the new value is there when the click is
 * reported. A radio button also clears the rest of its set, through its variable's `onSet`.
 */
#include "workbench/forms/widgets/Buttons.h"

#include "platform/menus/Menus.h"

namespace workbench {

using namespace platform;

namespace {

constexpr int32_t kLeastButtonWidth = 80;
constexpr int32_t kButtonPadding = 28;
constexpr int32_t kCheckBoxHeight = 18;
constexpr int32_t kGapAfterCheckBox = 6;
constexpr int32_t kPopupPadding = 40;
constexpr int32_t kLeastPopupWidth = 90;
constexpr int32_t kMostPopupWidth = 240;
constexpr MenuID kPopupMenuID = 32000;
constexpr std::string_view kSeparator = "-";

/// -1 for up and left, 1 for down and right, 0 for any other key.
int32_t DirectionOf(const EventRecord& event)
{
    switch (GetEventKey(event)) {
    case kUpArrowKey:
    case kLeftArrowKey: return -1;
    case kDownArrowKey:
    case kRightArrowKey: return 1;
    default: return 0;
    }
}

} // namespace

// Pressable

void Pressable::Press(const EventRecord&, bool)
{
    // Repaints only when the mouse crosses the edge, so holding it still draws nothing.
    const auto follow = [this] {
        const bool inside = PtInRect(GetMouse(), fBounds);
        if (std::exchange(fPressed, inside) != inside)
            fForm.PaintNow();
    };
    // Runs once before `StillDown` is asked, so even a very short click is shown as pressed.
    do
        follow();
    while (StillDown());
    // The last position counts: after dragging out, `fPressed` is false and the release does
    // nothing.
    follow();
    fForm.Invalidate();
    // Cleared before `Activate`, so that a repaint during the action shows the button up.
    if (std::exchange(fPressed, false))
        Activate();
}

bool Pressable::Key(const EventRecord& event)
{
    return GetEventKey(event) == kSpaceKey && Activate();
}

void Pressable::PaintAs(ThemeButtonKind kind, ThemeButtonValue value, ThemeAdornment adornment)
{
    const ThemeDrawState state = fPressed ? kThemeStatePressed : GetDrawState();
    DrawThemeTitledButton(fBounds, kind, {state, value, ThemeAdornment(adornment | GetFocusAdornment())}, GetTitle());
}

std::string Pressable::GetTitle() const
{
    return fNode.text;
}

// PushButton

std::string PushButton::GetTitle() const
{
    // A number in the variable, or an empty text, leaves the title from the form.
    const auto* title = std::get_if<std::string>(&fVariable.value);
    return title && !title->empty() ? *title : fNode.text;
}

Size PushButton::MeasureContent() const
{
    // A title 30 wide needs 30 + 28 = 58 and is raised to 80; if the form sets a width, 58 stands.
    return {std::max(fNode.width ? 0 : kLeastButtonWidth, WidthOf(GetTitle()) + kButtonPadding), kLineHeight};
}

void PushButton::Paint()
{
    PaintAs(kThemePushButton, kThemeButtonOff, fNode.Has(FormNode::kIsDefault) ? kThemeAdornmentDefault : 0);
}

bool PushButton::Key(const EventRecord& event)
{
    return GetEventKey(event) == kReturnKey ? Activate() : Pressable::Key(event);
}

bool PushButton::Activate()
{
    using enum Form::Ending;
    // With both flags set, accepting wins.
    ReportClick(fNode.name, fNode.Has(FormNode::kAccepts) ? kAccept : fNode.Has(FormNode::kCancels) ? kCancel : kNone);
    return true;
}

// CheckBox

Size CheckBox::MeasureContent() const
{
    const int32_t mark = GetThemeMetric(kThemeMetricCheckBoxWidth);
    return {fNode.text.empty() ? kCheckBoxHeight : mark + WidthOf(fNode.text) + kGapAfterCheckBox, kCheckBoxHeight};
}

void CheckBox::Paint()
{
    const int32_t value = fVariable.Long();
    // Without three states, any value but 0 shows as on.
    const bool mixed = fVariable.threeState && value == kThemeButtonMixed;
    PaintAs(kThemeCheckBox, mixed ? kThemeButtonMixed : ThemeButtonValue(value != 0));
}

bool CheckBox::Activate()
{
    const int32_t value = fVariable.Long();
    // With two states, 0 becomes 1 and any other value becomes 0.
    fVariable.Set(fVariable.threeState && value == kThemeButtonOn ? int32_t(kThemeButtonMixed) : int32_t(value == 0));
    ReportClick(fNode.name);
    return true;
}

// RadioButton

RadioButton::RadioButton(const Origin& origin)
    : CheckBox(origin)
{
    fVariable.onSet = [this] {
        for (Widget* other : GetSet()) {
            // Writes `value` directly, so the `onSet` of the others doesn't run. Setting this one
            // to 0 leaves the others alone, so a set can have none on.
            if (other != this && fVariable.Long() != 0)
                other->GetVariable().value = 0;
        }
    };
}

std::vector<Widget*> RadioButton::GetSet() const
{
    std::vector<Widget*> set;
    std::ranges::copy_if(fForm.GetWidgets(), std::back_inserter(set), [this](const Widget* widget) {
        return widget->GetNode().kind == fNode.kind && widget->GetNode().set == fNode.set;
    });
    return set;
}

/// The Tab key stops once in a set, at the button that is on.
Widget::Focusing RadioButton::GetFocusing() const
{
    // A button that is on but unusable doesn't count, or the Tab key would pass over the whole
    // set. While none is on, each button answers `kByKeyboard`.
    const bool anotherIsOn = std::ranges::any_of(GetSet(), [this](const Widget* other) {
        return other != this && other->IsUsable() && other->GetVariable().Long() != 0;
    });
    return anotherIsOn && !HasFocus() ? Focusing::kNever : Focusing::kByKeyboard;
}

void RadioButton::Paint()
{
    PaintAs(kThemeRadioButton, ThemeButtonValue(fVariable.Long() != 0));
}

bool RadioButton::Key(const EventRecord& event)
{
    const int32_t direction = DirectionOf(event);
    if (direction == 0)
        return Pressable::Key(event);
    std::vector<Widget*> set = GetSet();
    // This one is kept whatever its state, as the step starts from its position.
    std::erase_if(set, [this](const Widget* other) { return other != this && !other->IsUsable(); });
    const auto position = size_t(std::ranges::find(set, this) - set.begin());
    // Wraps round: in a set of 3, up from position 0 gives (0 + 3 - 1) % 3 = 2, and down from 2
    // gives 0.
    Widget* next = set[(position + set.size() + direction) % set.size()];
    fForm.SetFocus(next);
    return next->Activate();
}

bool RadioButton::Activate()
{
    // A click on a button that is already on keeps it on and is still reported.
    fVariable.Set(1);
    ReportClick(fNode.name);
    return true;
}

// Popup

Popup::Popup(const Origin& origin)
    : Pressable(origin)
{
    UseOwnItems();
}

std::string Popup::GetTitle() const
{
    return fVariable.CurrentItem();
}

Size Popup::MeasureContent() const
{
    int32_t widest = 0;
    for (const std::string& item : fVariable.items)
        widest = std::max(widest, WidthOf(item));
    // A widest item of 70 gives 110, one of 20 gives 90, and one of 220 gives 240.
    return {fNode.width ? 0 : std::clamp(widest + kPopupPadding, kLeastPopupWidth, kMostPopupWidth), kFieldHeight};
}

void Popup::Paint()
{
    PaintAs(kThemePopupButton, kThemeButtonOff);
}

void Popup::Press(const EventRecord&, bool)
{
    DropMenu();
}

void Popup::DropMenu()
{
    if (fVariable.items.empty())
        return;
    const MenuRef menu = NewMenu(kPopupMenuID, "");
    for (const std::string& item : fVariable.items)
        AppendMenu(menu, item);
    const auto current = int16_t(fVariable.Long());
    CheckMenuItem(menu, current, true);
    const Point corner = LocalToGlobal({fBounds.top, fBounds.left});
    // With no element current, the menu opens at its first item.
    const MenuChoice choice = PopUpMenuSelect(menu, corner.v, corner.h, std::max<int16_t>(current, 1));
    DisposeMenu(menu);
    // Menu items count from 1 as the elements do, so the choice serves as the index. 0 means that
    // nothing was chosen: the variable stays and no click is reported.
    if (choice.item != 0)
        Choose(fNode.name, choice.item, false);
}

bool Popup::Key(const EventRecord& event)
{
    if (GetEventKey(event) == kSpaceKey)
        DropMenu();
    else if (const int32_t direction = DirectionOf(event))
        Step(direction);
    else
        return false;
    // An arrow key counts as handled even where `Step` has nowhere to go.
    return true;
}

void Popup::Step(int32_t direction)
{
    int32_t item = fVariable.Long() + direction;
    // Of "A", "-", "B", down from 1 passes 2 and lands on 3. `Item` is empty outside the array,
    // which ends the loop, and the range check then drops the step.
    while (fVariable.Item(item) == kSeparator)
        item += direction;
    if (item >= 1 && item <= fVariable.Count())
        Choose(fNode.name, item, false);
}

bool Popup::Choose(const std::string&, int32_t item, bool)
{
    fVariable.Set(item);
    ReportClick(fNode.name);
    return true;
}

} // namespace workbench
