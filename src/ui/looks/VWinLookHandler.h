// The Windows look: a darker face, single-line tool buttons, and marks that are icons.
#pragma once

#include "ui/looks/VMacLookHandler.h"

class VWinLookHandler : public VMacLookHandler {
public:
    RGBLong GetStdColor(StdColor color) override;
    bool GetStdFont(platform::Port* port, StdFont font, VString& name, int16_t& size, bool& bold,
                    bool& italic) override;
    int32_t GetStdBehaviour(StdBehaviour behaviour) override;

protected:
    void PaintPart(const LookPart& part) override;
};
