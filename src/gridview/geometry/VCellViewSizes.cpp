// Changing the sizes of columns and rows, and the layout that follows.
#include "gridview/VCellView.h"
#include "gridview/cells/CellFrameIndex.h"
#include "gridview/panes/VCellScrolledView.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <exception>

namespace {

int32_t WithinBounds(int64_t size)
{
    // Clamped while still 64 bits wide, so the narrowing can't lose anything.
    return static_cast<int32_t>(std::clamp<int64_t>(size, 0, kLargestCellSize));
}

int32_t WithinLimits(const GridAxis& axis, int32_t line, int64_t size)
{
    // Asks for unscaled limits, as the sizes here are unscaled. kNoSize leaves that side open, but
    // the result still stays between 0 and kLargestCellSize.
    int32_t minimum, maximum;
    axis.GetLimits(minimum, maximum, line, false);
    if (minimum != kNoSize && size < minimum)
        return WithinBounds(minimum);
    return WithinBounds(maximum != kNoSize && size > maximum ? maximum : size);
}

/// Shares a change among the lines after a bound one, each by its size. The last takes what is left.
void SpreadAfter(GridAxis& axis, int32_t bound, int64_t remaining)
{
    const int32_t last = axis.fCount;
    // The total is fixed before the loop and not lowered on the way. With sizes 100, 100 and 200,
    // no limits and 40 to share, the first gets 40 * 100 / 400 = 10, the second 30 * 100 / 400 = 7
    // and the last the other 23. When the total is 0 the loop is skipped, which also avoids
    // dividing by it.
    const int64_t total = axis.GetExtent(last, false) - axis.GetExtent(bound, false);
    for (int32_t line = total > 0 ? bound + 1 : last; line < last && remaining != 0; ++line) {
        // A hidden line keeps the size that it will have when it is shown.
        if (!axis.IsVisible(line))
            continue;
        const int32_t size = axis.GetSize(line, false);
        const int32_t newSize = WithinLimits(axis, line, size + remaining * size / total);
        axis.SetSize(line, newSize);
        // Takes off what the line really accepted. Whatever its limits or the rounding refused
        // stays in the remainder for the lines after it.
        remaining -= newSize - size;
    }
    if (remaining != 0)
        axis.SetSize(last, WithinBounds(axis.GetSize(last, false) + remaining));
}

/// Whether the lines hold what was kept of them, told without allocating.
bool HoldsKept(const GridAxis& axis, const GridAxis::KeptLines& kept)
{
    // Walks the present runs alongside the kept ones. The index is checked before use in case
    // there are more runs now, and the count at the end catches there being fewer.
    size_t index = 0;
    bool same = axis.GetSize(kDefaultLine, false) == kept.defaultSize;
    axis.VisitOwnRuns(kept.first, kept.last, [&](const LineRun& run) {
        same = same && index < kept.runs.size() && kept.runs[index] == run;
        ++index;
    });
    return same && index == kept.runs.size();
}

/// For an adjusted axis it is long enough for the last scroll position to be the start of a line.
int64_t ScrollExtent(const GridAxis& axis, int32_t paneExtent)
{
    const int64_t extent = axis.GetExtent(std::max(axis.fVisibleCount, 0), true);
    if (!axis.fAdjust)
        return extent;
    const int64_t lastPosition = extent - paneExtent;
    const int32_t line = axis.Find(lastPosition, true);
    if (axis.GetStart(line, true) == lastPosition)
        return extent;
    return axis.GetExtent(line, true) + paneExtent;
}

} // namespace

void VCellView::SetScale(double scale)
{
    // Changes the axes alone; neither the layout nor a redraw follows from here.
    fCols.SetScale(scale);
    fRows.SetScale(scale);
}

void VCellView::SetLineSize(GridAxis& axis, int32_t size, int32_t line, RedrawMode mode)
{
    // Read before the size is set, as the difference is what FinishSizeChange spreads over the
    // lines after this one.
    const int32_t oldSize = axis.GetSize(line, false);
    if (axis.SetSize(line, size))
        FinishSizeChange(axis, line, oldSize, mode);
}

void VCellView::SetLineVisible(GridAxis& axis, int32_t line, bool visible, RedrawMode mode)
{
    const int32_t oldSize = axis.GetSize(line, false);
    if (axis.SetVisible(line, visible))
        FinishSizeChange(axis, line, oldSize, mode);
}

void VCellView::SizeLines(GridAxis& axis, int32_t size, int32_t first, int32_t last, bool ownOnly, RedrawMode mode)
{
    // Bound lines spread each change over those after it, line by line.
    if (axis.fBind) {
        // Asks for the next line with its own size, or simply counts up from 1 at the earliest. A
        // 0 from NextOwn ends the walk.
        for (int32_t line = ownOnly ? axis.NextOwn(first - 1) : std::max(first, 1); line != 0 && line <= last;
             line = ownOnly ? axis.NextOwn(line) : line + 1)
            SetLineSize(axis, size, line, mode);
        return;
    }
    if (axis.SetSizes(first, last, size, ownOnly))
        FinishSizeChange(axis, kDefaultLine, 0, mode);
}

void VCellView::ShowLines(GridAxis& axis, int32_t first, int32_t last, bool visible, RedrawMode mode)
{
    // As in SizeLines, a bound axis goes one line at a time, because each change has to be spread
    // with its own old size.
    if (axis.fBind) {
        for (int32_t line = std::max(first, 1); line <= last; ++line)
            SetLineVisible(axis, line, visible, mode);
        return;
    }
    if (axis.SetVisible(first, last, visible))
        FinishSizeChange(axis, kDefaultLine, 0, mode);
}

void VCellView::PutBackLines(bool columns, const GridAxis::KeptLines& kept, RedrawMode mode)
{
    GridAxis& axis = columns ? fCols : fRows;
    axis.PutBack(kept, false);
    // What was kept is put back as it was, so nothing may be spread again; the default line sees
    // to that.
    FinishSizeChange(axis, kDefaultLine, 0, mode);
}

void VCellView::FinishSizeChange(GridAxis& axis, int32_t line, int32_t oldSize, RedrawMode mode)
{
    // A bound line going from 100 to 80 hands 20 to those after it, and one that grows takes from
    // them. The last line has none after it.
    if (axis.fBind && line != kDefaultLine && line < axis.fCount)
        SpreadAfter(axis, line, oldSize - axis.GetSize(line, false));
    // Within a batch the spreading above is done all the same; only the layout is left out.
    if (fBatchDepth != 0)
        return;
    if (axis.IsRows())
        DoRowsHeightChanged(mode);
    else
        DoColsWidthChanged(mode);
}

StKeptLineSizes::StKeptLineSizes(VCellView& view, bool columns, int32_t first, int32_t last)
    : fView(view)
    , fAxis(columns ? view.fCols : view.fRows)
    , fKept(fAxis.Keep(first, fAxis.fBind ? std::max(last, fAxis.fCount) : last))
    , fExceptions(std::uncaught_exceptions())
{
}

StKeptLineSizes::~StKeptLineSizes()
{
    // Compares with the count taken at construction, so the sizes are put back only when a new
    // exception is leaving the scope. A normal exit keeps the changes, even inside a destructor
    // that runs during another unwinding.
    if (std::uncaught_exceptions() <= fExceptions)
        return;
    // Lines that hold what they had need nothing put back. A put-back that can't have the memory for its runs
    // changes nothing, and is tried once more.
    bool whole = HoldsKept(fAxis, fKept);
    for (int attempt = 0; attempt < 2 && !whole; ++attempt) {
        try {
            fAxis.PutBack(fKept);
            whole = true;
        } catch (...) {
        }
    }
    if (!whole)
        fView.NoteLinesNotPutBack();
    if (fView.fBatchDepth != 0)
        return;
    try {
        if (fAxis.IsRows())
            fView.DoRowsHeightChanged(RedrawMode::kInvalidate);
        else
            fView.DoColsWidthChanged(RedrawMode::kInvalidate);
    } catch (...) {
    }
}

void VCellView::GetColSizeLimits(int32_t& minimum, int32_t& maximum, int32_t column, bool scaled) const
{
    fCols.GetLimits(minimum, maximum, column, scaled);
}

void VCellView::GetRowSizeLimits(int32_t& minimum, int32_t& maximum, int32_t row, bool scaled) const
{
    fRows.GetLimits(minimum, maximum, row, scaled);
}

void VCellView::SetColSizeLimits(int16_t minimum, int16_t maximum, int32_t column)
{
    fCols.SetLimits(minimum, maximum, column);
}

void VCellView::SetRowSizeLimits(int16_t minimum, int16_t maximum, int32_t row)
{
    fRows.SetLimits(minimum, maximum, row);
}

int32_t VCellView::GetColMinWidth(int32_t, int32_t, int32_t)
{
    // The default width, unscaled, whatever the arguments are.
    return GetColWidth(kDefaultLine, false);
}

int32_t VCellView::GetRowMinHeight(int32_t, int32_t, int32_t)
{
    return GetRowHeight(kDefaultLine, false);
}

void VCellView::DoColsWidthChanged(RedrawMode mode)
{
    // The first pane's area measures the scroll extent for all panes; without one the pane counts
    // as 0 wide.
    const VFrame* firstArea = GetCellArea(GetPanes().First());
    const int64_t width = ScrollExtent(fCols, firstArea ? firstArea->GetWidth() : 0);
    for (const VSplittedPane* pane : GetPanes())
        GetCellArea(pane)->SetVirtualWidth(width, true, mode);
    // Needs the new virtual widths, and has to come before the frames are placed, since GetColLeft
    // measures from the origins that it may move.
    KeepOriginsNear();

    for (VFrame* frame : fCellFrames->GetFrames()) {
        // Frames that the index gives no column are left where they are.
        if (const int32_t column = fCellFrames->Find(frame).column; column > 0) {
            // Measures from the origin of the strip that holds the frame, as strips may be
            // scrolled differently. A parent that is no strip gives null, and the fixed origin
            // applies.
            const StGridOrigin origin(*this, dynamic_cast<const VCellScrolledView*>(frame->GetParent()));
            frame->SetPos(GetColLeft(column, true), frame->GetY(), mode);
            frame->SetWidth(GetColWidth(column, true), mode);
        }
    }
    Redraw(mode);
}

/// Sizes before a strip's origin move it; every strip of every pane looks again.
void VCellView::KeepOriginsNear()
{
    for (const VSplittedPane* pane : GetPanes()) {
        for (VFrame* child : pane->GetChildren()) {
            if (auto* strip = dynamic_cast<VCellScrolledView*>(child))
                strip->KeepOriginNear();
        }
    }
}

void VCellView::DoRowsHeightChanged(RedrawMode mode)
{
    const VFrame* firstArea = GetCellArea(GetPanes().First());
    const int64_t height = ScrollExtent(fRows, firstArea ? firstArea->GetHeight() : 0);
    // Unlike the columns, the rows invalidate at each step whatever the mode is; the mode itself
    // reaches only the Redraw at the end.
    for (const VSplittedPane* pane : GetPanes())
        GetCellArea(pane)->SetVirtualHeight(height, true, RedrawMode::kInvalidate);
    KeepOriginsNear();

    for (VFrame* frame : fCellFrames->GetFrames()) {
        if (const int32_t row = fCellFrames->Find(frame).row; row > 0) {
            const StGridOrigin origin(*this, dynamic_cast<const VCellScrolledView*>(frame->GetParent()));
            frame->SetPos(frame->GetX(), GetRowTop(row, true), RedrawMode::kInvalidate);
            frame->SetHeight(GetRowHeight(row, true), RedrawMode::kInvalidate);
        }
    }
    Redraw(mode);
}
