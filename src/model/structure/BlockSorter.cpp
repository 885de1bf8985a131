#include "model/structure/BlockSorter.h"

#include "core/containers/MergeSort.h"
#include "gridview/cells/VCellColumn.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/linked/tbLinkedRange.h"
#include "model/structure/ColumnRearranger.h"
#include "model/structure/MemoryOrder.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "model/undo/tbUndoModifyRange.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <numeric>

namespace {

constexpr size_t kRecentStyleCount = 32;

/// Up to this many cells, a look laid over a run goes on each cell, which may make cells there.
constexpr int64_t kMostCellsStyledOneByOne = 6;

/// Rows go column by column while their columns and rows make at most so many places for each cell that they hold.
constexpr int64_t kMostPlacesForEachCell = 16;

/// The most that putting back a block that failed to sort takes for each cell that the block holds: what the sheet has
/// and what it had, and the lists that grow as they are filled.
constexpr size_t kPutBackBytesForEachCell = 256;
/// Cells that a sort may add to a block, and a part of what it held, before it takes room for putting them back.
constexpr int64_t kCellsGrownWithoutRoom = 4096;
constexpr int64_t kGrowthWithoutRoom = 8;

/// Address space held while a sort runs, enough to put back a block of as many cells, and given back when the sort
/// fails for want of memory: the put-back takes all that it needs before a cell moves, and then finds it.
class RoomForPutBack {
public:
    void Cover(int64_t cells)
    {
        if (cells <= fCells)
            return;
        const int64_t wanted = std::max(cells, fCells + fCells / 2);
        // What was held is given back first: when the larger room can't be had, the put-back finds that instead.
        fRoom.reset();
        fCells = 0;
        fRoom = std::make_unique_for_overwrite<std::byte[]>(size_t(wanted) * kPutBackBytesForEachCell);
        fCells = wanted;
    }

private:
    std::unique_ptr<std::byte[]> fRoom;
    int64_t fCells = 0;
};

/// Nothing comes first, and texts last.
int32_t CompareValues(const VValue* first, const VValue* second)
{
    if (!first || !second)
        return (first != nullptr) - (second != nullptr);
    const int32_t byKind = (first->GetValueKind() == kValueString) - (second->GetValueKind() == kValueString);
    if (byKind != 0)
        return byKind;
    const int32_t result = first->CompareTo(*second);
    return result == kNotComparable ? 0 : result;
}

} // namespace

void BlockSorter::Sort(const VCellRange& range, std::span<const tbSortKey> keys)
{
    tbCell last;
    fView.GetLastValuedCell(last.fColumn, last.fRow, &range);
    fBlock = range;
    fBlock.Intersect(fView.GetSheetRange());
    fBlock.Intersect({1, 1, last.fColumn, last.fRow});

    const bool rows = fItems == Items::kRows;
    fFirstLine = rows ? fBlock.GetLeft() : fBlock.GetTop();
    fLastLine = rows ? fBlock.GetRight() : fBlock.GetBottom();
    const int32_t count = rows ? fBlock.GetBottom() - fBlock.GetTop() + 1 : fBlock.GetRight() - fBlock.GetLeft() + 1;
    const auto isOutside = [&](tbSortKey key) { return key.fLine < fFirstLine || key.fLine > fLastLine; };
    if (count < 2 || std::ranges::any_of(keys, isOutside))
        return;

    // Rows that change places a column at a time are remembered as moves, once the places are known; any other block
    // as a copy of its cells, before a key is read.
    FindStyledLines();
    std::vector<int32_t> heldLines;
    int64_t cells = 0;
    const std::vector<int32_t> held = FindHeldItems(heldLines, cells);
    // Each column goes through every exchange, which is what a column that holds a cell in most rows costs anyway;
    // where the cells are few for their rows and columns, as under a look down a column and along a row, the rows
    // exchange what they hold, one by one.
    const bool dense = int64_t(heldLines.size()) * int64_t(held.size()) <= kMostPlacesForEachCell * cells;
    const bool byColumns = dense && CanExchangeLineByLine();
    if (!byColumns)
        fView.RecordUndo<tbUndoModifyRange>(fBlock);
    if (Permute(held, FindPlaces(held, count, keys), heldLines, byColumns))
        fView.FinishRearranging(fBlock);
}

tbCell BlockSorter::GetCell(int32_t item, int32_t line) const
{
    return fItems == Items::kRows ? tbCell{line, fBlock.GetTop() + item} : tbCell{fBlock.GetLeft() + item, line};
}

/// The items that hold a cell of the block, or a row or column of the linked range, in their order.
std::vector<int32_t> BlockSorter::FindHeldItems(std::vector<int32_t>& heldLines, int64_t& cells) const
{
    const bool rows = fItems == Items::kRows;
    std::vector<int32_t> held;
    // The walk goes down one column after the other, so each column's rows ascend and join the others' at its end.
    std::vector<int32_t> column;
    std::vector<int32_t> joined;
    const auto join = [&] {
        // Most columns of a block hold cells at the same rows.
        if (!std::ranges::equal(held, column)) {
            joined.clear();
            std::ranges::set_union(held, column, std::back_inserter(joined));
            held.swap(joined);
        }
        column.clear();
    };
    // Only the lists are read, not the cells.
    const int32_t top = std::max(fBlock.GetTop(), 1);
    const int32_t bottom = fBlock.GetBottom();
    const auto visitColumn = [&](int32_t line, VObject* record) {
        const VIndexedList* list = static_cast<const VCellColumn*>(record)->GetCellsList();
        if (!list || bottom < top)
            return true;
        list->VisitAfter(top - 1, bottom, [&](int32_t row, VObject*) {
            column.push_back(row - fBlock.GetTop());
            return rows;
        });
        if (column.empty())
            return true;
        cells += std::ssize(column);
        if (!rows) {
            held.push_back(line - fBlock.GetLeft());
            column.clear();
        } else {
            heldLines.push_back(line);
            join();
        }
        return true;
    };
    fView.GetCellColsList()->VisitAfter(std::max(fBlock.GetLeft(), 1) - 1, fBlock.GetRight(), visitColumn);
    // The linked columns give their rows values without cells of their own.
    const size_t withCells = held.size();
    if (const tbLinkedRange* linked = fView.GetLinkedRange()) {
        tbRange part(linked->GetFirstColumn(), fView.GetFirstLinkedRow(), linked->GetLastColumn(),
                     fView.GetLastLinkedRow());
        part.Intersect(fBlock);
        if (!part.IsEmpty()) {
            for (int32_t line = rows ? part.GetTop() : part.GetLeft();
                 line <= (rows ? part.GetBottom() : part.GetRight()); ++line)
                held.push_back(line - (rows ? fBlock.GetTop() : fBlock.GetLeft()));
        }
    }
    if (held.size() > withCells) {
        std::ranges::sort(held);
        held.erase(std::ranges::unique(held).begin(), held.end());
    }
    return held;
}

/// Item by item; null for no value.
std::vector<std::unique_ptr<VValue>> BlockSorter::ReadKeys(std::span<const int32_t> items,
                                                           std::span<const tbSortKey> keys) const
{
    std::vector<std::unique_ptr<VValue>> values;
    values.reserve(items.size() * keys.size());
    for (const int32_t item : items) {
        for (const tbSortKey key : keys) {
            const tbCell cell = GetCell(item, key.fLine);
            auto value = fView.GetCellValue(cell.fColumn, cell.fRow);
            values.push_back(value && value->GetValueKind() != kValueEmpty ? std::move(value) : nullptr);
        }
    }
    return values;
}

/// For each held item, the place where it belongs. The items without a value in any key sort as one with the empty
/// ones, in their order, as a stable sort of all the items would have them.
std::vector<int32_t> BlockSorter::FindPlaces(std::span<const int32_t> held, int32_t count,
                                             std::span<const tbSortKey> keys) const
{
    constexpr int32_t kEmptyItem = -1;
    std::vector<int32_t> valued; ///< Indexes of `held`.
    int32_t before = 0;          ///< How many of them sort before the items without a value.
    if (!SortNumbers(held, keys, valued, before)) {
        const auto values = ReadKeys(held, keys);
        const auto valueOf = [&](int32_t index, size_t key) {
            return index == kEmptyItem ? nullptr : values[size_t(index) * keys.size() + key].get();
        };
        const auto isGreater = [&](int32_t a, int32_t b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                if (const int32_t result = CompareValues(valueOf(a, k), valueOf(b, k)))
                    return (result > 0) == keys[k].fAscending;
            }
            return false;
        };
        for (int32_t index = 0; index < std::ssize(held); ++index) {
            for (size_t key = 0; key < keys.size(); ++key) {
                if (valueOf(index, key)) {
                    valued.push_back(index);
                    break;
                }
            }
        }
        MergeSort(std::span(valued), isGreater);
        before = int32_t(std::ranges::count_if(valued, [&](int32_t index) { return isGreater(kEmptyItem, index); }));
    }
    // Where every held item has a value, they are the held items, which are in order already.
    std::vector<int32_t> valuedItems;
    if (valued.size() == held.size()) {
        valuedItems.assign(held.begin(), held.end());
    } else {
        valuedItems.resize(valued.size());
        std::ranges::transform(valued, valuedItems.begin(), [&](int32_t index) { return held[size_t(index)]; });
        std::ranges::sort(valuedItems);
    }

    const auto empties = count - int32_t(valued.size());
    std::vector<int32_t> places(held.size(), kEmptyItem);
    for (int32_t rank = 0; rank < std::ssize(valued); ++rank)
        places[size_t(valued[size_t(rank)])] = rank < before ? rank : rank + empties;
    for (size_t index = 0; index < held.size(); ++index) {
        if (places[index] == kEmptyItem) {
            const auto valuedAbove = std::ranges::lower_bound(valuedItems, held[index]) - valuedItems.begin();
            places[index] = before + held[index] - int32_t(valuedAbove);
        }
    }
    return places;
}

namespace {

/// The numbers of one item's keys, side by side with the item, so that a merge moves them along with it.
template <size_t kKeys>
struct NumberKeys {
    std::array<double, kKeys> numbers;
    uint32_t present; ///< A bit for each key that has a value.
    int32_t index;
};

/// Orders as CompareValues orders the same numbers and empty places.
int32_t CompareNumbers(bool firstPresent, double first, bool secondPresent, double second)
{
    if (!firstPresent || !secondPresent)
        return int32_t(firstPresent) - int32_t(secondPresent);
    return first == second ? 0 : first > second ? 1 : -1;
}

} // namespace

/// Where every key holds a number or nothing, the numbers are read into compact records that the merge moves, which
/// reaches the memory in order; the comparisons are those of the values, so the order is the same. False, with
/// nothing found, for keys of any other kind, for more keys than the records hold, and over linked columns.
bool BlockSorter::SortNumbers(std::span<const int32_t> held, std::span<const tbSortKey> keys,
                              std::vector<int32_t>& valued, int32_t& before) const
{
    switch (keys.size()) {
    case 1: return SortNumbersBy<1>(held, keys, valued, before);
    case 2: return SortNumbersBy<2>(held, keys, valued, before);
    case 3: return SortNumbersBy<3>(held, keys, valued, before);
    default: return false;
    }
}

template <size_t kKeys>
bool BlockSorter::SortNumbersBy(std::span<const int32_t> held, std::span<const tbSortKey> keys,
                                std::vector<int32_t>& valued, int32_t& before) const
{
    if (fView.GetLinkedRange())
        return false;
    // The rows' keys come from a walk down each key column, and are then read a few steps after they were asked for.
    std::array<std::vector<tbCellData*>, kKeys> keyCells;
    if (fItems == Items::kRows && !held.empty()) {
        for (size_t key = 0; key < kKeys; ++key) {
            keyCells[key].assign(held.size(), nullptr);
            const VCellColumn* column = fView.FindVCol(keys[key].fLine);
            const VIndexedList* list = column ? column->GetCellsList() : nullptr;
            if (!list)
                continue;
            size_t index = 0;
            const int32_t top = fBlock.GetTop();
            list->VisitAfter(top + held.front() - 1, top + held.back(), [&](int32_t row, VObject* object) {
                while (index < held.size() && top + held[index] < row)
                    ++index;
                if (index < held.size() && top + held[index] == row)
                    keyCells[key][index] = static_cast<tbCellData*>(static_cast<VCell*>(object));
                return index < held.size();
            });
        }
    }
    const auto cellAt = [&](size_t key, int32_t index, tbCell cell) {
        if (keyCells[key].empty())
            return fView.GetCellData(cell.fColumn, cell.fRow);
        if (size_t(index) + kStepsAhead < keyCells[key].size())
            BringToHand(keyCells[key][size_t(index) + kStepsAhead]);
        return keyCells[key][size_t(index)];
    };
    std::vector<NumberKeys<kKeys>> records;
    records.reserve(held.size());
    for (int32_t index = 0; index < std::ssize(held); ++index) {
        NumberKeys<kKeys> record{{}, 0, index};
        for (size_t key = 0; key < kKeys; ++key) {
            const tbCell cell = GetCell(held[size_t(index)], keys[key].fLine);
            tbCellData* data = cellAt(key, index, cell);
            if (!data || data->IsEmpty())
                continue;
            if (data->GetKind() != tbCellData::Kind::kValue)
                return false;
            const ValueKind kind = data->GetValueKind(fView, cell.fColumn, cell.fRow);
            if (kind == kValueEmpty)
                continue;
            if (kind != kValueReal || !data->GetValueReal(record.numbers[key], fView, cell.fColumn, cell.fRow))
                return false;
            record.present |= 1U << key;
        }
        if (record.present != 0)
            records.push_back(record);
    }
    const auto isGreater = [&](const NumberKeys<kKeys>& a, const NumberKeys<kKeys>& b) {
        for (size_t key = 0; key < kKeys; ++key) {
            const bool hasA = (a.present >> key) & 1U;
            const bool hasB = (b.present >> key) & 1U;
            if (const int32_t result = CompareNumbers(hasA, a.numbers[key], hasB, b.numbers[key]))
                return (result > 0) == keys[key].fAscending;
        }
        return false;
    };
    MergeSort(std::span(records), isGreater);
    const NumberKeys<kKeys> nothing{{}, 0, -1};
    before = int32_t(std::ranges::count_if(records, [&](const auto& record) { return isGreater(nothing, record); }));
    valued.resize(records.size());
    std::ranges::transform(records, valued.begin(), &NumberKeys<kKeys>::index);
    return true;
}

/// Fills the places from the first to the last; the styles depend on this order of the exchanges. Only the held
/// items and their places take part: an empty item takes each place that no held item goes to. False when
/// everything was in place.
bool BlockSorter::Permute(std::span<const int32_t> held, std::span<const int32_t> places,
                          std::span<const int32_t> heldLines, bool byColumns)
{
    // Where the held items follow each other without a gap and their places lie among them, as in a block that
    // holds something in every line, they are all the items, and an item's index is its distance from the first.
    const bool dense =
        !held.empty() && held.back() - held.front() + 1 == std::ssize(held)
        && std::ranges::all_of(places, [&](int32_t place) { return place >= held.front() && place <= held.back(); });
    std::vector<int32_t> items(held.begin(), held.end());
    if (!dense) {
        items.insert(items.end(), places.begin(), places.end());
        std::ranges::sort(items);
        items.erase(std::ranges::unique(items).begin(), items.end());
    }
    const auto indexOf = [&](int32_t item) {
        return dense ? item - items.front() : int32_t(std::ranges::lower_bound(items, item) - items.begin());
    };

    const auto count = int32_t(items.size());
    std::vector<int32_t> order(static_cast<size_t>(count), -1); ///< For each place, the item that belongs there.
    for (size_t index = 0; index < held.size(); ++index)
        order[size_t(indexOf(places[index]))] = indexOf(held[index]);
    int32_t empty = 0;
    for (int32_t& from : order) {
        if (from >= 0)
            continue;
        while (std::ranges::binary_search(held, items[size_t(empty)]))
            ++empty;
        from = empty++;
    }

    const std::vector<int32_t> sources = order;
    std::vector<int32_t> goal(static_cast<size_t>(count));
    for (int32_t place = 0; place < count; ++place)
        goal[size_t(order[size_t(place)])] = place;

    std::vector<ColumnRearranger::Exchange> exchanges; ///< Indexes of `items`.
    for (int32_t place = 0; place < count; ++place) {
        const int32_t from = order[size_t(place)];
        if (from == place)
            continue;
        exchanges.emplace_back(place, from);
        goal[size_t(from)] = goal[size_t(place)];
        order[size_t(goal[size_t(from)])] = from;
    }
    if (byColumns) {
        // Each column goes through all the exchanges before the next one does, on a compact copy of what it holds,
        // and its cells then move at once: where whole rows, each somewhere else, would reach all of the block's
        // cells and lists in turn, and even a column's exchanges one by one would reach its cells and its lists at
        // random, this reaches each of them once, in the order of the rows.
        std::vector<int32_t> rows(items.size());
        std::ranges::transform(items, rows.begin(), [&](int32_t item) { return GetCell(item, 0).fRow; });
        tbUndoModifyRange* undo = nullptr;
        if (!fView.IsIgnoring()) {
            auto action = std::make_unique<tbUndoModifyRange>(fBlock, rows, sources, heldLines.size());
            undo = action.get();
            fView.AddUndo(std::move(action));
        }
        if (exchanges.empty())
            return false;
        ColumnRearranger columns(fView, rows, sources, exchanges);
        // Each column is remembered as the rearranger reads it, before it moves; one that can't move is left as it
        // was, and so are those after it.
        int32_t line = 0;
        ColumnRearranger::Observer remember;
        if (undo) {
            remember = [&](std::span<tbCellData* const> cells, std::span<tbStyleObject* const> styles) {
                undo->RememberColumn(line, cells, styles);
            };
        }
        for (const int32_t heldLine : heldLines) {
            line = heldLine;
            const size_t remembered = undo ? undo->CountColumns() : 0;
            try {
                columns.Rearrange(line, remember);
            } catch (...) {
                if (undo)
                    undo->ForgetColumnsAfter(remembered);
                throw;
            }
        }
        return true;
    }
    if (exchanges.empty())
        return false;
    FindLinesOfItems(items);
    const auto cellsOf = [&](int32_t index) -> int64_t {
        if (!fLinesOfItems.empty())
            return std::ssize(fLinesOfItems[size_t(index)]);
        const VCellColumn* column = fView.FindVCol(GetCell(items[size_t(index)], 0).fColumn);
        return column ? column->GetCellCount() : 0;
    };
    int64_t cells = 0;
    for (int32_t index = 0; index < count; ++index)
        cells += cellsOf(index);
    // Where the exchanges leave many more cells than the block held, as looks laid on the places that they reach, the
    // room that putting the block back would need is taken as they grow.
    const int64_t first = cells;
    RoomForPutBack room;
    for (const auto& [place, from] : exchanges) {
        const int64_t before = cellsOf(place) + cellsOf(from);
        if (fLinesOfItems.empty()) {
            SwapItems(items[size_t(place)], items[size_t(from)], nullptr, nullptr);
        } else {
            SwapItems(items[size_t(place)], items[size_t(from)], &fLinesOfItems[size_t(place)],
                      &fLinesOfItems[size_t(from)]);
        }
        cells += cellsOf(place) + cellsOf(from) - before;
        if (cells - first > first / kGrowthWithoutRoom + kCellsGrownWithoutRoom)
            room.Cover(cells);
    }
    return true;
}

void BlockSorter::FindLinesOfItems(std::span<const int32_t> items)
{
    fLinesOfItems.clear();
    if (fItems != Items::kRows || items.empty())
        return;
    fLinesOfItems.resize(items.size());
    const int32_t top = fBlock.GetTop();
    const auto visitColumn = [&](int32_t column, VObject* record) {
        const VIndexedList* list = static_cast<const VCellColumn*>(record)->GetCellsList();
        if (!list)
            return true;
        list->VisitAfter(top + items.front() - 1, top + items.back(), [&](int32_t row, VObject*) {
            // Every row that holds a cell of the block takes part.
            const auto at = std::ranges::lower_bound(items, row - top);
            if (at != items.end() && *at == row - top)
                fLinesOfItems[size_t(at - items.begin())].push_back(column);
            return true;
        });
        return true;
    };
    fView.GetCellColsList()->VisitAfter(std::max(fBlock.GetLeft(), 1) - 1, fBlock.GetRight(), visitColumn);
}

/// Whether the exchanges can be carried out line by line with the same outcome as item by item. That holds when an
/// exchange of two items changes only the two cells of each line, by what those cells hold: no range style lies over
/// the block, so that no look is laid over a run of lines and none is cleared, no cell tells anything outside its
/// place when it moves (formulas, cells bound to host data, controls), and no entry is open that would end on the way.
bool BlockSorter::CanExchangeLineByLine() const
{
    return fItems == Items::kRows && !fView.IsInputOpen() && !fView.HasCellFrames()
           && fView.GetRangeStyleList().FindOverlapping(fBlock).empty()
           && !tbCellDataIterator::Watching(fView, fBlock).Next();
}

/// The lines where either item holds a cell exchange cell by cell. Between them, and between the edges of the range
/// styles over either item, each item has one look all along, so such a run exchanges its looks at once, and not at
/// all where they are the same: the exchange costs what the two items hold, however far the block reaches.
void BlockSorter::SwapItems(int32_t first, int32_t second, std::vector<int32_t>* firstLines,
                            std::vector<int32_t>* secondLines)
{
    const bool rows = fItems == Items::kRows;
    const auto lineOf = [rows](int32_t column, int32_t row) { return rows ? column : row; };
    std::vector<int32_t> held;
    std::vector<int32_t> bounds{fFirstLine, fLastLine + 1};
    if (firstLines) {
        held = *firstLines;
        held.insert(held.end(), secondLines->begin(), secondLines->end());
    }
    for (const int32_t item : {first, second}) {
        const tbCell start = GetCell(item, fFirstLine);
        const tbCell end = GetCell(item, fLastLine);
        const tbRange along(start.fColumn, start.fRow, end.fColumn, end.fRow);
        if (!firstLines) {
            for (tbCellDataIterator cells(fView, along); cells.Next();)
                held.push_back(lineOf(cells.GetColumn(), cells.GetRow()));
        }
        for (const tbRangeStyle& record : fView.GetRangeStyleList().FindOverlapping(along)) {
            const tbRange& styled = record.GetRange();
            bounds.push_back(std::clamp(lineOf(styled.GetLeft(), styled.GetTop()), fFirstLine, fLastLine + 1));
            bounds.push_back(int32_t(std::clamp(int64_t{lineOf(styled.GetRight(), styled.GetBottom())} + 1,
                                                int64_t{fFirstLine}, int64_t{fLastLine} + 1)));
        }
    }
    for (const int32_t line : held) {
        bounds.push_back(line);
        bounds.push_back(line + 1);
    }
    std::ranges::sort(held);
    held.erase(std::ranges::unique(held).begin(), held.end());
    std::ranges::sort(bounds);
    bounds.erase(std::ranges::unique(bounds).begin(), bounds.end());

    // The lines where the items may hold a cell afterwards: those where either held one, and the short runs whose
    // look is laid on each cell.
    std::vector<int32_t> reached;
    if (firstLines)
        reached = held;
    for (size_t part = 0; part + 1 < bounds.size(); ++part) {
        const int32_t top = bounds[part];
        const int32_t bottom = bounds[part + 1] - 1;
        if (std::ranges::binary_search(held, top)) {
            SwapCells(GetCell(first, top), GetCell(second, top));
            continue;
        }
        const tbCell atFirst = GetCell(first, top);
        const tbCell atSecond = GetCell(second, top);
        tbStyle firstLook;
        tbStyle secondLook;
        fView.GetCellStyle(firstLook, atFirst.fColumn, atFirst.fRow, true);
        fView.GetCellStyle(secondLook, atSecond.fColumn, atSecond.fRow, true);
        if (firstLook == secondLook)
            continue;
        const auto run = [&](int32_t item) {
            const tbCell from = GetCell(item, top);
            const tbCell to = GetCell(item, bottom);
            return VCellRange(from.fColumn, from.fRow, to.fColumn, to.fRow);
        };
        LayStyle(run(first), secondLook);
        LayStyle(run(second), firstLook);
        if (firstLines && int64_t{bottom} - top < kMostCellsStyledOneByOne) {
            for (int32_t line = top; line <= bottom; ++line)
                reached.push_back(line);
        }
    }
    if (!firstLines)
        return;
    std::ranges::sort(reached);
    firstLines->clear();
    secondLines->clear();
    for (const int32_t line : reached) {
        if (const tbCell cell = GetCell(first, line); fView.GetCellData(cell.fColumn, cell.fRow))
            firstLines->push_back(line);
        if (const tbCell cell = GetCell(second, line); fView.GetCellData(cell.fColumn, cell.fRow))
            secondLines->push_back(line);
    }
}

/// Each place then gets the look that the other resolves to: own styles stay in place, range styles go with the data.
void BlockSorter::SwapCells(tbCell first, tbCell second)
{
    fView.SwapCellData(first, second);

    tbStyle atFirst;
    tbStyle atSecond;
    fView.GetCellStyle(atFirst, first.fColumn, first.fRow, true);
    fView.GetCellStyle(atSecond, second.fColumn, second.fRow, true);
    LayLook(first, atSecond);
    LayLook(second, atFirst);
}

void BlockSorter::FindStyledLines()
{
    const bool rows = fItems == Items::kRows;
    // A range style that covers the lines for every item gives both items of an exchange one look there, so it is
    // never laid again; only a look that names a style sheet could clear it at one cell.
    const bool sheets = fView.GetStyleSheetList().GetCount() > 0;
    fStyledLines.clear();
    for (const tbRangeStyle& record : fView.GetRangeStyleList().FindOverlapping(fBlock)) {
        const tbRange& range = record.GetRange();
        const bool acrossItems = rows ? range.GetTop() <= fBlock.GetTop() && range.GetBottom() >= fBlock.GetBottom()
                                      : range.GetLeft() <= fBlock.GetLeft() && range.GetRight() >= fBlock.GetRight();
        if (acrossItems && !sheets)
            continue;
        fStyledLines.emplace_back(rows ? range.GetLeft() : range.GetTop(), rows ? range.GetRight() : range.GetBottom());
    }
    std::ranges::sort(fStyledLines);
    // Spans that overlap or touch become one.
    size_t kept = 0;
    for (const auto& span : fStyledLines) {
        if (kept > 0 && int64_t{span.first} <= int64_t{fStyledLines[kept - 1].second} + 1)
            fStyledLines[kept - 1].second = std::max(fStyledLines[kept - 1].second, span.second);
        else
            fStyledLines[kept++] = span;
    }
    fStyledLines.resize(kept);
}

bool BlockSorter::IsStyledLine(int32_t line) const
{
    const auto after = std::ranges::upper_bound(fStyledLines, line, {}, &std::pair<int32_t, int32_t>::first);
    return after != fStyledLines.begin() && std::prev(after)->second >= line;
}

/// Laying the look would give the place an own style that only repeats what it shows without one, and that own style
/// would then go along with the cell to every place that an exchange takes it: a row that holds a cell at each column
/// would leave a cell at each column of every row that it met. Where no range style lies, or one that covers every
/// item, a place without an own style shows the same whatever comes later, as one with that own style does. In a line
/// where a range style lies over some items only, one that came with the data can be laid over the place again, and
/// there the own style keeps what the place shows.
void BlockSorter::LayLook(tbCell cell, const tbStyle& look)
{
    if (IsStyledLine(fItems == Items::kRows ? cell.fColumn : cell.fRow)) {
        LayStyle(VCellRange::Cell(cell.fColumn, cell.fRow), look);
        return;
    }
    tbStyle wanted = look;
    if (!fView.FindStyleSheet(wanted.GetBaseStyle()))
        wanted.SetBaseStyle(kIDUnset);
    const tbCellData* data = fView.GetCellData(cell.fColumn, cell.fRow);
    const tbStyleObject* own = data ? data->GetStyle() : nullptr;
    if (own && wanted.GetBaseStyle() == kIDUnset)
        wanted.Merge(own->GetStyle());
    tbStyle plain;
    fView.GetCellStyle(plain, nullptr, cell.fColumn, cell.fRow, true);
    if (wanted != plain) {
        LayStyle(VCellRange::Cell(cell.fColumn, cell.fRow), look);
    } else if (own) {
        fView.GetUndoManager().NoteChange();
        fView.SetOwnStyle(cell.fColumn, cell.fRow, nullptr);
    }
}

void BlockSorter::LayStyle(const VCellRange& cells, const tbStyle& style)
{
    auto recent =
        std::ranges::find_if(fRecentStyles, [&](const tbStyleRef& kept) { return kept->GetStyle() == style; });
    if (recent == fRecentStyles.end()) {
        if (fRecentStyles.size() == kRecentStyleCount)
            fRecentStyles.pop_back();
        recent = fRecentStyles.emplace(fRecentStyles.begin(), style);
    }
    fView.AddRangeStyle(cells, *recent, false);
}
