// Inserting and deleting columns and rows. Records, cells, frames, the selection and the current cell move along.
#include "gridview/VCellView.h"
#include "gridview/cells/CellFrameIndex.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <functional>

namespace {

/// Fits an insertion to the grid, whose count can't pass 32 bits. False when nothing is left to insert.
bool ClipInsertion(const GridAxis& axis, int32_t& first, int32_t& count)
{
    // The room left is subtracted rather than the counts added, so nothing overflows. Afterwards
    // fCount + count is at most kEnd, which GrowCount relies on for its sum.
    count = std::min(count, VCellRange::kEnd - axis.fCount);
    if (first < 1 || count < 1)
        return false;
    // A position past the end becomes an append: in a grid of 10 lines, first 50 turns into 11.
    first = std::min(first, axis.fCount + 1);
    return true;
}

bool ClipDeletion(const GridAxis& axis, int32_t first, int32_t& count)
{
    if (first < 1 || count < 1 || first > axis.fCount)
        return false;
    // Cuts the count at the last line. With 10 lines, first 8 and count 5, three lines are left to
    // delete: 8, 9 and 10.
    count = std::min(count, axis.fCount - first + 1);
    return true;
}

void FollowInsertion(int32_t& currentLine, int32_t first, int32_t count)
{
    if (currentLine >= first)
        currentLine = Saturate<int32_t>(int64_t{currentLine} + count);
}

int32_t LineAfter(int32_t line)
{
    return Saturate<int32_t>(int64_t{line} + 1);
}

/// The selection after a deletion, made before anything moves so that a deletion that runs out of memory for it
/// changes nothing. Ranges that stay apart come back as they are.
template <class Cut>
VCellRangeList SelectionAfterDeletion(const VCellRangeList& selection, Cut cut)
{
    // The cuts are made on a copy, and the caller's selection stays untouched until it swaps the
    // result in.
    VCellRangeList ranges = selection;
    for (VCellRange& range : ranges)
        cut(range);
    if (VCellRange::AreApart(ranges)) {
        // A range that lay wholly within the deleted lines has been cut to nothing and is dropped.
        std::erase_if(ranges, std::mem_fn(&VCellRange::IsEmpty));
        return ranges;
    }
    // The cuts have left ranges that are no longer apart, so the list is built anew by adding them
    // to an empty one.
    VCellRangeList rebuilt;
    VCellRange::AddEachTo(ranges, rebuilt);
    return rebuilt;
}

void CreateStripFrames(VCellView& view, VViewSplitter::Place edge, void (VCellView::*createFrames)(VView*))
{
    for (const VSplittedPane* pane : view.GetPanes()) {
        // A pane without a suitable frame at this edge gives null from the cast and is skipped.
        if (auto* strip = dynamic_cast<VView*>(pane->GetFrame(edge)))
            (view.*createFrames)(strip);
    }
}

} // namespace

void VCellView::InsertCols(int32_t first, int32_t count, bool adjustSelection)
{
    if (!ClipInsertion(fCols, first, count))
        return;
    // Columns added after the last have nothing behind them, so there are no records or frames to
    // shift and fOccupied can stay. AddCols always takes this way.
    if (first <= fCols.fCount) {
        fCols.InsertRecords(first, count);
        fCellFrames->ShiftColumns(first, count);
        fOccupied = {};
    }
    if (adjustSelection) {
        for (VCellRange& range : fSelection.Edit())
            range.InsertCols(first, count);
        FollowInsertion(fCurrentColumn, first, count);
    }
    // Comes after the shifts, so that header frames made for the new columns meet records already
    // in their final places. The layout follows last, as it needs the new count.
    GrowCount(fCols, count);
    DoColsWidthChanged(RedrawMode::kInvalidate);
}

void VCellView::InsertRows(int32_t first, int32_t count, bool adjustSelection)
{
    if (!ClipInsertion(fRows, first, count))
        return;
    if (first <= fRows.fCount) {
        fRows.InsertRecords(first, count);
        // Cells belong to the column records, so besides the row records each column has to shift
        // its own rows.
        for (const auto [column, record] : fCols.GetRecords())
            static_cast<VCellColumn*>(record)->InsertRows(first, count);
        fCellFrames->ShiftRows(first, count);
    }
    if (adjustSelection) {
        for (VCellRange& range : fSelection.Edit())
            range.InsertRows(first, count);
        FollowInsertion(fCurrentRow, first, count);
    }
    GrowCount(fRows, count);
    DoRowsHeightChanged(RedrawMode::kInvalidate);
}

/// Line by line if the strips want frames, so that each call finds its line to be the last.
void VCellView::GrowCount(GridAxis& axis, int32_t count)
{
    // Rows ask about their headers alone; columns want frames if either the header or the footer
    // does.
    const bool needsFrames = axis.IsRows() ? NeedsRowHeaderFrames() : NeedsColHeaderFrames() || NeedsColFooterFrames();
    const int32_t newCount = axis.fCount + count;
    // The lines are there whatever the frames do: one that fails leaves a count that an undoing can go by.
    try {
        while (needsFrames && axis.fCount < newCount) {
            // Raised before the frames are made, so that the new line is already the last one.
            // fVisibleCount keeps its old value until the loop is over.
            ++axis.fCount;
            if (axis.IsRows()) {
                CreateStripFrames(*this, VViewSplitter::kLeft, &VCellView::DoCreateRowHeaderFrames);
            } else {
                CreateStripFrames(*this, VViewSplitter::kTop, &VCellView::DoCreateColHeaderFrames);
                CreateStripFrames(*this, VViewSplitter::kBottom, &VCellView::DoCreateColFooterFrames);
            }
        }
    } catch (...) {
        axis.fVisibleCount = axis.fCount = newCount;
        throw;
    }
    axis.fVisibleCount = axis.fCount = newCount;
}

void VCellView::DelCols(int32_t first, int32_t count, bool disposeFrames, bool adjustSelection)
{
    if (!ClipDeletion(fCols, first, count))
        return;
    // The new selection is worked out while the old lines still exist and swapped in once they are
    // gone.
    VCellRangeList selection;
    if (adjustSelection) {
        selection = SelectionAfterDeletion(fSelection, [=](VCellRange& range) { range.DelCols(first, count); });
        // May reset the current cell through SetCurrentCell, which therefore runs before any
        // column is removed.
        FollowDeletion(fCurrentColumn, first, count);
    }

    DeleteLines(fCols, first, count, disposeFrames);
    // The records go first, while the frame index still has the old column numbers; then the
    // columns behind the gap move down by the count.
    fCellFrames->ShiftColumns(first, -count);
    fOccupied = {};

    if (adjustSelection)
        fSelection.swap(selection);
    DoColsWidthChanged(RedrawMode::kInvalidate);
}

void VCellView::DelRows(int32_t first, int32_t count, bool disposeFrames, bool adjustSelection)
{
    if (!ClipDeletion(fRows, first, count))
        return;
    VCellRangeList selection;
    if (adjustSelection) {
        selection = SelectionAfterDeletion(fSelection, [=](VCellRange& range) { range.DelRows(first, count); });
        FollowDeletion(fCurrentRow, first, count);
    }

    // Each column drops its cells in these rows before the row records themselves are removed, and
    // is told its own number for it.
    for (const auto [column, record] : fCols.GetRecords())
        static_cast<VCellColumn*>(record)->DelRows(*this, column, first, count);
    DeleteLines(fRows, first, count, disposeFrames);
    fCellFrames->ShiftRows(first, -count);

    if (adjustSelection)
        fSelection.swap(selection);
    DoRowsHeightChanged(RedrawMode::kInvalidate);
}

void VCellView::FollowDeletion(int32_t& currentLine, int32_t first, int32_t count)
{
    if (currentLine < first)
        return;
    if (currentLine - first >= count)
        currentLine -= count;
    else
        SetCurrentCell(0, 0, false, RedrawMode::kNow);
}

void VCellView::DeleteLines(GridAxis& axis, int32_t first, int32_t count, bool disposeFrames)
{
    // Starts one before the first line, because Next goes on to a record after the line it is
    // given. Lines without a record are passed over, and comparing line - first with the count
    // avoids a sum that could overflow.
    for (int32_t line = first - 1; axis.GetRecords().Next(line) && line - first < count;) {
        GridLine* record = axis.FindRecord(line);
        // Has to come before DoDispose, which is to find no frames left on the record when the
        // caller wants to keep them.
        if (!disposeFrames)
            record->ForgetCellFrames();
        record->DoDispose(*this, line);
    }
    // The records leave the axis only after the loop has disposed of them, since the loop walks
    // through that same collection.
    axis.RemoveRecords(first, count);
    axis.fVisibleCount = axis.fCount -= count;
}

void VCellView::AddCols(int32_t count, bool adjustSelection)
{
    // One past the last line makes this a plain append. On a full grid the number saturates and
    // ClipInsertion finds no room.
    InsertCols(LineAfter(fCols.fCount), count, adjustSelection);
}

void VCellView::AddRows(int32_t count, bool adjustSelection)
{
    InsertRows(LineAfter(fRows.fCount), count, adjustSelection);
}

void VCellView::SetCellColCount(int32_t count, bool disposeFrames)
{
    // Grows or shrinks at the end. From 10 columns to 7 it deletes 3 from column 8 on; an equal or
    // negative count does nothing.
    if (count > fCols.fCount)
        AddCols(count - fCols.fCount, true);
    else if (count >= 0 && count < fCols.fCount)
        DelCols(count + 1, fCols.fCount - count, disposeFrames, true);
}

void VCellView::SetCellRowCount(int32_t count, bool disposeFrames)
{
    if (count > fRows.fCount)
        AddRows(count - fRows.fCount, true);
    else if (count >= 0 && count < fRows.fCount)
        DelRows(count + 1, fRows.fCount - count, disposeFrames, true);
}
