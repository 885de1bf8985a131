// A painter on a window's port. It can send one frame's painting through a buffer, so that nothing flickers. The
// buffers of the last two sizes are kept from one painting to the next, as a window and its scrolled part paint in
// turns; another is made only for a frame of another size.
#pragma once

#include "graphics/painters/VPainter.h"
#include "platform/graphics/Ports.h"

#include <array>

class VScreenPainter : public VPainter {
public:
    /// The port stays the window's.
    explicit VScreenPainter(platform::Port* port)
        : VPainter(port)
    {
    }
    ~VScreenPainter() override;

    /// If the buffer can't be made, drawing goes on in the window.
    void BeginOffscreen(const IPlacedFrame* frame) override;
    void EndOffscreen(bool keep = false) override;
    void EndOffscreen(const VRect& part, bool keep = false) override;
    void EndOffscreen(const VRegion& part, bool keep = false) override;
    void ForgetOffscreen() override;
    void Reset() override;

private:
    void CopyBack(const platform::Region& part, bool keep);
    /// White, with a fresh drawing state; null if it can't be made.
    platform::OwnedPort TakeBuffer(const platform::Rect& bounds);

    platform::OwnedPort fBuffer;
    /// The last buffers of two sizes, the latest first, between paintings.
    std::array<platform::OwnedPort, 2> fSpares;
    const IPlacedFrame* fFrame = nullptr;
    platform::Port* fPreviousPort = nullptr;
};
