/*
 * Finds the areas that an export covers and walks their cells row by row, though the sheet stores
 * them by column. A walk opens lanes for the columns of the range and keeps the next place of the
 * lanes in a sorted queue, whose front is the next cell. Next takes that lane out, and the
 * following call puts it back before it looks further.
 */
#include "persistence/ExportRanges.h"

#include "core/containers/VIndexedList.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/ranges/tbRangeList.h"
#include "model/tbTabulon.h"

#include <algorithm>

std::vector<tbRange> FindExportRanges(const tbTabulon& view, bool exportRanges, bool printable)
{
    std::vector<tbRange> ranges;
    const tbRange sheet = view.GetSheetRange();
    const auto add = [&](tbRange range) {
        range.Intersect(sheet);
        if (!range.IsEmpty())
            ranges.push_back(range);
    };
    if (exportRanges) {
        for (const tbRange& range : view.GetExportRanges())
            add(range);
        // Asks the document's list, not the result: export ranges that all lie off the grid give
        // an empty answer, not the whole sheet.
        if (view.GetExportRanges().GetCount() > 0)
            return ranges;
    }
    int32_t column = 0;
    int32_t row = 0;
    if (printable ? view.GetLastPrintableCell(column, row) : view.GetLastValuedCell(column, row))
        add({1, 1, column, row});
    return ranges;
}

ValuedCellWalk::ValuedCellWalk(const tbTabulon& view, const tbRange& range)
    : fView(view)
{
    const VIndexedList& columns = *view.GetCellColsList();
    for (int32_t column = range.GetLeft() - 1; columns.Next(column) && column <= range.GetRight();) {
        const tbRange lane(column, range.GetTop(), column, range.GetBottom());
        fLanes.push_back({CellWalk(columns, lane.ToVCellRange()), column, 0, 0});
    }
    if (view.GetLinkedRange()) {
        const int32_t top = std::max(range.GetTop(), view.GetFirstLinkedRow());
        const int32_t bottom = std::min(range.GetBottom(), view.GetLastLinkedRow());
        const int32_t right = std::min(range.GetRight(), view.GetCellColCount());
        // A linked lane starts one row above its first, because Advance steps before it looks.
        for (int32_t column = range.GetLeft(); top <= bottom && column <= right; ++column) {
            if (view.GetLinkedColumn(column))
                fLanes.push_back({std::nullopt, column, top - 1, bottom});
        }
    }
    for (size_t lane = 0; lane < fLanes.size(); ++lane) {
        if (Advance(fLanes[lane]))
            Wait(lane);
    }
}

bool ValuedCellWalk::Advance(Lane& lane) const
{
    if (lane.stored) {
        // Row 0 marks a lane not yet started: its walk already stands on the first cell, and a
        // step would lose that one.
        if (lane.row > 0)
            ++*lane.stored;
        if (*lane.stored == CellWalk::End{})
            return false;
        lane.row = (**lane.stored).row;
        return true;
    }
    while (++lane.row <= lane.bottom) {
        // A stored cell in a linked row comes from the column's stored lane; passing over it here
        // keeps it from being given twice.
        if (!fView.GetCellData(lane.column, lane.row))
            return true;
    }
    return false;
}

ValuedCellWalk::Waiting ValuedCellWalk::WaitingOf(size_t lane) const
{
    const Lane& waiting = fLanes[lane];
    // Row in the high half, column in the low: column 2 at row 3 sorts after column 9 at row 2. A
    // lane that is behind on row 3 counts as row 4.
    const auto row = static_cast<uint32_t>(waiting.row + int32_t{waiting.behind});
    return {uint64_t{row} << 32 | static_cast<uint32_t>(waiting.column), lane};
}

void ValuedCellWalk::Wait(size_t lane)
{
    const Waiting waiting = WaitingOf(lane);
    if (fWaiting.empty() || !(waiting < fWaiting.back()))
        fWaiting.push_back(waiting);
    else
        fWaiting.insert(std::ranges::upper_bound(fWaiting, waiting), waiting);
}

std::optional<tbCell> ValuedCellWalk::Next()
{
    fFound = nullptr;
    if (fGiven) {
        fLanes[*fGiven].behind = true;
        Wait(*fGiven);
        fGiven.reset();
    }
    while (!fWaiting.empty()) {
        const size_t first = fWaiting.front().lane;
        fWaiting.pop_front();
        Lane& lane = fLanes[first];
        if (lane.behind) {
            lane.behind = false;
            if (!Advance(lane))
                continue;
            // Its cell lies further down than it waited for: it waits again in its place.
            if (!fWaiting.empty() && fWaiting.front() < WaitingOf(first)) {
                // Given at row 5, a lane waits as if at row 6. If its next cell lies on row 9,
                // cells of other columns on rows 6 to 8 go first.
                Wait(first);
                continue;
            }
            // Set only when this very call moved the lane: a place found by an earlier call may
            // have lost its cell since.
            if (lane.stored)
                fFound = (**lane.stored).cell;
        }
        fGiven = first;
        return tbCell{lane.column, lane.row};
    }
    return std::nullopt;
}

std::vector<tbCell> FindValuedCells(const tbTabulon& view, const tbRange& range)
{
    std::vector<tbCell> cells;
    for (ValuedCellWalk walk(view, range); const std::optional<tbCell> cell = walk.Next();)
        cells.push_back(*cell);
    return cells;
}
