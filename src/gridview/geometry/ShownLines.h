// The columns or rows of a span that take up room, for whoever paints them.
#pragma once

#include <cstdint>
#include <vector>

class GridAxis;

struct ShownLine {
    int32_t fNumber;
    int32_t fStart; ///< From the origin.
    int32_t fSize;
};

/// A run of hidden lines, however long, costs one look-up. Starts count from `origin`, a position in the grid; the
/// lines that lie too far from it for 32 bits are left out.
std::vector<ShownLine> ListShownLines(const GridAxis& axis, int32_t first, int32_t last, bool scaled,
                                      int64_t origin = 0);
