// The undo action for a block whose cells change places.
#pragma once

#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/undo/tbUndo.h"

#include <algorithm>
#include <span>

class tbCellData;

/// Remembers every cell of the range, hidden or not, and the range styles over it. Replaying selects the range, asks
/// nothing and writes nothing to the host. A replay takes all the memory that it needs before a cell moves: one that
/// runs out of it leaves the range as it found it, and the action as it was. Only a cell's hook can fail after that,
/// twice; the cells are all in their places then, and the replay fails for want of memory all the same, as does any
/// replay of the action after it.
class tbUndoModifyRange final : public tbUndoSwap {
public:
    tbUndoModifyRange(tbTabulon& view, const tbRange& range);
    /// For rows of the range that change places in whole lines and take new own styles, and nothing else: no range
    /// style lies over them and no cell there hears of its place. Then it is enough to remember what each place of
    /// each column holds, a cell or none, and its own style, and where each place's content goes; the cells stay
    /// where the change puts them and come back from there, so nothing is copied. `rows` ascend and hold every row
    /// where a cell of the columns lies, and `sources` gives for each place the place whose content the change brings
    /// there. Made before the change, and told of each column that moves just before it does.
    tbUndoModifyRange(const tbRange& range, std::span<const int32_t> rows, std::span<const int32_t> sources,
                      size_t columnCount);
    ~tbUndoModifyRange() override;

    /// What the column holds at the rows as the change finds it, by place: its cells, null where there is none, and
    /// their own styles. Throws std::bad_alloc, and then the column is not remembered.
    void RememberColumn(int32_t column, std::span<tbCellData* const> cells, std::span<tbStyleObject* const> styles);
    size_t CountColumns() const { return fColumns.size(); }
    /// The columns remembered after the first `count` did not move after all.
    void ForgetColumnsAfter(size_t count) { fColumns.resize(std::min(count, fColumns.size())); }

private:
    struct Cell {
        tbCell place;
        std::unique_ptr<tbCellData> data;
        const tbCellData* control = nullptr; ///< The grid's cell, if it has a control: that can't be copied.
    };
    /// What one column holds at each place of the rows that change places: a cell or none, and the cell's own style,
    /// which is `common` for all when `styles` is empty.
    struct Column {
        int32_t column;
        std::vector<bool> held;
        tbStyleRef common;
        std::vector<tbStyleRef> styles;
    };
    class Exchange;
    class Move;

    void Remember(const tbTabulon& view);
    void Swap(tbTabulon& view) override;
    /// Moves that were told of no column have moved nothing. A copy can't tell for a control's cell.
    bool Holds(tbTabulon& view) const override;
    /// `whole` turns false when a cell is in its place but could not be told so.
    void SwapCells(tbTabulon& view, bool& whole);
    void SwapMoves(tbTabulon& view, bool& whole);
    void LayRangeStyles(const tbTabulon& view, tbRangeStyleList& list) const;

    tbRange fRange;
    std::vector<Cell> fCells;
    std::vector<tbRangeStyle> fRangeStyles;
    /// When the rows only change places: `fCells` and `fRangeStyles` stay empty, and each replay moves each place's
    /// content to its source and gives it the style that the place had.
    std::vector<int32_t> fRows;
    std::vector<int32_t> fSources;
    std::vector<Column> fColumns;
    bool fMoves = false;
    bool fLeftUnknown = false;
};
