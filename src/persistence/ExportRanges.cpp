#include "persistence/ExportRanges.h"

#include "core/containers/VIndexedList.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/ranges/tbRangeList.h"
#include "model/tbTabulon.h"

#include <algorithm>

namespace {

bool IsBefore(const tbCell& a, const tbCell& b)
{
    return a.fRow != b.fRow ? a.fRow < b.fRow : a.fColumn < b.fColumn;
}

/// Puts the cells in row order. Each run between two bounds is already in order, so merging the runs two by two costs
/// n log k for k runs, where sorting would cost n log n.
void MergeRuns(std::vector<tbCell>& cells, std::vector<size_t> bounds)
{
    std::vector<tbCell> merged(cells.size());
    while (bounds.size() > 2) {
        std::vector<size_t> fewer = {0};
        for (size_t run = 0; run + 1 < bounds.size(); run += 2) {
            const auto first = cells.begin() + static_cast<std::ptrdiff_t>(bounds[run]);
            const auto middle = cells.begin() + static_cast<std::ptrdiff_t>(bounds[run + 1]);
            const auto last =
                run + 2 < bounds.size() ? cells.begin() + static_cast<std::ptrdiff_t>(bounds[run + 2]) : middle;
            std::merge(first, middle, middle, last, merged.begin() + static_cast<std::ptrdiff_t>(bounds[run]),
                       IsBefore);
            fewer.push_back(static_cast<size_t>(last - cells.begin()));
        }
        cells.swap(merged);
        bounds = std::move(fewer);
    }
}

} // namespace

std::vector<tbRange> FindExportRanges(const tbTabulon& view, bool exportRanges, bool printable)
{
    std::vector<tbRange> ranges;
    const tbRange sheet = view.GetSheetRange();
    const auto add = [&](tbRange range) {
        range.Intersect(sheet);
        if (!range.IsEmpty())
            ranges.push_back(range);
    };
    if (exportRanges) {
        for (const tbRange& range : view.GetExportRanges())
            add(range);
        if (view.GetExportRanges().GetCount() > 0)
            return ranges;
    }
    int32_t column = 0;
    int32_t row = 0;
    if (printable ? view.GetLastPrintableCell(column, row) : view.GetLastValuedCell(column, row))
        add({1, 1, column, row});
    return ranges;
}

std::vector<tbCell> FindValuedCells(const tbTabulon& view, const tbRange& range)
{
    std::vector<tbCell> cells;
    std::vector<size_t> bounds = {0};
    const auto endRun = [&] {
        if (cells.size() > bounds.back())
            bounds.push_back(cells.size());
    };
    for (int32_t column = range.GetLeft() - 1; view.GetCellColsList()->Next(column) && column <= range.GetRight();) {
        for (tbCellDataIterator walk(view, {column, range.GetTop(), column, range.GetBottom()}); walk.Next();)
            cells.push_back({column, walk.GetRow()});
        endRun();
    }
    if (view.GetLinkedRange()) {
        const int32_t top = std::max(range.GetTop(), view.GetFirstLinkedRow());
        const int32_t bottom = std::min(range.GetBottom(), view.GetLastLinkedRow());
        const int32_t right = std::min(range.GetRight(), view.GetCellColCount());
        for (int32_t column = range.GetLeft(); top <= bottom && column <= right; ++column) {
            if (!view.GetLinkedColumn(column))
                continue;
            for (int32_t row = top; row <= bottom; ++row) {
                if (!view.GetCellData(column, row))
                    cells.push_back({column, row});
            }
            endRun();
        }
    }
    MergeRuns(cells, std::move(bounds));
    return cells;
}
