// Reads the XPM pictures in which icons and cursors are drawn.
#pragma once

#include "tools/rescomp/Entry.h"

#include <optional>

namespace rescomp {

struct Xpm {
    /// 0xRRGGBB, or nothing where the picture is transparent.
    using Pixel = std::optional<uint32_t>;

    /// Reads the file that the entry's key names. Colours are "#RRGGBB" or "None".
    static Xpm Load(const Entry&, std::string_view key);

    Pixel At(int32_t x, int32_t y) const { return pixels[y * width + x]; }

    int32_t width = 0;
    int32_t height = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
    std::vector<Pixel> pixels;
};

} // namespace rescomp
