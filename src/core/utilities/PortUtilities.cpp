#include "core/utilities/PortUtilities.h"

#include "platform/graphics/Ports.h"

void MakeRGB(RGBLong color, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    red = static_cast<uint8_t>(color);
    green = static_cast<uint8_t>(color >> 8);
    blue = static_cast<uint8_t>(color >> 16);
}

void MAC_MakeRGB(RGBLong color, platform::RGBColor* result)
{
    const auto channel = [color](int shift) { return static_cast<uint16_t>((color >> shift & 0xFF) * 0x101); };
    *result = {channel(0), channel(8), channel(16)};
}

void SetMacPort(platform::Port* port)
{
    platform::SetGWorld(port);
}
