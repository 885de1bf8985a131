/*
 * Passes pixels, geometry and colours to cairo. Both AddToPath forms only append to the context's
 * current path, so several calls can build one path; starting it afresh and painting it are left
 * to the caller.
 */
#include "platform/graphics/output/Cairo.h"

namespace platform {

namespace {

/// cairo computes in 24.8 fixed point; this leaves room for its sums and for the scale of a page.
double Tamed(double coordinate)
{
    // 24.8 reaches 2^23, 32 times this limit.
    constexpr double kLargest = 1 << 18;
    return std::clamp(coordinate, -kLargest, kLargest);
}

} // namespace

CairoSurface WrapPixels(uint32_t* pixels, const Box& bounds, cairo_format_t format)
{
    // cairo draws straight into these pixels, so they must outlive the surface.
    return CairoSurface(cairo_image_surface_create_for_data(reinterpret_cast<uint8_t*>(pixels), format, bounds.Width(),
                                                            bounds.Height(), bounds.Width() * 4));
}

void AddToPath(cairo_t* context, std::span<const Box> boxes)
{
    for (const Box& box : boxes) {
        const double left = Tamed(box.left), top = Tamed(box.top);
        cairo_rectangle(context, left, top, Tamed(box.right) - left, Tamed(box.bottom) - top);
    }
}

void AddToPath(cairo_t* context, const Shape& shape)
{
    for (const auto& outline : shape.outlines) {
        // Without this, the first cairo_line_to would run on from the outline before; now it
        // merely sets the starting point.
        cairo_new_sub_path(context);
        for (const FloatPoint& point : outline)
            cairo_line_to(context, Tamed(point.x), Tamed(point.y));
        cairo_close_path(context);
    }
}

void SetSourceColor(cairo_t* context, const RGBColor& color, double opacity)
{
    constexpr double kFull = UINT16_MAX;
    cairo_set_source_rgba(context, color.red / kFull, color.green / kFull, color.blue / kFull, opacity);
}

} // namespace platform
