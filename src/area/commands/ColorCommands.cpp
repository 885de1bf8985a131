// The commands that turn colour longs into components or palette indexes and back. They take no area: they are
// plain conversions, and the index palette is the one that the colour menus show.
#include "area/tbPackage.h"
#include "core/utilities/StdColor.h"
#include "platform/base/BigEndian.h"
#include "system/resources/VResourceFile.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using enum TBLanguageErrorKind;

constexpr int16_t kIndexPaletteID = 9000;
constexpr int32_t kLastIndex = 255;
/// Of the palette's header too.
constexpr size_t kPaletteEntrySize = 16;
// Repeats a byte in both halves of a 16-bit component: 0x12 * 257 is 0x1212, and 255 * 257 is
// 65535, so the full byte range spans the full component range.
constexpr int32_t kWidening = 257;

using WideColor = std::array<int32_t, 3>;

/// The palette's colours with their 16-bit components; empty when the resource is missing.
std::vector<WideColor> LoadIndexPalette()
{
    const ResourceData data(*gResFile, FourCC("pltt"), kIndexPaletteID);
    std::vector<WideColor> colors;
    if (!data)
        return colors;
    ByteReader reader = data.Reader();
    const uint16_t count = reader.U16();
    // The count fills the first two bytes of the header, so the other 14 are passed over to reach
    // the first entry.
    reader.Bytes(kPaletteEntrySize - sizeof(uint16_t));
    // Data shorter than its count promises ends the list at the last whole entry.
    while (colors.size() < count && reader.Remaining() >= kPaletteEntrySize) {
        // Each entry gets a reader of its own, so the ten bytes after its three components are
        // skipped without further counting.
        ByteReader entry(reader.Bytes(kPaletteEntrySize));
        const int32_t red = entry.U16(), green = entry.U16(), blue = entry.U16();
        colors.push_back({red, green, blue});
    }
    return colors;
}

// Red is in the low byte and blue in the third; the top byte is ignored. 0x0000FF gives {65535, 0,
// 0}.
WideColor Widen(int32_t colour)
{
    return {(colour & 0xFF) * kWidening, (colour >> 8 & 0xFF) * kWidening, (colour >> 16 & 0xFF) * kWidening};
}

// The sum is at most 3 * 65535 = 196605, far inside an int32_t.
int32_t Distance(const WideColor& one, const WideColor& other)
{
    return std::abs(one[0] - other[0]) + std::abs(one[1] - other[1]) + std::abs(one[2] - other[2]);
}

} // namespace

int32_t tbPackage::_IndexToColor(uint16_t index)
{
    const std::vector<WideColor> palette = LoadIndexPalette();
    if (index >= palette.size())
        throw kFailed;
    const WideColor& entry = palette[index];
    // The high byte of each component undoes Widen: 0x1212 gives 0x12 again.
    return static_cast<int32_t>(MakeRGBLong(static_cast<uint8_t>(entry[0] >> 8), static_cast<uint8_t>(entry[1] >> 8),
                                            static_cast<uint8_t>(entry[2] >> 8)));
}

// Finds the nearest entry by Distance. A missing palette answers 0, the same as a match with the
// first entry.
uint16_t tbPackage::_ColorToIndex(int32_t colour)
{
    const std::vector<WideColor> palette = LoadIndexPalette();
    if (palette.empty())
        return 0;
    const WideColor wanted = Widen(colour);
    size_t best = 0;
    int32_t bestDistance = Distance(palette[0], wanted);
    // An exact match ends the search early.
    for (size_t index = 1; index < palette.size() && bestDistance > 0; ++index) {
        const int32_t distance = Distance(palette[index], wanted);
        // Strictly less, so the lowest index wins among equally near entries.
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return static_cast<uint16_t>(best);
}

int32_t tbPackage::tbRGBToColor(int16_t red, int16_t green, int16_t blue)
{
    // Only the low byte of each component counts: 256 becomes 0, and -1 becomes 255.
    return static_cast<int32_t>(
        MakeRGBLong(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)));
}

void tbPackage::tbColorToRGB(int32_t colour, int16_t& red, int16_t& green, int16_t& blue)
{
    red = static_cast<int16_t>(colour & 0xFF);
    green = static_cast<int16_t>(colour >> 8 & 0xFF);
    blue = static_cast<int16_t>(colour >> 16 & 0xFF);
}

int32_t tbPackage::tbColorToIndex(int32_t colour)
{
    return _ColorToIndex(colour);
}

int32_t tbPackage::tbIndexToColor(int16_t index)
{
    // Checked while still signed, since the cast below would turn -1 into 65535. An index in range
    // but beyond the loaded palette fails later, with kFailed.
    if (index < 0 || index > kLastIndex)
        throw kBadColorIndex;
    return _IndexToColor(static_cast<uint16_t>(index));
}
