#include "gridview/cells/VCellColumn.h"

#include "core/containers/ReserveMore.h"
#include "core/memory/ProcessEnd.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <array>

namespace {

/// Keeps the cell of the row in the index when it belongs there, and out of it otherwise; an index that is left empty
/// goes.
void NoteInIndex(std::unique_ptr<VIndexedList>& index, const VCell* cell, bool belongs, int32_t row)
{
    if (cell && belongs) {
        if (index) {
            index->SetNth(cell, row);
            return;
        }
        // A list that can't take its first entry is not kept.
        auto made = std::make_unique<VIndexedList>();
        made->SetNth(cell, row);
        index = std::move(made);
    } else if (index) {
        index->DeleteNth(row, ListDestroy::kUnlink);
        if (index->IsEmpty())
            index.reset();
    }
}

void LowerCellOf(const VIndexedList* index, int32_t row, VCell*& cell, int32_t& cellRow)
{
    cell = index ? static_cast<VCell*>(index->Next(row)) : nullptr;
    cellRow = cell ? row : 0;
}

} // namespace

VCellColumn::~VCellColumn()
{
    DestroyCells();
}

std::unique_ptr<VCell> VCellColumn::SetRowVCell(std::unique_ptr<VCell>&& cell, int32_t row)
{
    if (row < 1 || (!cell && !fCells))
        return nullptr;
    // The list may fail to make room: the new cell is then still the caller's, and the old one still listed, or the
    // column without a list when it had none. So may the indexes, and the old cell then goes back in its place, which
    // takes no memory.
    VCell* const listed = GetRowVCell(row);
    if (fCells) {
        fCells->SetNth(cell.get(), row);
    } else {
        auto made = std::make_unique<VIndexedList>();
        made->SetNth(cell.get(), row);
        fCells = std::move(made);
    }
    try {
        NoteStyleOf(cell.get(), row);
        if (fKnowsWatching)
            NoteCellWatching(row);
    } catch (...) {
        fCells->SetNth(listed, row);
        NoteStyleOf(listed, row);
        if (fKnowsWatching)
            NoteCellWatching(row);
        DropEmptyList();
        throw;
    }
    static_cast<void>(cell.release());
    ++sRevision;
    return std::unique_ptr<VCell>(listed);
}

void VCellColumn::MakePlace(const Placing& placing, MadePlace& made)
{
    made = {};
    made.row = placing.row;
    if (!placing.cell)
        return;
    const auto add = [&](std::unique_ptr<VIndexedList>& list) {
        if (list && list->GetNth(placing.row))
            return;
        if (list) {
            list->SetNth(placing.cell, placing.row);
        } else {
            auto fresh = std::make_unique<VIndexedList>();
            fresh->SetNth(placing.cell, placing.row);
            list = std::move(fresh);
        }
        made.lists[made.count++] = &list;
    };
    try {
        add(fCells);
        if (placing.ownStyle)
            add(fStyled);
        if (fKnowsWatching && placing.watchesLines)
            add(fWatching);
    } catch (...) {
        UnmakePlace(made);
        throw;
    }
}

void VCellColumn::FillPlace(const Placing& placing, const MadePlace& made) noexcept
{
    // A row that held no cell has no entry in any list, since the indexes hold only cells of the cells list: MakePlace
    // gave one to each list that is to hold the new cell, and there is nothing else to change.
    if (made.count > 0 && made.lists[0] == &fCells) {
        ++sRevision;
        return;
    }
    const auto keep = [&](std::unique_ptr<VIndexedList>& list, bool belongs) {
        if (!list || std::find(made.lists, made.lists + made.count, &list) != made.lists + made.count)
            return;
        // The entry at the row is replaced in place, or taken out, neither of which needs memory.
        if (placing.cell && belongs) {
            list->ReplaceAfter(placing.row - 1, placing.row, [&](int32_t, VObject*& object) {
                object = placing.cell;
                return false;
            });
        } else {
            list->DeleteNth(placing.row, ListDestroy::kUnlink);
        }
    };
    keep(fCells, true);
    keep(fStyled, placing.ownStyle);
    if (fKnowsWatching)
        keep(fWatching, placing.watchesLines);
    DropEmptyList();
    ++sRevision;
}

void VCellColumn::UnmakePlace(const MadePlace& made) noexcept
{
    for (int index = 0; index < made.count; ++index)
        (*made.lists[index])->DeleteNth(made.row, ListDestroy::kUnlink);
    DropEmptyList();
}

void VCellColumn::PlaceCells(std::span<const Placing> cells)
{
    if (cells.empty())
        return;
    MadePlaces made;
    MakePlaces(cells, made);
    FillPlaces(cells);
}

namespace {

/// How many entries at other rows a walk along the placings passes over before it looks the next row up.
constexpr int kMostPassed = 8;

/// Goes along the placings from `next` on, whose rows ascend, and the list's entries at their rows at once, a leaf at a
/// time: `visit(placing, object)` gets each placing with the object at its row by reference, or a null one where the
/// row holds none; it may replace an object, and answers false to end the walk there. A few entries at other rows are
/// passed over, beyond that the next row is looked up, so that a walk costs what the placings do. Answers the index of
/// the placing after the last that was visited.
template <class Visit>
size_t WalkAlong(VIndexedList& list, std::span<const VCellColumn::Placing> cells, size_t next, Visit visit)
{
    const int32_t last = cells.back().row;
    bool ended = false;
    const auto visitNext = [&](VObject*& object) {
        ended = !visit(cells[next], object);
        ++next;
        return !ended;
    };
    while (next < cells.size() && !ended) {
        int passed = 0;
        const int32_t stop = list.ReplaceAfter(cells[next].row - 1, last, [&](int32_t row, VObject*& object) {
            for (VObject* none = nullptr; cells[next].row < row; none = nullptr) {
                if (!visitNext(none) || next == cells.size())
                    return false;
            }
            if (cells[next].row > row)
                return ++passed < kMostPassed;
            passed = 0;
            return visitNext(object) && next < cells.size();
        });
        if (stop == 0) {
            // No entry is left at the rows of the placings that follow.
            for (VObject* none = nullptr; next < cells.size() && !ended; none = nullptr)
                visitNext(none);
        }
    }
    return next;
}

/// The placings go along each list a part at a time, which stays at hand from one list to the next.
constexpr size_t kPartPlacings = 2048;

template <class Use>
void ForEachPart(std::span<const VCellColumn::Placing> cells, Use use)
{
    for (size_t first = 0; first < cells.size(); first += kPartPlacings)
        use(cells.subspan(first, std::min(kPartPlacings, cells.size() - first)));
}

} // namespace

void VCellColumn::MakePlaces(std::span<const Placing> cells, MadePlaces& made)
{
    if (cells.empty())
        return;
    if (!fCells)
        fCells = std::make_unique<VIndexedList>();
    // Only the entries that are new to each list can need memory; they are taken out again if one can't be had. Each
    // is noted before it goes in. The rows that lack one are found first, along the list, and then added.
    std::vector<size_t> missing;
    const auto add = [&](std::unique_ptr<VIndexedList>& list, std::span<const Placing> part, auto belongs) {
        missing.clear();
        const auto lacks = [&](const Placing& placing) { return placing.cell && belongs(placing); };
        if (list) {
            WalkAlong(*list, part, 0, [&](const Placing& placing, VObject*& object) {
                if (!object && lacks(placing))
                    missing.push_back(size_t(&placing - part.data()));
                return true;
            });
        } else {
            for (size_t index = 0; index < part.size(); ++index) {
                if (lacks(part[index]))
                    missing.push_back(index);
            }
        }
        if (missing.empty())
            return;
        if (!list)
            list = std::make_unique<VIndexedList>();
        ReserveMore(made.fAdded, missing.size());
        for (const size_t index : missing) {
            made.fAdded.push_back({&list, part[index].row});
            list->SetNth(part[index].cell, part[index].row);
        }
    };
    try {
        ForEachPart(cells, [&](std::span<const Placing> part) {
            add(fCells, part, [](const Placing&) { return true; });
            add(fStyled, part, [](const Placing& placing) { return placing.ownStyle; });
            if (fKnowsWatching)
                add(fWatching, part, [](const Placing& placing) { return placing.watchesLines; });
        });
    } catch (...) {
        UnmakePlaces(made);
        throw;
    }
}

void VCellColumn::FillPlaces(std::span<const Placing> cells) noexcept
{
    if (cells.empty())
        return;
    // Every list holds an entry at each row that is to have one, so this only replaces and removes; a walk along the
    // list replaces, and notes the entries that go, a few at a time, to take them out after it, which needs no memory
    // either. They are taken out from the last, so that none moves the entries of its node that follow it.
    const auto keep = [&](std::unique_ptr<VIndexedList>& list, std::span<const Placing> part, auto belongs) {
        constexpr size_t kMostNoted = 64;
        std::array<int32_t, kMostNoted> going;
        for (size_t next = 0; list && next < part.size();) {
            size_t noted = 0;
            next = WalkAlong(*list, part, next, [&](const Placing& placing, VObject*& object) {
                if (!object)
                    return true;
                if (placing.cell && belongs(placing)) {
                    object = placing.cell;
                    return true;
                }
                going[noted++] = placing.row;
                return noted < kMostNoted;
            });
            while (noted > 0)
                list->DeleteNth(going[--noted], ListDestroy::kUnlink);
        }
    };
    ForEachPart(cells, [&](std::span<const Placing> part) {
        keep(fCells, part, [](const Placing&) { return true; });
        keep(fStyled, part, [](const Placing& placing) { return placing.ownStyle; });
        if (fKnowsWatching)
            keep(fWatching, part, [](const Placing& placing) { return placing.watchesLines; });
    });
    DropEmptyList();
    ++sRevision;
}

void VCellColumn::UnmakePlaces(const MadePlaces& made) noexcept
{
    for (const MadePlaces::Added& entry : made.fAdded)
        (*entry.list)->DeleteNth(entry.row, ListDestroy::kUnlink);
    DropEmptyList();
}

void VCellColumn::DeleteRowVCell(int32_t row)
{
    if (fStyled)
        fStyled->DeleteNth(row, ListDestroy::kUnlink);
    if (fWatching)
        fWatching->DeleteNth(row, ListDestroy::kUnlink);
    if (fCells)
        fCells->DeleteNth(row, ListDestroy::kDestroy);
}

void VCellColumn::GetLowerStyledCell(int32_t row, VCell*& cell, int32_t& cellRow) const
{
    LowerCellOf(fStyled.get(), row, cell, cellRow);
}

void VCellColumn::GetLowerWatchingCell(int32_t row, VCell*& cell, int32_t& cellRow) const
{
    if (!fKnowsWatching)
        KnowWatchingCells();
    LowerCellOf(fWatching.get(), row, cell, cellRow);
}

void VCellColumn::KnowWatchingCells() const
{
    // Known only once whole: an index left part-made by a want of memory would hide cells from then on.
    std::unique_ptr<VIndexedList> watching;
    if (fCells) {
        for (const auto [row, cell] : *fCells) {
            if (static_cast<const VCell*>(cell)->WatchesLines()) {
                if (!watching)
                    watching = std::make_unique<VIndexedList>();
                watching->SetNth(cell, row);
            }
        }
    }
    fWatching = std::move(watching);
    fKnowsWatching = true;
}

void VCellColumn::NoteCellStyle(int32_t row)
{
    NoteStyleOf(GetRowVCell(row), row);
}

void VCellColumn::NoteStyleOf(const VCell* cell, int32_t row)
{
    if (cell && cell->HasOwnStyle())
        NoteInIndex(fStyled, cell, true, row);
    else if (fStyled)
        NoteInIndex(fStyled, cell, false, row);
}

void VCellColumn::NoteCellWatching(int32_t row)
{
    const VCell* cell = GetRowVCell(row);
    NoteInIndex(fWatching, cell, cell && cell->WatchesLines(), row);
}

void VCellColumn::GetUpperCell(int32_t row, VCell*& cell, int32_t& cellRow) const
{
    cell = fCells ? static_cast<VCell*>(fCells->Previous(row)) : nullptr;
    cellRow = cell ? row : 0;
}

int32_t VCellColumn::GetLastRow() const
{
    int32_t row = VIndexedList::kLastPosition;
    return fCells && (fCells->GetNth(row) || fCells->Previous(row)) ? row : 0;
}

void VCellColumn::InsertRows(int32_t first, int32_t count)
{
    // The indexed cells are among the cells, so they can move wherever those can.
    if (fCells && fCells->Insert(first, count)) {
        if (fStyled)
            fStyled->Insert(first, count);
        if (fWatching)
            fWatching->Insert(first, count);
    }
    ++sRevision;
}

void VCellColumn::DelRows(VCellView& view, int32_t column, int32_t first, int32_t count)
{
    DisposeCells(view, column, first, Saturate<int32_t>(int64_t{first} + count - 1));
    if (fStyled)
        fStyled->Remove(first, count, ListDestroy::kUnlink);
    if (fWatching)
        fWatching->Remove(first, count, ListDestroy::kUnlink);
    if (fCells)
        fCells->Remove(first, count, ListDestroy::kDestroy);
    DropEmptyList();
    ++sRevision;
}

bool VCellColumn::CanBeDeleted()
{
    DropEmptyList();
    return !fCells && !fFooter && GridLine::CanBeDeleted();
}

void VCellColumn::ForgetCellFrames()
{
    GridLine::ForgetCellFrames();
    if (fFooter)
        fFooter->ForgetFrames();
    if (fCells) {
        for (const auto [row, cell] : *fCells)
            static_cast<VCell*>(cell)->ForgetFrames();
    }
}

void VCellColumn::DoDispose(VCellView& view, int32_t column)
{
    DisposeCells(view, column, 1, VIndexedList::kLastPosition);
    DestroyCells();
    DisposeCell(fFooter, view, column, kColFooterRow);
    DisposeCell(fHeader, view, column, kColHeaderRow);
}

/// The cells stay in the list, which keeps the record alive whatever their hooks do.
void VCellColumn::DisposeCells(VCellView& view, int32_t column, int32_t first, int32_t last)
{
    VCell* cell;
    int32_t row;
    for (GetLowerCell(first - 1, cell, row); cell && row <= last; GetLowerCell(row, cell, row))
        cell->DetachAndDispose(view, column, row);
}

void VCellColumn::DropEmptyList()
{
    if (fStyled && fStyled->IsEmpty())
        fStyled.reset();
    if (fWatching && fWatching->IsEmpty())
        fWatching.reset();
    if (fCells && fCells->IsEmpty())
        fCells.reset();
}

void VCellColumn::DestroyCells()
{
    fStyled.reset();
    fWatching.reset();
    fKnowsWatching = false;
    std::unique_ptr<VIndexedList> cells = std::move(fCells);
    // The cells have been told that they go; freeing them one by one would only give their memory back.
    if (cells && IsProcessEnding())
        LeaveToProcessEnd(std::move(cells));
    else if (cells)
        cells->Destroy(ListDestroy::kDestroy);
}
