// Starts the toolbox up to its painters, and looks at what they drew.
#pragma once

#include "graphics/painters/VOffscreenPainter.h"
#include "system/geometry/IPlacedFrame.h"
#include "tests/support/core/CoreTest.h"

#include <string>
#include <vector>

class VSystem;

namespace test {

/// The core, gSystem with its fonts, and image values; no host, and the plain look.
class GraphicsTest : public testing::Test {
protected:
    GraphicsTest();
    ~GraphicsTest() override;

private:
    CoreSession fCore;
    std::unique_ptr<VSystem> fSystem;
};

/// A frame that is nothing but its place.
struct PlacedFrame final : IPlacedFrame {
    FramePlacement fPlace;

    explicit PlacedFrame(const FramePlacement& place)
        : fPlace(place)
    {
    }
    FramePlacement GetPlacement() const override { return fPlace; }
};

// Colours are 0xRRGGBB here, and coordinates are the port's.

uint32_t PixelAt(const VPainter& painter, int32_t x, int32_t y);
std::vector<uint32_t> PixelsOf(const VPainter& painter);
/// The box around the pixels that differ from the background; all zeros if none does.
platform::Box InkBounds(const VPainter& painter, uint32_t background = 0xFFFFFF);
/// Saves the pixels as NAME.png in the folder that ZIVU_SNAPSHOTS names, if it is set.
void SaveSnapshot(const VPainter& painter, const std::string& name);

} // namespace test

namespace platform {
void PrintTo(const Box& box, std::ostream* out);
}
