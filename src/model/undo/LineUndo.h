// The undo actions for whole rows and columns.
#pragma once

#include "gridview/geometry/GridAxis.h"
#include "model/SheetTypes.h"
#include "model/undo/tbUndo.h"

#include <memory>
#include <vector>

class tbLinkedColumn;
class tbPicture;
class VString;

enum class SheetAxis { kRows, kColumns };

/// A band that is inserted or deleted. What it held is restored by the other actions of its group.
class tbUndoBand : public tbUndo {
public:
    void DoUndo(tbTabulon& view) final { Change(view, !fInserted); }
    void DoRedo(tbTabulon& view) final { Change(view, fInserted); }

protected:
    /// Made before its change, as the sheet is without the band inserted, or with the band not yet deleted.
    tbUndoBand(tbTabulon& view, SheetAxis axis, bool inserted, int32_t first, int32_t count);

private:
    void Change(tbTabulon& view, bool insert) const;
    /// Every change of the band changes how many lines the sheet has: the undo has nothing to do when they are as many
    /// as before the change.
    bool HoldsWhatReplayLays(tbTabulon& view) const override;

    SheetAxis fAxis;
    bool fInserted;
    int32_t fFirst;
    int32_t fCount;
    int32_t fLinesBefore;
};

template <SheetAxis axis, bool inserted>
struct tbUndoBandOf final : tbUndoBand {
    tbUndoBandOf(tbTabulon& view, int32_t first, int32_t count)
        : tbUndoBand(view, axis, inserted, first, count)
    {
    }
};
using tbUndoInsertRows = tbUndoBandOf<SheetAxis::kRows, true>;
using tbUndoInsertCols = tbUndoBandOf<SheetAxis::kColumns, true>;
using tbUndoDeleteRows = tbUndoBandOf<SheetAxis::kRows, false>;
using tbUndoDeleteColumns = tbUndoBandOf<SheetAxis::kColumns, false>;

/// The size, visibility and header of a row that is about to be deleted. It takes the title out of the header.
class tbUndoDeleteRow final : public tbUndo {
public:
    tbUndoDeleteRow(tbTabulon& view, int32_t row);
    ~tbUndoDeleteRow() override;

    void DoUndo(tbTabulon& view) override;
    void DoRedo(tbTabulon& view) override;

private:
    /// A row that has its size, visibility and break mark already, and whose title the action doesn't hold.
    bool HoldsWhatReplayLays(tbTabulon& view) const override;

    int32_t fRow;
    int32_t fHeight = 0;
    bool fVisible = true;
    bool fPageBreak = false;
    std::unique_ptr<VString> fTitle;
};

/// The same for a column, whose linked column it takes out of the header and the linked range.
class tbUndoDeleteColumn final : public tbUndo {
public:
    tbUndoDeleteColumn(tbTabulon& view, int32_t column);
    ~tbUndoDeleteColumn() override;

    void DoUndo(tbTabulon& view) override;
    void DoRedo(tbTabulon& view) override;

private:
    /// The same, and neither a linked column nor a title held by the action.
    bool HoldsWhatReplayLays(tbTabulon& view) const override;

    int32_t fColumn;
    int32_t fWidth = 0;
    bool fVisible = true;
    bool fPageBreak = false;
    bool fAutoSort = false;
    std::unique_ptr<VString> fTitle;
    std::unique_ptr<tbLinkedColumn> fLinkedColumn;
};

/// Where the floating pictures are anchored, before rows or columns are deleted. A picture anchored in the deleted
/// lines comes back to its cell, which reinserting the lines alone would not give it.
class tbUndoPictureAnchors final : public tbUndoSwap {
public:
    explicit tbUndoPictureAnchors(tbTabulon& view);

private:
    struct Anchor {
        std::weak_ptr<tbPicture> picture; ///< Pictures come and go without undo.
        tbCell cell;
    };

    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    std::vector<Anchor> fAnchors;
};

/// A linked range that is about to lose its last column.
class tbUndoDeleteLinkedRange final : public tbUndo {
public:
    explicit tbUndoDeleteLinkedRange(tbTabulon& view);

    void DoUndo(tbTabulon& view) override;
    void DoRedo(tbTabulon&) override {}

private:
    bool HoldsWhatReplayLays(tbTabulon& view) const override;

    int32_t fFirstRow;
    int16_t fMasterTable;
};

/// The rows or columns from `first` to `last` that showing or hiding will change.
template <SheetAxis axis>
class tbUndoShowHide final : public tbUndo {
public:
    tbUndoShowHide(tbTabulon& view, int32_t first, int32_t last, bool show);

    void DoUndo(tbTabulon& view) override
    {
        Show(view, !fShow);
        fDone = false;
    }
    void DoRedo(tbTabulon& view) override
    {
        Show(view, fShow);
        fDone = true;
    }

private:
    void Show(tbTabulon& view, bool show) const;

    bool HoldsWhatReplayLays(tbTabulon& view) const override;

    bool fShow;
    bool fDone = true; ///< The next replay is an undo.
    std::vector<LineInterval> fLines;
};
using tbUndoShowHideRows = tbUndoShowHide<SheetAxis::kRows>;
using tbUndoShowHideCols = tbUndoShowHide<SheetAxis::kColumns>;

template <SheetAxis axis>
class tbUndoLineSize final : public tbUndoSwap {
public:
    tbUndoLineSize(tbTabulon& view, int32_t line);

private:
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    int32_t fLine;
    int32_t fSize;
};
using tbUndoRowHeight = tbUndoLineSize<SheetAxis::kRows>;
using tbUndoColumnWidth = tbUndoLineSize<SheetAxis::kColumns>;

/// The sizes, limits and visibility of the rows or columns from `first` to `last`, which it keeps as runs of alike
/// lines: it costs what those cost, however many lines they hold.
template <SheetAxis axis>
class tbUndoLineSizes final : public tbUndoSwap {
public:
    tbUndoLineSizes(tbTabulon& view, int32_t first, int32_t last);

private:
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    GridAxis::KeptLines fKept;
};
using tbUndoRowHeights = tbUndoLineSizes<SheetAxis::kRows>;
using tbUndoColumnWidths = tbUndoLineSizes<SheetAxis::kColumns>;

/// The page break before a row or a column, made before it is toggled.
template <SheetAxis axis>
class tbUndoPageBreak final : public tbUndoSwap {
public:
    tbUndoPageBreak(tbTabulon& view, int32_t line);

private:
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    int32_t fLine;
    /// Whether the line has a break once the action is replayed next.
    bool fBreakLaid;
};
using tbUndoRowPageBreak = tbUndoPageBreak<SheetAxis::kRows>;
using tbUndoColPageBreak = tbUndoPageBreak<SheetAxis::kColumns>;
