#include "gridview/geometry/ShownLines.h"

#include "gridview/geometry/GridAxis.h"

std::vector<ShownLine> ListShownLines(const GridAxis& axis, int32_t first, int32_t last, bool scaled)
{
    std::vector<ShownLine> lines;
    int64_t start = axis.GetStart(first, scaled);
    for (int64_t next = first; next > 0 && next <= last && start < INT32_MAX;) {
        const ShownLine line{static_cast<int32_t>(next), static_cast<int32_t>(start),
                             axis.GetSize(static_cast<int32_t>(next), scaled)};
        if (line.fSize > 0) {
            lines.push_back(line);
            start += line.fSize;
            ++next;
        } else if ((next = axis.Find(line.fStart, scaled)) <= line.fNumber) {
            break;
        }
    }
    return lines;
}
