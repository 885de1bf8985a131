// Sums of coordinates. They wrap, so that a move and its opposite always cancel, however far they go.
#pragma once

#include <cstdint>

constexpr int32_t AddCoords(int32_t a, int32_t b)
{
    return static_cast<int32_t>(int64_t{a} + b);
}

constexpr int32_t SubtractCoords(int32_t a, int32_t b)
{
    return static_cast<int32_t>(int64_t{a} - b);
}
