// The pages of a print range that hold something of their own, so that a range that reaches far beyond what is used
// prints, and costs, what it holds. A page holds something when one of its own cells holds a value or a control, a
// picture reaches into it, a text runs into it from a neighbour, or a border or a fill lies on it. Borders and fills
// laid over whole columns, whole rows or the whole sheet are only the look of the cells: they print on the pages that
// are printed, and make none printed by themselves. Building costs what the range holds, not how large it is.
#pragma once

#include "model/ranges/tbRange.h"
#include "sheetview/printing/PageAxis.h"

#include <utility>
#include <vector>

class tbTabulon;

class UsedPages {
public:
    /// Every page of the runs.
    static UsedPages All(const PageRuns& columns, const PageRuns& rows);
    /// The pages that hold something; the first page alone when a range holds only formatting of whole lines.
    static UsedPages Find(tbTabulon& view, const tbRange& range, const PageRuns& columns, const PageRuns& rows);

    int64_t GetCount() const { return fCount; }
    /// The n-th page from 0, in the order of printing: down the row pages and across in each, as a row page and a
    /// column page.
    std::pair<int64_t, int64_t> Get(int64_t n) const;
    bool Holds(int64_t rowPage, int64_t columnPage) const;

    /// Pages, both ends included: first and last row page, first and last column page.
    struct Block {
        int64_t fTop;
        int64_t fBottom;
        int64_t fLeft;
        int64_t fRight;
    };

    /// The pages of the blocks, which may overlap.
    explicit UsedPages(std::vector<Block> blocks);

private:
    using Span = std::pair<int64_t, int64_t>;

    /// Row pages that hold the same column pages.
    struct Strip {
        int64_t fTop;
        int64_t fBottom;
        std::vector<Span> fColumns;
        int64_t fAcross; ///< The number of column pages.
        int64_t fBefore; ///< The pages of the strips above.
    };

    std::vector<Strip> fStrips;
    int64_t fCount = 0;
};
