// A picture repeated over an area.
#pragma once

#include "graphics/painters/PaintTypes.h"
#include "platform/graphics/Ports.h"

#include <span>

/// Covers the current port's clip, from `firstTile` on to the right and down. Only tiles that show are visited. The
/// block of whole tiles that it copies from is drawn in `kept` when that has its size, and is left there for the next
/// paint.
void TilePicture(std::span<const uint8_t> picture, const LongRect& firstTile, platform::OwnedPort& kept);
