// A painter that nobody sees, for measuring text when no port is at hand. Cheap enough to make for one measurement.
#pragma once

#include "graphics/painters/VPainter.h"
#include "platform/graphics/Ports.h"

class VComputingPainter : public VPainter {
public:
    VComputingPainter();
    ~VComputingPainter() override;

private:
    platform::OwnedPort fOwnPort;
};
