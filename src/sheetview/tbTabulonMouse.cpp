// Clicks in cells and headers, the header sort, the cursor over cells, the selection's event, scrolling and splits.
// Every click is offered to the host first; then the trigger masks decide whether it starts input, selects, or, while
// a formula is typed, picks cells for it.
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "model/ISheetArea.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"
#include "model/undo/LineUndo.h"
#include "sheetview/ClickTriggers.h"
#include "sheetview/input/tbEditBox.h"
#include "system/services/VSystem.h"
#include "ui/events/VClic.h"

#include <memory>

namespace {

/// The cursor over the cells.
constexpr CursorID kCellCursor = 12256;

bool IsCellMode(CellSelectionMode mode)
{
    return mode >= CellSelectionMode::kOneCell;
}

} // namespace

/// Dropped with the document's content.
struct tbTabulon::PendingHeaderSort {
    // Set by WaitForHeaderSort when a header is pressed and cleared by FinishHeaderSort, which
    // DoIdle calls once the button is up.
    bool fWaiting = false;
    int32_t fColumn = 0;
};

bool tbTabulon::_IsSelectionTrigger(const VClic& clic) const
{
    // Only the press counts; the release of the button never selects.
    return !clic.IsUp() && (ClickTriggerBits(clic) & fSelectionTrigger) != 0;
}

bool tbTabulon::_IsInputTrigger(const VClic& clic) const
{
    // A right click never starts input, whatever the mask says, though it may still select.
    return !clic.IsUp() && !clic.IsRight() && (ClickTriggerBits(clic) & fInputTrigger) != 0;
}

bool tbTabulon::_IsPictClic(VCellScrolledView* strip, VClic& clic)
{
    return GetPictureList().DoClic(*this, strip, clic);
}

/// Raises the click's event; true when the host's method has handled it.
bool tbTabulon::RaiseClickEvent(const VClic& clic, int32_t column, int32_t row)
{
    if (clic.IsRight()) {
        // The area is told of the cell before the event is raised, so that it knows the place
        // while the host's method runs.
        fArea->WaitForContextualClic(column, row);
        return CallEventCallBack(TBEvent::kRightClicked, column, row);
    }
    return CallEventCallBack(clic.IsADoubleClic() ? TBEvent::kDoubleClicked : TBEvent::kClicked, column, row);
}

void tbTabulon::DoClicInCell(VCellScrolledView* strip, int32_t column, int32_t row, VClic& clic)
{
    if (clic.IsUp())
        return;
    // The callbacks may take the strip away, with its pane.
    const std::weak_ptr<void> life = strip->WatchLife();
    if (IsTabulon()) {
        // In the sheet, a click to the right of the last visible column or below the last visible
        // row hits no cell, and not even the event is raised.
        if (clic.GetX() >= GetColRight(GetVisibleColsCount(), true)
            || clic.GetY() >= GetRowBottom(GetVisibleRowsCount(), true))
            return;
        // The strip is tested even when the host did not handle the click, because its method may
        // have removed the pane all the same.
        if (RaiseClickEvent(clic, column, row) || life.expired())
            return;
    }
    if (_IsPictClic(strip, clic))
        return;
    // Kept for later steps; WaitForHeaderSort, for one, compares the header under the mouse with
    // it.
    fClickedCell = {column, row};
    // This comes before EndInput: the click adds to the formula being typed, and ending the entry
    // would close it.
    if (fEditingFormula) {
        SelectFormulaCells(strip, column, row, clic);
        return;
    }
    // A click in the cell being edited keeps its entry open. If the entry is in the entry bar and
    // the cell has no edit box, even a click in the current cell ends it.
    if (!IsCurrentCell(column, row) || (IsEntryBarFocused() && !fEditBox))
        EndInput(false);
    if (life.expired())
        return;

    const CellSelectionMode mode = GetCellSelectionMode();
    // Column 0 and row 0 are headers and can't take input.
    if (column != 0 && row != 0 && _IsInputTrigger(clic)) {
        AskFocus();
        // In the sheet, input needs a selection mode, and also either some selection trigger or a
        // cell that is already selected. Otherwise a click could edit a cell that the user has no
        // way to select.
        const bool allowed =
            !IsTabulon()
            || (mode != CellSelectionMode::kNone && (fSelectionTrigger != 0 || IsCellSelected(column, row)));
        if (allowed && IsCellEnterable(column, row)) {
            // Making the cell current can call back and take the strip away, so it is tested once
            // more before input begins in it.
            SetCurrentCell(column, row, false, RedrawMode::kNow);
            if (!life.expired())
                BeginInput(column, row, strip, clic);
        }
        // A click that is an input trigger ends here even when the cell may not be entered; it
        // does not fall back to selecting.
        return;
    }
    // A drag starts from the selection itself; a click elsewhere selects, as without drags.
    if (const CellSelectionState state = GetCellSelectionState();
        IsCellSelected(column, row) && _IsDragTrigger(clic, state)) {
        AskFocus();
        DragAndDrop(*strip, clic, column, row, state);
        return;
    }
    if (!_IsSelectionTrigger(clic) || row == 0)
        return;
    AskFocus();
    // A right click selects only in the cell modes.
    if (mode == CellSelectionMode::kNone || (clic.IsRight() && !IsCellMode(mode)))
        return;
    if (clic.IsRight()) {
        // A right click inside the selection keeps it, so that a contextual command can act on all
        // of it; elsewhere the cell clicked replaces it.
        if (!IsCellSelected(column, row))
            SelectCell(column, row, CellSelectionAction::kReplace, kAutoCell, kAutoCell, true);
    } else if (clic.GetCtrlKey() && IsCellSelected(column, row)) {
        SelectCell(column, row, CellSelectionAction::kRemove, kAutoCell, kAutoCell, true);
    } else {
        SelectCellsByClic(strip, clic);
    }
    fArea->UpdateInterface(true);
    // No key is passed, so a host that asks to skip this cell is not answered with a further move.
    BeginInputOnSelect(nullptr);
}

/// True when the click sized a column or a row; the size is then set, with undo, and its event raised.
bool tbTabulon::ResizeByHeaderClick(VCellScrolledView* strip, VClic& clic, bool columns)
{
    // A right click never sizes; it goes on as an ordinary header click.
    if (clic.IsRight())
        return false;
    int32_t line = 0;
    int32_t size = 0;
    const std::weak_ptr<void> life = strip->WatchLife();
    // A false result means that the click was not on a border to drag, and the caller treats it as
    // a click in the header.
    if (!(columns ? SizeCol(strip, clic, line, size) : SizeRow(strip, clic, line, size)))
        return false;
    // The drag's scroll called back, and the callback took the strip away: nothing is sized.
    if (life.expired())
        return true;
    const bool twice = clic.IsADoubleClic();
    // The host may take over a double click on a border. The header is given as a cell: column 4
    // as (4, 0), row 4 as (0, 4). For rows the host is asked only in the sheet.
    if (twice && (columns || IsTabulon())
        && CallEventCallBack(TBEvent::kDoubleClicked, columns ? line : 0, columns ? 0 : line))
        return true;
    if (size == kFitSize)
        size = columns ? GetColMinWidth(line, 1, kOpenBound) : GetRowMinHeight(line, 1, kOpenBound);
    const TBEvent event = columns ? TBEvent::kColumnResized : TBEvent::kRowResized;
    // Dragging one line of a selection of whole lines sizes them all: with columns 2 to 5
    // selected, dragging the border of column 3 sets four widths. A double click fits only the
    // line it hit.
    const bool wholeLines =
        columns ? IsSelectionColRanges() && IsColSelected(line) : IsSelectionRowRanges() && IsRowSelected(line);
    if (wholeLines && !twice) {
        // Over the whole sheet the width is the default one, and the columns beyond the sheet's end take none.
        if (columns)
            SetSelectedColsWidth(size);
        else
            SetSelectedRowsHeight(size);
        // Several lines may have changed, so the event names none.
        CallEventCallBack(event, 0, 0);
    } else if (size != (columns ? GetColWidth(line, false) : GetRowHeight(line, false))) {
        if (columns) {
            // Undo is recorded before the change, while the old size is still there.
            RecordUndo<tbUndoColumnWidth>(line);
            SetColWidth(size, line, RedrawMode::kInvalidate);
        } else {
            RecordUndo<tbUndoRowHeight>(line);
            SetRowHeight(size, line, RedrawMode::kInvalidate);
        }
        // A double click has already raised its own event above, so no resize event follows it.
        if (!twice)
            CallEventCallBack(event, columns ? line : 0, columns ? 0 : line);
    }
    SetDirtyDocument(true);
    CheckRedraw();
    return true;
}

/// Whether a header click other than a sort goes on to select.
bool tbTabulon::MayClickSelectHeaders(const VClic&, bool sortClick) const
{
    if (sortClick)
        return true;
    const CellSelectionMode mode = GetCellSelectionMode();
    // One-cell mode is shut out because a header stands for a whole line.
    return fSelectionTrigger != 0 && mode != CellSelectionMode::kNone && mode != CellSelectionMode::kOneCell;
}

void tbTabulon::DoClicInColHeader(VCellScrolledView* strip, int32_t, int32_t, VClic& clic)
{
    if (clic.IsUp())
        return;
    // Read once at the start, so that a callback in between can't make one click half a pick and
    // half a selection.
    const bool picking = fEditingFormula;
    const std::weak_ptr<void> life = strip->WatchLife();
    if (!picking)
        EndInput(false);
    if (life.expired())
        return;
    if (clic.GetX() >= GetColRight(GetVisibleColsCount(), true))
        return;
    if (!picking && ResizeByHeaderClick(strip, clic, true))
        return;
    const int32_t clicked = FindCol(clic.GetX(), true);
    if (RaiseClickEvent(clic, clicked, 0) || life.expired())
        return;
    fClickedCell = {clicked, 0};
    // While a formula is typed, a header click picks whole columns for it and leaves the entry open.
    if (picking) {
        SelectFormulaCells(strip, clicked, 0, clic);
        return;
    }
    const bool sorts = fHeaderSort == TBHeaderSort::kOnClick;
    // Only a plain single click sorts. A second click or a held modifier key makes it an ordinary
    // header click.
    const bool sortClick =
        sorts && !clic.IsADoubleClic() && !clic.GetShiftKey() && !clic.GetCtrlKey() && !clic.GetAltKey();
    if (!MayClickSelectHeaders(clic, sortClick))
        return;
    if (!strip->ActivatePane())
        return;
    // Headers that sort on click never select, not even for a click with a modifier. Where they do
    // select, a right click on a selected column leaves the selection as it was.
    if (!sorts && !(clic.IsRight() && IsColSelected(clicked)))
        SelectCellsByClic(strip, clic);
    fArea->UpdateInterface(false);
    if (sortClick)
        WaitForHeaderSort(strip, clic);
}

void tbTabulon::WaitForHeaderSort(VCellScrolledView* strip, const VClic& clic)
{
    // The click is in content coordinates and is moved to those of the strip's frame. With x at
    // 500, the content at 300 and the strip at 40, the point tested is 240.
    if (!strip->HitTest(
            {clic.GetX() - strip->GetContentX() + strip->GetX(), clic.GetY() - strip->GetContentY() + strip->GetY()}))
        return;
    int32_t x = 0;
    int32_t y = 0;
    strip->GetMousePosition(x, y); // in the strip's content coordinates
    const int32_t column = FindCol(x, true);
    // The mouse may have moved since the press. The sort is prepared only if it is still over the
    // header that was clicked.
    if (column != fClickedCell.fColumn || column == 0)
        return;
    fPendingHeaderSort->fWaiting = true;
    fPendingHeaderSort->fColumn = column;
    fPressedColHeader = column;
    RedrawCell(column, kColHeaderRow, true, RedrawMode::kNow);
}

void tbTabulon::DoClicInRowHeader(VCellScrolledView* strip, int32_t, int32_t, VClic& clic)
{
    if (clic.IsUp())
        return;
    const bool picking = fEditingFormula;
    const std::weak_ptr<void> life = strip->WatchLife();
    if (!picking)
        EndInput(false);
    if (life.expired())
        return;
    if (clic.GetY() >= GetRowBottom(GetVisibleRowsCount(), true))
        return;
    if (!picking && ResizeByHeaderClick(strip, clic, false))
        return;
    const int32_t clicked = FindRow(clic.GetY(), true);
    // Only the sheet raises an event for row headers, whereas the column headers raise one in
    // every area.
    if ((IsTabulon() && RaiseClickEvent(clic, 0, clicked)) || life.expired())
        return;
    fClickedCell = {0, clicked};
    if (picking) {
        SelectFormulaCells(strip, 0, clicked, clic);
        return;
    }
    if (IsTabulon() && !MayClickSelectHeaders(clic, false))
        return;
    if (!strip->ActivatePane())
        return;
    if (!(clic.IsRight() && IsRowSelected(clicked)))
        SelectCellsByClic(strip, clic);
    fArea->UpdateInterface(false);
}

void tbTabulon::DoIdle(bool flag)
{
    // IfMade keeps an idle grid from creating the pending state. The button has to be polled here
    // because the header handlers ignore its release.
    if (PendingHeaderSort* pending = fPendingHeaderSort.IfMade();
        pending && pending->fWaiting && !VSystem::GetMouseButton(false))
        FinishHeaderSort();
    VCellView::DoIdle(flag);
}

/// The button is up: the sort happens when it went up over the header that was pressed.
void tbTabulon::FinishHeaderSort()
{
    PendingHeaderSort& pending = *fPendingHeaderSort;
    const int32_t column = pending.fColumn;
    bool sorted = false;
    bool ascending = true;
    // Without an active pane or a header the sort is dropped, but the waiting state and the
    // pressed header are still reset below.
    if (VCellScrolledView* header =
            static_cast<VCellScrolledView*>(GetActivePane() ? GetActivePane()->GetTopFrame() : nullptr);
        header && column > 0) {
        int32_t x = 0;
        int32_t y = 0;
        header->GetMousePosition(x, y); // in the header's content coordinates
        const int32_t left = GetColLeft(column, true);
        // The left edge belongs to the column and the right edge to the next one: with a left of
        // 100 and a width of 80, x from 100 to 179 counts.
        if (x >= left && x < left + GetColWidth(column, true) && y >= 0 && y < GetColHeaderHeight(true)) {
            // Another column starts ascending, and the same one flips. With column 3 sorted
            // ascending, a click on 3 makes it descending, the next click makes it ascending
            // again, and a click on 5 sorts 5 ascending.
            ascending = column != fSortColumn || !fSortAscending;
            sorted = SetSortColumn(column, ascending);
        }
    }
    pending.fWaiting = false;
    fPressedColHeader = 0;
    RedrawCell(column, kColHeaderRow, false, RedrawMode::kNow);
    // Raised last, so that the host's method finds the header released and no sort pending.
    if (sorted)
        CallEventCallBack(TBEvent::kHeaderSorted, column, 0, ascending ? 1 : 0);
}

CursorID tbTabulon::DoFindCursorInCell(const VView*, const VPoint& point) const
{
    if (point.GetX() >= GetColRight(GetVisibleColsCount(), true)
        || point.GetY() >= GetRowBottom(GetVisibleRowsCount(), true))
        return kCursorArrow;
    CursorID cursor = kCellCursor;
    // A picture lies over the cells, so it may replace their cursor.
    if (fPictures.IfMade())
        fPictures->FindCursor(*this, point, cursor);
    return cursor;
}

// ---- The selection

void tbTabulon::SelectCellRange(const VCellRange& range, CellSelectionAction action, int32_t column, int32_t row,
                                bool redraw)
{
    // DoKey sends keys to the pictures as long as one is selected. They are deselected here so
    // that the keys return to the cells.
    if (fPictures.IfMade() && fPictures->DeSelectAll() && redraw)
        Redraw(RedrawMode::kInvalidate);
    VCellView::SelectCellRange(range, action, column, row, redraw);
    if (IsTabulon())
        CallEventCallBack(TBEvent::kSelectionChanged, 0, 0);
}

void tbTabulon::SelectCellRanges(const VCellRangeList& ranges, CellSelectionAction action, int32_t column, int32_t row,
                                 bool redraw)
{
    if (fPictures.IfMade() && fPictures->DeSelectAll() && redraw)
        Redraw(RedrawMode::kInvalidate);
    // The whole list is applied in one call, so the host gets a single event however many ranges
    // there are.
    VCellView::SelectCellRanges(ranges, action, column, row, redraw);
    if (IsTabulon())
        CallEventCallBack(TBEvent::kSelectionChanged, 0, 0);
}

void tbTabulon::DoSelectAll()
{
    // As soon as the grid holds a picture, the command selects pictures and leaves the cells
    // alone.
    if (fPictures.IfMade() && fPictures->GetCount() > 0) {
        fPictures->SelectAll();
        if (fPictures->CountSelected() > 0)
            CheckRedraw();
        return;
    }
    SelectAll(kAutoCell, kAutoCell, true);
}

// ---- Scrolling and panes

void tbTabulon::Scroll(int64_t dx, int64_t dy, int16_t column, int16_t row, RedrawMode mode, bool adjustVertical)
{
    // Updates are held back while the panes move. They are allowed again before the event, so the
    // host's method runs with them on.
    fArea->StopUpdate();
    VCellView::Scroll(dx, dy, column, row, mode, adjustVertical);
    fArea->AllowUpdate();
    CallEventCallBack(TBEvent::kScrolled, column, row);
}

void tbTabulon::SetActivePane(const VSplittedPane* pane)
{
    const tbCell current{fCurrentColumn, fCurrentRow};
    // Leaving the current cell calls back, and the callback may take the pane away.
    const std::weak_ptr<void> life = pane ? pane->WatchLife() : std::weak_ptr<void>();
    // The current cell is left before the panes change and taken up again afterwards in the new
    // active pane, where it is redrawn.
    SetCurrentCell(0, 0, false, RedrawMode::kNone);
    if (pane && life.expired())
        return;
    VCellView::SetActivePane(pane);
    SetCurrentCell(current.fColumn, current.fRow, false, RedrawMode::kNow);
}

bool tbTabulon::DoSplit(bool horizontal, int16_t index, int32_t position, bool adjust, bool locked)
{
    // The entry ends first, since its editor lies in panes that are about to change.
    EndInput(false);
    if (!VCellView::DoSplit(horizontal, index, position, adjust, locked))
        return false;
    // The new panes have to follow the user's header settings, so both are applied again after the
    // split.
    ShowColHeaders(IsColHeadersVisibleToUser(), false);
    ShowRowHeaders(IsRowHeadersVisibleToUser(), false);
    CheckRedraw();
    SetDirtyDocument(true);
    return true;
}

void tbTabulon::DoUnSplit(bool horizontal, int16_t index)
{
    EndInput(false);
    VCellView::DoUnSplit(horizontal, index);
}
