// The undo actions for the content of cells, their names and the selection.
#pragma once

#include "gridview/VCellRange.h"
#include "model/names/tbCellNameList.h"
#include "model/undo/tbUndo.h"

#include <string>

class tbCellData;

/// The content of one cell. Its style is left alone.
class tbUndoCellValue final : public tbUndoSwap {
public:
    enum class Change {
        kReplace,      ///< The cell's data is replaced or removed.
        kWriteThrough, ///< A value is entered: for a linked cell, it is the host's data that changes.
    };

    tbUndoCellValue(tbTabulon& view, int32_t column, int32_t row, bool goToCell, Change change = Change::kReplace);
    ~tbUndoCellValue() override;

private:
    void Swap(tbTabulon& view) override;
    /// For a cell whose data goes to the host's, whether the host holds the value that the action remembers.
    bool Holds(tbTabulon& view) const override;
    void SwapData(tbTabulon& view);
    void SwapHostValue(tbTabulon& view);

    int32_t fColumn;
    int32_t fRow;
    bool fGoToCell;
    bool fWritesToHost;
    std::unique_ptr<tbCellData> fData;
    /// A control that stands in the cell, as the document stores it: taking the cell disposes of the control.
    std::string fControl;
    std::unique_ptr<VValue> fHostValue;
};

class tbUndoMoveCellsData final : public tbUndo {
public:
    tbUndoMoveCellsData(tbTabulon& view, const tbRange& source, const tbRange& destination, TBCellMoveMode mode);

    void DoUndo(tbTabulon& view) override;
    void DoRedo(tbTabulon& view) override;

private:
    /// Only a move that carried no cell in a sheet without formulas leaves nothing to move back.
    bool HoldsWhatReplayLays(tbTabulon& view) const override;

    tbRange fSource;
    tbRange fDestination;
    TBCellMoveMode fMode;
};

class tbUndoCellName final : public tbUndoSwap {
public:
    explicit tbUndoCellName(tbTabulon& view);

private:
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    tbCellNameList fNames;
};

class tbUndoSelection final : public tbUndoSwap {
public:
    tbUndoSelection(tbTabulon& view, TBUndoName name);

private:
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    VCellRangeList fRanges;
    tbCell fCurrentCell;
};
