// A rectangle of line segments that all carry the same edge. A segment has the position of the cell on whose left
// side (column edges) or top side (row edges) it lies.
#pragma once

#include "model/borders/tbEdge.h"
#include "model/ranges/tbRange.h"

class tbRangeEdge {
public:
    tbRangeEdge() = default;
    tbRangeEdge(const tbRange& range, const tbEdge& edge)
        : fEdge(edge)
        , fRange(range)
    {
    }
    explicit tbRangeEdge(VStream* stream);

    bool operator==(const tbRangeEdge&) const = default;

    const tbEdge& GetEdge() const { return fEdge; }
    const tbRange& GetRange() const { return fRange; }
    void SetAll(const tbRange& range, const tbEdge& edge) { *this = {range, edge}; }

    void InsertRows(int32_t at, int32_t count) { fRange.InsertRows(at, count); }
    void InsertCols(int32_t at, int32_t count) { fRange.InsertCols(at, count); }
    /// Both answer true when the range has become empty.
    bool DelRows(int32_t first, int32_t count);
    bool DelCols(int32_t first, int32_t count);

    void ToStream(VStream* stream) const;

private:
    tbEdge fEdge;
    tbRange fRange;
};

/// The line that follows a column or a row. An open bound stays open.
constexpr int32_t LineAfter(int32_t bound)
{
    return bound == kOpenBound ? bound : bound + 1;
}
