// The undo action for a block whose cells change places.
#pragma once

#include "model/styles/tbRangeStyleList.h"
#include "model/undo/tbUndo.h"

class tbCellData;

/// Remembers every cell of the range, hidden or not, and the range styles over it. Replaying selects the range, asks
/// nothing and writes nothing to the host. A replay that runs out of memory leaves the range as it found it, and the
/// action as it was.
class tbUndoModifyRange final : public tbUndoSwap {
public:
    tbUndoModifyRange(tbTabulon& view, const tbRange& range);
    ~tbUndoModifyRange() override;

private:
    struct Cell {
        tbCell place;
        std::unique_ptr<tbCellData> data;
        const tbCellData* control = nullptr; ///< The grid's cell, if it has a control: that can't be copied.
    };
    class Exchange;

    void Remember(const tbTabulon& view);
    void Swap(tbTabulon& view) override;
    void SwapCells(tbTabulon& view);
    void LayRangeStyles(tbTabulon& view) const;

    tbRange fRange;
    std::vector<Cell> fCells;
    std::vector<tbRangeStyle> fRangeStyles;
};
