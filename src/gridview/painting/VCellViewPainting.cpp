// The plain look of a cell view, the repainting of ranges, and what a strip shows of the grid.
#include "graphics/painters/VPainter.h"
#include "gridview/VCellView.h"
#include "gridview/painting/StStripPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "platform/base/Saturate.h"

#include <utility>

namespace {

void PaintPart(VPainter& painter, PaintMethod part, bool selected, const VRect& rect, const VString* title)
{
    painter.StandardPaint(part, selected ? PaintStatus::kPressed : PaintStatus::kNormal, rect.GetX(), rect.GetY(),
                          rect.GetWidth(), rect.GetHeight(), title);
}

int32_t LastLineShown(const GridAxis& axis, int64_t start, int32_t extent, bool scaled)
{
    const int32_t line = axis.Find(start + extent, scaled);
    return line != 0 ? line : axis.fVisibleCount;
}

VCellRange RangeShown(const VCellView& view, const VCellScrolledView& strip, bool scaled)
{
    return {view.FindColAt(strip.GetVirtualX(), scaled), view.FindRowAt(strip.GetVirtualY(), scaled),
            LastLineShown(view.GetColAxis(), strip.GetVirtualX(), strip.GetWidth(), scaled),
            LastLineShown(view.GetRowAxis(), strip.GetVirtualY(), strip.GetHeight(), scaled)};
}

} // namespace

void VCellView::SetPaintLayers(int16_t passCount, int16_t firstCellPass, int16_t lastCellPass)
{
    fPassCount = passCount;
    fFirstCellPass = firstCellPass;
    fLastCellPass = lastCellPass;
}

void VCellView::DoPaintCellPrepare(VPainter* painter, const VRegion*, VSplittedPane*, const VRect&, int16_t, bool)
{
    painter->SetEraseStdColor(StdColor::kWhite);
    painter->SetLineStdPattern(PatternStyle::kGray);
    painter->SetLineStdColor(StdColor::kBlack);
    painter->SetLineWidth(1);
}

void VCellView::DoPaintCell(VPainter* painter, const VRegion*, VSplittedPane*, int32_t, int32_t, const VRect& rect,
                            bool, int16_t, bool)
{
    painter->EraseVRect(rect);
    painter->DrawVCornerRel(rect.GetX(), AddCoords(rect.GetY(), rect.GetHeight() - 1), rect.GetWidth() - 1, 0, 0,
                            1 - rect.GetHeight());
}

void VCellView::DoPaintCellRestore(VPainter* painter, const VRegion*, VSplittedPane* pane, const VRect&, int16_t pass,
                                   bool scaled)
{
    painter->SetLineStdPattern(PatternStyle::kSolid);
    VCellScrolledView* area = GetCellArea(pane);
    if (!area || !fSelectionHilite || fSelection.empty() || pass != fPassCount
        || fCellHiliteMode == ESelectionHiliteMode::kRepaint)
        return;

    VRegion selected;
    GetCellRangesVisibleRegion(area, fSelection, selected);
    if (!selected.IsEmpty())
        DoHiliteSelection(area, fSelection, painter, selected);
    if (IsActivePane(pane) && fCurrentCellHilite) {
        VRect current;
        GetCellVisibleRect(area, fCurrentColumn, fCurrentRow, current, scaled);
        if (!current.IsEmpty())
            DoHiliteCurrentCell(painter, fCurrentColumn, fCurrentRow, current);
    }
}

void VCellView::DoPaintColHeader(VPainter* painter, const VRegion*, VSplittedPane*, int32_t column, const VRect& rect,
                                 int16_t, bool)
{
    VText title;
    ColumnNumberToString(title, column);
    PaintPart(*painter, PaintMethod::kGridHeader, fHeadersActiveLook && IsColSelected(column), rect, &title);
}

void VCellView::DoPaintRowHeader(VPainter* painter, const VRegion*, VSplittedPane*, int32_t row, const VRect& rect,
                                 int16_t, bool)
{
    VText title;
    title.FromLong(row);
    PaintPart(*painter, PaintMethod::kGridHeader, fHeadersActiveLook && IsRowSelected(row), rect, &title);
}

void VCellView::DoPaintColFooter(VPainter* painter, const VRegion*, VSplittedPane*, int32_t, const VRect& rect, int16_t,
                                 bool)
{
    PaintPart(*painter, PaintMethod::kEditField, false, rect, nullptr);
}

void VCellView::DoPaintRange(const VCellRange& range, bool cells, bool colHeaders, bool rowHeaders, bool colFooters,
                             ESplittedPaneDrawMode panes)
{
    DoPaintRanges({range}, cells, colHeaders, rowHeaders, colFooters, panes);
}

void VCellView::DoPaintRanges(const VCellRangeList& ranges, bool cells, bool colHeaders, bool rowHeaders,
                              bool colFooters, ESplittedPaneDrawMode panes)
{
    if (DefersPaint())
        return;
    const StPainter painter(*this);
    if (!painter)
        return;
    const auto paint = [&](bool wanted, VFrame* strip) {
        if (wanted)
            _DoPaintRanges(painter, dynamic_cast<VCellScrolledView*>(strip), ranges);
    };
    for (VSplittedPane* pane : GetPanes()) {
        if (panes == (IsActivePane(pane) ? ESplittedPaneDrawMode::kOtherPanes : ESplittedPaneDrawMode::kActivePane))
            continue;
        paint(cells, GetCellArea(pane));
        paint(colHeaders, pane->GetTopFrame());
        paint(colFooters, pane->GetBottomFrame());
        paint(rowHeaders, pane->GetLeftFrame());
    }
}

void VCellView::_DoPaintRanges(VPainter* painter, VCellScrolledView* strip, const VCellRangeList& ranges)
{
    if (!strip || !strip->IsVisible())
        return;
    const StStripPainter onStrip(*painter, *this, *strip, StStripPainter::Frames::kIncluded);
    strip->DoPaintRanges(painter, ranges, onStrip.GetRegion());
}

void VCellView::RedrawCell(int32_t column, int32_t row, bool activePaneOnly, RedrawMode mode)
{
    // Outside a window nothing is invalidated, so the cell's place need not be worked out.
    if (mode == RedrawMode::kNone || !GetParentMacHwnd() || DefersPaint())
        return;
    for (VSplittedPane* pane : GetPanes()) {
        if (activePaneOnly && !IsActivePane(pane))
            continue;
        VCellScrolledView* strip = GetCellArea(pane);
        const StGridOrigin origin(*this, strip);
        VRect rect;
        GetCellRect(column, row, rect, true);
        strip->RedrawRect(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight(), mode);
    }
}

bool VCellView::DefersPaint()
{
    if (fPaintHolds == 0)
        return false;
    fPaintDeferred = true;
    return true;
}

void VCellView::ReleasePainting()
{
    if (--fPaintHolds == 0 && std::exchange(fPaintDeferred, false))
        Redraw(RedrawMode::kInvalidate);
}

void VCellView::Scroll(int64_t dx, int64_t dy, int16_t column, int16_t row, RedrawMode mode, bool adjustVertical)
{
    // The thumbs and the panes move all the same; what they show is repainted with the rest.
    if (mode != RedrawMode::kNone && DefersPaint())
        mode = RedrawMode::kNone;
    VPaneSplitter::Scroll(dx, dy, column, row, mode, adjustVertical);
}

void VCellView::GetVisibleRange(const VCellScrolledView* strip, VCellRange& range) const
{
    range = RangeShown(*this, *strip, true);
}

VRect VCellView::GetRangeRect(const VCellRange& range, bool scaled) const
{
    const int32_t left = GetColLeft(range.GetLeft(), scaled);
    const int32_t top = GetRowTop(range.GetTop(), scaled);
    const int32_t right = GetColRight(std::min(range.GetRight(), GetVisibleColsCount()), scaled);
    const int32_t bottom = GetRowBottom(std::min(range.GetBottom(), GetVisibleRowsCount()), scaled);
    return {left, top, std::max(SubtractCoords(right, left), 0), std::max(SubtractCoords(bottom, top), 0)};
}

void VCellView::GetCellRangesVisibleRegion(const VCellScrolledView* strip, const VCellRangeList& ranges,
                                           VRegion& region) const
{
    region.SetEmpty();
    const StGridOrigin origin(*this, strip);
    const VCellRange shown = RangeShown(*this, *strip, true);
    for (VCellRange range : ranges) {
        range.Intersect(shown);
        if (range.IsEmpty())
            continue;
        VRect rect = GetRangeRect(range, true);
        rect.Intersect(strip->GetShownRect());
        if (!rect.IsEmpty())
            region += rect;
    }
}

void VCellView::GetCellVisibleRect(const VCellScrolledView* strip, int32_t column, int32_t row, VRect& rect,
                                   bool scaled) const
{
    rect.SetEmpty();
    const StGridOrigin origin(*this, strip);
    if (fSelectionHilite && column != 0 && row != 0 && RangeShown(*this, *strip, scaled).Contains(column, row))
        GetCellRect(column, row, rect, scaled);
}
