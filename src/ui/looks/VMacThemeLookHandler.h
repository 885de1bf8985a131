// The look of the platform's theme, and so of nearly everything on the screen.
#pragma once

#include "ui/looks/VCopLookHandler.h"

class VMacThemeLookHandler : public VLookHandler {
public:
    bool Paint(VPainter* painter, PaintMethod method, PaintStatus status, int32_t x, int32_t y, int32_t width,
               int32_t height, const VString* title, void* data) override;
    RGBLong GetStdColor(StdColor color) override;
    bool GetStdFont(platform::Port* port, StdFont font, VString& name, int16_t& size, bool& bold,
                    bool& italic) override;
    int32_t GetStdBehaviour(StdBehaviour behaviour) override;

private:
    /// False for a part that the theme doesn't draw.
    bool PaintPart(const LookPart& part);

    LookIcons fIcons;
    VCopLookHandler fFallback;
};
