// How a strip paints: in passes, through the cell view's hooks for its role, and only what shows.
#include "graphics/painters/VPainter.h"
#include "gridview/VCellView.h"
#include "gridview/geometry/ShownLines.h"
#include "gridview/panes/VCellScrolledView.h"

/// One paint of a span of cells.
class VCellScrolledView::CellPainter {
public:
    // The lines are listed once, in the strip's content coordinates, and each pass walks the same
    // lists.
    CellPainter(VCellScrolledView& strip, VPainter& painter, const VRegion* region, const VCellRange& span)
        : fView(*strip.fCellView)
        , fPainter(&painter)
        , fRegion(region)
        , fPane(strip.GetPane())
        , fRole(strip.GetRole())
        , fColumns(ListShownLines(fView.GetColAxis(), span.GetLeft(), span.GetRight(), true, strip.GetOriginX()))
        , fRows(ListShownLines(fView.GetRowAxis(), span.GetTop(), span.GetBottom(), true, strip.GetOriginY()))
    {
        // Across its direction a header or footer is a single line as thick as the strip. A column
        // header 20 pixels high gets one row {1, 0, 20}, whatever the sizes of the grid's rows.
        if (fRole == Role::kRowHeader)
            fColumns = {{1, 0, strip.GetWidth()}};
        else if (fRole != Role::kCells)
            fRows = {{1, 0, strip.GetHeight()}};
    }

    /// Paints the cells that meet `filter`, or without one the clip. The hooks around each pass are given `bounds`.
    void Paint(const VRect& bounds, const VRegion* filter)
    {
        if (fRole == Role::kNone)
            return;
        const auto [prepare, restore] = GetPassHooks();
        // The hooks run for each pass, the cells only for those from fFirstCellPass to
        // fLastCellPass. With 4 passes and cells in 2 to 3, passes 1 and 4 are just prepare and
        // restore. The wider counter lets the loop end even at a pass count of 32767.
        for (int32_t number = 1; number <= fView.fPassCount; ++number) {
            const auto pass = static_cast<int16_t>(number);
            (fView.*prepare)(fPainter, fRegion, fPane, bounds, pass, true);
            if (pass >= fView.fFirstCellPass && pass <= fView.fLastCellPass)
                PaintCells(pass, filter);
            (fView.*restore)(fPainter, fRegion, fPane, bounds, pass, true);
        }
    }

private:
    using PassHook = decltype(&VCellView::DoPaintCellPrepare);

    // The type is taken from DoPaintCellPrepare, so all eight hooks need that same signature to be
    // returned here.
    std::pair<PassHook, PassHook> GetPassHooks() const
    {
        switch (fRole) {
        case Role::kColHeader: return {&VCellView::DoPaintColHeaderPrepare, &VCellView::DoPaintColHeaderRestore};
        case Role::kColFooter: return {&VCellView::DoPaintColFooterPrepare, &VCellView::DoPaintColFooterRestore};
        case Role::kRowHeader: return {&VCellView::DoPaintRowHeaderPrepare, &VCellView::DoPaintRowHeaderRestore};
        default: return {&VCellView::DoPaintCellPrepare, &VCellView::DoPaintCellRestore};
        }
    }

    void PaintCells(int16_t pass, const VRegion* filter)
    {
        // A pass goes over all the cells before the next one begins, so a later pass can paint
        // over what an earlier one left in neighbouring cells.
        for (const ShownLine& row : fRows) {
            for (const ShownLine& column : fColumns) {
                const VRect rect(column.fStart, row.fStart, column.fSize, row.fSize);
                // A given filter replaces the clip test and doesn't add to it. DoPaintRanges gives
                // none, because it has already clipped to the span.
                if (filter ? filter->Overlaps(rect) : fPainter->VRectIsInClip(rect))
                    PaintCell(column.fNumber, row.fNumber, rect, pass);
            }
        }
    }

    void PaintCell(int32_t column, int32_t row, const VRect& rect, int16_t pass)
    {
        switch (fRole) {
        case Role::kColHeader: return fView.DoPaintColHeader(fPainter, fRegion, fPane, column, rect, pass, true);
        case Role::kColFooter: return fView.DoPaintColFooter(fPainter, fRegion, fPane, column, rect, pass, true);
        case Role::kRowHeader: return fView.DoPaintRowHeader(fPainter, fRegion, fPane, row, rect, pass, true);
        default:
            return fView.DoPaintCell(fPainter, fRegion, fPane, column, row, rect, fView.IsActivePane(fPane), pass,
                                     true);
        }
    }

    // fView must stay ahead of fColumns and fRows: members are initialized in the order of
    // declaration, and those two are built from its axes.
    VCellView& fView;
    VPainter* fPainter;
    const VRegion* fRegion;
    VSplittedPane* fPane;
    Role fRole;
    std::vector<ShownLine> fColumns;
    std::vector<ShownLine> fRows;
};

/// A header or footer strip is one line of cells, whatever the range says across it.
VCellRange VCellScrolledView::ToSpan(VCellRange range) const
{
    // For the range from column 3, row 5 to column 4, row 9, a column header gives columns 3 to 4
    // of row 1, and a row header gives rows 5 to 9 of column 1.
    switch (GetRole()) {
    case Role::kColHeader:
    case Role::kColFooter: return {range.GetLeft(), 1, range.GetRight(), 1};
    case Role::kRowHeader: return {1, range.GetTop(), 1, range.GetBottom()};
    default: return range;
    }
}

VRect VCellScrolledView::GetSpanArea(const VCellRange& span) const
{
    VRect area = fCellView->GetRangeRect(span, true);
    const Role role = GetRole();
    if (role == Role::kRowHeader)
        area.SetWidth(fWidth);
    else if (role != Role::kCells)
        area.SetHeight(fHeight);
    return area;
}

/// For the room beyond the last column and row. A strip is often painted without its pane.
void VCellScrolledView::PaintBackground(VPainter& painter)
{
    painter.SetFillStdColor(StdColor::kScrollerFill);
    painter.SetFillStdPattern(PatternStyle::kSolid);
    painter.FillVRect(GetShownRect());
}

void VCellScrolledView::PaintFrames(VPainter& painter, StdLook look)
{
    // Later children are painted over earlier ones, which is the order that DoMouseChildren counts
    // on.
    for (VFrame* child : fChildren) {
        if (child->IsVisible() && painter.FrameIsInClip(*child))
            PaintChild(painter, *child, look);
    }
    // The painter is left with the given look, whatever the children needed.
    painter.SetLook(look);
}

void VCellScrolledView::DoPaint(VPainter* painter)
{
    // A cell that carries the current stamp counts as painted, so without a new one the cells of
    // the last paint would be taken for done.
    fUpdateStamp = GetNextAvailableUpdateStamp();
    _FastPaint(painter, nullptr);
}

// The caller takes the new stamp and paints the frames. The region serves twice: the hooks receive
// it, and it picks the cells; with null the clip picks them.
void VCellScrolledView::_FastPaint(VPainter* painter, const VRegion* region)
{
    const StGridOrigin origin(*fCellView, this);
    VCellRange shown;
    fCellView->GetVisibleRange(this, shown);
    PaintBackground(*painter);
    CellPainter(*this, *painter, region, ToSpan(shown)).Paint(GetShownRect(), region);
}

void VCellScrolledView::DoPaintRanges(VPainter* painter, const VCellRangeList& ranges, const VRegion& region)
{
    const StGridOrigin origin(*fCellView, this);
    VCellRange shown;
    fCellView->GetVisibleRange(this, shown);
    // Read before any cell is painted, so the frames get the look the painter came with and not
    // one that a hook has set.
    const StdLook look = GetEffectiveLook(*painter);
    VRegion painted;
    for (const VCellRange& range : ranges) {
        // Each range is painted under its own clip. A new stamp keeps a cell that was partly
        // painted for one range from being skipped in the next.
        fUpdateStamp = GetNextAvailableUpdateStamp();
        VCellRange span = ToSpan(range);
        // The shown range has to go through ToSpan as well. A column header's span lies in row 1,
        // and would meet nothing when rows 40 to 60 are shown.
        span.Intersect(ToSpan(shown));
        if (span.IsEmpty())
            continue;
        const VRect area = GetSpanArea(span);
        painter->SaveClip();
        painter->ClipVRect(area, true);
        CellPainter(*this, *painter, &region, span).Paint(area, nullptr);
        painter->RestoreClip();
        // The frames wait until all ranges are done: then they lie above the cells, and one that
        // spans two ranges is painted once. A strip without children needs no region for this.
        if (!fChildren.IsEmpty())
            painted += area;
    }
    if (painted.IsEmpty())
        return;
    painter->SaveClip();
    painter->ClipVRegion(painted, true);
    PaintFrames(*painter, look);
    painter->RestoreClip();
}

void VCellScrolledView::DoFastScroll(VPainter* painter, int64_t dx, int64_t dy)
{
    fUpdateStamp = GetNextAvailableUpdateStamp();
    // The position moves first, so that the exposed part is painted from the new one. The pixels
    // go the opposite way: a dx of 30 shifts them 30 to the left. Both amounts have to fit into 32
    // bits.
    DoScroll(dx, dy);
    VRegion exposed;
    ScrollPixels(static_cast<int32_t>(-dx), static_cast<int32_t>(-dy), exposed);

    const StdLook look = GetEffectiveLook(*painter);
    painter->SetLook(look);
    painter->SaveClip();
    painter->ClipVRegion(exposed, true);
    // Only cells that meet the exposed region are painted, and the frames follow on top under the
    // same clip.
    _FastPaint(painter, &exposed);
    PaintFrames(*painter, look);
    painter->RestoreClip();
    painter->EndOffscreen(exposed, true);
    SetDirty(false);
}
