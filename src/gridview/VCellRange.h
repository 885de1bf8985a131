// A rectangle of cells, and the two operations that keep a list of such rectangles disjoint.
#pragma once

#include <cstdint>
#include <vector>

class VCellRange;

using VCellRangeList = std::vector<VCellRange>;

/// Columns and rows count from 1, and the bounds are inclusive.
class VCellRange {
public:
    /// As right or bottom: up to the last column or row, whatever the size of the grid.
    static constexpr int32_t kEnd = 0x7FFFFFFF;

    constexpr VCellRange() = default;
    constexpr VCellRange(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : fLeft(left)
        , fTop(top)
        , fRight(right)
        , fBottom(bottom)
    {
    }

    static constexpr VCellRange Cell(int32_t column, int32_t row) { return {column, row, column, row}; }
    static constexpr VCellRange Columns(int32_t first, int32_t last) { return {first, 1, last, kEnd}; }
    static constexpr VCellRange Rows(int32_t first, int32_t last) { return {1, first, kEnd, last}; }
    static constexpr VCellRange All() { return {1, 1, kEnd, kEnd}; }

    bool operator==(const VCellRange&) const = default;

    int32_t GetLeft() const { return fLeft; }
    int32_t GetTop() const { return fTop; }
    int32_t GetRight() const { return fRight; }
    int32_t GetBottom() const { return fBottom; }
    void SetLeft(int32_t left) { fLeft = left; }
    void SetTop(int32_t top) { fTop = top; }
    void SetRight(int32_t right) { fRight = right; }
    void SetBottom(int32_t bottom) { fBottom = bottom; }
    void SetFrom(int32_t left, int32_t top, int32_t right, int32_t bottom) { *this = {left, top, right, bottom}; }
    /// `kEnd` counts as the number that it is.
    int32_t GetWidth() const;
    int32_t GetHeight() const;

    bool Contains(int32_t column, int32_t row) const
    {
        return fLeft <= column && column <= fRight && fTop <= row && row <= fBottom;
    }
    bool Contains(const VCellRange& other) const;
    bool Overlaps(const VCellRange& other) const;
    bool IsAll() const { return *this == All(); }
    bool IsEmpty() const { return fRight == 0 || fBottom == 0 || fRight < fLeft || fBottom < fTop; }
    bool IsWholeColumns() const { return fTop == 1 && fBottom == kEnd; }
    bool IsWholeRows() const { return fLeft == 1 && fRight == kEnd; }

    /// All four bounds become 0 when nothing is in common.
    void Intersect(const VCellRange& other);
    /// A range that starts before the insertion grows only if it reaches `first + count`.
    void InsertCols(int32_t first, int32_t count);
    void InsertRows(int32_t first, int32_t count);
    /// A range that is deleted whole becomes empty.
    void DelCols(int32_t first, int32_t count);
    void DelRows(int32_t first, int32_t count);

    /// Adds the cells to a list of disjoint ranges, merging ranges that share a side. An empty range adds nothing.
    void AddTo(VCellRangeList& list) const;
    /// Takes the cells out of a list of disjoint ranges, which are split as needed.
    void RemoveFrom(VCellRangeList& list) const;
    /// As AddTo and RemoveFrom with each range in turn, in time near linear in the size of the list.
    static void AddEachTo(const VCellRangeList& ranges, VCellRangeList& list);
    static void RemoveEachFrom(const VCellRangeList& ranges, VCellRangeList& list);
    /// Whether no two of the ranges that aren't empty overlap or could merge: adding them one by one to an empty list
    /// then keeps them all, in their order. Takes O(n log n).
    static bool AreApart(const VCellRangeList& list);

private:
    int32_t fLeft = 0;
    int32_t fTop = 0;
    int32_t fRight = 0;
    int32_t fBottom = 0;
};
