// The record of a column: its header, footer and cells, which it owns.
#pragma once

#include "core/containers/VIndexedList.h"
#include "gridview/cells/GridLine.h"

#include <memory>
#include <span>
#include <vector>

class VCellColumn final : public GridLine {
public:
    VCellColumn() = default;
    ~VCellColumn() override;

    VCell* GetFooterVCell() const { return fFooter.get(); }
    void SetFooterVCell(std::unique_ptr<VCell> footer) { fFooter = std::move(footer); }

    /// The cells by row; null without any. Cells come and go only through the column's own operations.
    const VIndexedList* GetCellsList() const { return fCells.get(); }
    int32_t GetCellCount() const { return fCells ? fCells->GetCount() : 0; }
    VCell* GetRowVCell(int32_t row) const { return fCells ? static_cast<VCell*>(fCells->GetNth(row)) : nullptr; }
    /// Stores the cell, which may be null, and hands over the one that was there. No hook is called: a cell that has
    /// frames moves through the view's SetVCell. Without the memory for it, it throws std::bad_alloc and the column is
    /// as it was; the cell is then still the caller's.
    std::unique_ptr<VCell> SetRowVCell(std::unique_ptr<VCell>&& cell, int32_t row);
    /// A cell for a row, or null to empty it, with what the cell answers to HasOwnStyle and WatchesLines, so that
    /// placing many cells needs not reach each of them.
    struct Placing {
        int32_t row;
        VCell* cell;
        bool ownStyle;
        bool watchesLines;
    };
    /// The same two steps as MakePlaces and FillPlaces below for one cell, as SetVCell takes them, without a list of
    /// its own: MakePlace gives each list that is to hold the cell an entry at its row, and only that needs memory.
    struct MadePlace {
        std::unique_ptr<VIndexedList>* lists[3] = {};
        int count = 0;
        int32_t row = 0;
    };
    void MakePlace(const Placing& placing, MadePlace& made);
    /// As FillPlaces for the one cell: a list that MakePlace gave its entry holds the cell already, so only the others
    /// change.
    void FillPlace(const Placing& placing, const MadePlace& made) noexcept;
    void UnmakePlace(const MadePlace& made) noexcept;
    /// Puts the cells at their rows, which ascend. As SetRowVCell, without hooks, and the cells that the rows held stay
    /// the caller's. Without the memory for it, it throws std::bad_alloc and the column is as it was.
    void PlaceCells(std::span<const Placing> cells);
    /// The entries that MakePlaces added to the lists.
    class MadePlaces {
    private:
        friend class VCellColumn;
        struct Added {
            std::unique_ptr<VIndexedList>* list;
            int32_t row;
        };
        std::vector<Added> fAdded;
    };
    /// PlaceCells in two steps, for a change over several columns that must be whole: MakePlaces gives each list an
    /// entry at every row that is to hold one, which alone needs memory (without it, it throws std::bad_alloc and the
    /// column is as it was); FillPlaces then puts the cells there and empties the other rows, which needs none, or
    /// UnmakePlaces takes out what MakePlaces added. In between, the lists may hold a cell twice.
    void MakePlaces(std::span<const Placing> cells, MadePlaces& made);
    void FillPlaces(std::span<const Placing> cells) noexcept;
    void UnmakePlaces(const MadePlaces& made) noexcept;
    /// The nearest cell above (below) the row, and its row; null and 0 when there is none.
    void GetUpperCell(int32_t row, VCell*& cell, int32_t& cellRow) const;
    void GetLowerCell(int32_t row, VCell*& cell, int32_t& cellRow) const
    {
        cell = fCells ? static_cast<VCell*>(fCells->Next(row)) : nullptr;
        cellRow = cell ? row : 0;
    }
    /// The row of the last cell, or 0.
    int32_t GetLastRow() const;
    /// Frees the cell of the row, which must be one that `CanBeDeleted`.
    void DeleteRowVCell(int32_t row);

    /// The cells that have an own style, in the same rows as in the cells list; null without any.
    const VIndexedList* GetStyledCellsList() const { return fStyled.get(); }
    /// As GetLowerCell, among the cells that have an own style.
    void GetLowerStyledCell(int32_t row, VCell*& cell, int32_t& cellRow) const;
    /// Brings the index of styled cells in step with the cell of the row, whose own style may have come or gone.
    void NoteCellStyle(int32_t row);
    /// As GetLowerCell, among the cells that watch lines (`VCell::WatchesLines`). Their index is made on the first
    /// such question, so that a column that never changes shape doesn't pay for it.
    void GetLowerWatchingCell(int32_t row, VCell*& cell, int32_t& cellRow) const;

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
    /// NoteCellStyle for the cell that the row now holds.
    void NoteStyleOf(const VCell* cell, int32_t row);
    void NoteCellWatching(int32_t row);
    void KnowWatchingCells() const;
    void DropEmptyList();
    void DestroyCells();

    static inline uint64_t sRevision = 1;

    std::unique_ptr<VCell> fFooter;
    std::unique_ptr<VIndexedList> fCells;
    /// Hold the cells of `fCells` that have an own style, and those that watch lines, and no others; they don't own
    /// them. The second is kept only once it is known.
    std::unique_ptr<VIndexedList> fStyled;
    mutable std::unique_ptr<VIndexedList> fWatching;
    mutable bool fKnowsWatching = false;
};
