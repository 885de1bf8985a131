// Packed colours on their way to the current port.
#pragma once

#include "core/utilities/PortUtilities.h"
#include "platform/graphics/Drawing.h"

inline platform::RGBColor ToPortColor(RGBLong color)
{
    platform::RGBColor result;
    MAC_MakeRGB(color, &result);
    return result;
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
