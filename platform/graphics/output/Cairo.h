// Owners of cairo's objects, and our geometry as cairo paths.
#pragma once

#include "platform/graphics/Region.h"
#include "platform/graphics/Shape.h"

#include <cairo.h>

namespace platform {

struct CairoReleaser {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};

using CairoContext = std::unique_ptr<cairo_t, CairoReleaser>;
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoReleaser>;
using CairoFontFace = std::unique_ptr<cairo_font_face_t, CairoReleaser>;

/// A surface over 32-bit pixels in rows without padding.
CairoSurface WrapPixels(uint32_t* pixels, const Box& bounds, cairo_format_t format);

void AddToPath(cairo_t* context, std::span<const Box> boxes);
void AddToPath(cairo_t* context, const Shape& shape);
void SetSourceColor(cairo_t* context, const RGBColor& color, double opacity = 1);

} // namespace platform
