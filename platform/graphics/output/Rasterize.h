// A shape as whole pixels, for inks that can't be smoothed.
#pragma once

#include "platform/graphics/Region.h"
#include "platform/graphics/Shape.h"

namespace platform {

/// The pixels of `within` whose centres lie inside the shape.
Region Rasterize(const Shape& shape, const Box& within);

} // namespace platform
