// Between a picture's anchor and its place on the grid.
#include "model/pictures/tbPicture.h"
#include "model/tbTabulon.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// This many pixels of a picture stay on the sheet.
constexpr int32_t kGrip = 10;

// Lines before `first` don't move. Deleting 3 lines from 5 on takes an anchor at 10 to 7; deleting
// 4 from 1 on takes one at 2 to -2, which becomes 1. The offset has 64 bits, so that neither
// negating the count nor the sum can overflow before it is saturated.
void ShiftAnchor(int32_t& line, int32_t first, int64_t offset)
{
    if (line >= first)
        line = std::max(Saturate<int32_t>(line + offset), 1);
}

double ScaleOf(const tbTabulon& view, bool scaled)
{
    return scaled ? view.GetScale() : 1;
}

/// A picture's place in one direction.
struct Anchor {
    int32_t line;
    double offset;
    double size;
};

/// The position is in the grid.
Anchor AnchorAt(const GridAxis& axis, int64_t position, int32_t size, bool scaled)
{
    int32_t line = axis.Find(position, scaled);
    if (line == 0)
        line = position >= 0 ? std::max(axis.fCount, 1) : 1;

    const double scale = scaled ? axis.GetScale() : 1;
    // Offset and size are kept at scale 1. At scale 2, position 130 in a line that starts at 100
    // gives offset 15, and a size of 80 becomes 40.
    Anchor anchor{line, (double(position) - axis.GetStart(line, scaled)) / scale, size / scale};
    // A picture 50 wide may go no further than 40 before the first line, which leaves kGrip pixels
    // on the sheet.
    if (line == 1)
        anchor.offset = std::max(anchor.offset, kGrip - anchor.size);
    if (line == axis.fCount)
        anchor.offset = std::min<double>(anchor.offset, axis.GetSize(line, false) - kGrip);
    return anchor;
}

} // namespace

void tbPicture::InsertRows(int32_t first, int32_t count)
{
    ShiftAnchor(fRow, first, count);
}

void tbPicture::InsertCols(int32_t first, int32_t count)
{
    ShiftAnchor(fColumn, first, count);
}

void tbPicture::DelRows(int32_t first, int32_t count)
{
    ShiftAnchor(fRow, first, -int64_t{count});
}

void tbPicture::DelCols(int32_t first, int32_t count)
{
    ShiftAnchor(fColumn, first, -int64_t{count});
}

void tbPicture::GetPos(const tbTabulon& view, int32_t& x, int32_t& y, bool scaled) const
{
    // The cell's position already has the scale in it; only the offset, kept at scale 1, is
    // multiplied.
    x = Saturate<int32_t>(view.GetColLeft(fColumn, scaled) + fHOffset * ScaleOf(view, scaled));
    y = Saturate<int32_t>(view.GetRowTop(fRow, scaled) + fVOffset * ScaleOf(view, scaled));
}

void tbPicture::GetCoords(const tbTabulon& view, VRect& rect, bool scaled) const
{
    rect = GetCoords(view, scaled);
}

VRect tbPicture::GetCoords(const tbTabulon& view, bool scaled) const
{
    int32_t x, y;
    GetPos(view, x, y, scaled);
    const double scale = ScaleOf(view, scaled);
    return {x, y, Saturate<int32_t>(fWidth * scale), Saturate<int32_t>(fHeight * scale)};
}

// The reverse of GetCoords. The rectangle is relative to the view's origin, which is added because
// AnchorAt expects a position in the grid. Anchor, offset and size are replaced together, since
// each offset means something only with its own line.
void tbPicture::FromRect(const tbTabulon& view, const VRect& rect, bool scaled)
{
    const Anchor across =
        AnchorAt(view.GetColAxis(), rect.GetLeft() + view.GetOriginX(scaled), rect.GetWidth(), scaled);
    const Anchor down = AnchorAt(view.GetRowAxis(), rect.GetTop() + view.GetOriginY(scaled), rect.GetHeight(), scaled);
    fColumn = across.line;
    fHOffset = across.offset;
    fWidth = across.size;
    fRow = down.line;
    fVOffset = down.offset;
    fHeight = down.size;
}

void tbPicture::GetLastPrintableCell(const tbTabulon& view, int32_t& column, int32_t& row,
                                     const VCellRange* range) const
{
    // In the grid, wherever the picture lies.
    const int64_t right =
        static_cast<int64_t>(double(view.GetColStart(fColumn, false)) + fHOffset) + Saturate<int32_t>(fWidth);
    const int64_t bottom =
        static_cast<int64_t>(double(view.GetRowStart(fRow, false)) + fVOffset) + Saturate<int32_t>(fHeight);
    // Each direction is judged by itself: a picture anchored right of the range leaves the column
    // alone but may still raise the row. The searches are unscaled, like the offsets and sizes
    // summed above.
    if (!range || fColumn <= range->GetRight())
        column = std::max(column, view.FindColAt(right, false));
    if (!range || fRow <= range->GetBottom())
        row = std::max(row, view.FindRowAt(bottom, false));
}

PictureHandle tbPicture::FindHandle(const VRect& rect, const VPoint& point)
{
    // In 64 bits, so that the difference of two distant coordinates can't overflow. The limit is
    // inclusive: around 50, both 46 and 54 are near.
    const auto isNear = [](int64_t a, int64_t b) { return std::abs(a - b) <= kHandleReach; };
    // The first match wins. In a picture 6 high, a point 3 below the top left corner is near both
    // left corners and takes kTopLeft, which is listed before kBottomLeft.
    for (const PictureHandle handle : kPictureHandles) {
        const std::optional<VPoint> centre = GetHandlePoint(rect, handle);
        if (centre && isNear(centre->GetX(), point.GetX()) && isNear(centre->GetY(), point.GetY()))
            return handle;
    }
    // Also the answer for a point outside the rectangle, so the caller has to test the body
    // itself.
    return PictureHandle::kBody;
}
