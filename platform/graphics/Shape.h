// Smooth shapes, for the theme and for the curves of pictures. Coordinates lie on the grid between pixels:
// the centre of the first pixel is (0.5, 0.5). They are drawn on pixels, in pictures and on paper.
#pragma once

#include "platform/graphics/Types.h"

#include <span>
#include <vector>

namespace platform {

struct FloatPoint {
    double x;
    double y;
};

struct FloatRect {
    double left;
    double top;
    double right;
    double bottom;

    constexpr FloatRect Inset(double dh, double dv) const { return {left + dh, top + dv, right - dh, bottom - dv}; }
};

constexpr FloatRect ToFloatRect(const Rect& rect)
{
    return {double(rect.left), double(rect.top), double(rect.right), double(rect.bottom)};
}

/// Closed outlines. A point is inside when they wind around it.
struct Shape {
    std::vector<std::vector<FloatPoint>> outlines;

    /// Radii are cut to half the sides, so that a large one gives a pill or a circle.
    static Shape RoundRect(const FloatRect& rect, double radius);
    static Shape RoundRect(const FloatRect& rect, double radiusH, double radiusV);
    /// A border that lies inside the rectangle.
    static Shape RoundRectFrame(const FloatRect& rect, double radius, double thickness);
    static Shape Oval(const FloatRect& rect);
    static Shape Polygon(std::vector<FloatPoint> corners);
    /// A line through the points, centred on them, with round ends and joins.
    static Shape Stroke(const std::vector<FloatPoint>& points, double thickness);

    /// Takes out a shape that lies wholly inside this one and winds the same way.
    Shape& Cut(const Shape& hole);
};

/// Fills a shape on the current port with smoothed edges; `opacity` runs from 0 to 1.
void FillShape(const Shape& shape, const RGBColor& color, double opacity = 1);

} // namespace platform
