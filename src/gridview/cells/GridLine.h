// What the record of a column and that of a row have in common. A record exists only while its line differs from the
// defaults or holds a cell.
#pragma once

#include "gridview/CellViewTypes.h"
#include "gridview/cells/VCell.h"

class GridAxis;

class GridLine : public VObject {
public:
    bool IsVisible() const { return fVisible; }
    /// No layout follows, and the next question about a position costs a pass over all records: for one line, prefer
    /// the view's SetColVisible or SetRowVisible.
    void SetVisible(bool visible);

    VCell* GetHeaderVCell() const { return fHeader.get(); }
    /// The previous one is deleted without being detached.
    void SetHeaderVCell(std::unique_ptr<VCell> header) { fHeader = std::move(header); }

    /// Whether the record holds nothing but defaults.
    virtual bool CanBeDeleted();
    /// Empties the frame lists of its cells, and disposes of nothing.
    virtual void ForgetCellFrames();
    /// Detaches, disposes of and deletes its cells, with their frames.
    virtual void DoDispose(VCellView& view, int32_t line) = 0;

protected:
    explicit GridLine(int16_t size)
        : fSize(size)
    {
    }

    int16_t GetSize() const { return fVisible ? fSize : int16_t{0}; }
    int16_t GetTrueSize() const { return fSize; }
    static void DisposeCell(std::unique_ptr<VCell>& cell, VCellView& view, int32_t column, int32_t row);

    std::unique_ptr<VCell> fHeader;

private:
    friend class GridAxis;

    GridAxis* fAxis = nullptr;
    int16_t fSize;
    int16_t fMinimum = kNoSize;
    int16_t fMaximum = kNoSize;
    bool fVisible = true;
};
