// One of the sixteen font files, opened when first needed and kept for the life of the process.
// Sizes are in pixels to the em. If the file is missing, text has plausible measures and draws nothing.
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

class FontFile {
public:
    static FontFile& Get(Typeface typeface, bool bold, bool italic);

    /// Empty if the file is missing.
    const std::string& Path() const { return fPath; }
    const DesignMetrics& Metrics() const { return fMetrics; }

    uint32_t GlyphIndex(char16_t character) const;
    /// As designed, in ems.
    double DesignAdvance(char16_t character) const;
    /// As fitted to whole pixels.
    int32_t FittedAdvance(char16_t character, double size);
    GlyphMask Render(char16_t character, double sizeH, double sizeV, bool smooth);

private:
    explicit FontFile(std::string path);
    bool Load(char16_t character, double sizeH, double sizeV, int32_t flags);

    std::string fPath;
    FT_FaceRec_* fFace = nullptr;
    DesignMetrics fMetrics;
    double fSizeH = 0;
    double fSizeV = 0;
};

} // namespace platform
