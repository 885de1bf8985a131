// What a painter has measured of one font at one size: its metrics, and the widths of single characters.
#pragma once

#include "core/VObject.h"
#include "graphics/painters/PaintTypes.h"

#include <array>
#include <map>

class VPainter;

class VFontBuffer : public VObject {
public:
    /// Reads the metrics of the current port's font.
    void Measure();
    int16_t GetAscent() const { return fAscent; }
    int16_t GetDescent() const { return fDescent; }
    int16_t GetLeading() const { return fLeading; }

    /// Measures each character once, with the painter whose font this is.
    uint16_t GetUnicharWidth(char16_t character, VPainter& painter);

private:
    using Page = std::array<uint16_t, 256>;

    int16_t fAscent = -1;
    int16_t fDescent = -1;
    int16_t fLeading = -1;
    std::map<uint8_t, Page> fPages; ///< By the characters' high byte.
};
