/*
 * Cuts a rectangle of cells by another, moves it, and adjusts it when rows or columns are inserted
 * or deleted. Insert and Delete work on one pair of start and end, so both directions follow the
 * same rules, and Shift does the moving for them.
 */
#include "model/ranges/tbRange.h"

#include "core/streams/VStream.h"
#include "gridview/VCellRange.h"

#include <algorithm>

namespace {

void Shift(int32_t& bound, int64_t offset)
{
    // The sum is made in 64 bits and then clamped, so it can't wrap. A bound pushed beyond
    // kOpenBound becomes kOpenBound and counts as open from then on.
    if (bound != kOpenBound)
        bound = static_cast<int32_t>(std::clamp<int64_t>(bound + offset, INT32_MIN, kOpenBound));
}

void Insert(int32_t& start, int32_t& end, int32_t first, int32_t count)
{
    // With 2 rows inserted, rows 3 to 5 become 5 to 7 at row 2, 3 to 7 at row 3, and stay at row
    // 6.
    if (start > first || end >= first)
        Shift(end, count);
    if (start > first)
        Shift(start, count);
}

void Delete(int32_t& start, int32_t& end, int32_t first, int32_t count)
{
    // Rows 5 to 9 show the four cases: deleting 1 to 2 leaves 3 to 7, deleting 4 to 6 leaves 4 to
    // 6, deleting 4 to 10 leaves 0 to 0, and deleting 8 to 12 leaves 5 to 7.
    const int64_t last = int64_t{first} + count - 1;
    if (start > last) {
        Shift(start, -int64_t{count});
        Shift(end, -int64_t{count});
    } else if (end > last) {
        start = std::min(start, first);
        Shift(end, -int64_t{count});
    } else if (start >= first) {
        start = end = 0;
    } else if (end >= first && end != kOpenBound) {
        end = first - 1;
    }
}

} // namespace

tbRange::tbRange(const VCellRange& range)
    : tbRange(range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom())
{
}

void tbRange::ToVCellRange(VCellRange& range) const
{
    range = ToVCellRange();
}

VCellRange tbRange::ToVCellRange() const
{
    return {fLeft, fTop, fRight, fBottom};
}

void tbRange::Intersect(const tbRange& other)
{
    SetFrom(std::max(fLeft, other.fLeft), std::max(fTop, other.fTop), std::min(fRight, other.fRight),
            std::min(fBottom, other.fBottom));
    if (fLeft > fRight || fTop > fBottom)
        SetEmpty();
}

void tbRange::SetPosByOffset(int32_t columns, int32_t rows)
{
    Shift(fLeft, columns);
    Shift(fRight, columns);
    Shift(fTop, rows);
    Shift(fBottom, rows);
}

void tbRange::InsertRows(int32_t first, int32_t count)
{
    Insert(fTop, fBottom, first, count);
}

void tbRange::InsertCols(int32_t first, int32_t count)
{
    Insert(fLeft, fRight, first, count);
}

void tbRange::DelRows(int32_t first, int32_t count)
{
    Delete(fTop, fBottom, first, count);
}

void tbRange::DelCols(int32_t first, int32_t count)
{
    Delete(fLeft, fRight, first, count);
}

void tbRange::ToStream(VStream* stream) const
{
    for (const int32_t bound : {fLeft, fTop, fRight, fBottom})
        stream->PutLong(bound);
}

void tbRange::FromStream(VStream* stream)
{
    for (int32_t* bound : {&fLeft, &fTop, &fRight, &fBottom})
        *bound = stream->GetLong();
}
