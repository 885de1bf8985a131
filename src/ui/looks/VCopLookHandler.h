// The grey, bevelled look. No look number selects it: the theme look leaves to it what the theme doesn't draw.
#pragma once

#include "ui/looks/VMacLookHandler.h"

class VCopLookHandler : public VMacLookHandler {
public:
    RGBLong GetStdColor(StdColor color) override;
    bool GetStdFont(platform::Port* port, StdFont font, VString& name, int16_t& size, bool& bold,
                    bool& italic) override;
    int32_t GetStdBehaviour(StdBehaviour behaviour) override;

protected:
    void PaintPart(const LookPart& part) override;
};
