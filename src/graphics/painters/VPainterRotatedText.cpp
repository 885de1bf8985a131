// Rotated text: drawn upright into a buffer, turned about the start of its first baseline, and copied to the port
// without the buffer's background.
#include "graphics/painters/Pixels.h"
#include "graphics/painters/PortColors.h"
#include "graphics/painters/TextLayout.h"
#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"

struct VPainter::RotatedText {
    platform::OwnedPort fBuffer; ///< Null if it couldn't be made.
    LongRect fArea;              ///< What the buffer holds, from the top-left corner of the upright text.
    int32_t fAscent;
    platform::RGBColor fKey; ///< The background, which is never the text's colour.
};

namespace {

AlignStyle Opposite(AlignStyle align)
{
    return align == AlignStyle::kLeft ? AlignStyle::kRight : align == AlignStyle::kRight ? AlignStyle::kLeft : align;
}

/// The block with its top-left corner at (left, top). What lies beyond the port's coordinates is cut, not squeezed.
void CopyByKey(const RotatedPixels& block, int64_t left, int64_t top, const platform::RGBColor& key)
{
    const platform::Rect to = LongRect::At(left, top, block.fWidth, block.fHeight).Clamped();
    if (block.fPixels.empty() || platform::EmptyRect(to))
        return;
    const platform::PixMap map{reinterpret_cast<const uint8_t*>(block.fPixels.data()), block.fRowBytes,
                               platform::MakeRect(0, 0, block.fWidth, block.fHeight)};
    const platform::Rect from = LongRect::At(to.left - left, to.top - top, to.Width(), to.Height()).Clamped();
    const PortColorScope colors(platform::kBlackColor, key);
    platform::CopyBits(map, platform::GetGWorld(), from, to, platform::kTransparentMode);
}

} // namespace

/// Leaves the buffer current, with the area's top-left corner at (0, 0).
VPainter::RotatedText VPainter::_PrepareForDrawingRotatedText(const LongRect& area)
{
    const platform::RGBColor ink = ToPortColor(fTextColor);
    const platform::RGBColor paper = ToPortColor(fEraseColor);
    const platform::Rect bounds = platform::MakeRect(0, 0, area.Width(), area.Height());
    RotatedText text{platform::OwnedPort(platform::NewGWorld(bounds)), area, GetFontAscent(),
                     paper != ink ? paper : ToPortColor(~fTextColor)};
    if (text.fBuffer) {
        platform::SetGWorld(text.fBuffer.get());
        platform::FillRect(bounds, text.fKey);
        platform::RGBForeColor(ink);
        platform::SetTextStyle(_GetTextStyle());
        platform::SetTextSmoothing(false);
    }
    return text;
}

/// The start of the first baseline lands on the port's point (x, y).
void VPainter::_FinishDrawingRotatedText(const RotatedText& text, int64_t x, int64_t y)
{
    _UsePort();
    const RotatedPixels block = RotatePixels(fTextAngle, platform::GetGWorldPixMap(text.fBuffer.get()), text.fArea.left,
                                             text.fArea.top - text.fAscent, platform::PackColor(text.fKey));
    CopyByKey(block, x + block.fLeft, y + block.fTop, text.fKey);
}

void VPainter::_DrawRotatedRun(std::string_view bytes)
{
    const RotatedText text = _PrepareForDrawingRotatedText(
        LongRect::At(0, 0, platform::TextWidth(bytes), GetFontAscent() + GetFontDescent()));
    if (!text.fBuffer)
        return;
    platform::MoveTo(0, text.fAscent);
    platform::DrawText(bytes);
    _FinishDrawingRotatedText(text, Saturate<int32_t>(fOrigin.fX + fTextX), Saturate<int32_t>(fOrigin.fY + fTextY));
}

/// Lays the text out in `layout`, which starts at (0, 0), and turns only the rows of it that `shown` has.
void VPainter::_DrawRotatedBox(std::string_view bytes, const LongRect& layout, const LongRect& shown,
                               int16_t justification, int64_t x, int64_t y)
{
    const LongRect area = LongRect::FromSides(0, std::max(shown.top, 0), std::min(shown.right, layout.right),
                                              std::min(shown.bottom, layout.bottom));
    const RotatedText text = _PrepareForDrawingRotatedText(area);
    if (!text.fBuffer)
        return;
    DrawTallTextBox(bytes, LongRect::At(0, -area.top, layout.Width(), layout.Height()), justification,
                    platform::TextBoxBackground::Transparent);
    _FinishDrawingRotatedText(text, x, y);
}

/// The lines run along the box's height, so the vertical alignment justifies them and the horizontal one moves them.
void VPainter::_DrawSidewaysBox(std::string_view bytes, AlignStyle horizontal, AlignStyle vertical, const LongRect& box,
                                int32_t textHeight)
{
    const int64_t spare = box.Width() - textHeight;
    const int64_t left = box.left + AlignedShift(horizontal, spare);
    const LongRect layout = LongRect::At(0, 0, box.Height(), textHeight);
    const int64_t firstShown = TextIs90CCW() && horizontal == AlignStyle::kRight && spare < 0 ? -spare : 0;
    const LongRect shown = LongRect::At(0, firstShown, box.Height(), box.Width());
    if (TextIs90CCW())
        _DrawRotatedBox(bytes, layout, shown, JustificationOf(Opposite(vertical)), left + GetFontAscent(), box.bottom);
    else
        _DrawRotatedBox(bytes, layout, shown, JustificationOf(vertical), left + textHeight - GetFontAscent(), box.top);
}

void VPainter::_DrawUpsideDownBox(std::string_view bytes, AlignStyle horizontal, AlignStyle vertical,
                                  const LongRect& box, int32_t textHeight)
{
    const int64_t top = int64_t{box.top} + 1 + AlignedShift(vertical, box.Height() - 1 - textHeight);
    _DrawRotatedBox(bytes, LongRect::At(0, 0, box.Width() - 2, textHeight),
                    LongRect::At(0, 0, box.Width(), box.Height()), JustificationOf(Opposite(horizontal)),
                    int64_t{box.right} - 1, top + textHeight - GetFontAscent());
}
