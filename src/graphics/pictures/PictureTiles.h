// A picture repeated over an area.
#pragma once

#include "graphics/painters/PaintTypes.h"

#include <span>

/// Covers the current port's clip, from `firstTile` on to the right and down. Only tiles that show are visited.
void TilePicture(std::span<const uint8_t> picture, const LongRect& firstTile);
