#include "gridview/VCellRange.h"

#include "gridview/OrderedRanges.h"
#include "gridview/RangeParts.h"

#include "platform/base/Saturate.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <queue>
#include <tuple>

namespace {

using namespace range_parts;

constexpr int32_t kEnd = VCellRange::kEnd;

/// The range with one more line on each side, within the grid's numbers.
VCellRange Widened(const VCellRange& range)
{
    return {range.GetLeft() - 1, range.GetTop() - 1, Saturate<int32_t>(int64_t{range.GetRight()} + 1),
            Saturate<int32_t>(int64_t{range.GetBottom()} + 1)};
}

/// Answers what is still to be added.
VCellRangeList AddOnce(const VCellRange& range, OrderedRanges& list)
{
    list.EraseWithin(range);
    // Each of the three cases needs the listed range to meet this one or to touch it.
    const int place = list.FindFirst(Widened(range), [&](const VCellRange& listed) {
        return listed.Contains(range) || CanJoin(range, listed) || listed.Overlaps(range);
    });
    if (place == OrderedRanges::kNone) {
        list.Append(range);
        return {};
    }
    const VCellRange listed = list.At(place);
    if (listed.Contains(range))
        return {};
    if (CanJoin(range, listed)) {
        list.Erase(place);
        return {Cross(ColumnsOf(range).Joined(ColumnsOf(listed)), RowsOf(range).Joined(RowsOf(listed)))};
    }
    return Outside(range, listed);
}

/// Answers what is still to be removed.
VCellRangeList RemoveOnce(const VCellRange& range, OrderedRanges& list)
{
    const int place = list.FindFirst(range, [&](const VCellRange& listed) { return listed.Overlaps(range); });
    if (place == OrderedRanges::kNone)
        return {};
    const VCellRange listed = list.At(place);
    if (range.Contains(listed)) {
        list.Erase(place);
        return Around(range, listed);
    }
    if (listed.Contains(range)) {
        list.Erase(place);
        for (const VCellRange& part : Around(listed, range))
            list.Append(part);
        return {};
    }
    VCellRange common = range;
    common.Intersect(listed);
    VCellRangeList parts = Around(range, common);
    const VCellRangeList kept = Around(listed, common);
    const bool isInLine = RowsOf(range) == RowsOf(listed) || ColumnsOf(range) == ColumnsOf(listed);
    if (isInLine && !kept.empty())
        list.Replace(place, kept.front());
    else
        parts.insert(parts.begin(), common);
    return parts;
}

/// Works through the list for the given ranges. A few steps search the list from its start; more build its index,
/// when the ranges are proper: only proper ranges make proper pieces.
class ListWork {
public:
    ListWork(VCellRangeList& list, const VCellRangeList& ranges)
        : fList(list)
        , fRanges(ranges)
        , fListed(std::exchange(list, {}))
    {
    }
    ~ListWork() { fList = fListed.Take(); }

    /// Counts a step, after which the list may change.
    OrderedRanges& Step()
    {
        if (++fSteps == kStepsBeforeIndex)
            fListed.MakeIndex(std::ranges::all_of(fRanges, IsProperOrEmpty));
        return fListed;
    }

private:
    static constexpr int kStepsBeforeIndex = 16;

    static bool IsProperOrEmpty(const VCellRange& range) { return range.IsEmpty() || OrderedRanges::IsProper(range); }

    VCellRangeList& fList;
    const VCellRangeList& fRanges;
    OrderedRanges fListed;
    int fSteps = 0;
};

void InsertLines(int32_t& low, int32_t& high, int64_t first, int64_t count)
{
    if (high != kEnd && (low >= first || high >= first + count))
        high = Saturate<int32_t>(high + count);
    if (low >= first)
        low = Saturate<int32_t>(low + count);
}

void DeleteLines(int32_t& low, int32_t& high, int64_t first, int64_t count)
{
    const int64_t last = first + count - 1;
    if (low >= first && high <= last) {
        low = high = 0;
        return;
    }
    if (low >= first)
        low = Saturate<int32_t>(std::max(first, low - count));
    if (high != kEnd && high >= first)
        high = Saturate<int32_t>(std::max(first - 1, high - count));
}

} // namespace

int32_t VCellRange::GetWidth() const
{
    return Saturate<int32_t>(int64_t{fRight} + 1 - fLeft);
}

int32_t VCellRange::GetHeight() const
{
    return Saturate<int32_t>(int64_t{fBottom} + 1 - fTop);
}

bool VCellRange::Contains(const VCellRange& other) const
{
    return fLeft <= other.fLeft && fTop <= other.fTop && fRight >= other.fRight && fBottom >= other.fBottom;
}

bool VCellRange::Overlaps(const VCellRange& other) const
{
    return fLeft <= other.fRight && fTop <= other.fBottom && fRight >= other.fLeft && fBottom >= other.fTop;
}

void VCellRange::Intersect(const VCellRange& other)
{
    SetFrom(std::max(fLeft, other.fLeft), std::max(fTop, other.fTop), std::min(fRight, other.fRight),
            std::min(fBottom, other.fBottom));
    if (fLeft > fRight || fTop > fBottom)
        *this = {};
}

void VCellRange::InsertCols(int32_t first, int32_t count)
{
    InsertLines(fLeft, fRight, first, count);
}

void VCellRange::InsertRows(int32_t first, int32_t count)
{
    InsertLines(fTop, fBottom, first, count);
}

void VCellRange::DelCols(int32_t first, int32_t count)
{
    DeleteLines(fLeft, fRight, first, count);
}

void VCellRange::DelRows(int32_t first, int32_t count)
{
    DeleteLines(fTop, fBottom, first, count);
}

void VCellRange::AddTo(VCellRangeList& list) const
{
    AddEachTo({*this}, list);
}

void VCellRange::RemoveFrom(VCellRangeList& list) const
{
    RemoveEachFrom({*this}, list);
}

void VCellRange::AddEachTo(const VCellRangeList& ranges, VCellRangeList& list)
{
    ListWork work(list, ranges);
    for (const VCellRange& added : ranges) {
        Pending pending(added);
        for (VCellRange range; pending.Pop(range);)
            pending.Push(AddOnce(range, work.Step()));
    }
}

void VCellRange::RemoveEachFrom(const VCellRangeList& ranges, VCellRangeList& list)
{
    ListWork work(list, ranges);
    for (const VCellRange& removed : ranges) {
        // Taking the listed ranges out one at a time would move the rest of the list each time.
        if (OrderedRanges& listed = work.Step(); listed.AllWithin(removed)) {
            listed.Clear();
            continue;
        }
        Pending pending(removed);
        for (VCellRange range; pending.Pop(range);)
            pending.Push(RemoveOnce(range, work.Step()));
    }
}

namespace {

/// Ranges whose spans along one side are the same merge when they touch along the other. Sorted by the one span and
/// then the start of the other, such a pair comes next to each other.
bool AnyCouldMerge(std::vector<VCellRange>& ranges, Span (*same)(const VCellRange&), Span (*along)(const VCellRange&))
{
    std::ranges::sort(ranges, [&](const VCellRange& first, const VCellRange& second) {
        const Span a = same(first), b = same(second);
        return std::tuple(a.first, a.last, along(first).first) < std::tuple(b.first, b.last, along(second).first);
    });
    for (size_t index = 1; index < ranges.size(); ++index) {
        if (same(ranges[index - 1]) == same(ranges[index]) && along(ranges[index - 1]).Touches(along(ranges[index])))
            return true;
    }
    return false;
}

/// A sweep across the columns. The rows of the ranges that the sweep is in are disjoint until an overlap is found, so
/// a range need only be compared with its neighbours above and below.
bool AnyOverlap(std::vector<VCellRange>& ranges)
{
    std::ranges::sort(ranges, {}, &VCellRange::GetLeft);
    std::map<int64_t, int64_t> rowsOfCurrent;   // top to bottom
    using Ending = std::pair<int64_t, int64_t>; // right, top
    std::priority_queue<Ending, std::vector<Ending>, std::greater<>> endings;
    for (const VCellRange& range : ranges) {
        for (; !endings.empty() && endings.top().first < range.GetLeft(); endings.pop())
            rowsOfCurrent.erase(endings.top().second);
        const Span rows = RowsOf(range);
        const auto below = rowsOfCurrent.lower_bound(rows.first);
        if (below != rowsOfCurrent.end() && below->first <= rows.last)
            return true;
        if (below != rowsOfCurrent.begin() && std::prev(below)->second >= rows.first)
            return true;
        rowsOfCurrent.emplace(rows.first, rows.last);
        endings.emplace(range.GetRight(), rows.first);
    }
    return false;
}

} // namespace

bool VCellRange::AreApart(const VCellRangeList& list)
{
    std::vector<VCellRange> ranges;
    ranges.reserve(list.size());
    std::ranges::copy_if(list, std::back_inserter(ranges), [](const VCellRange& range) { return !range.IsEmpty(); });
    return !AnyCouldMerge(ranges, RowsOf, ColumnsOf) && !AnyCouldMerge(ranges, ColumnsOf, RowsOf)
           && !AnyOverlap(ranges);
}
