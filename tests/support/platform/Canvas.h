// An off-screen world that is current while it lives, and ways to look at its pixels.
#pragma once

#include "platform/graphics/Ports.h"

#include <string>
#include <vector>

namespace test {

class Canvas {
public:
    Canvas(int32_t width, int32_t height);

    platform::GrafPtr Port() const { return fPort.get(); }
    platform::Rect Bounds() const { return platform::GetPortBounds(Port()); }
    /// As 0xRRGGBB.
    uint32_t At(int32_t h, int32_t v) const { return platform::GetPortPixel(Port(), h, v); }
    std::vector<uint32_t> Pixels() const;
    /// The pixels that are not white.
    platform::Region Inked() const;
    /// A row to a string: '.' for white, '#' for black, and '+' for any other colour.
    std::vector<std::string> Rows() const;
    /// Saves NAME.png in the folder that ZIVU_TEST_PICTURES names, if it is set, for a person to look at.
    void Show(const std::string& name) const;

private:
    platform::OwnedPort fPort;
    platform::PortScope fScope;
};

} // namespace test
