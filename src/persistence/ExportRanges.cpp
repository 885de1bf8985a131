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
        if (lane.row > 0)
            ++*lane.stored;
        if (*lane.stored == CellWalk::End{})
            return false;
        lane.row = (**lane.stored).row;
        return true;
    }
    while (++lane.row <= lane.bottom) {
        if (!fView.GetCellData(lane.column, lane.row))
            return true;
    }
    return false;
}

bool ValuedCellWalk::ComesAfter(size_t a, size_t b) const
{
    const Lane& first = fLanes[a];
    const Lane& second = fLanes[b];
    if (first.row != second.row)
        return first.row > second.row;
    if (first.column != second.column)
        return first.column > second.column;
    return a > b;
}

void ValuedCellWalk::Wait(size_t lane)
{
    const auto before = [this](size_t a, size_t b) { return ComesAfter(b, a); };
    if (fWaiting.empty() || !before(lane, fWaiting.back()))
        fWaiting.push_back(lane);
    else
        fWaiting.insert(std::ranges::upper_bound(fWaiting, lane, before), lane);
}

std::optional<tbCell> ValuedCellWalk::Next()
{
    if (fGiven && Advance(fLanes[*fGiven]))
        Wait(*fGiven);
    fGiven.reset();
    if (fWaiting.empty())
        return std::nullopt;
    fGiven = fWaiting.front();
    fWaiting.pop_front();
    const Lane& lane = fLanes[*fGiven];
    return tbCell{lane.column, lane.row};
}

std::vector<tbCell> FindValuedCells(const tbTabulon& view, const tbRange& range)
{
    std::vector<tbCell> cells;
    for (ValuedCellWalk walk(view, range); const std::optional<tbCell> cell = walk.Next();)
        cells.push_back(*cell);
    return cells;
}
