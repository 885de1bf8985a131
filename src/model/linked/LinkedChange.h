// A change of the linked range that is taken back whole when it fails part-way: the range, its columns, and the rows
// that follow them.
#pragma once

#include "model/linked/tbLinkedRange.h"
#include "model/undo/tbUndo.h"

#include <memory>
#include <vector>

/// The linked range and its columns as they are bound when it is made, kept as copies. Swapping binds what it keeps
/// and keeps what was bound, so that the rows of the sheet, put back by the other actions of its group, find the range
/// that they were laid out for.
class tbUndoLinkedRange final : public tbUndoSwap {
public:
    explicit tbUndoLinkedRange(tbTabulon& view);
    ~tbUndoLinkedRange() override;

private:
    void Swap(tbTabulon& view) override;
    /// Whether the sheet's range starts at the same row, with the same master table, rows and sort, and binds the same
    /// columns in the same order.
    bool Holds(tbTabulon& view) const override;

    std::vector<std::unique_ptr<tbLinkedColumn>> fColumns; ///< In the range's order; they outlive the range.
    std::shared_ptr<tbLinkedRange> fRange;                 ///< Null for a sheet without a linked range.
    tbLinkedRangeState fState;
};

/// While one lives, what the linked range's rows do when it is updated is recorded in the open group, for a change
/// that keeps its own undo.
class StLinkedRowsRecorded {
public:
    explicit StLinkedRowsRecorded(tbTabulon& view);
    StLinkedRowsRecorded(const StLinkedRowsRecorded&) = delete;
    StLinkedRowsRecorded& operator=(const StLinkedRowsRecorded&) = delete;
    ~StLinkedRowsRecorded();

private:
    tbTabulon& fView;
};

/// While one lives, what the linked range's rows do is recorded in an open group. A scope that an exception leaves
/// takes back what was recorded in it, the range and its columns as KeepBinding found them, and the grid's column
/// count; one that ends forgets the records, since the rows that follow the host have none.
class StLinkedChange {
public:
    explicit StLinkedChange(tbTabulon& view);
    StLinkedChange(const StLinkedChange&) = delete;
    StLinkedChange& operator=(const StLinkedChange&) = delete;
    ~StLinkedChange();

    /// Before the first change of the range or of its columns; after the changes of lines whose own undo must find
    /// the range that they moved.
    void KeepBinding();

private:
    tbTabulon& fView;
    int32_t fStart;
    int32_t fColumns;
    bool fNoted;
    int fExceptions;
};
