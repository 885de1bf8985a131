#include "sheetview/painting/RowNeighbours.h"

#include "gridview/cells/VCellColumn.h"
#include "gridview/geometry/GridAxis.h"
#include "sheetview/painting/PaintState.h"

#include <algorithm>

namespace {

uint64_t sVisits = 0;

const VIndexedList* CellsOf(const VObject* record)
{
    return static_cast<const VCellColumn*>(record)->GetCellsList();
}

} // namespace

int32_t FindReachLimit(const GridAxis& axis, int32_t line, bool forward)
{
    return axis.Find(axis.GetStart(line, false) + (forward ? kTextReach : -kTextReach), false);
}

uint64_t CountNeighbourVisits()
{
    return sVisits;
}

void NoteNeighbourVisits(uint64_t visits)
{
    sVisits += visits;
}

void RowNeighbours::Cover(const VCellRange& cells, uint32_t stamp)
{
    fCells = cells;
    fStamp = stamp;
    fFirst = 0;
    fLast = -1;
    fBeside.clear();
    fWithin.clear();
}

bool RowNeighbours::Find(const tbTabulon& view, uint32_t stamp, int32_t column, int32_t row, int32_t& before,
                         int32_t& after)
{
    if (stamp != fStamp || fCells.IsEmpty() || !fCells.Contains(column, row))
        return false;
    if (row < fFirst || row > fLast)
        Gather(view, row);

    // Within the paint's columns the row's own cells are nearest; beyond them, what was found beside the paint.
    const auto [first, last] = std::ranges::equal_range(fWithin, row, {}, &std::pair<int32_t, int32_t>::first);
    const auto next =
        std::upper_bound(first, last, column, [](int32_t c, const auto& cell) { return c < cell.second; });
    auto previous = std::lower_bound(first, next, column, [](const auto& cell, int32_t c) { return cell.second < c; });
    const auto& [besideBefore, besideAfter] = fBeside[static_cast<size_t>(row - fFirst)];
    before = previous != first ? (--previous)->second : besideBefore;
    after = next != last ? next->second : besideAfter;

    // A neighbour further than the cell's own reach is none.
    const GridAxis& axis = view.GetColAxis();
    if (const int32_t limit = FindReachLimit(axis, column, false); before != 0 && limit != 0 && before < limit)
        before = 0;
    if (const int32_t limit = FindReachLimit(axis, column, true); after != 0 && limit != 0 && after > limit)
        after = 0;
    return true;
}

void RowNeighbours::Gather(const tbTabulon& view, int32_t first)
{
    // Nothing counts as found until the walks are over: without the memory for them, the rows are found again.
    fFirst = 0;
    fLast = -1;
    const int32_t last = first + std::min(fCells.GetBottom() - first, kBandRows - 1);
    const auto rows = static_cast<size_t>(last - first + 1);
    fBeside.assign(rows, {});
    fWithin.clear();
    const VIndexedList& records = *view.GetCellColsList();
    const GridAxis& axis = view.GetColAxis();
    uint64_t visits = 0;
    // Gives `found(row)` the rows of the band whose cell in the record holds content.
    const auto visitCells = [&](const VObject* record, auto found) {
        ++visits;
        if (const VIndexedList* cells = CellsOf(record)) {
            cells->VisitAfter(first - 1, last, [&](int32_t row, VObject* cell) {
                ++visits;
                if (HasContent(view, cell))
                    found(row);
                return true;
            });
        }
    };

    records.VisitAfter(fCells.GetLeft() - 1, fCells.GetRight(), [&](int32_t column, VObject* record) {
        visitCells(record, [&](int32_t row) { fWithin.emplace_back(row, column); });
        return true;
    });
    // The records were walked in the order of the columns, which each row keeps.
    std::ranges::stable_sort(fWithin, {}, &std::pair<int32_t, int32_t>::first);

    // Beside the paint, the walk goes outwards from it and stops once each row has found its neighbour.
    size_t open = rows;
    const int32_t afterLimit = FindReachLimit(axis, fCells.GetRight(), true);
    records.VisitAfter(fCells.GetRight(), afterLimit != 0 ? afterLimit : VIndexedList::kLastPosition,
                       [&](int32_t column, VObject* record) {
                           visitCells(record, [&](int32_t row) {
                               int32_t& after = fBeside[static_cast<size_t>(row - first)].second;
                               if (after == 0) {
                                   after = column;
                                   --open;
                               }
                           });
                           return open > 0;
                       });
    open = rows;
    const int32_t beforeLimit = FindReachLimit(axis, fCells.GetLeft(), false);
    int32_t column = fCells.GetLeft();
    while (open > 0) {
        const VObject* record = records.Previous(column);
        if (!record || (beforeLimit != 0 && column < beforeLimit))
            break;
        visitCells(record, [&](int32_t row) {
            int32_t& before = fBeside[static_cast<size_t>(row - first)].first;
            if (before == 0) {
                before = column;
                --open;
            }
        });
    }
    NoteNeighbourVisits(visits);
    fFirst = first;
    fLast = last;
}
