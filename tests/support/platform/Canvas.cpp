/*
 * Draws into an off-screen port and reads it back as raw colours, a region or text rows. The
 * header declares the port before its scope, so the scope ends before the port is freed.
 */
#include "tests/support/platform/Canvas.h"

#include <cstdlib>

namespace test {

using namespace platform;

Canvas::Canvas(int32_t width, int32_t height)
    : fPort(NewGWorld(MakeRect(0, 0, width, height)))
    , fScope(fPort.get())
{
}

std::vector<uint32_t> Canvas::Pixels() const
{
    const auto pixels = GetPortPixels(Port());
    return {pixels.begin(), pixels.end()};
}

Region Canvas::Inked() const
{
    std::vector<Box> pixels;
    for (int32_t v = 0; v < Bounds().bottom; ++v) {
        for (int32_t h = 0; h < Bounds().right; ++h) {
            // Only exact white counts as blank, so the faintest smoothed edge is inked. Pixel (3,
            // 5) becomes the box 3, 5, 4, 6, its far sides exclusive.
            if (At(h, v) != 0xFFFFFF)
                pixels.push_back({h, v, h + 1, v + 1});
        }
    }
    return Region::FromBoxes(pixels);
}

std::vector<std::string> Canvas::Rows() const
{
    std::vector<std::string> rows(Bounds().bottom);
    for (int32_t v = 0; v < Bounds().bottom; ++v) {
        for (int32_t h = 0; h < Bounds().right; ++h)
            rows[v] += At(h, v) == 0xFFFFFF ? '.' : At(h, v) == 0 ? '#' : '+';
    }
    return rows;
}

void Canvas::Show(const std::string& name) const
{
    if (const char* folder = std::getenv("ZIVU_TEST_PICTURES"))
        SavePortAsPNG(Port(), std::string(folder) + "/" + name + ".png");
}

} // namespace test
