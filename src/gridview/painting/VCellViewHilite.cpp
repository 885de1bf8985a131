// How a cell view shows its selection and its current cell. Inverting twice leaves no trace, in any order.
#include "graphics/painters/VPainter.h"
#include "gridview/VCellView.h"
#include "gridview/painting/StStripPainter.h"
#include "gridview/panes/VCellScrolledView.h"

#include <utility>

namespace {

void InvertRing(VPainter& painter, const VRect& outer, int32_t width)
{
    VRegion ring(outer);
    if (outer.GetWidth() > 2 * width && outer.GetHeight() > 2 * width) {
        VRect inner = outer;
        inner.Inset(width, width);
        ring -= inner;
    }
    painter.HiliteVRegion(ring);
}

/// The headers that a range lights up: none unless it reaches the end of its columns, or of its rows.
VCellRangeList HeadersOf(const VCellRangeList& ranges, bool rows)
{
    VCellRangeList headers;
    for (const VCellRange& range : ranges) {
        if (rows && range.GetRight() == VCellRange::kEnd)
            headers.push_back(VCellRange::Rows(range.GetTop(), range.GetBottom()));
        else if (!rows && range.GetBottom() == VCellRange::kEnd)
            headers.push_back(VCellRange::Columns(range.GetLeft(), range.GetRight()));
    }
    return headers;
}

VCellRangeList Without(VCellRangeList ranges, const VCellRangeList& removed)
{
    for (const VCellRange& range : removed)
        range.RemoveFrom(ranges);
    return ranges;
}

VCellRangeList ChangedHeaders(const VCellRangeList& selection, const VCellRange& range, CellSelectionAction action,
                              bool rows)
{
    const VCellRangeList after = HeadersOf({range}, rows);
    if (action != CellSelectionAction::kReplace)
        return after;
    const VCellRangeList before = HeadersOf(selection, rows);
    VCellRangeList changed = Without(before, after);
    for (const VCellRange& lit : Without(after, before))
        changed.push_back(lit);
    return changed;
}

} // namespace

void VCellView::SetCellHiliteMode(ESelectionHiliteMode mode)
{
    if (mode >= ESelectionHiliteMode::kNone && mode <= ESelectionHiliteMode::kRepaint)
        fCellHiliteMode = mode;
}

void VCellView::SetSelectionHilite(bool on)
{
    if (on == fSelectionHilite)
        return;
    fSelectionHilite = true;
    if (on)
        _HiliteCellRanges(fSelection, 0, 0, fCurrentColumn, fCurrentRow);
    else
        _HiliteCellRanges(fSelection, fCurrentColumn, fCurrentRow, 0, 0);
    fSelectionHilite = on;
}

void VCellView::SetCurrentCellHilite(bool on)
{
    if (on == fCurrentCellHilite)
        return;
    const int32_t column = fCurrentColumn;
    const int32_t row = fCurrentRow;
    if (!HasCurrentCell()) {
        fCurrentCellHilite = on;
    } else if (on) {
        fCurrentColumn = fCurrentRow = 0;
        fCurrentCellHilite = true;
        SetCurrentCell(column, row, false, RedrawMode::kInvalidate);
    } else {
        SetCurrentCell(0, 0, false, RedrawMode::kInvalidate);
        fCurrentCellHilite = false;
        fCurrentColumn = column;
        fCurrentRow = row;
    }
}

void VCellView::DoHiliteSelection(VCellScrolledView* strip, const VCellRangeList& ranges, VPainter* painter,
                                  const VRegion& region)
{
    if (fCellHiliteMode == ESelectionHiliteMode::kInvert)
        painter->HiliteVRegion(region);
    else if (fCellHiliteMode == ESelectionHiliteMode::kRepaint)
        strip->DoPaintRanges(painter, ranges, region);
}

void VCellView::DoHiliteCurrentCell(VPainter* painter, int32_t, int32_t, const VRect& rect)
{
    InvertRing(*painter, rect, fCellHiliteMode == ESelectionHiliteMode::kRepaint ? 1 : 2);
}

void VCellView::_HiliteCellRanges(VCellRangeList ranges, int32_t oldColumn, int32_t oldRow, int32_t newColumn,
                                  int32_t newRow)
{
    if (!fSelectionHilite || DefersPaint())
        return;
    const StPainter painter(*this);
    if (!painter)
        return;

    const auto cellOrNone = [&](int32_t column, int32_t row) {
        const bool moved = oldColumn != newColumn || oldRow != newRow;
        return moved && column > 0 && row > 0 ? VCellRange::Cell(column, row) : VCellRange();
    };
    const VCellRange oldCell = cellOrNone(oldColumn, oldRow);
    const VCellRange newCell = cellOrNone(newColumn, newRow);
    const bool repaints = fCellHiliteMode == ESelectionHiliteMode::kRepaint;
    if (repaints) {
        oldCell.AddTo(ranges);
        newCell.AddTo(ranges);
    }

    for (VSplittedPane* pane : GetPanes()) {
        VCellScrolledView* area = GetCellArea(pane);
        const StStripPainter onStrip(*painter, *this, *area,
                                     repaints ? StStripPainter::Frames::kIncluded : StStripPainter::Frames::kSpared);
        VCellRange shown;
        GetVisibleRange(area, shown);
        const auto invertCurrent = [&](const VCellRange& cell) {
            if (!repaints && fCurrentCellHilite && IsActivePane(pane) && !cell.IsEmpty() && shown.Contains(cell))
                DoHiliteCurrentCell(painter, cell.GetLeft(), cell.GetTop(), GetRangeRect(cell, true));
        };

        invertCurrent(oldCell);
        VRegion region;
        GetCellRangesVisibleRegion(area, ranges, region);
        if (!region.IsEmpty())
            DoHiliteSelection(area, ranges, painter, region);
        invertCurrent(newCell);
    }
}

void VCellView::HiliteRangeBorder(const VCellRange& range, int16_t width, bool scaled)
{
    const StPainter painter(*this);
    if (!painter)
        return;
    const int32_t outside = width - width / 2;
    for (VSplittedPane* pane : GetPanes()) {
        const StStripPainter onStrip(*painter, *this, *GetCellArea(pane), StStripPainter::Frames::kSpared);
        VRect outer = GetRangeRect(range, scaled);
        outer.Inset(-outside, -outside);
        InvertRing(*painter, outer, width);
    }
}

void VCellView::_GetHeaderDirtyRanges(const VCellRange& range, CellSelectionAction action, VCellRangeList& columns,
                                      VCellRangeList& rows) const
{
    columns = ChangedHeaders(fSelection, range, action, false);
    rows = ChangedHeaders(fSelection, range, action, true);
}
