// Colours as the looks answer them.
#pragma once

#include "core/utilities/StdColor.h"
#include "platform/graphics/Types.h"

constexpr RGBLong GrayLevel(uint8_t level)
{
    return MakeRGBLong(level, level, level);
}

constexpr RGBLong ToRGBLong(const platform::RGBColor& color)
{
    return MakeRGBLong(uint8_t(color.red >> 8), uint8_t(color.green >> 8), uint8_t(color.blue >> 8));
}
