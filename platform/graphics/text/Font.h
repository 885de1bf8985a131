// A font at one size and face, with its advances and glyph masks cached for the life of the process.
#pragma once

#include "platform/graphics/Text.h"
#include "platform/graphics/text/FontFile.h"

#include <optional>
#include <unordered_map>

namespace platform {

/// A value for each UTF-16 unit, made when first asked for.
template <typename Value>
class CharacterCache {
public:
    template <typename Make>
    const Value& Get(char16_t character, Make make)
    {
        std::optional<Value>& value = character < fCommon.size() ? fCommon[character] : fOthers[character];
        if (!value)
            value = make();
        return *value;
    }

private:
    std::array<std::optional<Value>, 128> fCommon;
    std::unordered_map<char16_t, std::optional<Value>> fOthers;
};

/// The glyphs of a font at one size on the screen.
class GlyphSet {
public:
    GlyphSet(FontFile& file, double sizeH, double sizeV, uint8_t face, bool smooth);

    const GlyphMask& Mask(char16_t character)
    {
        return fMasks.Get(character, [&] { return Render(character); });
    }

private:
    GlyphMask Render(char16_t character);

    FontFile& fFile;
    double fSizeH;
    double fSizeV;
    uint8_t fFace;
    bool fSmooth;
    CharacterCache<GlyphMask> fMasks;
};

/// In pixels down from the baseline.
struct Underline {
    int32_t offset;
    int32_t thickness;
};

/// The character whose glyph and advance stand for this one; nothing if it takes no room.
std::optional<char16_t> ShownCharacter(char16_t character);

class Font {
public:
    /// The reference lasts until the next call.
    static Font& Get(const TextStyle& style);
    Font(Typeface typeface, int32_t size, uint8_t face);

    FontFile& File() const { return fFile; }
    int32_t Size() const { return fSize; }
    const FontInfo& Info() const { return fInfo; }
    Underline GetUnderline() const;

    int32_t Advance(char16_t character)
    {
        return fAdvances.Get(character, [&] { return Measure(character); });
    }
    int32_t Width(std::u16string_view text);

    /// The reference lasts until the next call on any font.
    GlyphSet& Glyphs(double scaleH, double scaleV, bool smooth) const;

private:
    int32_t Measure(char16_t character) const;

    Typeface fTypeface;
    FontFile& fFile;
    int32_t fSize;
    uint8_t fFace;
    FontInfo fInfo;
    CharacterCache<int32_t> fAdvances;
};

} // namespace platform
