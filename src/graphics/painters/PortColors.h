// Packed colours on their way to the current port.
#pragma once

#include "core/utilities/StdColor.h"
#include "platform/graphics/Drawing.h"

constexpr platform::RGBColor ToPortColor(RGBLong color)
{
    return platform::MakeColor((color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF));
}

/// Gives the current port two colours for a scope, at the end of which it must be current again.
class PortColorScope {
public:
    explicit PortColorScope(const platform::RGBColor& foreground = platform::kBlackColor,
                            const platform::RGBColor& background = platform::kWhiteColor)
    {
        platform::RGBForeColor(foreground);
        platform::RGBBackColor(background);
    }
    PortColorScope(const PortColorScope&) = delete;
    PortColorScope& operator=(const PortColorScope&) = delete;
    ~PortColorScope()
    {
        platform::RGBForeColor(fForeground);
        platform::RGBBackColor(fBackground);
    }

private:
    platform::RGBColor fForeground = platform::GetForeColor();
    platform::RGBColor fBackground = platform::GetBackColor();
};
