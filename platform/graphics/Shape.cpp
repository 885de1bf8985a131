// Curves are flattened here, so that every output has only polygons to fill. Outlines wind clockwise.
#include "platform/graphics/Shape.h"

#include "platform/graphics/output/Port.h"

#include <numbers>

namespace platform {

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;

/// Adds a quarter of an ellipse, in steps that stray from it by a small fraction of a pixel.
void AddQuarter(std::vector<FloatPoint>& outline, FloatPoint centre, double radiusH, double radiusV, double start)
{
    // The steps grow with the root of the larger radius: 16 for a radius of 16, 40 for 100, and
    // never more than 64. A radius of 0 gives no steps but still one point, and the divisor of at
    // least 1 avoids dividing zero by zero.
    const int steps = static_cast<int>(std::min(std::ceil(4 * std::sqrt(std::max(radiusH, radiusV))), 64.0));
    for (int step = 0; step <= steps; ++step) {
        const double angle = start + kQuarterTurn * step / std::max(steps, 1);
        outline.push_back({centre.x + radiusH * std::cos(angle), centre.y + radiusV * std::sin(angle)});
    }
}

// Quarters 0 and 1 go round `to`, from a right angle before the heading to one after it; quarters
// 2 and 3 go round `from`. The straight sides come from joining the two halves. If both points are
// the same, the result is a circle.
std::vector<FloatPoint> Capsule(FloatPoint from, FloatPoint to, double radius)
{
    const double heading = std::atan2(to.y - from.y, to.x - from.x);
    std::vector<FloatPoint> outline;
    for (int quarter = 0; quarter < 4; ++quarter)
        AddQuarter(outline, quarter < 2 ? to : from, radius, radius, heading + (quarter - 1) * kQuarterTurn);
    return outline;
}

} // namespace

Shape Shape::RoundRect(const FloatRect& rect, double radius)
{
    // Half the shorter side is the limit for both directions, so corners stay circular: 100 by 20
    // with a radius of 50 gets 10.
    radius = std::min({radius, (rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2});
    return RoundRect(rect, radius, radius);
}

Shape Shape::RoundRect(const FloatRect& rect, double radiusH, double radiusV)
{
    // Must come before the clamps, whose upper limit would be negative for an inverted rectangle.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return {};
    radiusH = std::clamp(radiusH, 0.0, (rect.right - rect.left) / 2);
    radiusV = std::clamp(radiusV, 0.0, (rect.bottom - rect.top) / 2);
    const FloatRect inner = rect.Inset(radiusH, radiusV);
    // In the order of the angles: 0 points right and, with y growing downward, the first quarter
    // turns towards the bottom.
    const FloatPoint centres[] = {
        {inner.right, inner.bottom}, {inner.left, inner.bottom}, {inner.left, inner.top}, {inner.right, inner.top}};
    std::vector<FloatPoint> outline;
    for (int quarter = 0; quarter < 4; ++quarter)
        AddQuarter(outline, centres[quarter], radiusH, radiusV, quarter * kQuarterTurn);
    return Polygon(std::move(outline));
}

Shape Shape::RoundRectFrame(const FloatRect& rect, double radius, double thickness)
{
    Shape frame = RoundRect(rect, radius);
    // The smaller radius keeps both arcs on one centre, as 8 with a thickness of 2 leaves 6. If
    // the thickness uses up the rectangle, the hole is empty and the frame stays solid.
    frame.Cut(RoundRect(rect.Inset(thickness, thickness), radius - thickness));
    return frame;
}

Shape Shape::Oval(const FloatRect& rect)
{
    // The radii are deliberately too large: they are clamped to half of each side, so the quarters
    // meet without straight parts.
    return RoundRect(rect, rect.right - rect.left, rect.bottom - rect.top);
}

Shape Shape::Polygon(std::vector<FloatPoint> corners)
{
    Shape shape;
    shape.outlines.push_back(std::move(corners));
    return shape;
}

// Each segment is a capsule of its own, so joints and ends are round. A single point draws
// nothing, but the same point twice draws a dot.
Shape Shape::Stroke(const std::vector<FloatPoint>& points, double thickness)
{
    Shape shape;
    for (size_t i = 1; thickness > 0 && i < points.size(); ++i)
        shape.outlines.push_back(Capsule(points[i - 1], points[i], thickness / 2));
    return shape;
}

Shape& Shape::Cut(const Shape& hole)
{
    // Reversed, so that the hole's winding cancels that of the outline around it.
    for (const auto& outline : hole.outlines)
        outlines.emplace_back(outline.rbegin(), outline.rend());
    return *this;
}

void FillShape(const Shape& shape, const RGBColor& color, double opacity)
{
    const Port& port = *GetGWorld();
    // The target is null when the reach is empty or the port has no output.
    if (Output* output = port.Target(); output && opacity > 0)
        output->Smooth(shape, color, std::min(opacity, 1.0), port.Reach());
}

} // namespace platform
