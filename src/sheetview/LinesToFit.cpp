/*
 * Cuts the columns or rows of a box into spans, so that one measurement can serve each. Lines with
 * something of their own are gathered and sorted first; then the box is walked upwards once, run
 * by run, and cut around them. The plain lines left over are measured by their first one and join
 * the answer only if its need differs from the default size.
 */
#include "sheetview/LinesToFit.h"

#include "model/cells/tbCellDataIterator.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/tbTabulon.h"

#include <algorithm>

std::vector<LineInterval> FindLinesToFit(tbTabulon& view, const tbRange& box, bool columns)
{
    const int32_t first = columns ? box.GetLeft() : box.GetTop();
    const int32_t last = columns ? box.GetRight() : box.GetBottom();
    if (last < first)
        return {};
    const GridAxis& axis = columns ? view.GetColAxis() : view.GetRowAxis();
    std::vector<int32_t> alone;
    // Next looks past the line it is given, so the search starts one before the box to find a
    // record on its first line too.
    for (int32_t line = first - 1; axis.GetRecords().Next(line) && line <= last;)
        alone.push_back(line);
    if (const tbLinkedRange* linked = view.GetLinkedRange()) {
        // A linked value is the host's, and is measured where it shows.
        const auto shows = [&](const tbLinkedColumn* column) {
            return column->GetColumn() >= box.GetLeft() && column->GetColumn() <= box.GetRight();
        };
        for (const tbLinkedColumn* column : linked->GetLinkedColumns()) {
            if (columns && shows(column))
                alone.push_back(column->GetColumn());
        }
        if (!columns && std::ranges::any_of(linked->GetLinkedColumns(), shows)) {
            for (int64_t row = std::max(first, view.GetFirstLinkedRow());
                 row <= std::min(last, view.GetLastLinkedRow()); ++row)
                alone.push_back(static_cast<int32_t>(row));
        }
    }
    if (!columns) {
        for (tbCellDataIterator cells(view, box); cells.Next();)
            alone.push_back(cells.GetRow());
    }
    // The cut below goes through these once, upwards; a row found twice, by its record and by a
    // cell, would give two spans.
    std::ranges::sort(alone);
    alone.erase(std::ranges::unique(alone).begin(), alone.end());

    std::vector<LineInterval> spans;
    std::vector<LineInterval> plain;
    auto next = alone.begin();
    // Cuts the lines from `start` to `end` around those that stand alone.
    const auto add = [&](int64_t start, int64_t end, bool own) {
        // With 4 and 7 alone, 1 to 10 becomes 1-3, 4, 5-6, 7 and 8-10. `next` then stays past 7,
        // so the calls must go upwards.
        for (; next != alone.end() && *next <= end; ++next) {
            if (start < *next)
                (own ? spans : plain).push_back({static_cast<int32_t>(start), *next - 1});
            spans.push_back({*next, *next});
            start = int64_t{*next} + 1;
        }
        if (start <= end)
            (own ? spans : plain).push_back({static_cast<int32_t>(start), static_cast<int32_t>(end)});
    };
    int64_t start = first;
    axis.VisitOwnRuns(first, last, [&](const LineRun& run) {
        add(start, int64_t{run.first} - 1, false);
        add(run.first, run.last, true);
        start = int64_t{run.last} + 1;
    });
    add(start, last, false);
    if (plain.empty())
        return spans;
    const int32_t needed = columns ? view.GetColMinWidth(plain.front().first, box.GetTop(), box.GetBottom())
                                   : view.GetRowMinHeight(plain.front().first, box.GetLeft(), box.GetRight());
    const int32_t standard = columns ? view.GetColWidth(kDefaultLine, false) : view.GetRowHeight(kDefaultLine, false);
    // A negative need leaves the plain lines out too.
    if (needed < 0 || needed == standard)
        return spans;
    spans.insert(spans.end(), plain.begin(), plain.end());
    // The plain spans were appended behind the others, so the order by line is made anew.
    std::ranges::sort(spans, {}, &LineInterval::first);
    return spans;
}
