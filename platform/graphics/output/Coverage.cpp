// Each row of pixels is crossed by sixteen lines. Along each, the outlines wind around spans, under the rule that any
// winding but none fills; each span adds a sixteenth to the pixels under it, and parts of one to those at its ends.
// No scan converter of a library is used: the one that cairo brings leaves the process by a jump to a stale frame
// when one of its allocations fails.
#include "platform/graphics/output/Coverage.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

/// Far enough for any port, nothing of a shape beyond it being seen; and in 256ths of a pixel, as pictures keep shapes,
/// so that a shape looks the same drawn and played back.
double Tamed(double coordinate)
{
    constexpr double kLargest = 1 << 18, kUnits = 256;
    return std::isfinite(coordinate) ? std::nearbyint(std::clamp(coordinate, -kLargest, kLargest) * kUnits) / kUnits
                                     : 0;
}

constexpr int kLinesInRow = 16;

} // namespace

Coverage::Coverage(const Shape& shape, const Box& within)
{
    size_t corners = 0;
    for (const auto& outline : shape.outlines)
        corners += outline.size();
    fEdges.reserve(corners);
    FloatRect reach{INFINITY, INFINITY, -INFINITY, -INFINITY};
    const auto tamed = [&](FloatPoint point) {
        point = {Tamed(point.x), Tamed(point.y)};
        reach = {std::min(reach.left, point.x), std::min(reach.top, point.y), std::max(reach.right, point.x),
                 std::max(reach.bottom, point.y)};
        return point;
    };
    for (const auto& outline : shape.outlines) {
        if (outline.empty())
            continue;
        const FloatPoint first = tamed(outline.front());
        FloatPoint previous = first;
        for (size_t i = 1; i < outline.size(); ++i) {
            const FloatPoint point = tamed(outline[i]);
            AddEdge(previous, point);
            previous = point;
        }
        AddEdge(previous, first);
    }
    if (reach.left > reach.right || reach.top >= reach.bottom)
        return;
    fBounds = SectBox({int32_t(std::floor(reach.left)), int32_t(std::floor(reach.top)), int32_t(std::ceil(reach.right)),
                       int32_t(std::ceil(reach.bottom))},
                      within);
    if (fBounds.IsEmpty()) {
        fBounds = {};
        return;
    }
    fActive.reserve(fEdges.size());
    fCrossings.reserve(fEdges.size());
    fSteps.assign(size_t(fBounds.Width()) + 2, 0);
    fShares.resize(fBounds.Width());
    std::ranges::sort(fEdges, {}, &Edge::top);
}

/// Both ends are tamed. Edges above, below or right of the bounds are kept: they only ever leave the active ones.
void Coverage::AddEdge(FloatPoint from, FloatPoint to)
{
    if (from.y == to.y)
        return;
    const int32_t winding = to.y > from.y ? 1 : -1;
    if (winding < 0)
        std::swap(from, to);
    fEdges.push_back({from.y, to.y, from.x, (to.x - from.x) / (to.y - from.y), winding});
}

void Coverage::Admit(double y)
{
    while (fNextEdge < fEdges.size() && fEdges[fNextEdge].top <= y) {
        fSoonestBottom = std::min(fSoonestBottom, fEdges[fNextEdge].bottom);
        fActive.push_back(fNextEdge++);
    }
    if (y < fSoonestBottom)
        return;
    std::erase_if(fActive, [&](size_t index) { return fEdges[index].bottom <= y; });
    fSoonestBottom = INFINITY;
    for (const size_t index : fActive)
        fSoonestBottom = std::min(fSoonestBottom, fEdges[index].bottom);
}

bool Coverage::IsUprightThrough(int32_t y)
{
    const double rowTop = y, rowBottom = y + 1.0;
    Admit(rowTop);
    if (fNextEdge < fEdges.size() && fEdges[fNextEdge].top < rowBottom)
        return false;
    return std::ranges::all_of(
        fActive, [&](size_t index) { return fEdges[index].slope == 0 && fEdges[index].bottom >= rowBottom; });
}

std::span<float> Coverage::Row(int32_t y)
{
    // Where every edge goes straight down through the row, each of its lines looks the same.
    if (IsUprightThrough(y)) {
        AddLine(y + 0.5, 1.0f);
    } else {
        for (int line = 0; line < kLinesInRow; ++line)
            AddLine(y + (line + 0.5) / kLinesInRow, 1.0f / kLinesInRow);
    }
    float coverage = 0;
    for (size_t i = 0; i < fShares.size(); ++i) {
        coverage += fSteps[i];
        fShares[i] = std::clamp(coverage, 0.0f, 1.0f);
    }
    std::ranges::fill(fSteps, 0);
    return fShares;
}

void Coverage::AddLine(double y, float weight)
{
    // An edge holds the lines from its top up to, but not at, its bottom; the lines only go down.
    Admit(y);
    fCrossings.clear();
    for (const size_t index : fActive) {
        const Edge& edge = fEdges[index];
        const Crossing crossing{edge.xAtTop + (y - edge.top) * edge.slope - fBounds.left, edge.winding};
        // Few edges meet a line: they are kept in order as they come.
        fCrossings.push_back(crossing);
        auto place = fCrossings.end() - 1;
        for (; place != fCrossings.begin() && (place - 1)->x > crossing.x; --place)
            *place = *(place - 1);
        *place = crossing;
    }
    int32_t winding = 0;
    double start = 0;
    for (const Crossing& crossing : fCrossings) {
        if (winding == 0)
            start = crossing.x;
        winding += crossing.winding;
        if (winding == 0)
            AddSpan(start, crossing.x, weight);
    }
}

void Coverage::AddSpan(double left, double right, float weight)
{
    const auto width = double(fShares.size());
    left = std::max(left, 0.0);
    right = std::min(right, width);
    if (right <= left)
        return;
    const auto first = size_t(left), last = size_t(right);
    const auto inFirst = float(left - double(first)), inLast = float(right - double(last));
    if (first == last) {
        fSteps[first] += weight * (inLast - inFirst);
        fSteps[first + 1] -= weight * (inLast - inFirst);
        return;
    }
    // Within the span every pixel takes the whole weight; the pixels at its ends take their parts of it.
    fSteps[first] += weight * (1 - inFirst);
    fSteps[first + 1] += weight * inFirst;
    fSteps[last] -= weight * (1 - inLast);
    fSteps[last + 1] -= weight * inLast;
}

} // namespace platform
