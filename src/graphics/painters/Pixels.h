// Work on single colours and on blocks of pixels.
#pragma once

#include "platform/graphics/Ports.h"

#include <vector>

/// Darkens a colour and keeps its hue.
void DimColor(platform::RGBColor* color);

/// The bytes of a row of pixels of `depth` bits. An alignment of 2, 4, 8 or 16 rounds the count up.
int32_t GetRowBytes(int32_t width, int32_t depth, int32_t alignment);

/// 32-bit pixels, and where their top-left corner lies from the point about which they were turned.
struct RotatedPixels {
    int32_t fLeft = 0;
    int32_t fTop = 0;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    int32_t fRowBytes = 0;
    std::vector<uint32_t> fPixels; ///< Empty if the block would be too large.
};

/// Turns 32-bit pixels counterclockwise about a point from which their top-left corner lies at (left, top).
/// Right angles are exact; at others, the corners of the block take the colour `fill`.
RotatedPixels RotatePixels(float angle, const platform::PixMap& source, int32_t left, int32_t top, uint32_t fill);
