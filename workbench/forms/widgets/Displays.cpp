/*
 * Paints the widgets that show a text, an alert icon or a picture. Measuring and painting a label
 * go through the same helpers for text, font and wrapping, so a change to one of these reaches
 * both and the text keeps fitting its bounds. Clicks matter only to the picture, which passes them
 * on to the form.
 */
#include "workbench/forms/widgets/Displays.h"

#include "platform/graphics/Drawing.h"
#include "platform/graphics/Pictures.h"

namespace workbench {

using namespace platform;

namespace {

constexpr int32_t kSignSide = 32;
constexpr int32_t kGapAfterSign = 6;
/// A message of any length leaves the buttons on the screen.
constexpr int32_t kTallestLabel = 400;

} // namespace

std::string Label::GetText() const
{
    // Only a variable that was never set falls back to the node's text; one set to an empty text
    // shows nothing.
    return std::holds_alternative<std::monostate>(fVariable.value) ? fNode.text : fVariable.Text();
}

ThemeFontID Label::GetFont() const
{
    if (fNode.Has(FormNode::kHint))
        return kThemeSmallSystemFont;
    return fNode.Has(FormNode::kBold) ? kThemeEmphasizedFont : kThemeSystemFont;
}

bool Label::Wraps() const
{
    return fNode.width > 0;
}

Size Label::MeasureContent() const
{
    const ThemeTextSize size =
        GetThemeTextDimensions(GetText(), GetFont(), Wraps() ? std::optional<int32_t>(fNode.width) : std::nullopt);
    return {size.width, std::min<int32_t>(size.height, kTallestLabel)};
}

void Label::Paint()
{
    // A disabled hint gives up its secondary colour and takes the one GetTextColor chooses.
    const bool isHint = fNode.Has(FormNode::kHint) && fVariable.enabled;
    const RGBColor color = isHint ? GetThemeTextColor(kThemeTextColorSecondary) : GetTextColor();
    if (!Wraps())
        return DrawThemeLabel(GetText(), GetFont(), color, fBounds);
    const PortStateScope state;
    // The measured height stops at kTallestLabel, so of a text 500 high the last 100 are cut off
    // here.
    const ClipScope clip(fBounds);
    RGBForeColor(color);
    DrawThemeTextBox(GetText(), GetFont(), true, fBounds, kThemeFlushLeft);
}

Size Sign::MeasureContent() const
{
    // The gap is part of the width, 38 in all, while Paint fills only the left 32.
    return {kSignSide + kGapAfterSign, kSignSide};
}

void Sign::Paint()
{
    const ThemeAlertIcon icon = fNode.text == "question"  ? ThemeAlertIcon::kQuestion
                                : fNode.text == "caution" ? ThemeAlertIcon::kCaution
                                : fNode.text == "stop"    ? ThemeAlertIcon::kStop
                                                          : ThemeAlertIcon::kNote;
    DrawThemeAlertIcon(MakeRect(fBounds.left, fBounds.top, fBounds.left + kSignSide, fBounds.top + kSignSide), icon);
}

void PictureBox::Paint()
{
    const Rect inside = GetInside();
    DrawThemeEditTextFrame(inside, GetDrawState());
    FillRect(inside, kWhiteColor);
    const auto* picture = std::get_if<Picture>(&fVariable.value);
    if (!picture)
        return;
    const std::span bytes(reinterpret_cast<const uint8_t*>(picture->bytes.data()), picture->bytes.size());
    Rect frame = GetPictureFrame(bytes);
    // Subtracting the frame's own corner turns the centred place into a shift. A picture 300 wide
    // in an inside of 200 starts 50 to the left of it, and the clip cuts both sides evenly.
    OffsetRect(frame, inside.left + (inside.Width() - frame.Width()) / 2 - frame.left,
               inside.top + (inside.Height() - frame.Height()) / 2 - frame.top);
    const ClipScope clip(inside);
    DrawPicture(bytes, frame);
}

void PictureBox::Press(const EventRecord&, bool twice)
{
    if (twice)
        fForm.Tell(wire::kFormDoubleClick, fNode.name);
    else
        ReportClick(fNode.name);
}

} // namespace workbench
