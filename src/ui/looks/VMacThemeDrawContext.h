// Lets the theme draw on a painter's port for a scope. The theme's shapes are recorded and printed as they are, so
// they need no buffer, and they leave the port's pen, colours and font as the painter knows them.
#pragma once

#include "platform/graphics/Ports.h"
#include "ui/looks/LookPart.h"

class VMacThemeDrawContext {
public:
    explicit VMacThemeDrawContext(const LookPart& part)
        : fPort(part.painter.GetPort())
        , fRect(part.painter.ToPortRect(part.box.x, part.box.y, part.box.w, part.box.h))
    {
    }

    /// The part's box on the port.
    const platform::Rect& GetRect() const { return fRect; }

private:
    platform::PortScope fPort;
    platform::Rect fRect;
};
