// Sorts the rows or the columns of a block. Only the lines that hold something are read and moved: the empty ones,
// which sort as one, take the places that are left. The keys are read once and merged, so any order of the data
// costs O(n log n) in the lines that hold something, however far the block reaches; the cells then move by at most
// one exchange of whole lines for each of those.
#pragma once

#include "model/ranges/tbRange.h"
#include "model/styles/tbStyleObject.h"

#include <memory>
#include <span>
#include <vector>

class tbTabulon;
class VValue;

class BlockSorter {
public:
    /// The lines that change places.
    enum class Items { kRows, kColumns };

    BlockSorter(tbTabulon& view, Items items)
        : fView(view)
        , fItems(items)
    {
    }

    /// Does nothing when a key lies outside the part of the range that holds values.
    void Sort(const VCellRange& range, std::span<const tbSortKey> keys);

private:
    /// An item is counted from 0 in the block; a key's line is the sheet's.
    tbCell GetCell(int32_t item, int32_t line) const;
    /// Also gives the lines that hold a cell of the block, when the items are rows, and counts the cells.
    std::vector<int32_t> FindHeldItems(std::vector<int32_t>& heldLines, int64_t& cells) const;
    std::vector<std::unique_ptr<VValue>> ReadKeys(std::span<const int32_t> items,
                                                  std::span<const tbSortKey> keys) const;
    bool SortNumbers(std::span<const int32_t> held, std::span<const tbSortKey> keys, std::vector<int32_t>& valued,
                     int32_t& before) const;
    template <size_t kKeys>
    bool SortNumbersBy(std::span<const int32_t> held, std::span<const tbSortKey> keys, std::vector<int32_t>& valued,
                       int32_t& before) const;
    std::vector<int32_t> FindPlaces(std::span<const int32_t> held, int32_t count,
                                    std::span<const tbSortKey> keys) const;
    bool Permute(std::span<const int32_t> held, std::span<const int32_t> places, std::span<const int32_t> heldLines,
                 bool byColumns);
    bool CanExchangeLineByLine() const;
    /// For rows, by index of `items`, the columns where each holds a cell, so that an exchange of two rows reaches
    /// only what they hold and not every column of the block.
    void FindLinesOfItems(std::span<const int32_t> items);
    /// `firstLines` and `secondLines` are the lines where the items hold cells, null to look them up; they are made
    /// to hold the lines after the exchange.
    void SwapItems(int32_t first, int32_t second, std::vector<int32_t>* firstLines, std::vector<int32_t>* secondLines);
    void SwapCells(tbCell first, tbCell second);
    /// As laying the look over the one cell does, but a place where the look is the one that it shows without a
    /// style of its own keeps none.
    void LayLook(tbCell cell, const tbStyle& look);
    void FindStyledLines();
    bool IsStyledLine(int32_t line) const;
    void LayStyle(const VCellRange& cells, const tbStyle& style);

    tbTabulon& fView;
    Items fItems;
    tbRange fBlock;
    int32_t fFirstLine = 0;
    int32_t fLastLine = 0;
    std::vector<tbStyleRef> fRecentStyles; ///< Lets cells of the same look share one object.
    std::vector<std::vector<int32_t>> fLinesOfItems;
    /// The lines where a range style lies over some items of the block, as spans that ascend and don't touch.
    /// Elsewhere no range style comes or goes while the items move, so a place's look is its own style over what
    /// lies there.
    std::vector<std::pair<int32_t, int32_t>> fStyledLines;
};
