#include "platform/graphics/text/FontFile.h"

#include "platform/graphics/text/StoredMeasures.h"
#include "platform/memory/Room.h"

#include <cmath>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <new>
#include <unistd.h>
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
constexpr size_t kRoomForTheCatalogue = 4 << 20;
/// Beyond the file, which is mapped whole.
constexpr size_t kRoomForAFace = 1 << 20;
/// What reading, fitting and drawing the typefaces' files takes of the font engine.
constexpr const char* kModulesUsed[] = {"sfnt", "truetype", "autofitter", "smooth", "raster1"};

static_assert(std::size(kFamilyNames) * 4 == FontFile::kCount);

/// What FreeType can't have is wanting for the rest of the process: it fails as the rest does.
void ThrowIfOutOfMemory(FT_Error error)
{
    if (error == FT_Err_Out_Of_Memory)
        throw std::bad_alloc();
}

FT_Library Library()
{
    // The font engine fails to start only for want of memory, which its answer doesn't always say, and it starts
    // without the modules that memory couldn't hold: it is started again when next asked for.
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            throw std::bad_alloc();
        for (const char* module : kModulesUsed) {
            if (!FT_Get_Module(made, module)) {
                FT_Done_FreeType(made);
                throw std::bad_alloc();
            }
        }
        // This interpreter also fits upright stems to the pixels, which glyphs without smoothing need.
        const FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(made, "truetype", "interpreter-version", &interpreter);
        return made;
    }();
    return library;
}

constexpr size_t FileIndex(Typeface typeface, bool bold, bool italic)
{
    return size_t(typeface) * 4 + bold * 2 + italic;
}

std::string FindFile(FcConfig* config, const char* family, bool bold, bool italic)
{
    using OwnedPattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    const OwnedPattern wanted(FcPatternCreate(), FcPatternDestroy);
    if (!wanted)
        throw std::bad_alloc();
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
std::array<std::string, FontFile::kCount> FindFiles()
{
    // The catalogue's library crashes where some of its allocations fail: it is read only with far more room than the
    // half megabyte that it takes.
    RequireRoom(kRoomForTheCatalogue);
    // The library answers a configuration of its own when it finds none, and null only without memory.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!config)
        throw std::bad_alloc();
    std::array<std::string, FontFile::kCount> paths;
    for (size_t index = 0; index < FontFile::kCount; ++index)
        paths[index] = FindFile(config.get(), kFamilyNames[index / 4], index & 2, index & 1);
    return paths;
}

/// Null when the file can't be read or its glyphs can't be scaled; throws `std::bad_alloc` when memory is wanting.
FT_Face OpenFace(const std::string& path)
{
    FT_Face face = nullptr;
    if (path.empty())
        return nullptr;
    // Where memory fails it partway, the engine may answer that a good file is none of its formats.
    std::error_code unknown;
    RequireRoom(size_t(std::filesystem::file_size(path, unknown)) + kRoomForAFace);
    if (const FT_Error error = FT_New_Face(Library(), path.c_str(), 0, &face); error != 0) {
        ThrowIfOutOfMemory(error);
        // The file is there to be read, and memory couldn't hold the stream that reads it.
        if ((error == FT_Err_Cannot_Open_Resource || error == FT_Err_Cannot_Open_Stream)
            && access(path.c_str(), R_OK) == 0)
            throw std::bad_alloc();
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

DesignMetrics MetricsOf(FT_Face face)
{
    if (!face)
        return {};
    const double em = face->units_per_EM;
    return {face->ascender / em, -face->descender / em, (face->height - face->ascender + face->descender) / em};
}

bool LoadGlyph(FT_Face face, char16_t character, double sizeH, double sizeV, int32_t flags, double& setH, double& setV)
{
    if (!face)
        return false;
    if (sizeH != setH || sizeV != setV) {
        setH = setV = 0;
        const FT_Error error =
            FT_Set_Char_Size(face, std::lround(sizeH * kSubpixels), std::lround(sizeV * kSubpixels), 0, 0);
        ThrowIfOutOfMemory(error);
        if (error != 0)
            return false;
        setH = sizeH;
        setV = sizeV;
    }
    // A glyph that memory couldn't hold isn't taken for one that the font lacks, since what is made is kept.
    const FT_Error error = FT_Load_Glyph(face, FT_Get_Char_Index(face, character), flags | FT_LOAD_NO_BITMAP);
    ThrowIfOutOfMemory(error);
    return error == 0;
}

double DesignAdvanceIn(FT_Face face, char16_t character)
{
    FT_Fixed advance = 0;
    if (!face || FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &advance) != 0)
        return kAdvanceWithoutFont;
    return double(advance) / face->units_per_EM;
}

int32_t FittedAdvanceIn(FT_Face face, char16_t character, double size, double& setH, double& setV)
{
    const bool loaded = LoadGlyph(face, character, size, size, FT_LOAD_TARGET_LIGHT, setH, setV);
    return int32_t(std::lround(loaded ? face->glyph->advance.x / kSubpixels : DesignAdvanceIn(face, character) * size));
}

} // namespace

const std::string& FontFile::FindPath(size_t index)
{
    static const auto& paths = *new auto(FindFiles());
    return paths[index];
}

FontFile& FontFile::Get(Typeface typeface, bool bold, bool italic)
{
    return Get(FileIndex(typeface, bold, italic));
}

FontFile& FontFile::Get(size_t index)
{
    static FontFile* files[kCount] = {};
    if (!files[index])
        files[index] = new FontFile(index);
    return *files[index];
}

FontFile::FontFile(size_t index)
    : fIndex(index)
    , fStored(FindStoredFont(index))
{
    if (fStored) {
        fPath = fStored->path;
        fMetrics = fStored->metrics;
    }
}

FT_FaceRec_* FontFile::Face() const
{
    if (!fIsOpen) {
        if (!fStored)
            fPath = FindPath(fIndex);
        // Without memory for it, the face is opened again when next asked for.
        fFace = OpenFace(fPath);
        fIsOpen = true;
        if (!fFace)
            fPath.clear();
        if (!fStored)
            fMetrics = MetricsOf(fFace);
    }
    return fFace;
}

const std::string& FontFile::Path() const
{
    Face();
    return fPath;
}

const DesignMetrics& FontFile::Metrics() const
{
    if (!fStored)
        Face();
    return fMetrics;
}

uint32_t FontFile::GlyphIndex(char16_t character) const
{
    FT_Face face = Face();
    return face ? FT_Get_Char_Index(face, character) : 0;
}

double FontFile::DesignAdvance(char16_t character) const
{
    return DesignAdvanceIn(Face(), character);
}

bool FontFile::Load(char16_t character, double sizeH, double sizeV, int32_t flags)
{
    return LoadGlyph(Face(), character, sizeH, sizeV, flags, fSizeH, fSizeV);
}

int32_t FontFile::FittedAdvance(char16_t character, double size)
{
    if (fStored) {
        if (const std::optional<int32_t> stored = fStored->Advance(character, size))
            return *stored;
    }
    return FittedAdvanceIn(Face(), character, size, fSizeH, fSizeV);
}

DesignMetrics FontFile::MeasureMetrics(size_t index)
{
    FT_Face face = OpenFace(FindPath(index));
    const DesignMetrics metrics = MetricsOf(face);
    if (face)
        FT_Done_Face(face);
    return metrics;
}

int32_t FontFile::MeasureFittedAdvance(size_t index, char16_t character, int32_t size)
{
    static FT_Face faces[kCount] = {};
    static bool opened[kCount] = {};
    static double setH[kCount] = {};
    static double setV[kCount] = {};
    if (!opened[index]) {
        faces[index] = OpenFace(FindPath(index));
        opened[index] = true;
    }
    return FittedAdvanceIn(faces[index], character, size, setH[index], setV[index]);
}

GlyphMask FontFile::Render(char16_t character, double sizeH, double sizeV, bool smooth)
{
    // Fitting to the pixels would undo a fractional size, and turns tiny letters into blots.
    constexpr double kSmallestFitted = 7;
    const bool fits = sizeH == sizeV && sizeV == std::floor(sizeV) && sizeV >= kSmallestFitted;
    const int32_t fitting = !smooth ? FT_LOAD_TARGET_MONO : fits ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    if (!Load(character, sizeH, sizeV, fitting | FT_LOAD_RENDER))
        return {};

    const FT_GlyphSlot glyph = Face()->glyph;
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
