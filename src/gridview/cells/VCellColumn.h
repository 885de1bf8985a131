// The record of a column: its own width, limits and visibility, and its header, footer and cells, which it owns.
#pragma once

#include "core/containers/VIndexedList.h"
#include "gridview/cells/GridLine.h"

class VCellColumn final : public GridLine {
public:
    explicit VCellColumn(int16_t width = kNoSize)
        : GridLine(width)
    {
    }
    ~VCellColumn() override;

    /// 0 while hidden, else as GetTrueWidth.
    int16_t GetWidth() const { return GetSize(); }
    /// `kNoSize` when the default applies.
    int16_t GetTrueWidth() const { return GetTrueSize(); }

    VCell* GetFooterVCell() const { return fFooter.get(); }
    void SetFooterVCell(std::unique_ptr<VCell> footer) { fFooter = std::move(footer); }

    /// The cells by row; null without any. Cells may be deleted from it, but are added only through SetRowVCell.
    VIndexedList* GetCellsList() const { return fCells.get(); }
    int32_t GetCellCount() const { return fCells ? fCells->GetCount() : 0; }
    VCell* GetRowVCell(int32_t row) const { return fCells ? static_cast<VCell*>(fCells->GetNth(row)) : nullptr; }
    /// Stores the cell, which may be null, and hands over the one that was there. No hook is called: a cell that has
    /// frames moves through the view's SetVCell.
    std::unique_ptr<VCell> SetRowVCell(std::unique_ptr<VCell> cell, int32_t row);
    /// The nearest cell above (below) the row, and its row; null and 0 when there is none.
    void GetUpperCell(int32_t row, VCell*& cell, int32_t& cellRow) const;
    void GetLowerCell(int32_t row, VCell*& cell, int32_t& cellRow) const;
    /// The row of the last cell, or 0.
    int32_t GetLastRow() const;

    void InsertRows(int32_t first, int32_t count);
    /// Disposes of the cells of those rows with their frames, and moves the cells below up.
    void DelRows(VCellView& view, int32_t column, int32_t first, int32_t count);

    /// Drops a cell list that has become empty.
    bool CanBeDeleted() override;
    void ForgetCellFrames() override;
    void DoDispose(VCellView& view, int32_t column) override;

    /// Changes whenever a cell comes to a new place in any column.
    static uint64_t GetRevision() { return sRevision; }

private:
    void DisposeCells(VCellView& view, int32_t column, int32_t first, int32_t last);
    void DropEmptyList();

    static inline uint64_t sRevision = 1;

    std::unique_ptr<VCell> fFooter;
    std::unique_ptr<VIndexedList> fCells;
};
