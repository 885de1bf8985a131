/*
 * Makes the widget that suits a layout node and gives widgets what they share: names, measuring,
 * focus, drawing states and click reports. Each widget holds references to its form, its node and
 * the form's variable of the node's name, so it owns none of them and must not outlive them. State
 * such as enabled is read from that variable whenever it is needed, not copied. Sizes are kept for
 * one laying out and tied to the form's count of them.
 */
#include "workbench/forms/widgets/Widget.h"

#include "workbench/data/Names.h"
#include "workbench/forms/widgets/AreaBox.h"
#include "workbench/forms/widgets/Buttons.h"
#include "workbench/forms/widgets/Containers.h"
#include "workbench/forms/widgets/Displays.h"
#include "workbench/forms/widgets/EntryBox.h"
#include "workbench/forms/widgets/Lists.h"

namespace workbench {

using namespace platform;

std::unique_ptr<Widget> Widget::Make(const Origin& origin)
{
    using Kind = FormNode::Kind;
    switch (origin.node.kind) {
    case Kind::kGrid:
    case Kind::kRow: return std::make_unique<Grid>(origin);
    case Kind::kStack:
    case Kind::kPages: return std::make_unique<Stack>(origin);
    case Kind::kTabs: return std::make_unique<Tabs>(origin);
    case Kind::kGroup: return std::make_unique<Group>(origin);
    case Kind::kLine: return std::make_unique<Line>(origin);
    case Kind::kSign: return std::make_unique<Sign>(origin);
    case Kind::kLabel: return std::make_unique<Label>(origin);
    case Kind::kPicture: return std::make_unique<PictureBox>(origin);
    case Kind::kButton: return std::make_unique<PushButton>(origin);
    case Kind::kCheck: return std::make_unique<CheckBox>(origin);
    case Kind::kRadio: return std::make_unique<RadioButton>(origin);
    case Kind::kPopup: return std::make_unique<Popup>(origin);
    case Kind::kEntry:
    case Kind::kNumber:
    case Kind::kText: return std::make_unique<EntryBox>(origin);
    case Kind::kList: return std::make_unique<ArrayList>(origin);
    case Kind::kTree: return std::make_unique<FieldTree>(origin);
    case Kind::kArea: return std::make_unique<AreaBox>(origin);
    // A kind without a class of its own gets a plain widget, which paints nothing but still takes
    // up the width and height that its node asks for.
    default: return std::make_unique<Widget>(origin);
    }
}

Widget::Widget(const Origin& origin)
    : fForm(origin.form)
    , fNode(origin.node)
    , fPage(origin.page)
    , fVariable(origin.form[origin.node.name])
{
}

Widget::~Widget()
{
    // The variable lives on in the form, and a callback left in it could call a widget that is
    // gone.
    fVariable.onSet = nullptr;
}

bool Widget::HasName(std::string_view name) const
{
    // Without the first test, an empty name would match nodes that have no name.
    return !name.empty() && FoldName(name) == FoldName(fNode.name);
}

void Widget::Collect(std::vector<Widget*>& widgets)
{
    // A parent comes before its children, and children come in their order in the layout.
    widgets.push_back(this);
    for (const auto& child : fChildren)
        child->Collect(widgets);
}

Size Widget::Measure() const
{
    // A grid asks each of its cells for its columns and again for its rows, and again when it places them, at every
    // level: without keeping the answer, a widget would be measured twice as often for each grid around it.
    if (!fMeasured || fMeasuredIn != fForm.GetLayOutCount()) {
        const Size content = MeasureContent();
        // The node's size is a lower bound for each side: content of 80 by 20 in a node of 100 by
        // 0 measures 100 by 20.
        fMeasured =
            Size{std::max<int32_t>(content.width, fNode.width), std::max<int32_t>(content.height, fNode.height)};
        fMeasuredIn = fForm.GetLayOutCount();
    }
    return *fMeasured;
}

bool Widget::WantsHeight() const
{
    // A container wants height as soon as one child does; without children the answer is false.
    return std::ranges::any_of(fChildren, &Widget::WantsHeight);
}

bool Widget::Approach()
{
    if (CanHaveFocus() && GetFocusing() == Focusing::kEditor)
        fForm.SetFocus(this);
    else
        fForm.FinishInput();
    // Asked only after the input is finished, since that may have hidden or disabled this widget.
    return IsUsable();
}

ThemeDrawState Widget::GetDrawState() const
{
    return fVariable.enabled ? kThemeStateActive : kThemeStateInactive;
}

RGBColor Widget::GetTextColor() const
{
    return GetThemeTextColor(fVariable.enabled ? kThemeTextColorDialogActive : kThemeTextColorDialogInactive);
}

ThemeAdornment Widget::GetFocusAdornment() const
{
    return HasFocus() && fForm.ShowsFocus() ? kThemeAdornmentFocus : kThemeAdornmentNone;
}

Rect Widget::GetInside() const
{
    Rect inside = fBounds;
    InsetRect(inside, kFrameWidth, kFrameWidth);
    return inside;
}

void Widget::ReportClick(const std::string& name, Form::Ending ending)
{
    fForm.Invalidate();
    fForm.Tell(wire::kFormClick, name);
    fForm.NoteUse(name, ending);
}

void Widget::UseOwnItems()
{
    // The exchange marks the variable as an array and tells whether it was one before. Only the
    // first call on a plain variable copies the node's items; an array that exists already, even
    // an empty one, keeps its own.
    if (std::exchange(fVariable.isArray, true))
        return;
    fVariable.items = fNode.items;
}

int32_t WidthOf(std::string_view text)
{
    return GetThemeTextDimensions(text, kThemeSystemFont).width;
}

} // namespace workbench
