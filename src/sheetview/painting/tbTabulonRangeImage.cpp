// The picture of a range, for the clipboard and for the host's language.
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "model/tbTabulon.h"
#include "sheetview/painting/CellBlock.h"

namespace {

// Records a range of cells as a picture on a white ground, with the grid's edge and a margin for
// borders around it. The range is first cut on both axes to limit the size, and an empty one gives
// a blank picture of the margins alone.
constexpr int32_t kLargestSide = 12000;

int32_t FindLastLine(const GridAxis& axis, int32_t first, int32_t last)
{
    // The line that crosses the limit is kept whole, so a side can end somewhat beyond it. Zero
    // from Find means the axis ends earlier, and its last visible line is the bound.
    const int32_t crossing = axis.Find(axis.GetStart(first, false) + kLargestSide, false);
    return std::min(last, crossing != 0 ? crossing : axis.fVisibleCount);
}

} // namespace

std::unique_ptr<VPictData> tbTabulon::GetRangeImage(const VCellRange& range)
{
    constexpr int32_t kMargin = CellBlock::kBorderReach;
    const VCellRange cells(range.GetLeft(), range.GetTop(), FindLastLine(fCols, range.GetLeft(), range.GetRight()),
                           FindLastLine(fRows, range.GetTop(), range.GetBottom()));
    const StGridOrigin origin(*this, {cells.GetLeft(), cells.GetTop()});
    const VRect area = cells.IsEmpty() ? VRect() : GetRangeRect(cells, false);
    const VRect frame(0, 0, area.GetWidth() + 2 * kMargin, area.GetHeight() + 2 * kMargin);

    VPictureRecorder recorder(0, 0, frame.GetWidth(), frame.GetHeight());
    recorder.SetEraseStdColor(StdColor::kWhite);
    recorder.EraseVRect(frame);
    if (!cells.IsEmpty()) {
        PaintGridEdge(recorder, {kMargin - 1, kMargin - 1, area.GetWidth() + 1, area.GetHeight() + 1});
        CellBlock(*this, recorder, cells, kMargin, kMargin).Paint();
    }
    return recorder.GetImage();
}
