/*
 * Divides the lines of one axis, rows or columns, into printed pages, with a span of lines that
 * may be repeated on them. PageAxis finds where a page that starts at a given line must end, from
 * the room, the repeated lines and the page breaks. PageRuns walks the axis with it once and
 * stores stretches of equal pages as single runs, so a long uniform sheet takes little memory.
 * Later questions in either direction, from page to lines or from line to page, are answered from
 * the runs by search and division.
 */
#include "sheetview/printing/PageAxis.h"

#include "gridview/geometry/GridAxis.h"
#include "model/cells/tbHeader.h"
#include "platform/base/Saturate.h"

#include <algorithm>

namespace {

LineSpan CutToSheet(LineSpan repeated, const GridAxis& axis)
{
    repeated.fLast = std::min(repeated.fLast, axis.fCount);
    return repeated.fFirst < 1 || repeated.IsEmpty() ? LineSpan() : repeated;
}

} // namespace

PageAxis::PageAxis(const GridAxis& axis, LineSpan repeated, int32_t room)
    : fAxis(axis)
    , fRepeated(CutToSheet(repeated, axis))
    , fOwnRoom(Saturate<int32_t>(std::max<int64_t>(int64_t{room} - Measure(fRepeated), 0)))
{
}

int32_t PageAxis::Measure(LineSpan lines) const
{
    const int32_t last = std::min(lines.fLast, fAxis.fVisibleCount);
    if (last < lines.fFirst)
        return 0;
    return Saturate<int32_t>(fAxis.GetExtent(last, false) - fAxis.GetExtent(lines.fFirst - 1, false));
}

int32_t PageAxis::Measure(const PageLines& lines) const
{
    int64_t size = 0;
    for (const LineSpan& span : lines)
        size += Measure(span);
    return Saturate<int32_t>(size);
}

int64_t PageAxis::SkipRepeated(int64_t line) const
{
    return fRepeated.Holds(line) ? int64_t{fRepeated.fLast} + 1 : line;
}

int64_t PageAxis::FindFirstTooMany(int32_t first) const
{
    const auto lineAt = [&](int64_t position) {
        const int32_t line = fAxis.Find(position, false);
        return line != 0 ? line : int64_t{fAxis.fCount} + 1;
    };
    const int64_t start = fAxis.GetExtent(first - 1, false);
    int64_t line = lineAt(start + fOwnRoom);
    // A page that runs into the repeated lines shows them in place, so the room set aside for them
    // is given back.
    if (first < fRepeated.fFirst && fRepeated.fFirst <= line)
        line = lineAt(start + fOwnRoom + Measure(fRepeated));
    // At least one line past the first, so a line larger than the page gets a page of its own and
    // the walk in PageRuns always advances.
    return std::max({line, lineAt(start) + 1, int64_t{first} + 1});
}

int64_t PageAxis::FindNextPage(int32_t first) const
{
    const int64_t end = FindFirstTooMany(first);
    int32_t line = first;
    while (const VObject* record = fAxis.GetRecords().Next(line)) {
        if (line >= end)
            break;
        const auto* header = static_cast<const tbHeader*>(static_cast<const GridLine*>(record)->GetHeaderVCell());
        // The search starts after the first line, so a break on that line does not end its own
        // page at once. Breaks within the repeated lines do not count.
        if (header && header->IsPageBreak() && !fRepeated.Holds(line))
            return line;
    }
    return SkipRepeated(end);
}

PageLines PageAxis::CutToRoom(const PageLines& lines, int32_t room) const
{
    PageLines shown;
    int64_t left = std::max(room, 0);
    for (LineSpan span : lines) {
        if (span.IsEmpty())
            continue;
        const int64_t start = fAxis.GetExtent(span.fFirst - 1, false);
        // Unlike the division into pages, this keeps the line at the edge, even where only part of
        // it has room.
        if (const int32_t edge = fAxis.Find(start + left, false); edge != 0)
            span.fLast = std::min(span.fLast, edge);
        shown.push_back(span);
        left -= Measure(span);
        if (left <= 0)
            break;
    }
    return shown;
}

PageLines PageAxis::WithRepeated(LineSpan own) const
{
    if (fRepeated.IsEmpty() || (own.Holds(fRepeated.fFirst) && own.Holds(fRepeated.fLast)))
        return {own};
    if (own.Holds(fRepeated.fFirst))
        return {{own.fFirst, fRepeated.fLast}};
    if (own.fFirst - 1 == fRepeated.fLast)
        return {{fRepeated.fFirst, own.fLast}};
    return {fRepeated, own};
}

int64_t PageAxis::FindIrregular(int32_t line) const
{
    int64_t end = int64_t{fAxis.fVisibleCount} + 1;
    if (!fRepeated.IsEmpty() && fRepeated.fFirst >= line)
        end = std::min<int64_t>(end, fRepeated.fFirst);
    // A break stands on a record; the lines of one run are alike, whatever size they share.
    if (int32_t record = line - 1; fAxis.GetRecords().Next(record))
        end = std::min<int64_t>(end, record);
    return std::min<int64_t>(end, int64_t{fAxis.GetRunEnd(line)} + 1);
}

std::vector<PageLines> PageAxis::Paginate(LineSpan lines) const
{
    const PageRuns runs(*this, lines);
    std::vector<PageLines> pages;
    for (int64_t page = 0; page < runs.GetCount(); ++page)
        pages.push_back(runs.GetLines(page));
    return pages;
}

PageRuns::PageRuns(const PageAxis& axis, LineSpan lines)
    : fAxis(axis)
    , fLines(lines)
{
    if (lines.IsEmpty())
        return;
    int64_t first = axis.SkipRepeated(lines.fFirst);
    // Only repeated lines are left to print: one page without a run, for which GetLines gives the
    // repeated lines alone.
    if (first > lines.fLast) {
        fCount = 1;
        return;
    }
    while (first <= lines.fLast) {
        const int64_t next = axis.FindNextPage(static_cast<int32_t>(first));
        const int64_t size = next - first;
        // Where the lines that follow have the default size, no record and no break, a page that starts a line
        // further down stops as many lines further down. That holds for every page whose first line after it lies
        // before the next irregular line.
        int64_t pages = 1;
        if (const int64_t irregular = axis.FindIrregular(static_cast<int32_t>(first)); next < irregular)
            pages = std::max<int64_t>((irregular - 1 - first) / size, 1);
        pages = std::min(pages, (lines.fLast - first) / size + 1);
        // Pages of the same size that follow on without a gap need no new run; the last one is
        // simply taken to go on.
        const bool continues = !fRuns.empty() && fRuns.back().fLinesPerPage == size
                               && fRuns.back().fFirstLine + (fCount - fRuns.back().fFirstPage) * size == first;
        if (!continues)
            fRuns.push_back({first, fCount, size});
        fCount += pages;
        first += pages * size;
    }
}

LineSpan PageRuns::GetOwnLines(int64_t page) const
{
    if (fRuns.empty() || page < 0 || page >= fCount)
        return {};
    const auto run = std::prev(std::ranges::upper_bound(fRuns, page, {}, &Run::fFirstPage));
    const int64_t first = run->fFirstLine + (page - run->fFirstPage) * run->fLinesPerPage;
    const int64_t last = std::min<int64_t>(first + run->fLinesPerPage - 1, fLines.fLast);
    return {static_cast<int32_t>(first), static_cast<int32_t>(last)};
}

PageLines PageRuns::GetLines(int64_t page) const
{
    if (fRuns.empty())
        return {fAxis.fRepeated};
    return fAxis.WithRepeated(GetOwnLines(page));
}

// Gives -1 for a line that is not printed or that comes before the first page's own lines, as
// leading repeated lines do.
int64_t PageRuns::FindPage(int64_t line) const
{
    if (!fLines.Holds(line))
        return -1;
    if (fRuns.empty())
        return 0;
    if (line < fRuns.front().fFirstLine)
        return -1;
    const auto run = std::prev(std::ranges::upper_bound(fRuns, line, {}, &Run::fFirstLine));
    return std::min(run->fFirstPage + (line - run->fFirstLine) / run->fLinesPerPage, fCount - 1);
}

std::optional<std::pair<int64_t, int64_t>> PageRuns::FindPages(LineSpan lines) const
{
    lines.fFirst = std::max(lines.fFirst, fLines.fFirst);
    lines.fLast = std::min(lines.fLast, fLines.fLast);
    if (lines.IsEmpty())
        return std::nullopt;
    if (fRuns.empty())
        return std::pair<int64_t, int64_t>(0, 0);
    // Leading repeated lines belong to no single page, so the search begins at the first own line;
    // if nothing remains after that, there is no result.
    const int64_t first = std::max<int64_t>(lines.fFirst, fRuns.front().fFirstLine);
    if (first > lines.fLast)
        return std::nullopt;
    return std::pair(FindPage(first), FindPage(lines.fLast));
}
