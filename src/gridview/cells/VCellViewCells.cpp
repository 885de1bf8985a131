// The cell objects of the view.
#include "gridview/VCellView.h"

#include <algorithm>
#include <climits>
#include <vector>

VCell* VCellView::FindVCell(int32_t column, int32_t row) const
{
    const VCellColumn* record = FindVCol(column);
    return record ? record->GetRowVCell(row) : nullptr;
}

VCell* VCellView::FindColHeaderVCell(int32_t column) const
{
    const VCellColumn* record = FindVCol(column);
    return record ? record->GetHeaderVCell() : nullptr;
}

VCell* VCellView::FindRowHeaderVCell(int32_t row) const
{
    const VCellRow* record = FindVRow(row);
    return record ? record->GetHeaderVCell() : nullptr;
}

VCell* VCellView::AddColHeaderVCell(int32_t column)
{
    return column > 0 ? &NeedAnyVCell(column, kColHeaderRow) : nullptr;
}

VCell* VCellView::AddRowHeaderVCell(int32_t row)
{
    return row > 0 ? &NeedAnyVCell(kRowHeaderColumn, row) : nullptr;
}

// The search is strictly to the left. With occupied columns 2, 5 and 9 and column 5, lower_bound
// stops at 5, and the step back taken before reading gives 2. When nothing is found, cell is null
// and column keeps the value it came with.
void VCellView::FindLeftCell(int32_t& column, int32_t row, VCell*& cell) const
{
    const std::vector<int32_t>& columns = GetOccupiedColumns(row);
    cell = nullptr;
    for (auto place = std::ranges::lower_bound(columns, column); !cell && place != columns.begin();) {
        // The list may name a column whose cell has gone, so each candidate is looked up again and
        // the search goes on past an empty one.
        if ((cell = FindVCell(*--place, row)))
            column = *place;
    }
}

// Mirrors FindLeftCell: upper_bound passes the column itself, so from column 5 among 2, 5 and 9
// the first candidate is 9. Without a find, column stays unchanged.
void VCellView::FindRightCell(int32_t& column, int32_t row, VCell*& cell) const
{
    const std::vector<int32_t>& columns = GetOccupiedColumns(row);
    cell = nullptr;
    for (auto place = std::ranges::upper_bound(columns, column); !cell && place != columns.end(); ++place) {
        if ((cell = FindVCell(*place, row)))
            column = *place;
    }
}

/// In ascending order. May still list a column whose cell has been deleted.
const std::vector<int32_t>& VCellView::GetOccupiedColumns(int32_t row) const
{
    // The list is kept for one row at one revision. The revision is shared by all columns of all
    // views, so a cell placed in another view also causes a rebuild here. Callers get a reference
    // to this one list, which a call for another row refills, so it mustn't be held across such a
    // call.
    if (fOccupied.row != row || fOccupied.revision != VCellColumn::GetRevision()) {
        fOccupied.row = row;
        fOccupied.revision = VCellColumn::GetRevision();
        fOccupied.columns.clear();
        for (const auto [column, record] : fCols.GetRecords()) {
            if (static_cast<const VCellColumn*>(record)->GetRowVCell(row))
                fOccupied.columns.push_back(column);
        }
    }
    return fOccupied.columns;
}

std::unique_ptr<VCell> VCellView::SetVCell(int32_t column, int32_t row, std::unique_ptr<VCell>&& cell, bool dispose)
{
    return SetVCell(column, row, std::move(cell), dispose, FindVCell(column, row));
}

// The caller must pass as old exactly the cell that is listed at this place, since it is detached
// and its ownership taken on that word. The result is the replaced cell, or null when it was
// disposed of. If this throws, cell still owns the new one, because it is released only after the
// last step that can fail.
std::unique_ptr<VCell> VCellView::SetVCell(int32_t column, int32_t row, std::unique_ptr<VCell>&& cell, bool dispose,
                                           VCell* const old)
{
    VCell* const arriving = cell.get();
    // Also true when both are null, where there is nothing to do.
    if (arriving == old) {
        // The grid owns it already.
        static_cast<void>(cell.release());
        // The same cell may be set again after its own style has changed, so the column's index of
        // styled cells is brought up to date.
        if (arriving)
            NoteCellStyle(column, row);
        return nullptr;
    }
    // Headers and footers don't come through here. The cell is not taken, so the caller's pointer
    // still owns it.
    if (column < 1 || row < 1)
        return nullptr;

    // The column's lists make room for the new cell first, which alone needs memory; the hooks come next, while the
    // old cell is still listed, the old one told that it goes before the new one is attached; only then does the new
    // cell take the place, which needs none. When the new cell's hook fails, the room is given back and the old cell,
    // listed all along, is attached again; it is tried once more, since the failed attempts have given back what they
    // took, and then the old cell stays in place, detached, and the failure says so.
    auto& record = static_cast<VCellColumn&>(fCols.NeedRecord(column));
    const VCellColumn::Placing placing{row, arriving, arriving && arriving->HasOwnStyle(),
                                       arriving && arriving->WatchesLines()};
    VCellColumn::MadePlace made;
    try {
        record.MakePlace(placing, made);
    } catch (...) {
        // NeedRecord may have made the column's record just for this cell, so it goes again if
        // nothing else uses it.
        CheckDeleteVCellColumn(column);
        throw;
    }
    const auto giveBack = [&] {
        record.UnmakePlace(made);
        CheckDeleteVCellColumn(column);
        if (!old)
            return;
        try {
            old->Attach(*this, column, row);
        } catch (...) {
            try {
                old->Attach(*this, column, row);
            } catch (...) {
                throw CellLeftDetached(column, row);
            }
        }
    };
    if (old) {
        try {
            old->Detach(*this, column, row);
        } catch (...) {
            // When the old cell refuses to go, it isn't attached again as in giveBack; only the
            // room made for the new cell is taken back.
            record.UnmakePlace(made);
            CheckDeleteVCellColumn(column);
            throw;
        }
        if (dispose)
            old->Dispose(*this, column, row);
    }
    if (arriving) {
        try {
            arriving->Attach(*this, column, row);
        } catch (...) {
            giveBack();
            throw;
        }
    }
    // FillPlace can't throw, so from here on the change is certain and the new cell's ownership
    // passes to the column.
    record.FillPlace(placing, made);
    static_cast<void>(cell.release());
    // The column no longer lists the old cell and doesn't free it, so this pointer becomes its one
    // owner. It either deletes the cell here or hands it to the caller.
    std::unique_ptr<VCell> leaving(old);
    if (dispose)
        leaving.reset();
    return leaving;
}

// Exchanges two places, of which one may be empty. Both cells are detached before either moves,
// and attached only when both stand in their new places, so no hook runs with the lists half
// changed.
void VCellView::SwapVCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2)
{
    if (column1 < 1 || row1 < 1 || column2 < 1 || row2 < 1 || (column1 == column2 && row1 == row2))
        return;
    VCell* const first = FindVCell(column1, row1);
    VCell* const second = FindVCell(column2, row2);
    if (!first && !second)
        return;
    // Both records are fetched before a hook runs. The first reference outlives the second
    // NeedRecord, since each record is a heap object of its own.
    auto& firstColumn = static_cast<VCellColumn&>(fCols.NeedRecord(column1));
    auto& secondColumn = static_cast<VCellColumn&>(fCols.NeedRecord(column2));
    // Each cell stays the grid's, so what the columns take and hand back is let go. A cell that goes to an empty
    // place goes there first, and only that can fail for want of memory: nothing has moved then.
    const auto place = [](VCellColumn& to, VCell* cell, int32_t row) {
        std::unique_ptr<VCell> moving(cell);
        try {
            static_cast<void>(to.SetRowVCell(std::move(moving), row).release());
        } catch (...) {
            // When SetRowVCell throws, moving still holds the cell, and its destructor would
            // delete a cell that the grid goes on using.
            static_cast<void>(moving.release());
            throw;
        }
    };
    if (first)
        first->Detach(*this, column1, row1);
    if (second)
        second->Detach(*this, column2, row2);
    try {
        if (first && second) {
            // After this step the second cell is listed at both places and the first at neither;
            // only the local pointer still leads to the first until the next step lists it.
            place(firstColumn, second, row1);
            try {
                place(secondColumn, first, row2);
            } catch (...) {
                // Both places are taken, so only a note of a style can need memory, and the one that the first
                // cell had at its place has just gone.
                place(firstColumn, first, row1);
                throw;
            }
        } else if (second) {
            place(firstColumn, second, row1);
            place(secondColumn, nullptr, row2);
        } else {
            place(secondColumn, first, row2);
            place(firstColumn, nullptr, row1);
        }
    } catch (...) {
        // The lists are back as they were by now, so each cell is attached at the place it was
        // detached from.
        if (first)
            first->Attach(*this, column1, row1);
        if (second)
            second->Attach(*this, column2, row2);
        throw;
    }
    // The coordinates are crossed on purpose: the first cell now stands at the second place and
    // the other way round.
    if (first)
        first->Attach(*this, column2, row2);
    if (second)
        second->Attach(*this, column1, row1);
}

// Shifts the cells by the given number of columns and rows, all or none. They must be sorted by
// column and then by row, each with the place where it is listed now. A target place must be free
// or be left by a cell of the same span, as no hook is called for another cell there. After a
// failure, whole is false if a hook also failed while the move was being undone.
void VCellView::MoveVCells(std::span<const MovingCell> cells, int32_t columns, int32_t rows, bool& whole)
{
    whole = true;
    if (cells.empty() || (columns == 0 && rows == 0))
        return;
    // Each column's rows that change, as the column's lists take them: the cell that arrives there, or nothing where
    // one leaves and none arrives. Made before anything changes.
    std::vector<std::span<const MovingCell>> runs;
    // Cuts the sorted cells into one run for each column: cells in columns 2, 2 and 5 give a run
    // of two and a run of one.
    for (size_t first = 0; first < cells.size();) {
        size_t end = first + 1;
        while (end < cells.size() && cells[end].column == cells[first].column)
            ++end;
        runs.push_back(cells.subspan(first, end - first));
        first = end;
    }
    struct Column {
        int32_t column;
        std::vector<VCellColumn::Placing> placings;
        VCellColumn::MadePlaces made;
    };
    std::vector<Column> changed;
    // A run touches at most two columns, the one it leaves and the one it enters.
    changed.reserve(2 * runs.size());
    constexpr int64_t kNoLine = INT64_MAX;
    // Merges the columns left with the columns entered, both ascending. Runs in columns 2 and 3
    // moved right by 1 give column 2, which only loses cells, column 3, which does both, and
    // column 4, which only gains. The sums are 64-bit, so they can't wrap, and kNoLine lies beyond
    // any of them.
    for (size_t leaving = 0, arriving = 0; leaving < runs.size() || arriving < runs.size();) {
        const int64_t leavingColumn = leaving < runs.size() ? runs[leaving].front().column : kNoLine;
        const int64_t arrivingColumn =
            arriving < runs.size() ? int64_t{runs[arriving].front().column} + columns : kNoLine;
        const int64_t column = std::min(leavingColumn, arrivingColumn);
        const std::span<const MovingCell> out =
            column == leavingColumn ? runs[leaving++] : std::span<const MovingCell>();
        const std::span<const MovingCell> in =
            column == arrivingColumn ? runs[arriving++] : std::span<const MovingCell>();
        std::vector<VCellColumn::Placing>& placings =
            changed.emplace_back(Column{static_cast<int32_t>(column), {}, {}}).placings;
        placings.reserve(out.size() + in.size());
        // The same merge by row, which gives the ascending rows that MakePlaces needs. Cells at
        // rows 4 and 5 that move down by 1 within a column give row 4 emptied, row 5 with the cell
        // from 4, and row 6 with the cell from 5.
        for (auto from = out.begin(), to = in.begin(); from != out.end() || to != in.end();) {
            const int64_t fromRow = from != out.end() ? from->row : kNoLine;
            const int64_t toRow = to != in.end() ? int64_t{to->row} + rows : kNoLine;
            if (toRow <= fromRow) {
                placings.push_back(
                    {static_cast<int32_t>(toRow), to->cell, to->cell->HasOwnStyle(), to->cell->WatchesLines()});
                ++to;
                // A row that one cell leaves and another enters is listed once, with the arriving
                // cell; an entry to empty it as well would break the ascending order.
                if (toRow == fromRow)
                    ++from;
            } else {
                placings.push_back({from->row, nullptr, false, false});
                ++from;
            }
        }
    }

    // The lists make room for the cells first, which alone needs memory; the hooks come next, while the cells are
    // still listed where they were, so that taking either back leaves the lists as they were.
    size_t made = 0;
    // Only the first made columns got entries, as a MakePlaces that throws leaves its column as it
    // was. The check covers every changed column, since a record may have been created for any of
    // them.
    const auto unmake = [&] {
        for (size_t index = 0; index < made; ++index)
            FindVCol(changed[index].column)->UnmakePlaces(changed[index].made);
        for (const Column& column : changed)
            CheckDeleteVCellColumn(column.column);
    };
    try {
        for (; made < changed.size(); ++made) {
            Column& column = changed[made];
            static_cast<VCellColumn&>(fCols.NeedRecord(column.column)).MakePlaces(column.placings, column.made);
        }
    } catch (...) {
        unmake();
        throw;
    }
    size_t detached = 0;
    size_t attached = 0;
    try {
        // Every cell leaves its old place before the first one enters a new place, because the two
        // sets of places may overlap. The counters live outside the try block, so that the handler
        // knows how far each loop got; a cell whose hook threw isn't counted.
        for (; detached < cells.size(); ++detached)
            cells[detached].cell->Detach(*this, cells[detached].column, cells[detached].row);
        for (; attached < cells.size(); ++attached) {
            const MovingCell& moving = cells[attached];
            moving.cell->Attach(*this, moving.column + columns, moving.row + rows);
        }
    } catch (...) {
        // A hook that fails during the undoing must not stop the rest from being undone, so it is
        // only recorded in whole, and the first exception is the one passed on.
        const auto attempt = [&](auto step) {
            try {
                step();
            } catch (...) {
                whole = false;
            }
        };
        // Undoes in reverse order. If the third of five Attach calls throws, attached is 2: two
        // cells are detached from their new places, and then all five are attached at their old
        // ones.
        while (attached > 0) {
            const MovingCell& moving = cells[--attached];
            attempt([&] { moving.cell->Detach(*this, moving.column + columns, moving.row + rows); });
        }
        while (detached > 0) {
            const MovingCell& moving = cells[--detached];
            attempt([&] { moving.cell->Attach(*this, moving.column, moving.row); });
        }
        unmake();
        throw;
    }
    // Nothing here can fail for want of memory. A column that lost its last cell may now give up
    // its record.
    for (Column& column : changed) {
        FindVCol(column.column)->FillPlaces(column.placings);
        CheckDeleteVCellColumn(column.column);
    }
}

// A placement that was made but never filled gives its room back. After a failed Make this runs
// Unmake a second time, which finds fMade at 0 and takes out nothing more.
VCellView::CellPlacement::~CellPlacement()
{
    if (!fFilled)
        Unmake();
}

// Compares only with the last column added, so the caller must give all placings of a column in
// succession, with ascending rows.
void VCellView::CellPlacement::Add(int32_t column, const VCellColumn::Placing& placing)
{
    if (fColumns.empty() || fColumns.back().column != column)
        fColumns.push_back({column, {}, {}});
    fColumns.back().placings.push_back(placing);
}

void VCellView::CellPlacement::Make()
{
    try {
        // fMade counts the columns whose entries are complete, which is what Unmake relies on.
        for (; fMade < fColumns.size(); ++fMade) {
            Column& column = fColumns[fMade];
            static_cast<VCellColumn&>(fView.fCols.NeedRecord(column.column)).MakePlaces(column.placings, column.made);
        }
    } catch (...) {
        Unmake();
        throw;
    }
}

// Must follow a successful Make, since FillPlaces has no means to get memory for a missing entry.
// Setting fFilled keeps the destructor from taking the entries out again.
void VCellView::CellPlacement::Fill() noexcept
{
    for (Column& column : fColumns) {
        if (VCellColumn* record = fView.FindVCol(column.column))
            record->FillPlaces(column.placings);
        fView.CheckDeleteVCellColumn(column.column);
    }
    fFilled = true;
}

void VCellView::CellPlacement::Unmake() noexcept
{
    for (; fMade > 0; --fMade)
        fView.FindVCol(fColumns[fMade - 1].column)->UnmakePlaces(fColumns[fMade - 1].made);
    for (const Column& column : fColumns)
        fView.CheckDeleteVCellColumn(column.column);
}

// The column is checked even when the row has no cell, because DeleteAnyVCellIfUnused also comes
// here after dropping a header or footer.
void VCellView::CheckDeleteVCell(int32_t column, int32_t row)
{
    const VCell* cell = FindVCell(column, row);
    if (cell && cell->CanBeDeleted())
        FindVCol(column)->DeleteRowVCell(row);
    CheckDeleteVCellColumn(column);
}

void VCellView::NoteCellStyle(int32_t column, int32_t row)
{
    if (VCellColumn* record = FindVCol(column))
        record->NoteCellStyle(row);
}

/// A cell, a header or a footer.
VCell* VCellView::FindAnyVCell(int32_t column, int32_t row) const
{
    // The row header column is tested first, so it takes precedence whatever the row is.
    if (column == kRowHeaderColumn)
        return FindRowHeaderVCell(row);
    if (row == kColHeaderRow)
        return FindColHeaderVCell(column);
    const VCellColumn* record = FindVCol(column);
    return record && row == kColFooterRow ? record->GetFooterVCell() : FindVCell(column, row);
}

// Finds the cell or creates it at the place that the special column and row numbers select. No
// Attach hook is called for a cell made here. The place must be a valid one, as the result of the
// final lookup is dereferenced without a test.
VCell& VCellView::NeedAnyVCell(int32_t column, int32_t row)
{
    if (VCell* cell = FindAnyVCell(column, row))
        return *cell;
    if (column == kRowHeaderColumn) {
        fRows.NeedRecord(row).SetHeaderVCell(DoCreateRowHeaderVCell());
    } else {
        auto& record = static_cast<VCellColumn&>(fCols.NeedRecord(column));
        if (row == kColHeaderRow)
            record.SetHeaderVCell(DoCreateColHeaderVCell());
        else if (row == kColFooterRow)
            record.SetFooterVCell(DoCreateColFooterVCell());
        else
            record.SetRowVCell(DoCreateVCell(), row);
    }
    return *FindAnyVCell(column, row);
}

void VCellView::DeleteAnyVCellIfUnused(int32_t column, int32_t row)
{
    const VCell* cell = FindAnyVCell(column, row);
    if (!cell || !cell->CanBeDeleted())
        return;
    if (column == kRowHeaderColumn) {
        FindVRow(row)->SetHeaderVCell(nullptr);
        CheckDeleteVCellRow(row);
        return;
    }
    // An ordinary cell matches neither case and is deleted by CheckDeleteVCell below.
    if (row == kColHeaderRow)
        FindVCol(column)->SetHeaderVCell(nullptr);
    else if (row == kColFooterRow)
        FindVCol(column)->SetFooterVCell(nullptr);
    CheckDeleteVCell(column, row);
}

// Must not return null: NeedAnyVCell stores the result and then dereferences what it finds at the
// place. The same holds for the other three creators.
std::unique_ptr<VCell> VCellView::DoCreateVCell()
{
    return std::make_unique<VCell>();
}

std::unique_ptr<VCell> VCellView::DoCreateColHeaderVCell()
{
    return std::make_unique<VCell>();
}

std::unique_ptr<VCell> VCellView::DoCreateColFooterVCell()
{
    return std::make_unique<VCell>();
}

std::unique_ptr<VCell> VCellView::DoCreateRowHeaderVCell()
{
    return std::make_unique<VCell>();
}
