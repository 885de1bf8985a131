/*
 * Turns outlines into a region by noting where each edge crosses the middle of a pixel row,
 * sorting these crossings and joining them into spans wherever the winding isn't zero.
 */
#include "platform/graphics/output/Rasterize.h"

#include "platform/graphics/output/Mapping.h"

namespace platform {

namespace {

/// Where an edge crosses the middle of a row, and whether it goes down or up.
struct Crossing {
    // The comparison follows the order of the members, and the sweep needs rows first, then
    // columns.
    int32_t y;
    int32_t x;
    int32_t winding;

    auto operator<=>(const Crossing&) const = default;
};

void AddCrossings(FloatPoint from, FloatPoint to, const Box& within, std::vector<Crossing>& crossings)
{
    const int32_t winding = to.y > from.y ? 1 : -1;
    if (winding < 0)
        std::swap(from, to);
    // A level edge gets an empty range, so the division below never meets a zero height.
    const int32_t end = std::min(RoundCoordinate(to.y), within.bottom);
    for (int32_t y = std::max(RoundCoordinate(from.y), within.top); y < end; ++y) {
        const double x = from.x + (to.x - from.x) * (y + 0.5 - from.y) / (to.y - from.y);
        // Crossings beyond the sides are moved to the side, not dropped, so each row's winding
        // still returns to zero.
        crossings.push_back({y, std::clamp(RoundCoordinate(x), within.left, within.right), winding});
    }
}

} // namespace

Region Rasterize(const Shape& shape, const Box& within)
{
    constexpr size_t kMostCrossings = 1 << 22;
    std::vector<Crossing> crossings;
    for (const auto& outline : shape.outlines) {
        for (size_t i = 0; i < outline.size(); ++i) {
            AddCrossings(outline[i], outline[(i + 1) % outline.size()], within, crossings);
            // Too many crossings give an empty region.
            if (crossings.size() > kMostCrossings)
                return {};
        }
    }
    std::ranges::sort(crossings);

    std::vector<Box> spans;
    int32_t winding = 0, left = 0;
    for (const Crossing& crossing : crossings) {
        if (winding == 0)
            left = crossing.x;
        winding += crossing.winding;
        if (winding == 0)
            spans.push_back({left, crossing.y, crossing.x, crossing.y + 1});
    }
    return Region::FromBoxes(spans);
}

} // namespace platform
