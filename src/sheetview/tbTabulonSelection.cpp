// What the selected cells have in common, for the dialogs and the commands that show it and change it.

#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "model/cells/tbCellLinked.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "sheetview/WithoutUndo.h"

#include <algorithm>
#include <optional>

void tbTabulon::GetSelectedCellsStyle(tbStyle& style, bool withDefault) const
{
    style = tbStyle();
    bool first = true;
    for (const VCellRange& range : GetSelection()) {
        // The style builds up from range to range, with first telling the first one apart. A true
        // result means that looking further would add nothing, so the loop ends.
        if (GetRangeStyle(tbRange(range), style, first, withDefault))
            return;
    }
}

void tbTabulon::AddSelectedCellsStyle(const tbStyle& style)
{
    // One object for every range, so that the cells share it.
    const tbStyleRef shared(style);
    // A copy, so that the ranges stay fixed while the styles change.
    const VCellRangeList selection = GetSelection();
    if (selection.empty())
        return;
    // Without undo, the styles of the smallest range that holds the selection are kept aside meanwhile.
    ChangeStylesWhole(*this, Reach(selection), [&] {
        for (const VCellRange& range : selection)
            AddRangeStyle(tbRange(range), shared, false);
    });
}

void tbTabulon::GetSelectedCellsMultiple(bool& columns, bool& rows) const
{
    columns = rows = false;
    for (const VCellRange& range : GetSelection()) {
        // Each flag needs one range that is itself wide or tall. Two single cells in different
        // columns set neither.
        columns = columns || range.GetRight() > range.GetLeft();
        rows = rows || range.GetBottom() > range.GetTop();
        if (columns && rows)
            return;
    }
}

// Gives the size that all the selected lines share, or -1 when sizes differ or nothing was looked
// at. If read is given, it receives the number of sizes compared.
int32_t tbTabulon::GetSelectedLinesSize(bool columns, bool scaled, int64_t* read) const
{
    const int32_t standard = columns ? GetColWidth(kDefaultLine, scaled) : GetRowHeight(kDefaultLine, scaled);
    const GridAxis& axis = columns ? GetColAxis() : GetRowAxis();
    const int32_t count = columns ? GetCellColCount() : GetCellRowCount();
    const int32_t shown = columns ? GetVisibleColsCount() : GetVisibleRowsCount();
    std::optional<int32_t> common;
    int64_t looked = 0;
    // Compares a size with the one before and keeps it; the first always agrees. One false answer
    // settles the result.
    const auto take = [&](int32_t size) {
        ++looked;
        const bool same = !common || *common == size;
        common = size;
        return same;
    };
    const auto sizeOf = [&](int32_t line) { return columns ? GetColWidth(line, scaled) : GetRowHeight(line, scaled); };
    bool same = true;
    for (const VCellRange& range : GetSelection()) {
        // A selection of the whole sheet answers with the default size, without a look at lines
        // that have their own.
        if (range.IsAll()) {
            same = take(standard);
        } else {
            const int32_t first = columns ? range.GetLeft() : range.GetTop();
            // With 100 lines of which 80 are shown, a selection of 70 to 120 is cut to 70 to 100,
            // and only 70 to 80 are searched for sizes of their own.
            const int32_t last = std::min(columns ? range.GetRight() : range.GetBottom(), count);
            const int32_t sized = std::min(last, shown);
            // The lines without a size or visibility of their own have the default size, and those past the shown
            // ones none. Alike lines come as one run.
            int64_t recorded = 0;
            axis.VisitOwnRuns(first, sized, [&](const LineRun& run) {
                recorded += int64_t{run.last} - run.first + 1;
                same = same && take(sizeOf(run.first));
            });
            // If the runs cover fewer lines than the range, the rest have the default size: runs
            // over 5 of the 8 lines from 3 to 10 leave 3 such lines.
            if (same && recorded < int64_t{sized} - first + 1)
                same = take(standard);
            // Lines past the shown ones count as 0. The bound first - 1 keeps out a range that
            // begins after the last line, which has nothing left to measure.
            if (same && last > std::max(sized, first - 1))
                same = take(0);
        }
        if (!same)
            break;
    }
    if (read)
        *read = looked;
    return same && common ? *common : -1;
}

bool tbTabulon::IsSelectionMoreThanSingleLinkedCell() const
{
    if (!GetLinkedRange())
        return false;
    const VCellRange linkedRows = VCellRange::Rows(GetFirstLinkedRow(), GetLastLinkedRow());
    int32_t singleCells = 0;
    for (const VCellRange& range : GetSelection()) {
        if (!range.Overlaps(linkedRows))
            continue;
        // One range of several cells that touches the linked rows is enough, even if only part of
        // it lies there.
        if (range.GetRight() > range.GetLeft() || range.GetBottom() > range.GetTop())
            return true;
        ++singleCells;
    }
    // A single linked cell counts only along with another range, which may lie outside the linked
    // rows.
    return singleCells > 0 && GetSelRangesCount() > 1;
}

void tbTabulon::GetCellLinks(VArrayString& names, VArrayLong& columns, VArrayLong& rows) const
{
    const auto count = static_cast<int32_t>(fLinkedCells.size());
    names.SetCount(count);
    columns.SetCount(count);
    rows.SetCount(count);
    for (int32_t i = 0; i < count; ++i) {
        const tbCellLinked& cell = *fLinkedCells[i];
        // Positions start at 1 and the links are listed in reverse: of three, the first stored
        // goes to position 3 and the last to 1. The three arrays are filled in step, so one
        // position describes one link.
        const int32_t position = count - i;
        names.FromString(cell.GetRefString(true), position);
        columns.FromLong(cell.GetColumn(), position);
        rows.FromLong(cell.GetRow(), position);
    }
}
