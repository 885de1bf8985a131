/*
 * Reads the toolbox's colours and patterns from the file behind gResFile, which must be set by
 * then, and finds the pattern that a menu value stands for.
 */
#include "ui/menus/MenuResources.h"

#include "system/resources/VResourceFile.h"

namespace {

constexpr int16_t kToolboxResourceID = 9000;
/// Of a palette's header too.
constexpr size_t kPaletteEntrySize = 16;

} // namespace

std::vector<RGBLong> ReadToolboxPalette()
{
    const ResourceData data(*gResFile, FourCC("pltt"), kToolboxResourceID);
    ByteReader reader = data.Reader();
    reader.Skip(kPaletteEntrySize);
    std::vector<RGBLong> colors;
    while (reader.Remaining() >= kPaletteEntrySize) {
        const auto entry = reader.Bytes(kPaletteEntrySize);
        // A component takes two bytes, high byte first, and the high byte alone is kept.
        colors.push_back(MakeRGBLong(entry[0], entry[2], entry[4]));
    }
    return colors;
}

std::vector<platform::Pattern> ReadToolboxPatterns()
{
    const ResourceData data(*gResFile, FourCC("PAT#"), kToolboxResourceID);
    ByteReader reader = data.Reader();
    std::vector<platform::Pattern> patterns;
    // The loop also ends when the data runs out, so too large a count adds no partial pattern.
    for (int32_t left = reader.I16(); left > 0 && reader.Remaining() >= sizeof(platform::Pattern); --left) {
        for (uint8_t& row : patterns.emplace_back().rows)
            row = reader.U8();
    }
    return patterns;
}

const platform::Pattern* FindPattern(const std::vector<platform::Pattern>& patterns, int32_t value)
{
    // With three patterns, the values 2 to 4 give the entries 0 to 2. The pointer holds until the
    // list changes.
    const bool inList = value > kNoPatternValue && value - kNoPatternValue <= std::ssize(patterns);
    return inList ? &patterns[value - kNoPatternValue - 1] : nullptr;
}
