/*
 * Turns the theme's basic shapes into filled paths and keeps no state between calls. A plate first
 * lays down an opaque footprint and then its border and fill. The line signs and dots are placed
 * around a fractional centre and painted straight over what is there, so callers must erase before
 * drawing them again.
 */
#include "platform/theme/ThemeParts.h"

#include "platform/graphics/Drawing.h"

#include <cmath>

namespace platform::theme {
namespace {

/// Fills every pixel that a rounded rectangle touches.
void FillFootprint(const Rect& bounds, double radius, const RGBColor& color)
{
    const auto cornerRows = static_cast<int32_t>(radius);
    for (int32_t row = 0; row < cornerRows; ++row) {
        // Measures at the edge of the row nearer the middle, where the curve reaches furthest out,
        // and rounds the inset down, so partly covered pixels count. Radius 5 gives insets of 2,
        // 1, 0, 0 and 0.
        const double rise = radius - row - 1;
        const auto inset = static_cast<int32_t>(radius - std::sqrt(radius * radius - rise * rise));
        for (int32_t y : {bounds.top + row, bounds.bottom - row - 1})
            FillRect(MakeRect(bounds.left + inset, y, bounds.right - inset, y + 1), color);
    }
    FillRect(Inset(bounds, 0, cornerRows), color);
}

} // namespace

void DrawPlate(const Rect& bounds, double radius, const RGBColor& fill, const RGBColor& border, double thickness)
{
    if (EmptyRect(bounds))
        return;
    const double halfSide = std::min(bounds.Width(), bounds.Height()) / 2.0;
    radius = std::min(radius, halfSide);
    FillFootprint(bounds, radius, kBackground);
    const FloatRect outline = ToFloatRect(bounds);
    // The border is a full shape that the fill then covers except for its rim. The fill is skipped
    // when it would look the same or when no inside is left, as in a plate 2 pixels high with a
    // border of 1.
    FillShape(Shape::RoundRect(outline, radius), border);
    if (fill != border && halfSide > thickness)
        FillShape(Shape::RoundRect(outline.Inset(thickness, thickness), std::max(radius - thickness, 0.0)), fill);
}

void DrawChevron(FloatPoint center, Direction direction, double reach, const RGBColor& color)
{
    const bool upright = direction == Direction::kUp || direction == Direction::kDown;
    // The tip lies half the reach beyond the centre and the ends half the reach behind it.
    // Pointing down with reach 3, the points are (-3, -1.5), (0, 1.5) and (3, -1.5).
    const double tip = (direction == Direction::kDown || direction == Direction::kRight ? reach : -reach) / 2;
    const auto at = [&](double across, double along) {
        return upright ? FloatPoint{center.x + across, center.y + along}
                       : FloatPoint{center.x + along, center.y + across};
    };
    FillShape(Shape::Stroke({at(-reach, -tip), at(0, tip), at(reach, -tip)}, 1.4), color);
}

void DrawCheckMark(FloatPoint center, double reach, const RGBColor& color)
{
    // The points are fractions of the reach, but the stroke keeps its thickness at any size.
    const auto at = [&](double x, double y) { return FloatPoint{center.x + x * reach, center.y + y * reach}; };
    FillShape(Shape::Stroke({at(-1, 0.05), at(-0.3, 0.75), at(1, -0.75)}, 1.7), color);
}

void DrawCross(FloatPoint center, double reach, double thickness, const RGBColor& color)
{
    // A positive rise draws the diagonal from top left to bottom right, a negative one the other
    // diagonal.
    for (double rise : {reach, -reach})
        FillShape(Shape::Stroke({{center.x - reach, center.y - rise}, {center.x + reach, center.y + rise}}, thickness),
                  color);
}

void DrawDot(FloatPoint center, double radius, const RGBColor& color)
{
    FillShape(Shape::Oval({center.x - radius, center.y - radius, center.x + radius, center.y + radius}), color);
}

} // namespace platform::theme
