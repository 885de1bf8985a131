// A painter on white pixels of its own.
#pragma once

#include "graphics/painters/VPainter.h"
#include "platform/graphics/Ports.h"

class VOffscreenPainter : public VPainter {
public:
    /// The buffer is at least 8 by 1, and always 32 bits deep. If it can't be made, GetPort() is null and nothing
    /// is drawn.
    VOffscreenPainter(int32_t width, int32_t height, int16_t depth = 0);
    ~VOffscreenPainter() override;

    /// The size that was asked for.
    int32_t GetWidth() const override { return fWidth; }
    int32_t GetHeight() const override { return fHeight; }

private:
    int32_t fWidth;
    int32_t fHeight;
    platform::OwnedPort fBuffer;
};
