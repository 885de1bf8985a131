// What the record of a column and that of a row have in common. A record exists only while its line holds a header
// or cells; sizes, limits and visibility are the axis's, held as runs of alike lines.
#pragma once

#include "gridview/CellViewTypes.h"
#include "gridview/cells/VCell.h"

class GridLine : public VObject {
public:
    VCell* GetHeaderVCell() const { return fHeader.get(); }
    /// The previous one is deleted without being detached.
    void SetHeaderVCell(std::unique_ptr<VCell> header) { fHeader = std::move(header); }

    /// Whether the record holds nothing.
    virtual bool CanBeDeleted();
    /// Empties the frame lists of its cells, and disposes of nothing.
    virtual void ForgetCellFrames();
    /// Detaches, disposes of and deletes its cells, with their frames.
    virtual void DoDispose(VCellView& view, int32_t line) = 0;

protected:
    GridLine() = default;

    static void DisposeCell(std::unique_ptr<VCell>& cell, VCellView& view, int32_t column, int32_t row);

    std::unique_ptr<VCell> fHeader;
};
