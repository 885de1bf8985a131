/*
 * Turns a click, and the drag that follows, into changes of the view's selection. The constructor
 * fixes the start cell and the mode and applies the click; DoMove and ExtendTo then stretch the
 * selection to the cell under the mouse. After a Ctrl-click that toggles, each move starts again
 * from a saved selection. Selecting and scrolling can cost the dragger its strip, so KeepsStrip
 * has to be asked before the strip is used again.
 */
#include "gridview/mouse/VCellSelectionDragger.h"

#include "gridview/VCellView.h"
#include "gridview/panes/VCellScrolledView.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Mode = CellSelectionMode;
using Action = CellSelectionAction;

constexpr int16_t kBorderWidth = 2;
/// An auto-scroll by less than this is slowed down, the more the shorter it is.
constexpr int32_t kFullSpeedStep = 50;
constexpr int32_t kPixelsPerTickSaved = 10;

bool SelectsRows(Mode mode)
{
    // Rests on the order of the modes: those for rows must stay next to each other, from kOneRow
    // to kRowRanges. SelectsColumns needs the same of its own.
    return mode >= Mode::kOneRow && mode <= Mode::kRowRanges;
}

bool SelectsColumns(Mode mode)
{
    return mode >= Mode::kOneColumn && mode <= Mode::kColumnRanges;
}

bool AllowsOneRange(Mode mode)
{
    return mode == Mode::kRowRange || mode == Mode::kColumnRange || mode == Mode::kCellRange;
}

bool AllowsManyRanges(Mode mode)
{
    return mode == Mode::kRowRanges || mode == Mode::kColumnRanges || mode == Mode::kCellRanges || mode == Mode::kAll;
}

/// A header selects its own whole lines, where the view allows them.
Mode GetEffectiveMode(Mode mode, CellSelectionKind kind)
{
    // A value outside the enumeration selects nothing.
    if (mode < Mode::kNone || mode > Mode::kAll)
        return Mode::kNone;
    if (kind == CellSelectionKind::kCells)
        return mode;
    const bool rows = kind == CellSelectionKind::kRowHeader;
    if (mode == Mode::kCellRange)
        return rows ? Mode::kRowRange : Mode::kColumnRange;
    // Covers kAll as well, since the cell modes above kCellRange allow many ranges.
    if (mode >= Mode::kCellRanges)
        return rows ? Mode::kRowRanges : Mode::kColumnRanges;
    // A header goes along with a mode for its own lines and is dead in one for the others: a row
    // header under kColumnRange gives kNone.
    return (rows ? SelectsRows(mode) : SelectsColumns(mode)) ? mode : Mode::kNone;
}

/// The position is in the grid.
int32_t LineOrLast(const GridAxis& axis, int64_t position)
{
    const int32_t line = axis.Find(position, true);
    // Past the last line Find gives 0, which is replaced by the last visible line.
    return line != 0 ? line : axis.fVisibleCount;
}

} // namespace

VCellSelectionDragger::VCellSelectionDragger(VCellView* view, VCellScrolledView* strip, CellSelectionKind kind,
                                             const VClic& clic)
    : VDragger(view, clic)
    , fCellView(view)
    , fStripLife(strip->WatchLife())
    , fKind(kind)
    , fMode(GetEffectiveMode(view->GetCellSelectionMode(), kind))
{
    SetScrolledView(strip, kind == CellSelectionKind::kRowHeader, kind == CellSelectionKind::kColHeader);

    // The click decides, not the mouse, which may have moved on since.
    const FramePlacement place = strip->GetPlacement();
    // From the view's coordinates to the window's, then to the strip's, then by its scroll. A
    // click at 60 in a view at 100, over a strip at 140 that is scrolled by 30, gives 60 + 100 -
    // 140 + 30 = 50.
    const FramePlacement whole = view->GetPlacement();
    const int32_t x = AddCoords(clic.GetX() + whole.fWindowX - place.fWindowX, place.fScrollX);
    const int32_t y = AddCoords(clic.GetY() + whole.fWindowY - place.fWindowY, place.fScrollY);
    // Both cells start out equal, so DoMove does nothing until the mouse reaches another cell.
    fStartCell = fLastCell = {LineOrLast(view->GetColAxis(), x + strip->GetOriginX()),
                              LineOrLast(view->GetRowAxis(), y + strip->GetOriginY())};
    // Without a current cell there is nothing to extend from, and Shift is ignored.
    if (fMode != Mode::kNone)
        ApplyClic(clic.GetShiftKey() && view->HasCurrentCell(), clic.GetCtrlKey());
}

bool VCellSelectionDragger::KeepsStrip()
{
    // The pointer is cleared along with the strip, so afterwards a test for null is enough.
    if (fStripLife.expired())
        fScrolledView = nullptr;
    return fScrolledView != nullptr;
}

VCellRange VCellSelectionDragger::Spanning(Cell first, Cell second) const
{
    // Sorted, so a drag up or to the left gives the same range as one down or to the right. The
    // modes for whole lines then drop the other direction.
    const auto [left, right] = std::minmax(first.fColumn, second.fColumn);
    const auto [top, bottom] = std::minmax(first.fRow, second.fRow);
    if (SelectsRows(fMode))
        return VCellRange::Rows(top, bottom);
    return SelectsColumns(fMode) ? VCellRange::Columns(left, right) : VCellRange(left, top, right, bottom);
}

/// The clicked cell when the view has none.
VCellSelectionDragger::Cell VCellSelectionDragger::GetViewCurrentCell() const
{
    Cell current = fStartCell;
    if (fCellView->HasCurrentCell())
        fCellView->GetCurrentCell(current.fColumn, current.fRow);
    return current;
}

void VCellSelectionDragger::ApplyClic(bool shift, bool control)
{
    // The order of the cases matters: Shift extends, Ctrl toggles, and a plain click replaces if
    // nothing before it applies.
    const VCellRange clicked = Spanning(fStartCell, fStartCell);
    const bool isSelected = fCellView->IsRangeSelected(clicked);
    if (shift && (AllowsOneRange(fMode) || (AllowsManyRanges(fMode) && !control))) {
        // The range runs from the current cell to the click, and the current cell stays where it
        // is, so a further Shift-click turns on the same cell.
        const Cell current = GetViewCurrentCell();
        fCellView->SelectCellRange(Spanning(fStartCell, current), Action::kReplace, current.fColumn, current.fRow,
                                   true);
    } else if (AllowsManyRanges(fMode) && control && !shift) {
        // In kCellRanges a Ctrl-click on selected cells adds them again instead of taking them
        // out.
        fDeselect = isSelected && fMode != Mode::kCellRanges;
        Toggle();
    } else if (AllowsOneRange(fMode) && isSelected) {
        // A click inside the one selected range sets the current cell and makes no call to select.
        fCellView->SetCurrentCell(fStartCell.fColumn, fStartCell.fRow, false, RedrawMode::kNow);
    } else if (fMode == Mode::kOneRow && control && isSelected && fCellView->IsEmptySelectionAllowed()) {
        // Taking out the one selected row would leave nothing selected, so the view has to allow
        // that.
        fCellView->SelectCellRange(clicked, Action::kRemove, kAutoCell, kAutoCell, true);
    } else {
        fCellView->SelectCellRange(clicked, Action::kReplace, fStartCell.fColumn, fStartCell.fRow, true);
    }
}

void VCellSelectionDragger::Toggle()
{
    const VCellRange clicked = Spanning(fStartCell, fStartCell);
    if (fDeselect)
        fCellView->SelectCellRange(clicked, Action::kRemove, kAutoCell, kAutoCell, true);
    else
        fCellView->SelectCellRange(clicked, Action::kAdd, fStartCell.fColumn, fStartCell.fRow, true);
    fAddMode = true;
    // Saved after the clicked range was added or removed, so each later drag step begins with the
    // click already applied.
    fSavedSelection = fCellView->GetSelection();
}

bool VCellSelectionDragger::IsOverContent(int32_t x, int32_t y) const
{
    const VScrolledView& strip = *fScrolledView;
    // A row header is measured by its own width, as it doesn't scroll sideways with the columns.
    // Elsewhere it is the content from the origin on: 1000 wide with the origin at 300 leaves 700.
    const int64_t width =
        fKind == CellSelectionKind::kRowHeader ? strip.GetWidth() : strip.GetVirtualWidth() - strip.GetOriginX();
    const int64_t height =
        fKind == CellSelectionKind::kColHeader ? strip.GetHeight() : strip.GetVirtualHeight() - strip.GetOriginY();
    return x >= 0 && x <= width && y >= 0 && y <= height;
}

void VCellSelectionDragger::DoMove(VFrame*, VFrame*, int32_t, int32_t, DragDropInfo&)
{
    if (!KeepsStrip())
        return;
    int32_t x, y;
    fScrolledView->GetMousePosition(x, y);
    // Modes that allow a single line or nothing take the click but no drag.
    if (!IsOverContent(x, y) || !(AllowsOneRange(fMode) || AllowsManyRanges(fMode)))
        return;
    const Cell cell{LineOrLast(fCellView->GetColAxis(), x + fScrolledView->GetOriginX()),
                    LineOrLast(fCellView->GetRowAxis(), y + fScrolledView->GetOriginY())};
    // Compares whole ranges rather than cells, so moving sideways within a row changes nothing
    // when rows are selected.
    if (Spanning(cell, cell) == Spanning(fLastCell, fLastCell))
        return;
    // Called with the old last cell and again with the new one, so that the border moves along.
    // fLastCell must change between the two calls, and after ExtendTo, which still needs the old
    // one.
    _HiliteSelBorder();
    ExtendTo(cell);
    fLastCell = cell;
    KeepsStrip();
    _HiliteSelBorder();
}

void VCellSelectionDragger::ExtendTo(Cell cell)
{
    // Without a toggle the range is replaced, stretching from the view's current cell to the
    // mouse.
    if (!fAddMode)
        return fCellView->SelectCellRange(Spanning(cell, GetViewCurrentCell()), Action::kReplace, kAutoCell, kAutoCell,
                                          true);

    // A fresh copy for every step lets a drag shrink again: from row 3 to row 6 and back to row 4,
    // rows 5 and 6 return to what they were.
    VCellRangeList ranges = fSavedSelection;
    const VCellRange dragged = Spanning(cell, fStartCell);
    if (fDeselect) {
        dragged.RemoveFrom(ranges);
        fCellView->SelectCellRanges(ranges, Action::kReplace, kAutoCell, kAutoCell, true);
    } else {
        dragged.AddTo(ranges);
        fCellView->SelectCellRanges(ranges, Action::kReplace, fStartCell.fColumn, fStartCell.fRow, true);
    }
    // Selecting a list leaves the headers as they were.
    const VCellRangeList touched{dragged, Spanning(fLastCell, fStartCell)};
    // The range of the step before is painted too, for the headers of lines that the drag has just
    // left.
    if (SelectsColumns(fMode) || SelectsRows(fMode))
        fCellView->DoPaintRanges(touched, false, SelectsColumns(fMode), SelectsRows(fMode), false,
                                 VCellView::ESplittedPaneDrawMode::kAllPanes);
}

void VCellSelectionDragger::DoScroll(int32_t dx, int32_t dy)
{
    // The border is handled before the content moves and again afterwards, so that it follows the
    // cells and not the old pixels.
    _HiliteSelBorder();
    VDragger::DoScroll(dx, dy);
    KeepsStrip();
    _HiliteSelBorder();
    // A step of 10 in one direction waits (100 - 10) / 10 = 9 ticks, and one of 49 in both waits
    // none. From 50 on in either direction there is no delay.
    if (std::abs(dx) < kFullSpeedStep && std::abs(dy) < kFullSpeedStep)
        platform::Delay((2 * kFullSpeedStep - std::abs(dx) - std::abs(dy)) / kPixelsPerTickSaved);
}

void VCellSelectionDragger::_HiliteSelBorder()
{
    // The border belongs to a drag that deselects; in other drags this does nothing, so callers
    // needn't check.
    if (!fAddMode || !fDeselect || !fShowsBorder)
        return;
    const auto [left, right] = std::minmax(fStartCell.fColumn, fLastCell.fColumn);
    const auto [top, bottom] = std::minmax(fStartCell.fRow, fLastCell.fRow);
    fCellView->HiliteRangeBorder({left, top, right, bottom}, kBorderWidth, true);
}
