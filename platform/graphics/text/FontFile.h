// One of the sixteen font files, kept for the life of the process. Sizes are in pixels to the em. If the file is
// missing, text has plausible measures and draws nothing. What memory can't hold throws `std::bad_alloc`, and is
// worked out again when next asked for.
//
// The file is found and opened only when something needs more than its stored measures: those that the build took
// from the same file, for the plain faces at the usual sizes, as long as the file has not changed since (see
// StoredMeasures.h). So a process that only measures text at those sizes opens no font.
#pragma once

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Region.h"

#include <string>

struct FT_FaceRec_;

namespace platform {

struct GlyphMask {
    Box box{};                     ///< Relative to the glyph's origin on the baseline.
    std::vector<uint8_t> coverage; ///< Row by row, 0 to 255.
};

/// Fractions of the em.
struct DesignMetrics {
    double ascent = 0.9;
    double descent = 0.2;
    double lineGap = 0;
};

struct StoredFont;

class FontFile {
public:
    static constexpr size_t kCount = 16;

    static FontFile& Get(Typeface typeface, bool bold, bool italic);
    /// The same by number: typeface times four, plus two for bold, plus one for italic.
    static FontFile& Get(size_t index);

    /// Empty if the file is missing.
    const std::string& Path() const;
    const DesignMetrics& Metrics() const;

    uint32_t GlyphIndex(char16_t character) const;
    /// As designed, in ems.
    double DesignAdvance(char16_t character) const;
    /// As fitted to whole pixels.
    int32_t FittedAdvance(char16_t character, double size);
    GlyphMask Render(char16_t character, double sizeH, double sizeV, bool smooth);

    /// What the system's catalogue of fonts finds for the file, and what that file measures, whatever is stored.
    static const std::string& FindPath(size_t index);
    static DesignMetrics MeasureMetrics(size_t index);
    static int32_t MeasureFittedAdvance(size_t index, char16_t character, int32_t size);

private:
    explicit FontFile(size_t index);
    FT_FaceRec_* Face() const;
    bool Load(char16_t character, double sizeH, double sizeV, int32_t flags);

    size_t fIndex;
    const StoredFont* fStored; ///< Null when nothing is stored for this very file.
    mutable bool fIsOpen = false;
    mutable std::string fPath;
    mutable FT_FaceRec_* fFace = nullptr;
    mutable DesignMetrics fMetrics;
    double fSizeH = 0;
    double fSizeV = 0;
};

} // namespace platform
