/*
 * Finds fonts by style and keeps the advances and glyph masks made for them. `Font::Get` picks the
 * font, `Advance` and `Width` measure text, and `Glyphs` gives the set whose masks draw it at a
 * scale. Measuring and drawing both go through `ShownCharacter`, so they agree on which characters
 * take no room. The glyph sets share one count of bytes, which tells `Glyphs` when to drop them
 * all.
 */
#include "platform/graphics/text/Font.h"

#include "platform/base/Saturate.h"

#include <cmath>

namespace platform {

namespace {

constexpr int32_t kDefaultSize = 12;
constexpr int32_t kLargestSize = 1024;

// A picture can ask for any number of sizes, so each cache starts afresh when it has grown this far.
constexpr size_t kMostFonts = 512;
constexpr size_t kMostGlyphBytes = 32 << 20;

size_t gGlyphBytes = 0;

/// What the faces that we make ourselves add to each advance.
int32_t ExtraAdvance(uint8_t face)
{
    // Shadow and outline don't add up: both together give 2, and 1 when condensed as well.
    const int32_t edge = face & kFaceShadow ? 2 : face & kFaceOutline ? 1 : 0;
    return edge + (face & kFaceExtend ? 1 : 0) - (face & kFaceCondense ? 1 : 0);
}

/// The rim around a glyph: one pixel wide, and `depth` more below and to the right.
GlyphMask Hollowed(const GlyphMask& glyph, int32_t depth)
{
    const int32_t spread = 2 + depth;
    const Box& box = glyph.box;
    // The left edge stays, so the letter itself moves one pixel right. A glyph of 5 by 7 gets a
    // rim of 7 by 9 at depth 0, and of 8 by 10 at depth 1.
    GlyphMask rim{{box.left, box.top - 1, box.right + spread, box.bottom + spread - 1}, {}};
    rim.coverage.resize(size_t(rim.box.Width()) * rim.box.Height());
    const auto stamp = [&](int32_t dx, int32_t dy, auto combine) {
        for (int32_t y = 0; y < box.Height(); ++y) {
            for (int32_t x = 0; x < box.Width(); ++x) {
                uint8_t& value = rim.coverage[size_t(y + dy) * rim.box.Width() + x + dx];
                value = combine(value, glyph.coverage[size_t(y) * box.Width() + x]);
            }
        }
    };
    for (int32_t dy = 0; dy <= spread; ++dy) {
        for (int32_t dx = 0; dx <= spread; ++dx)
            stamp(dx, dy, [](uint8_t have, uint8_t ink) { return std::max(have, ink); });
    }
    // The stamp at (1, 1) is already in the maximum, so this can't go below zero. Solid ink
    // becomes 255 - 255 = 0, which leaves the rim.
    stamp(1, 1, [](uint8_t have, uint8_t ink) { return uint8_t(have - ink); });
    return rim;
}

} // namespace

std::optional<char16_t> ShownCharacter(char16_t character)
{
    const bool isControl = character < u' ' || (character >= 0x7F && character < 0xA0);
    // A surrogate pair takes room once, through its first half.
    const bool isSecondOfPair = character >= 0xDC00 && character < 0xE000;
    // Tested before the controls, since the tab is one of them.
    if (character == u'\t')
        return u' ';
    if (isControl || isSecondOfPair)
        return std::nullopt;
    return character;
}

GlyphSet::GlyphSet(FontFile& file, double sizeH, double sizeV, uint8_t face, bool smooth)
    : fFile(file)
    , fSizeH(sizeH)
    , fSizeV(sizeV)
    , fFace(face)
    , fSmooth(smooth)
{
    gGlyphBytes += sizeof *this;
}

GlyphMask GlyphSet::Render(char16_t character)
{
    const auto shown = ShownCharacter(character);
    GlyphMask mask = shown ? fFile.Render(*shown, fSizeH, fSizeV, fSmooth) : GlyphMask{};
    if (fFace & (kFaceOutline | kFaceShadow) && !mask.box.IsEmpty())
        mask = Hollowed(mask, fFace & kFaceShadow ? 1 : 0);
    // Counted once for each character, since the cache calls this only for a mask it lacks.
    gGlyphBytes += mask.coverage.size();
    return mask;
}

Font& Font::Get(const TextStyle& style)
{
    static auto& fonts = *new std::unordered_map<uint32_t, Font>;
    static Font* last = nullptr;
    static TextStyle lastStyle;
    if (last && style == lastStyle)
        return *last;

    if (fonts.size() >= kMostFonts)
        fonts.clear();
    const Typeface typeface = GetTypeface(style.font);
    const int32_t size = style.size > 0 ? std::min<int32_t>(style.size, kLargestSize) : kDefaultSize;
    // Size 12, typeface 2 and face 1 give 0x000C0201. Styles of size 0 and size 12 share a font.
    const uint32_t key = uint32_t(size) << 16 | uint32_t(typeface) << 8 | style.face;
    last = &fonts.try_emplace(key, typeface, size, style.face).first->second;
    lastStyle = style;
    return *last;
}

Font::Font(Typeface typeface, int32_t size, uint8_t face)
    : fTypeface(typeface)
    , fFile(FontFile::Get(typeface, face & kFaceBold, face & kFaceItalic))
    , fSize(size)
    , fFace(face)
{
    const DesignMetrics& design = fFile.Metrics();
    // The design metrics are fractions of the size. An ascent of 0.9 at size 12 is 10.8 and rounds
    // up to 11, while a line gap of 1.8 is cut to 1.
    fInfo = {.ascent = int16_t(std::ceil(design.ascent * size)),
             .descent = int16_t(std::ceil(design.descent * size)),
             .widMax = int16_t(std::max(Advance(u'W'), Advance(u'@'))),
             .leading = int16_t(design.lineGap * size)};
}

Underline Font::GetUnderline() const
{
    constexpr int32_t kSizePerPixel = 16;
    const int32_t thickness = std::max(1, fSize / kSizePerPixel);
    return {thickness, thickness};
}

int32_t Font::Measure(char16_t character) const
{
    const auto shown = ShownCharacter(character);
    const int32_t advance = shown ? fFile.FittedAdvance(*shown, fSize) : 0;
    // A character without an advance keeps none; others keep at least one pixel, even when
    // condensing takes 1 from 1.
    return advance > 0 ? std::max(1, advance + ExtraAdvance(fFace)) : 0;
}

int32_t Font::Width(std::u16string_view text)
{
    int64_t width = 0;
    for (const char16_t character : text)
        width += Advance(character);
    return Saturate<int32_t>(width);
}

GlyphSet& Font::Glyphs(double scaleH, double scaleV, bool smooth) const
{
    static auto& sets = *new std::unordered_map<uint64_t, GlyphSet>;
    // Checked here and not while rendering, so a set in use can pass the limit until the next
    // call.
    if (gGlyphBytes > kMostGlyphBytes) {
        sets.clear();
        gGlyphBytes = 0;
    }
    constexpr double kSteps = 4; // Sizes are told apart to a quarter of a pixel.
    // Size 12 scaled by 1.1 is 13.2 pixels, which makes 52 steps and is drawn at 13. The largest
    // size, 4096 steps, fits the 16 bits that `stepsV` has in the key.
    const auto steps = [&](double scale) {
        return uint64_t(std::clamp<double>(fSize * scale, 1, kLargestSize) * kSteps);
    };
    const uint64_t stepsH = steps(scaleH), stepsV = steps(scaleV);
    // These faces don't change the masks, so they share a set with the plain one.
    const uint8_t face = fFace & ~(kFaceUnderline | kFaceCondense | kFaceExtend);
    const uint64_t key = stepsH << 40 | stepsV << 24 | uint64_t(fTypeface) << 16 | uint64_t(face) << 8 | smooth;
    return sets.try_emplace(key, fFile, stepsH / kSteps, stepsV / kSteps, face, smooth).first->second;
}

} // namespace platform
