// The occupied cells of a range, or only those that have an own style or that watch lines, column by column and from
// top to bottom:
//     for (auto [column, row, cell] : view.CellsIn(range))
// The walk holds only a place, so cells and records may come and go meanwhile. Each step costs O(log n).
#pragma once

#include "gridview/VCellRange.h"
#include "gridview/cells/VCell.h"

class VIndexedList;

class CellWalk {
public:
    enum Cells { kAll, kStyled, kWatching };

    CellWalk(const VIndexedList& columns, const VCellRange& range, Cells cells = kAll);

    struct End {};
    CellWalk begin() const { return *this; }
    End end() const { return {}; }
    bool operator==(End) const { return !fPlace.cell; }
    PlacedCell operator*() const { return fPlace; }
    void operator++();

private:
    int32_t RowAboveRange() const;

    const VIndexedList* fColumns;
    VCellRange fRange;
    Cells fCells;
    PlacedCell fPlace;
};
