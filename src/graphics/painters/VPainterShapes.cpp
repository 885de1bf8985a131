// Lines, rectangles and regions.
#include "graphics/painters/PortColors.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "platform/graphics/Drawing.h"

#include <cstdlib>

namespace {

constexpr Pattern kNullPattern{{0x0F, 0x0F, 0x0F, 0x0F, 0xF0, 0xF0, 0xF0, 0xF0}};

/// The pen hangs below and right of its point. This centres it across a line, and stops it at the line's far end.
void CenterPen(int64_t size, int64_t& along1, int64_t& along2, int64_t& across1, int64_t& across2)
{
    // Half the pen goes on either side of the line. With size 3, a line at 10 moves to 9 and the
    // pen covers 9 to 11; with size 4 it moves to 8 and covers 8 to 11. The last statement takes
    // size - 1 off the larger end, so a line from 0 to 10 with size 3 ends at 8 and the pen still
    // stops at 10.
    across1 -= size / 2;
    across2 -= size / 2;
    (along2 < along1 ? along1 : along2) -= size - 1;
}

} // namespace

void VPainter::_DrawSegment(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    // A pen of one pixel already lies on its point, so the ends stay as given.
    if (const int32_t size = _GetPenSize(); size > 1) {
        const int64_t dx = std::abs(x2 - x1);
        const int64_t dy = std::abs(y2 - y1);
        // Both conditions can hold. With dx 10 and dy 4 the line counts as flat and is centred
        // across y alone; with dx 10 and dy 5 it is centred both ways. The two distances are taken
        // beforehand, so the first shift can't change the second decision.
        if (dx != 0 && dx >= dy / 2)
            CenterPen(size, x1, x2, y1, y2);
        // A segment without length comes here, and not to the case above, so that it is still
        // centred once in each direction.
        if (dx == 0 || (dy != 0 && dy >= dx / 2))
            CenterPen(size, y1, y2, x1, x2);
    }
    // A line that reaches beyond the port's plane, as on a page drawn in parts, is cut there and keeps its slope.
    platform::Point from{};
    platform::Point to{};
    // The sums are made in 64 bits, because the ends plus the origin may lie far outside what a
    // port can address. If nothing of the line is left, no brush is touched.
    if (!platform::CutToPlane(double(x1 + fOrigin.fX), double(y1 + fOrigin.fY), double(x2 + fOrigin.fX),
                              double(y2 + fOrigin.fY), from, to))
        return;
    _UpdateLineBrush();
    platform::MoveTo(from.h, from.v);
    platform::LineTo(to.h, to.v);
}

void VPainter::DrawVLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    _DrawSegment(x1, y1, x2, y2);
}

void VPainter::DrawVLineRel(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    // Widened before the addition: 2,000,000,000 plus 2,000,000,000 would overflow 32 bits.
    _DrawSegment(x, y, int64_t{x} + dx, int64_t{y} + dy);
}

void VPainter::DrawVCorner(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3)
{
    _DrawSegment(x1, y1, x2, y2);
    // Each leg is centred and cut by itself, from the corner as the caller gave it.
    _DrawSegment(x2, y2, x3, y3);
}

void VPainter::DrawVCornerRel(int32_t x, int32_t y, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2)
{
    const int64_t cornerX = int64_t{x} + dx1;
    const int64_t cornerY = int64_t{y} + dy1;
    _DrawSegment(x, y, cornerX, cornerY);
    // The second pair of distances counts from the corner, not from the start: 10, 10 with 5, 0
    // and then 0, 5 ends at 15, 15.
    _DrawSegment(cornerX, cornerY, cornerX + dx2, cornerY + dy2);
}

void VPainter::FrameVRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    _UpdateLineBrush();
    platform::FrameRect(ToPortRect(x, y, width, height));
}

void VPainter::FrameVRect(const VRect& rect)
{
    FrameVRect(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
}

void VPainter::FrameVRegion(const VRegion& region)
{
    _UpdateLineBrush();
    platform::FrameRgn(_ToPortRegion(region));
}

void VPainter::FillVRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    _UpdateFillBrush();
    platform::PaintRect(ToPortRect(x, y, width, height));
}

void VPainter::FillVRect(const VRect& rect)
{
    FillVRect(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
}

void VPainter::DrawVRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The fill comes first, or it would cover the inner part of the frame.
    FillVRect(x, y, width, height);
    FrameVRect(x, y, width, height);
}

void VPainter::DrawVRect(const VRect& rect)
{
    FillVRect(rect);
    FrameVRect(rect);
}

void VPainter::EraseVRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    _UpdateEraseBrush();
    platform::EraseRect(ToPortRect(x, y, width, height));
}

void VPainter::EraseVRect(const VRect& rect)
{
    EraseVRect(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
}

void VPainter::FillVRectWithNullPattern(const VRect& rect)
{
    // Copies, taken before the setters below replace the painter's own values; they go back after
    // the fill.
    const RGBLong eraseColor = fEraseColor;
    const RGBLong fillColor = fFillColor;
    const Pattern fillPattern = fFillPattern;
    SetEraseStdColor(StdColor::kWhite);
    SetFillStdColor(StdColor::kGray20);
    SetFillPattern(kNullPattern);
    FillVRect(rect);
    SetEraseColor(eraseColor);
    SetFillColor(fillColor);
    SetFillPattern(fillPattern);
}

void VPainter::InvertVRect(const VRect& rect)
{
    // Inverting works on the pixels that are there, so no brush is prepared. Doing it twice brings
    // the old picture back.
    _UsePort();
    platform::InvertRect(ToPortRect(rect));
}

void VPainter::InvertVRegion(const VRegion& region)
{
    _UsePort();
    platform::InvertRgn(_ToPortRegion(region));
}

void VPainter::HiliteVRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    _UsePort();
    // Opened after _UsePort, because it takes no port itself, and named, so that it lasts until
    // the hilite is done.
    const PortColorScope blackOnWhite;
    platform::HiliteRect(ToPortRect(x, y, width, height));
}

void VPainter::HiliteVRegion(const VRegion& region)
{
    _UsePort();
    const PortColorScope blackOnWhite;
    platform::HiliteRgn(_ToPortRegion(region));
}

void VPainter::HiliteVRectUsingAlphaBlend(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t alpha,
                                          StdColor color)
{
    if (width < 1 || height < 1)
        return;
    // One pixel is enough for any size: the copy stretches it.
    const VRect pixel(0, 0, 1, 1);
    // The veil has its own colour and alpha, so this painter's fill settings stay as they are. Its
    // pixel must be filled before the copy, which does the blending.
    VOffscreenPainter veil(pixel.GetWidth(), pixel.GetHeight());
    veil.SetFillStdColor(color);
    veil.SetAlphaBlend(alpha);
    veil.FillVRect(pixel);
    veil.PixelsToPainter(pixel, *this, VRect(x, y, width, height), TransferMode::kBlend);
}

void VPainter::HiliteVRectUsingAlphaBlend(const VRect& rect, uint8_t alpha, StdColor color)
{
    HiliteVRectUsingAlphaBlend(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight(), alpha, color);
}

void VPainter::ScrollVRect(const VRect* rect, int32_t dx, int32_t dy)
{
    const LongRect from = _ToLongRect(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
    // ScrollRect moves pixels only within the rectangle that it gets, so this one covers the old
    // place and the new one. From 10 to 50 with dx 5 it spans 10 to 55, with dx -5 it spans 5 to
    // 50.
    const platform::Rect swept =
        platform::MakeRect(int64_t{from.left} + std::min(dx, 0), int64_t{from.top} + std::min(dy, 0),
                           int64_t{from.right} + std::max(dx, 0), int64_t{from.bottom} + std::max(dy, 0));
    _UsePort();
    platform::ScrollRect(swept, dx, dy);
}
