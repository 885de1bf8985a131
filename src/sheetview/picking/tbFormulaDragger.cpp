/*
 * Tracks the cells between the press and the mouse and shows them as a frame drawn in xor. The
 * constructor fixes the anchor and draws the first frame, moves and scrolls take it off and put it
 * back, and the end of the drag takes it off for good. So calls to _Hilite must stay paired, with
 * the cell fields unchanged between the drawing and the erasing. The picked range can be read once
 * the drag is over, since it comes from the same fields.
 */
#include "sheetview/picking/tbFormulaDragger.h"

#include "gridview/panes/VCellScrolledView.h"
#include "model/tbTabulon.h"

namespace {

// The base dragger is given the click relative to the strip's frame, so the scrolled distance is
// taken off: content position 500 with the content scrolled by 300 becomes 200.
VClic InFrame(const VCellScrolledView& strip, VClic clic)
{
    clic.SetPosByOffset(-strip.GetContentX(), -strip.GetContentY());
    return clic;
}

} // namespace

tbFormulaDragger::tbFormulaDragger(tbTabulon& view, VCellScrolledView& strip, Kind kind, const VClic& clic)
    : VDragger(&strip, InFrame(strip, clic))
    , fView(view)
    , fStrip(strip)
    , fKind(kind)
{
    SetScrolledView(&strip, kind == Kind::kRows, kind == Kind::kColumns);
    const VPoint mouse = GetMouse();
    view.FindCell(mouse.GetX(), mouse.GetY(), fAnchorColumn, fAnchorRow, true);
    // Zero means that no cell was found there; the drag then starts from the last column or row.
    if (fAnchorColumn == 0)
        fAnchorColumn = view.GetCellColCount();
    if (fAnchorRow == 0)
        fAnchorRow = view.GetCellRowCount();
    fColumn = fAnchorColumn;
    fRow = fAnchorRow;
    _Hilite();
}

VPoint tbFormulaDragger::GetMouse() const
{
    // A scrolled view reports the mouse in its content coordinates already.
    int32_t x = 0;
    int32_t y = 0;
    fStrip.GetMousePosition(x, y);
    return {x, y};
}

// Along the direction in which a header strip scrolls, the bound is what its virtual size leaves
// after the origin, and across it the strip's own size. A cell strip uses the virtual size both
// ways.
bool tbFormulaDragger::IsInStrip(const VPoint& mouse) const
{
    const int64_t width = fKind == Kind::kRows ? fStrip.GetWidth() : fStrip.GetVirtualWidth() - fStrip.GetOriginX();
    const int64_t height =
        fKind == Kind::kColumns ? fStrip.GetHeight() : fStrip.GetVirtualHeight() - fStrip.GetOriginY();
    return mouse.GetX() >= 0 && mouse.GetY() >= 0 && mouse.GetX() <= width && mouse.GetY() <= height;
}

void tbFormulaDragger::DoMove(VFrame*, VFrame*, int32_t, int32_t, DragDropInfo&)
{
    const VPoint mouse = GetMouse();
    if (!IsInStrip(mouse))
        return;
    int32_t column = 0;
    int32_t row = 0;
    fView.FindCellPinned(mouse.GetX(), mouse.GetY(), column, row, true);
    const bool changed = fKind == Kind::kCells     ? column != fColumn || row != fRow
                         : fKind == Kind::kColumns ? column != fColumn
                                                   : row != fRow;
    // Only the coordinate that matters to the kind counts: moving down within one column of a
    // column drag leaves the frame alone.
    if (!changed)
        return;
    _Hilite();
    fColumn = column;
    fRow = row;
    _Hilite();
}

void tbFormulaDragger::DoScroll(int32_t dx, int32_t dy)
{
    // The frame must be gone before the pixels shift, or the second xor would miss it and leave
    // traces.
    _Hilite();
    VDragger::DoScroll(dx, dy);
    _Hilite();
}

void tbFormulaDragger::DoFinishDrag(VFrame*, DragDropInfo&)
{
    _Hilite();
}

/// The view draws the frame in xor, so that a second call removes it.
void tbFormulaDragger::_Hilite()
{
    VCellRange range;
    switch (fKind) {
    case Kind::kCells:
        range = {std::min(fAnchorColumn, fColumn), std::min(fAnchorRow, fRow), std::max(fAnchorColumn, fColumn),
                 std::max(fAnchorRow, fRow)};
        break;
    case Kind::kColumns:
        range = {std::min(fAnchorColumn, fColumn), 1, std::max(fAnchorColumn, fColumn), kOpenBound};
        break;
    case Kind::kRows: range = {1, std::min(fAnchorRow, fRow), kOpenBound, std::max(fAnchorRow, fRow)}; break;
    }
    fView.HiliteFormula(range);
}

// The corners are not sorted, unlike those of the frame: a drag from column 3, row 5 to column 1,
// row 2 gives 3, 5, 1, 2. Whole columns or rows end at the sheet's real count.
void tbFormulaDragger::GetTargetRange(VCellRange& range) const
{
    switch (fKind) {
    case Kind::kCells: range = {fAnchorColumn, fAnchorRow, fColumn, fRow}; break;
    case Kind::kColumns: range = {fAnchorColumn, 1, fColumn, fView.GetCellRowCount()}; break;
    case Kind::kRows: range = {1, fAnchorRow, fView.GetCellColCount(), fRow}; break;
    }
}
