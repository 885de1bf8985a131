// The commands that select and test cells, move the current cell and scroll. Every check comes before any change.

#include "area/tbAreaCommandContext.h"
#include "core/values/VArrayNumbers.h"
#include "gridview/panes/VSplittedPane.h"
#include "host/VEngine.h"
#include "platform/base/Saturate.h"

#include <algorithm>

namespace {

using enum TBLanguageErrorKind;
using Action = CellSelectionAction;

// The mode numbers as callers pass them. tbScrollDocument tests against the first and the last, so
// they must stay without gaps.
enum class ScrollMode : int16_t { kToPosition = 0, kByAmount = 1, kToCell = 2 };

// Stands for no wish about the current cell: both parts are kAutoCell, which leaves the choice to
// the view's selection methods.
constexpr tbCell kAnyCell{kAutoCell, kAutoCell};

// Commands call this before they change anything, so an unknown action leaves the selection and
// the current cell alone.
Action CheckAction(const tbAreaCommandContext& view, int16_t number)
{
    const auto action = static_cast<Action>(number);
    view.Require(action >= Action::kReplace && action <= Action::kRemove, kBadSelectionAction);
    return action;
}

// Hands the range back so that the check can stand inside the call that uses it: the argument is
// evaluated first, and a bad range raises its error before that call starts.
VCellRange CheckValid(const tbAreaCommandContext& view, const VCellRange& range)
{
    view.Require(view->IsValidRange(range), kBadRange);
    return range;
}

// Reversed bounds are refused, not swapped: in a grid of 10 columns, 3 to 3 is one column, while 5
// to 3 and 9 to 11 raise kBadColumn.
VCellRange CheckColumns(const tbAreaCommandContext& view, int32_t first, int32_t last)
{
    view.Require(1 <= first && first <= last && last <= view->GetCellColCount(), kBadColumn);
    return VCellRange::Columns(first, last);
}

VCellRange CheckRows(const tbAreaCommandContext& view, int32_t first, int32_t last)
{
    view.Require(1 <= first && first <= last && last <= view->GetCellRowCount(), kBadRow);
    return VCellRange::Rows(first, last);
}

// Takes pointers because an initializer list can't hold references. It runs over all four arrays
// before one of them is read or filled, so a wrong type in the last leaves the first as it was.
void CheckNumeric(const tbAreaCommandContext& view, std::initializer_list<const VariableBlock*> arrays)
{
    for (const VariableBlock* array : arrays)
        view.Require(VEngine::IsNumericArray(*array), kNumericArrayExpected);
}

// Cells count from 1, so 0, 0 leaves no current cell. Nothing is drawn here; the caller's
// ShowChange follows once the selection is changed too.
void ClearCurrentCellIn(tbTabulon& view, const VCellRange& range)
{
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    if (range.Contains(column, row))
        view.SetCurrentCell(0, 0, false, RedrawMode::kNone);
}

/// `current` becomes the current cell, unless the range is being removed.
void Select(const tbAreaCommandContext& view, const VCellRange& range, Action action, tbCell current = kAnyCell)
{
    view.KeepEntry();
    if (action == Action::kRemove) {
        ClearCurrentCellIn(*view, range);
        // Overrides the cell the caller asked for. Without this, removing columns 3 to 5 through
        // tbSelectColumns would hand over cell 3, 1, which lies in the range being removed.
        current = kAnyCell;
    }
    view->SelectCellRange(range, action, current.fColumn, current.fRow, false);
    view.ShowChange();
}

// Selected ranges can end past the last column or row. With 20 columns, a right bound of 500
// becomes 20 and one of 7 stays.
void CutTo(VArrayLong& bounds, int32_t count)
{
    for (int32_t& bound : bounds.Items())
        bound = std::min(bound, count);
}

} // namespace

void tbPackage::tbSelectCell(AreaRef area, int32_t column, int32_t row, int16_t action)
{
    const tbAreaCommandContext view(this, area);
    const Action checked = CheckAction(view, action);
    // The action and the cell are both checked before Select, which begins to change things at
    // once.
    view->CheckCell(column, row);
    Select(view, VCellRange::Cell(column, row), checked);
}

bool tbPackage::tbIsCellSelected(AreaRef area, int32_t column, int32_t row)
{
    const tbAreaCommandContext view(this, area);
    view->CheckCell(column, row);
    return view->IsRangeSelected(VCellRange::Cell(column, row));
}

void tbPackage::tbSelectRange(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t action)
{
    const tbAreaCommandContext view(this, area);
    const Action checked = CheckAction(view, action);
    Select(view, CheckValid(view, {left, top, right, bottom}), checked);
}

bool tbPackage::tbIsRangeSelected(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const tbAreaCommandContext view(this, area);
    return view->IsRangeSelected(CheckValid(view, {left, top, right, bottom}));
}

// The four arrays run in parallel: element i of each makes up range i. The list is built and
// checked whole before the selection changes, so one bad range means that none is selected.
void tbPackage::tbSelectRanges(AreaRef area, VariableBlock& lefts, VariableBlock& tops, VariableBlock& rights,
                               VariableBlock& bottoms, int16_t action)
{
    const tbAreaCommandContext view(this, area);
    const Action checked = CheckAction(view, action);
    // Types come first, then the counts, then the elements, so the loop below can read the same
    // index from all four arrays.
    CheckNumeric(view, {&lefts, &tops, &rights, &bottoms});
    const int32_t count = VEngine::GetArrayCount(lefts);
    view.Require(count >= 1, kEmptyArray);
    for (const VariableBlock* array : {&tops, &rights, &bottoms})
        view.Require(VEngine::GetArrayCount(*array) == count, kArraySizesDiffer);

    VCellRangeList ranges;
    // Elements 1 to count are read; element 0 is not part of the list.
    for (int32_t i = 1; i <= count; ++i) {
        const auto at = [i](const VariableBlock& array) {
            const auto element = VEngine::GetArrayValue(array, i);
            // An element without a value counts as 0, and the range made from it still has to pass
            // CheckValid.
            return element ? element->GetLong() : 0;
        };
        ranges.push_back(CheckValid(view, {at(lefts), at(tops), at(rights), at(bottoms)}));
    }
    view.KeepEntry();
    // The whole list goes in one call. Selecting range by range with kReplace would let each one
    // replace the one before and leave just the last.
    view->SelectCellRanges(ranges, checked, kAutoCell, kAutoCell, false);
    // The ranges are tested one by one, since the current cell may lie in whichever of them is
    // being removed.
    if (checked == Action::kRemove) {
        for (const VCellRange& range : ranges)
            ClearCurrentCellIn(*view, range);
    }
    view.ShowChange();
}

// The results come back in the same parallel form that tbSelectRanges takes, so a selection can be
// read and later set again.
void tbPackage::tbGetSelectedRanges(AreaRef area, VariableBlock& lefts, VariableBlock& tops, VariableBlock& rights,
                                    VariableBlock& bottoms)
{
    const tbAreaCommandContext view(this, area);
    CheckNumeric(view, {&lefts, &tops, &rights, &bottoms});
    VArrayLong left, top, right, bottom;
    view->GetSelRanges(left, top, right, bottom);
    // Right and bottom are brought back to real cells, so the caller does not see the open ends of
    // whole columns or rows. Left and top are passed on as they are.
    CutTo(right, view->GetCellColCount());
    CutTo(bottom, view->GetCellRowCount());
    gEngine->VariableFromValue(left, lefts);
    gEngine->VariableFromValue(top, tops);
    gEngine->VariableFromValue(right, rights);
    gEngine->VariableFromValue(bottom, bottoms);
}

void tbPackage::tbSelectColumns(AreaRef area, int32_t first, int32_t last, int16_t action)
{
    const tbAreaCommandContext view(this, area);
    const Action checked = CheckAction(view, action);
    // The top cell of the first column becomes the current one: columns 3 to 5 give column 3, row
    // 1. When removing, Select ignores this cell.
    Select(view, CheckColumns(view, first, last), checked, {first, 1});
}

bool tbPackage::tbIsColumnSelected(AreaRef area, int32_t column)
{
    const tbAreaCommandContext view(this, area);
    return view->IsRangeSelected(CheckColumns(view, column, column));
}

void tbPackage::tbSelectRows(AreaRef area, int32_t first, int32_t last, int16_t action)
{
    const tbAreaCommandContext view(this, area);
    const Action checked = CheckAction(view, action);
    Select(view, CheckRows(view, first, last), checked, {1, first});
}

bool tbPackage::tbIsRowSelected(AreaRef area, int32_t row)
{
    const tbAreaCommandContext view(this, area);
    // Called for its check alone. The range tested below is written out from column 1 to the last
    // real column instead of using the one returned here.
    CheckRows(view, row, row);
    return view->IsRangeSelected({1, row, view->GetCellColCount(), row});
}

void tbPackage::tbSelectAll(AreaRef area, int16_t deselect)
{
    const tbAreaCommandContext view(this, area);
    view.Require(deselect == 0 || deselect == 1, kBadSelectionAction);
    // Deselecting goes through kRemove, and as the range is the whole sheet, the current cell is
    // cleared along with the selection.
    Select(view, VCellRange::All(), deselect ? Action::kRemove : Action::kReplace);
}

bool tbPackage::tbIsAllSelected(AreaRef area)
{
    return tbAreaCommandContext(this, area)->IsRangeSelected(VCellRange::All());
}

void tbPackage::tbGetActiveCell(AreaRef area, int32_t& column, int32_t& row)
{
    tbAreaCommandContext(this, area)->GetCurrentCell(column, row);
}

void tbPackage::tbGetLastActiveCell(AreaRef area, int32_t& column, int32_t& row)
{
    tbAreaCommandContext(this, area)->GetLastCell(column, row);
}

void tbPackage::tbExitActiveCell(AreaRef area)
{
    tbAreaCommandContext(this, area)->EndInput(false);
}

void tbPackage::tbSkipCell(AreaRef area)
{
    tbAreaCommandContext(this, area)->SkipCell();
}

void tbPackage::tbGoToCell(AreaRef area, int32_t column, int32_t row)
{
    const tbAreaCommandContext view(this, area);
    // The cell is checked before KeepEntry, so a bad address does not disturb an entry in
    // progress.
    view->CheckCell(column, row);
    view.KeepEntry();
    // Moves without drawing; ShowChange below brings the move to the screen.
    view->SetCurrentCell(column, row, true, RedrawMode::kNone);
    view.ShowChange();
}

void tbPackage::tbGoToNextCell(AreaRef area, int16_t direction)
{
    const tbAreaCommandContext view(this, area);
    const auto way = static_cast<TBDirection>(direction);
    // After this test the switch covers each direction that can arrive, so it needs no default.
    view.Require(way >= TBDirection::kRight && way <= TBDirection::kUp, kBadDirection);
    view.KeepEntry();
    // Right and down go to the next cell, left and up to the previous one; the first argument is
    // true for a move along the row and false for one along the column.
    switch (way) {
    case TBDirection::kRight: view->NextCell(true, true, false, RedrawMode::kNone); break;
    case TBDirection::kDown: view->NextCell(false, true, false, RedrawMode::kNone); break;
    case TBDirection::kLeft: view->PreviousCell(true, true, false, RedrawMode::kNone); break;
    case TBDirection::kUp: view->PreviousCell(false, true, false, RedrawMode::kNone); break;
    }
    view.ShowChange();
}

// The three modes are all brought to one form, an amount to scroll by, because that is what Scroll
// takes.
void tbPackage::tbScrollDocument(AreaRef area, int32_t horizontal, int32_t vertical, int16_t mode)
{
    const tbAreaCommandContext view(this, area);
    const auto how = static_cast<ScrollMode>(mode);
    view.Require(how >= ScrollMode::kToPosition && how <= ScrollMode::kToCell, kBadSelector);
    const VSplittedPane* pane = view->GetActivePane();
    // Without an active pane the command does nothing and raises no error; the mode has been
    // checked by then, a cell for kToCell has not.
    if (!pane)
        return;
    // The amounts are kept in 64 bits: going to -2000000000 from 1000000000 is a move of
    // -3000000000, which 32 bits can't hold.
    int64_t dx = horizontal;
    int64_t dy = vertical;
    // A cell is first turned into the position where it starts, and the next step then treats it
    // like a position given by the caller.
    if (how == ScrollMode::kToCell) {
        view->CheckCell(horizontal, vertical);
        dx = view->GetColStart(horizontal, true);
        dy = view->GetRowStart(vertical, true);
    }
    // A position becomes the distance from where the pane is now: a target of 900 with the pane at
    // 250 gives 650. With kByAmount, 40 stays 40.
    if (how != ScrollMode::kByAmount) {
        dx -= pane->GetVirtualX();
        dy -= pane->GetVirtualY();
    }
    view->Scroll(dx, dy, pane->GetPaneColumn(), pane->GetPaneRow(), RedrawMode::kNone, true);
    // Scroll was told not to redraw, so the view is marked dirty to have the new position drawn.
    view->SetDirty(true);
}
