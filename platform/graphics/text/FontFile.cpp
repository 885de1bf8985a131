#include "platform/graphics/text/FontFile.h"

#include <cmath>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_DRIVER_H
#include FT_FREETYPE_H
#include FT_MODULE_H

namespace platform {

namespace {

constexpr const char* kFamilyNames[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono",
                                        "Liberation Sans Narrow"};
constexpr double kSubpixels = 64;
constexpr double kAdvanceWithoutFont = 0.5;

FT_Library Library()
{
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            return FT_Library{};
        // This interpreter also fits upright stems to the pixels, which glyphs without smoothing need.
        const FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(made, "truetype", "interpreter-version", &interpreter);
        return made;
    }();
    return library;
}

constexpr size_t kFileCount = std::size(kFamilyNames) * 4;

constexpr size_t FileIndex(Typeface typeface, bool bold, bool italic)
{
    return size_t(typeface) * 4 + bold * 2 + italic;
}

std::string FindFile(FcConfig* config, const char* family, bool bold, bool italic)
{
    using OwnedPattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    const OwnedPattern wanted(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The user's substitution rules are not applied: measures must not depend on them.
    FcResult result;
    const OwnedPattern match(FcFontMatch(config, wanted.get(), &result), FcPatternDestroy);
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(path);
}

/// All at once, so that the catalogue of the system's fonts need not be kept.
std::array<std::string, kFileCount> FindFiles()
{
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    std::array<std::string, kFileCount> paths;
    for (size_t index = 0; config && index < kFileCount; ++index)
        paths[index] = FindFile(config.get(), kFamilyNames[index / 4], index & 2, index & 1);
    return paths;
}

} // namespace

FontFile& FontFile::Get(Typeface typeface, bool bold, bool italic)
{
    static const auto& paths = *new auto(FindFiles());
    static FontFile* files[kFileCount] = {};
    const size_t index = FileIndex(typeface, bold, italic);
    if (!files[index])
        files[index] = new FontFile(paths[index]);
    return *files[index];
}

FontFile::FontFile(std::string path)
    : fPath(std::move(path))
{
    if (FT_New_Face(Library(), fPath.c_str(), 0, &fFace) != 0 || !FT_IS_SCALABLE(fFace)) {
        fFace = nullptr;
        fPath.clear();
        return;
    }
    const double em = fFace->units_per_EM;
    fMetrics = {fFace->ascender / em, -fFace->descender / em,
                (fFace->height - fFace->ascender + fFace->descender) / em};
}

uint32_t FontFile::GlyphIndex(char16_t character) const
{
    return fFace ? FT_Get_Char_Index(fFace, character) : 0;
}

double FontFile::DesignAdvance(char16_t character) const
{
    FT_Fixed advance = 0;
    if (!fFace || FT_Get_Advance(fFace, GlyphIndex(character), FT_LOAD_NO_SCALE, &advance) != 0)
        return kAdvanceWithoutFont;
    return double(advance) / fFace->units_per_EM;
}

bool FontFile::Load(char16_t character, double sizeH, double sizeV, int32_t flags)
{
    if (!fFace)
        return false;
    if (sizeH != fSizeH || sizeV != fSizeV) {
        fSizeH = fSizeV = 0;
        if (FT_Set_Char_Size(fFace, std::lround(sizeH * kSubpixels), std::lround(sizeV * kSubpixels), 0, 0) != 0)
            return false;
        fSizeH = sizeH;
        fSizeV = sizeV;
    }
    return FT_Load_Glyph(fFace, GlyphIndex(character), flags | FT_LOAD_NO_BITMAP) == 0;
}

int32_t FontFile::FittedAdvance(char16_t character, double size)
{
    const bool loaded = Load(character, size, size, FT_LOAD_TARGET_LIGHT);
    return int32_t(std::lround(loaded ? fFace->glyph->advance.x / kSubpixels : DesignAdvance(character) * size));
}

GlyphMask FontFile::Render(char16_t character, double sizeH, double sizeV, bool smooth)
{
    // Fitting to the pixels would undo a fractional size, and turns tiny letters into blots.
    constexpr double kSmallestFitted = 7;
    const bool fits = sizeH == sizeV && sizeV == std::floor(sizeV) && sizeV >= kSmallestFitted;
    const int32_t fitting = !smooth ? FT_LOAD_TARGET_MONO : fits ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    if (!Load(character, sizeH, sizeV, fitting | FT_LOAD_RENDER))
        return {};

    const FT_GlyphSlot glyph = fFace->glyph;
    const int32_t width = glyph->bitmap.width, height = glyph->bitmap.rows;
    GlyphMask mask{{glyph->bitmap_left, -glyph->bitmap_top, glyph->bitmap_left + width, height - glyph->bitmap_top},
                   {}};
    mask.coverage.reserve(size_t(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = glyph->bitmap.buffer + ptrdiff_t(y) * glyph->bitmap.pitch;
        for (int32_t x = 0; x < width; ++x)
            mask.coverage.push_back(smooth ? row[x] : (row[x / 8] & 0x80 >> x % 8) != 0 ? 255 : 0);
    }
    return mask;
}

} // namespace platform
