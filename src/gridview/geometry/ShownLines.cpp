/*
 * Walks a span with a running start position, adding up sizes instead of looking up each start,
 * and lets GridAxis::Find leap over lines that take up no room.
 */
#include "gridview/geometry/ShownLines.h"

#include "gridview/geometry/GridAxis.h"

namespace {

/// Lines further before the origin than this are never painted, and are skipped in one look-up.
constexpr int64_t kReachBefore = int64_t{1} << 30;

} // namespace

std::vector<ShownLine> ListShownLines(const GridAxis& axis, int32_t first, int32_t last, bool scaled, int64_t origin)
{
    std::vector<ShownLine> lines;
    int64_t start = axis.GetStart(first, scaled);
    if (first > 0 && origin - start > kReachBefore) {
        const int32_t near = axis.Find(origin - kReachBefore, scaled);
        if (near > first) {
            first = near;
            start = axis.GetStart(first, scaled);
        }
    }
    // `next` has 64 bits, so stepping past line INT32_MAX doesn't overflow.
    for (int64_t next = first; next > 0 && next <= last && start - origin < INT32_MAX;) {
        const ShownLine line{static_cast<int32_t>(next), static_cast<int32_t>(start - origin),
                             axis.GetSize(static_cast<int32_t>(next), scaled)};
        if (line.fSize > 0) {
            lines.push_back(line);
            start += line.fSize;
            ++next;
        } else if ((next = axis.Find(start, scaled)) <= line.fNumber) {
            // Find gives 0 when no visible line covers the position; without a higher number the
            // loop would never end.
            break;
        }
    }
    return lines;
}
