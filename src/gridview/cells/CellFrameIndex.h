// Knows the cell of every frame in a grid, so that nothing that concerns frames has to look at the other cells.
// The index and the cells refer to each other, and whichever goes first tells the other.
#pragma once

#include "gridview/cells/VCell.h"

#include <unordered_map>

class CellFrameIndex {
public:
    CellFrameIndex() = default;
    CellFrameIndex(const CellFrameIndex&) = delete;
    CellFrameIndex& operator=(const CellFrameIndex&) = delete;
    ~CellFrameIndex() { Clear(); }

    /// The frame is in no cell yet.
    void Add(VFrame* frame, const PlacedCell& place);
    /// No cell for an unknown frame; column and row 0 for the frame of a detached cell.
    PlacedCell Find(const VFrame* frame) const;
    /// Takes the frame out of its cell, and answers as Find would have.
    PlacedCell Remove(VFrame* frame);
    void Clear();

    bool IsEmpty() const { return fCells.empty(); }
    /// A snapshot, in no particular order.
    std::vector<VFrame*> GetFrames() const;
    /// Follows an insertion or a deletion: the cells from that column or row on have moved.
    void ShiftColumns(int32_t first, int32_t distance) { Shift(&VCell::Frames::column, first, distance); }
    void ShiftRows(int32_t first, int32_t distance) { Shift(&VCell::Frames::row, first, distance); }

private:
    friend class VCell;

    void Shift(int32_t VCell::Frames::*coordinate, int32_t first, int32_t distance);

    std::unordered_map<VFrame*, VCell*> fCells;
};
