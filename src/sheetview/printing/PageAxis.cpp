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
        const int32_t line = fAxis.Find(Saturate<int32_t>(position), false);
        return line != 0 ? line : int64_t{fAxis.fCount} + 1;
    };
    const int64_t start = fAxis.GetExtent(first - 1, false);
    int64_t line = lineAt(start + fOwnRoom);
    if (first < fRepeated.fFirst && fRepeated.fFirst <= line)
        line = lineAt(start + fOwnRoom + Measure(fRepeated));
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
        if (const int32_t edge = fAxis.Find(Saturate<int32_t>(start + left), false); edge != 0)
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

std::vector<PageLines> PageAxis::Paginate(LineSpan lines) const
{
    if (lines.IsEmpty())
        return {};
    int64_t first = SkipRepeated(lines.fFirst);
    if (first > lines.fLast)
        return {PageLines{fRepeated}};
    std::vector<PageLines> pages;
    while (first <= lines.fLast) {
        const int64_t next = FindNextPage(static_cast<int32_t>(first));
        const int64_t last = std::min<int64_t>(next - 1, lines.fLast);
        pages.push_back(WithRepeated({static_cast<int32_t>(first), static_cast<int32_t>(last)}));
        first = next;
    }
    return pages;
}
