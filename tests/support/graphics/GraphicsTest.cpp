/*
 * Brings up the core, the system object with its fonts, and the image support for each test, and
 * reads pixels back from a painter's main port.
 */
#include "tests/support/graphics/GraphicsTest.h"

#include "graphics/images/PictureImport.h"
#include "system/services/VSystem.h"

#include <cstdlib>

namespace test {

GraphicsTest::GraphicsTest()
    : fSystem(std::make_unique<VSystem>())
{
    // Only a borrowed pointer: fSystem owns the object, and the destructor clears the global after
    // deleting it.
    gSystem = fSystem.get();
    gSystem->BuildFontList();
    QT_Init();
}

GraphicsTest::~GraphicsTest()
{
    QT_DeInit();
    VPainter::DeInit();
    fSystem.reset();
    gSystem = nullptr;
}

uint32_t PixelAt(const VPainter& painter, int32_t x, int32_t y)
{
    return platform::GetPortPixel(painter.GetMainPort(), x, y);
}

std::vector<uint32_t> PixelsOf(const VPainter& painter)
{
    std::vector<uint32_t> pixels;
    for (const uint32_t pixel : platform::GetPortPixels(painter.GetMainPort()))
        pixels.push_back(pixel & 0xFFFFFF);
    return pixels;
}

platform::Box InkBounds(const VPainter& painter, uint32_t background)
{
    const platform::Rect bounds = platform::GetPortBounds(painter.GetMainPort());
    platform::Rect ink{};
    for (int32_t y = bounds.top; y < bounds.bottom; ++y) {
        for (int32_t x = bounds.left; x < bounds.right; ++x) {
            // Each differing pixel counts as a box of 1 by 1, so right and bottom lie one past the
            // ink: pixels at (3, 4) and (6, 5) give (3, 4)-(7, 6).
            if (PixelAt(painter, x, y) != background)
                ink = platform::UnionRect(ink, platform::MakeRect(x, y, x + 1, y + 1));
        }
    }
    return platform::ToBox(ink);
}

void SaveSnapshot(const VPainter& painter, const std::string& name)
{
    if (const char* folder = std::getenv("ZIVU_SNAPSHOTS"))
        platform::SavePortAsPNG(painter.GetMainPort(), folder + ("/" + name) + ".png");
}

} // namespace test

// GoogleTest finds this through the namespace of Box, and so prints coordinates when a comparison
// fails.
void platform::PrintTo(const Box& box, std::ostream* out)
{
    *out << '(' << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ')';
}
