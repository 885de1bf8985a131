#include "model/structure/BlockSorter.h"

#include "core/containers/MergeSort.h"
#include "model/cells/tbCellData.h"
#include "model/tbTabulon.h"
#include "model/undo/tbUndoModifyRange.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr size_t kRecentStyleCount = 32;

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

    fView.RecordUndo<tbUndoModifyRange>(fBlock);
    if (Permute(FindOrder(count, keys)))
        fView.FinishRearranging(fBlock);
}

tbCell BlockSorter::GetCell(int32_t item, int32_t line) const
{
    return fItems == Items::kRows ? tbCell{line, fBlock.GetTop() + item} : tbCell{fBlock.GetLeft() + item, line};
}

/// Item by item; null for no value.
std::vector<std::unique_ptr<VValue>> BlockSorter::ReadKeys(int32_t count, std::span<const tbSortKey> keys) const
{
    std::vector<std::unique_ptr<VValue>> values;
    values.reserve(count * keys.size());
    for (int32_t item = 0; item < count; ++item) {
        for (const tbSortKey key : keys) {
            const tbCell cell = GetCell(item, key.fLine);
            auto value = fView.GetCellValue(cell.fColumn, cell.fRow);
            values.push_back(value && value->GetValueKind() != kValueEmpty ? std::move(value) : nullptr);
        }
    }
    return values;
}

/// For each place, the item that belongs there.
std::vector<int32_t> BlockSorter::FindOrder(int32_t count, std::span<const tbSortKey> keys) const
{
    const auto values = ReadKeys(count, keys);
    std::vector<int32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    MergeSort(std::span(order), [&](int32_t a, int32_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            if (const int32_t result =
                    CompareValues(values[a * keys.size() + k].get(), values[b * keys.size() + k].get()))
                return (result > 0) == keys[k].fAscending;
        }
        return false;
    });
    return order;
}

/// Fills the places from the first to the last; the styles depend on this order of the exchanges. False when
/// everything was in place.
bool BlockSorter::Permute(std::vector<int32_t> order)
{
    const auto count = static_cast<int32_t>(order.size());
    std::vector<int32_t> goal(count);
    for (int32_t place = 0; place < count; ++place)
        goal[order[place]] = place;

    bool moved = false;
    for (int32_t place = 0; place < count; ++place) {
        const int32_t from = order[place];
        if (from == place)
            continue;
        for (int32_t done = fFirstLine - 1; done < fLastLine; ++done)
            SwapCells(GetCell(place, done + 1), GetCell(from, done + 1));
        goal[from] = goal[place];
        order[goal[from]] = from;
        moved = true;
    }
    return moved;
}

/// Each place then gets the look that the other resolves to: own styles stay in place, range styles go with the data.
void BlockSorter::SwapCells(tbCell first, tbCell second)
{
    fView.SwapCellData(first, second);

    tbStyle atFirst;
    tbStyle atSecond;
    fView.GetCellStyle(atFirst, first.fColumn, first.fRow, true);
    fView.GetCellStyle(atSecond, second.fColumn, second.fRow, true);
    LayStyle(first, atSecond);
    LayStyle(second, atFirst);
}

void BlockSorter::LayStyle(tbCell cell, const tbStyle& style)
{
    auto recent =
        std::ranges::find_if(fRecentStyles, [&](const tbStyleRef& kept) { return kept->GetStyle() == style; });
    if (recent == fRecentStyles.end()) {
        if (fRecentStyles.size() == kRecentStyleCount)
            fRecentStyles.pop_back();
        recent = fRecentStyles.emplace(fRecentStyles.begin(), style);
    }
    fView.AddRangeStyle(VCellRange::Cell(cell.fColumn, cell.fRow), *recent, false);
}
