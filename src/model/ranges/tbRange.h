// A rectangle of cells. Columns and rows count from 1, and the bounds are inclusive.
#pragma once

#include "model/SheetTypes.h"

class VCellRange;
class VStream;

/// No operation moves or shrinks a bound that is `kOpenBound`.
class tbRange {
public:
    constexpr tbRange() = default;
    constexpr tbRange(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : fLeft(left)
        , fTop(top)
        , fRight(right)
        , fBottom(bottom)
    {
    }
    tbRange(const VCellRange& range);
    explicit tbRange(VStream* stream) { FromStream(stream); }

    static constexpr tbRange WholeSheet() { return {1, 1, kOpenBound, kOpenBound}; }

    int32_t GetLeft() const { return fLeft; }
    int32_t GetTop() const { return fTop; }
    int32_t GetRight() const { return fRight; }
    int32_t GetBottom() const { return fBottom; }
    void SetLeft(int32_t left) { fLeft = left; }
    void SetTop(int32_t top) { fTop = top; }
    void SetRight(int32_t right) { fRight = right; }
    void SetBottom(int32_t bottom) { fBottom = bottom; }
    void SetFrom(int32_t left, int32_t top, int32_t right, int32_t bottom) { *this = {left, top, right, bottom}; }
    void SetEmpty() { *this = {}; }

    bool IsEmpty() const { return fRight == 0 || fBottom == 0 || fRight < fLeft || fBottom < fTop; }
    /// True when it holds cells left of the first column or above the first row, which no sheet has: the mark of
    /// damaged data. An empty range holds none.
    bool ReachesBeforeTheSheet() const { return !IsEmpty() && (fLeft < 1 || fTop < 1); }
    bool Contains(int32_t column, int32_t row) const
    {
        return fLeft <= column && column <= fRight && fTop <= row && row <= fBottom;
    }
    bool Overlaps(const tbRange& other) const
    {
        return fLeft <= other.fRight && fTop <= other.fBottom && fRight >= other.fLeft && fBottom >= other.fTop;
    }
    bool operator==(const tbRange&) const = default;

    /// Keeps the common cells; all four bounds are 0 when there are none.
    void Intersect(const tbRange& other);
    void SetPosByOffset(int32_t columns, int32_t rows);
    void ToVCellRange(VCellRange& range) const;
    VCellRange ToVCellRange() const;

    /// A range that starts at `first` grows; one that starts after it moves.
    void InsertRows(int32_t first, int32_t count);
    void InsertCols(int32_t first, int32_t count);
    /// A range inside the deleted band ends empty.
    void DelRows(int32_t first, int32_t count);
    void DelCols(int32_t first, int32_t count);

    void ToStream(VStream* stream) const;
    void FromStream(VStream* stream);

private:
    int32_t fLeft = 0;
    int32_t fTop = 0;
    int32_t fRight = 0;
    int32_t fBottom = 0;
};
