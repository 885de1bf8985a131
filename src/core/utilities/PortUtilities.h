// Packed colours as the platform takes them, and its current port.
#pragma once

#include "core/utilities/StdColor.h"
#include "platform/graphics/Types.h"

namespace platform {
class Port;
}

/// Splits a packed colour.
void MakeRGB(RGBLong color, uint8_t& red, uint8_t& green, uint8_t& blue);
/// Widens each channel to 16 bits.
void MAC_MakeRGB(RGBLong color, platform::RGBColor* result);

/// Makes the port the current one.
void SetMacPort(platform::Port* port);
