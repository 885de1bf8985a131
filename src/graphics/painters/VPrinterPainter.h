// A painter on a printed page, where lines can be thinner than a point.
#pragma once

#include "graphics/painters/VPainter.h"

class VPrinterPainter : public VPainter {
public:
    /// The port stays the print session's.
    explicit VPrinterPainter(platform::Port* port)
        : VPainter(port)
    {
    }

    bool IsPrinterPainter() const override { return true; }
};
