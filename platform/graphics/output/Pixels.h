// Single pixels and rows of them. A pixel is 0xFFRRGGBB.
#pragma once

#include "platform/graphics/Ports.h"

namespace platform {

inline constexpr uint32_t kColorBits = 0x00FFFFFF;
inline constexpr uint32_t kBlackPixel = 0xFF000000;
inline constexpr uint32_t kWhitePixel = 0xFFFFFFFF;

constexpr uint32_t ToPixel(const RGBColor& color)
{
    return kBlackPixel | PackColor(color);
}

constexpr uint32_t MakePixel(uint32_t red, uint32_t green, uint32_t blue)
{
    return kBlackPixel | red << 16 | green << 8 | blue;
}

/// `over` laid on `under`, each channel weighted by the same channel of `weights`.
constexpr uint32_t MixPixels(uint32_t under, uint32_t over, uint32_t weights)
{
    const auto mix = [=](int shift) {
        const uint32_t weight = weights >> shift & 0xFF;
        return ((over >> shift & 0xFF) * weight + (under >> shift & 0xFF) * (255 - weight) + 127) / 255;
    };
    return MakePixel(mix(16), mix(8), mix(0));
}

/// The same weight for all channels.
constexpr uint32_t EvenWeights(uint8_t weight)
{
    return weight * 0x010101u;
}

/// Reads part of a row, which must lie inside the source, whatever its pixel size.
void ReadPixelRow(const PixMap& source, int32_t left, int32_t y, std::span<uint32_t> pixels);

} // namespace platform
