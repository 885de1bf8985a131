// How much of each pixel a smooth shape covers, one row at a time: exactly across, in steps of a sixteenth down.
// All the memory that it needs is taken when it is made: once made, it fails no more.
#pragma once

#include "platform/graphics/Region.h"
#include "platform/graphics/Shape.h"

#include <cmath>
#include <span>
#include <vector>

namespace platform {

class Coverage {
public:
    /// Only the pixels of `within` are worked out. Throws `std::bad_alloc` if memory can't hold the edges or a row.
    Coverage(const Shape& shape, const Box& within);

    /// The part of `within` that the shape can reach; empty if none.
    const Box& Bounds() const { return fBounds; }

    /// Calls `visit(y, shares)` for each row of the bounds, top to bottom. `shares[i]`, from 0 to 1, belongs to the
    /// pixel at `Bounds().left + i`. Where outlines overlap, a pixel is covered once; a hole that winds the other way
    /// takes its part away.
    template <typename Visit>
    void ForEachRow(Visit visit)
    {
        for (int32_t y = fBounds.top; y < fBounds.bottom; ++y)
            visit(y, std::span<const float>(Row(y)));
    }

private:
    /// Downward; `winding` says whether the outline went down (1) or up (-1) here.
    struct Edge {
        double top;
        double bottom;
        double xAtTop;
        double slope;
        int32_t winding;
    };

    struct Crossing {
        double x;
        int32_t winding;
    };

    void AddEdge(FloatPoint from, FloatPoint to);
    /// Makes active the edges that reach down to `y` from above, and no others.
    void Admit(double y);
    /// The shares of one row, worked out in place.
    std::span<float> Row(int32_t y);
    /// Whether every edge that meets the row runs upright through all of it.
    bool IsUprightThrough(int32_t y);
    /// Where the outlines wind around the line at `y`, from `left` to `right`, `weight` is added.
    void AddLine(double y, float weight);
    void AddSpan(double left, double right, float weight);

    Box fBounds{};
    std::vector<Edge> fEdges; ///< By their tops.
    size_t fNextEdge = 0;
    std::vector<size_t> fActive;
    double fSoonestBottom = INFINITY; ///< Of the active edges.
    std::vector<Crossing> fCrossings;
    std::vector<float> fSteps; ///< For each column and two beyond: how the coverage changes there along the row.
    std::vector<float> fShares;
};

} // namespace platform
