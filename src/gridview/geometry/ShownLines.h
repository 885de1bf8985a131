// The columns or rows of a span that take up room, for whoever paints them.
#pragma once

#include <cstdint>
#include <vector>

class GridAxis;

struct ShownLine {
    int32_t fNumber;
    int32_t fStart;
    int32_t fSize;
};

/// A run of hidden lines, however long, costs one look-up.
std::vector<ShownLine> ListShownLines(const GridAxis& axis, int32_t first, int32_t last, bool scaled);
