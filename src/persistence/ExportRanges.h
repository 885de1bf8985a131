// The ranges that an export writes, and the stored cells inside them in the order of writing.
#pragma once

#include "gridview/cells/CellWalk.h"
#include "model/SheetTypes.h"
#include "model/ranges/tbRange.h"

#include <compare>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class tbTabulon;

/// With `exportRanges`, the document's export ranges when it has any; else the sheet from A1 to its last cell with a
/// value, or with `printable` anything printable. Every range is cut to the grid; none when there is nothing.
std::vector<tbRange> FindExportRanges(const tbTabulon& view, bool exportRanges, bool printable = false);

/// The cells of the range that can have a value, row by row and each row from the left: the stored ones and those of
/// the linked range. The cost follows those cells, not the size of the range, and the walk keeps one place for each
/// column that holds any, so that an export needs no list of them all. Like `CellWalk`, it holds only places: cells
/// may come and go meanwhile.
///     for (ValuedCellWalk cells(view, range); const std::optional<tbCell> cell = cells.Next();)
class ValuedCellWalk {
public:
    ValuedCellWalk(const tbTabulon& view, const tbRange& range);

    /// Nothing after the last cell.
    std::optional<tbCell> Next();
    /// The stored cell that the last call of Next gave, where that call found it; else null, and a caller that
    /// needs it looks it up.
    VCell* GetFound() const { return fFound; }

private:
    /// The cells of one column that come from one source, from the top.
    struct Lane {
        std::optional<CellWalk> stored; ///< Else the linked rows that hold no stored cell.
        int32_t column;
        int32_t row = 0; ///< Where the lane stands now.
        int32_t bottom;  ///< The last linked row.
        /// The lane still has to move on from its row, which it does when it comes first: it waits as if its next
        /// cell lay on the row below, where it mostly does.
        bool behind = false;
    };

    /// Moves the lane to its next cell; false when it has none.
    bool Advance(Lane& lane) const;
    /// Puts a lane that has a cell among the waiting ones, in its place.
    void Wait(size_t lane);
    /// A waiting lane and where it waits: first by row, then by column, and among lanes on the same cell the one
    /// made first, as the stored cells before those of the linked range.
    struct Waiting {
        uint64_t place;
        size_t lane;

        auto operator<=>(const Waiting&) const = default;
    };
    Waiting WaitingOf(size_t lane) const;

    const tbTabulon& fView;
    std::vector<Lane> fLanes;
    /// The lanes that have a cell left, in the order of their cells. A lane that moves on mostly goes to the end,
    /// since the rows of a sheet hold mostly the same columns.
    std::deque<Waiting> fWaiting;
    /// The lane of the cell given last. It moves on once it comes first again, so that the cell that it finds then
    /// is the one given, found right before the caller uses it.
    std::optional<size_t> fGiven;
    VCell* fFound = nullptr;
};

/// The cells that `ValuedCellWalk` gives, in its order.
std::vector<tbCell> FindValuedCells(const tbTabulon& view, const tbRange& range);
