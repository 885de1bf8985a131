// Where a free cell looks for the texts that may run on into it from its row: the nearest cells with content before and
// after it, no further away than a port can draw. A paint asks this of many rows; for the rows of the cells that it
// covers the answers are found together, with one ordered walk through the column records and their cells, so that a
// paint costs what its rows and the columns within reach hold, not rows times columns.
#pragma once

#include "gridview/VCellRange.h"

#include <cstdint>
#include <utility>
#include <vector>

class GridAxis;
class tbTabulon;

/// No text is looked for further away than a port can draw.
constexpr int32_t kTextReach = INT16_MAX;

/// The last line on one side of `line` that a text can reach it from, or 0 when that side has no such limit.
int32_t FindReachLimit(const GridAxis& axis, int32_t line, bool forward);

/// How many times free cells have looked for the texts that may run on into them, and how many column records and
/// cells those searches have visited, so far and in any area: what a paint costs can be counted so.
uint64_t CountNeighbourVisits();
void NoteNeighbourVisits(uint64_t visits);

class RowNeighbours {
public:
    /// Rows found together, at most; they are found again, further on, when a paint goes beyond them.
    static constexpr int32_t kBandRows = 1024;

    /// For a paint of these cells. What was found for another paint is forgotten.
    void Cover(const VCellRange& cells, uint32_t stamp);

    /// The nearest columns before and after `column` in `row` whose cells hold content, within reach, or 0: what a
    /// search through the row's records finds. False, with nothing given, for a cell outside the paint of `stamp`.
    bool Find(const tbTabulon& view, uint32_t stamp, int32_t column, int32_t row, int32_t& before, int32_t& after);

private:
    /// Finds the neighbours of the rows from `first` on.
    void Gather(const tbTabulon& view, int32_t first);

    VCellRange fCells;
    uint32_t fStamp = 0;
    /// The rows found, from `fFirst` to `fLast`.
    int32_t fFirst = 0;
    int32_t fLast = -1;
    /// For each of those rows, the nearest columns with content before and after the paint's columns, or 0.
    std::vector<std::pair<int32_t, int32_t>> fBeside;
    /// The cells with content among the paint's columns: by row, then by column.
    std::vector<std::pair<int32_t, int32_t>> fWithin;
};
