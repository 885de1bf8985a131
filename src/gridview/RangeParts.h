// The pieces that adding a range to a list of ranges and taking it out are made of: a range's columns and rows as
// spans, the parts of a range around a hole or outside another range, and whether two ranges join into one.
#pragma once

#include "gridview/VCellRange.h"

#include <algorithm>
#include <iterator>

namespace range_parts {

/// The columns or the rows of a range, wide enough to start beyond `kEnd`.
struct Span {
    int64_t first;
    int64_t last;

    bool operator==(const Span&) const = default;
    bool IsEmpty() const { return last == 0 || last < first; }
    bool Touches(const Span& other) const { return first <= other.last + 1 && last >= other.first - 1; }
    Span Before(const Span& other) const { return {first, other.first - 1}; }
    Span After(const Span& other) const { return {other.last + 1, last}; }
    Span Joined(const Span& other) const { return {std::min(first, other.first), std::max(last, other.last)}; }
};

inline Span ColumnsOf(const VCellRange& range)
{
    return {range.GetLeft(), range.GetRight()};
}

inline Span RowsOf(const VCellRange& range)
{
    return {range.GetTop(), range.GetBottom()};
}

inline VCellRange Cross(const Span& columns, const Span& rows)
{
    if (columns.IsEmpty() || rows.IsEmpty())
        return {};
    return {static_cast<int32_t>(columns.first), static_cast<int32_t>(rows.first), static_cast<int32_t>(columns.last),
            static_cast<int32_t>(rows.last)};
}

/// Ranges that are still to be dealt with; what is pushed last comes first.
class Pending {
public:
    explicit Pending(const VCellRange& range) { Push({range}); }

    /// They will come in the order given. Empty ones are dropped.
    void Push(const VCellRangeList& ranges)
    {
        std::copy_if(ranges.rbegin(), ranges.rend(), std::back_inserter(fStack),
                     [](const VCellRange& range) { return !range.IsEmpty(); });
    }

    bool Pop(VCellRange& range)
    {
        if (fStack.empty())
            return false;
        range = fStack.back();
        fStack.pop_back();
        return true;
    }

private:
    VCellRangeList fStack;
};

/// The parts of a range left of, above, below and right of a hole in it.
inline VCellRangeList Around(const VCellRange& range, const VCellRange& hole)
{
    const Span columns = ColumnsOf(range), rows = RowsOf(range);
    const Span holeColumns = ColumnsOf(hole), holeRows = RowsOf(hole);
    VCellRangeList parts{Cross(columns.Before(holeColumns), rows), Cross(holeColumns, rows.Before(holeRows)),
                         Cross(holeColumns, rows.After(holeRows)), Cross(columns.After(holeColumns), rows)};
    std::erase_if(parts, [](const VCellRange& part) { return part.IsEmpty(); });
    return parts;
}

/// The parts of a range that stick out of another. They may overlap at the corners.
inline VCellRangeList Outside(const VCellRange& range, const VCellRange& other)
{
    const Span columns = ColumnsOf(range), rows = RowsOf(range);
    const Span otherColumns = ColumnsOf(other), otherRows = RowsOf(other);
    return {Cross(columns.Before(otherColumns), rows), Cross(columns, rows.Before(otherRows)),
            Cross(columns.After(otherColumns), rows), Cross(columns, rows.After(otherRows))};
}

inline bool CanJoin(const VCellRange& first, const VCellRange& second)
{
    return (RowsOf(first) == RowsOf(second) && ColumnsOf(first).Touches(ColumnsOf(second)))
           || (ColumnsOf(first) == ColumnsOf(second) && RowsOf(first).Touches(RowsOf(second)));
}

} // namespace range_parts
