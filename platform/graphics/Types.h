// The plain records of drawing: points, rectangles, colours and patterns.
// y grows downward; a rectangle covers the pixels with left <= x < right and top <= y < bottom.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

/// The vertical coordinate comes first, as in stored data and in the host's records.
struct Point {
    int16_t v;
    int16_t h;

    bool operator==(const Point&) const = default;
};

struct Rect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

/// Channels run from 0 to 65535; an 8-bit channel c is c * 257.
struct RGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;

    bool operator==(const RGBColor&) const = default;
};

/// Eight rows of eight pixels, top row first, leftmost pixel in the high bit. A set bit is foreground.
struct Pattern {
    std::array<uint8_t, 8> rows;

    bool operator==(const Pattern&) const = default;
};

/// A colour from its usual hexadecimal form, 0xRRGGBB.
constexpr RGBColor MakeColor(uint32_t rgb)
{
    const auto widen = [](uint32_t channel) { return static_cast<uint16_t>((channel & 0xFF) * 257); };
    return {widen(rgb >> 16), widen(rgb >> 8), widen(rgb)};
}

/// The colour as 0xRRGGBB.
constexpr uint32_t PackColor(const RGBColor& color)
{
    return static_cast<uint32_t>((color.red >> 8) << 16 | (color.green >> 8) << 8 | color.blue >> 8);
}

inline constexpr RGBColor kBlackColor = MakeColor(0x000000);
inline constexpr RGBColor kWhiteColor = MakeColor(0xFFFFFF);

inline constexpr Pattern kBlackPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
inline constexpr Pattern kDarkGrayPattern{{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};
inline constexpr Pattern kGrayPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
inline constexpr Pattern kLightGrayPattern{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
inline constexpr Pattern kWhitePattern{};

/// The nearest port coordinate.
constexpr int16_t ClampCoordinate(int64_t value)
{
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

/// Takes the horizontal coordinate first, and clamps.
constexpr Point MakePoint(int64_t h, int64_t v)
{
    return {ClampCoordinate(v), ClampCoordinate(h)};
}

/// Takes the sides in reading order, and clamps each.
constexpr Rect MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return {ClampCoordinate(top), ClampCoordinate(left), ClampCoordinate(bottom), ClampCoordinate(right)};
}

constexpr bool EmptyRect(const Rect& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

constexpr bool PtInRect(Point point, const Rect& rect)
{
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top && point.v < rect.bottom;
}

constexpr void OffsetRect(Rect& rect, int32_t dh, int32_t dv)
{
    const int64_t h = dh, v = dv;
    rect = MakeRect(rect.left + h, rect.top + v, rect.right + h, rect.bottom + v);
}

/// Moves each side inward; negative amounts grow the rectangle.
constexpr void InsetRect(Rect& rect, int32_t dh, int32_t dv)
{
    const int64_t h = dh, v = dv;
    rect = MakeRect(rect.left + h, rect.top + v, rect.right - h, rect.bottom - v);
}

/// The common part; all zeros when there is none.
constexpr Rect SectRect(const Rect& a, const Rect& b)
{
    const Rect common{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                      std::min(a.right, b.right)};
    return EmptyRect(common) ? Rect{} : common;
}

/// The smallest rectangle around both; an empty one doesn't count.
constexpr Rect UnionRect(const Rect& a, const Rect& b)
{
    if (EmptyRect(a) || EmptyRect(b))
        return EmptyRect(a) ? b : a;
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

} // namespace platform
