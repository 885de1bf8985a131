// Lines, fills and text on pixels. Copying is in PixelOutputCopy.cpp.
#include "platform/graphics/output/PixelOutput.h"

#include "platform/graphics/output/Coverage.h"
#include "platform/graphics/output/Mapping.h"
#include "platform/graphics/text/Font.h"

#include <cstring>
#include <new>
#include <utility>

namespace platform {

namespace {

// At four bytes a pixel this comes to 512 MiB.
constexpr int64_t kMostPixels = 1 << 27;

/// Where a thin line lies in each of its rows, counted from its upper end.
class LineRows {
public:
    // `upper` must lie above `lower`: the step formulas divide by twice fDown, which a level line
    // would make zero. Line sorts its ends and deals with level lines before it builds this.
    LineRows(Point upper, Point lower)
        : fStart(upper.h)
        , fDirection(lower.h < upper.h ? -1 : 1)
        , fAcross(std::abs(lower.h - upper.h))
        , fDown(lower.v - upper.v)
    {
    }

    // In a steep line each row has one pixel, so First and Last agree. In a shallow one a row
    // holds a run of steps, from its own ShallowStep to just before that of the next row.
    int32_t First(int64_t row) const { return Column(IsSteep() ? SteepStep(row) : ShallowStep(row)); }
    int32_t Last(int64_t row) const
    {
        if (IsSteep())
            return First(row);
        // The last row has no next one to stop at, so it runs on to the lower end.
        return Column(row == fDown ? fAcross : ShallowStep(row + 1) - 1);
    }

private:
    bool IsSteep() const { return fDown >= fAcross; }
    // Rounds row * fAcross / fDown to the nearest step, in whole numbers. With 2 across and 5
    // down, rows 0 to 5 give the steps 0, 0, 1, 1, 2, 2.
    int64_t SteepStep(int64_t row) const { return (2 * row * fAcross + fDown) / (2 * fDown); }
    int64_t ShallowStep(int64_t row) const
    {
        // The first step at least as near to this row as to the one above, hence the rounding up.
        // With 5 across and 2 down the rows begin at steps 0, 2 and 4, so they hold steps 0-1, 2-3
        // and 4-5.
        return row == 0 ? 0 : ((2 * row - 1) * fAcross + 2 * fDown - 1) / (2 * fDown);
    }
    // Steps count away from the upper end, so on a line that goes left First can lie to the right
    // of Last; Line puts the two in order.
    int32_t Column(int64_t step) const { return static_cast<int32_t>(fStart + fDirection * step); }

    int64_t fStart;
    int64_t fDirection;
    int64_t fAcross;
    int64_t fDown;
};

/// Calls `apply(pixel, isSet)` for each pixel of a box.
template <typename Apply>
void ApplyPattern(const PixelOutput& output, const Box& box, const Pattern& pattern, Apply apply)
{
    for (int32_t y = box.top; y < box.bottom; ++y) {
        // The pattern is tied to the plane and not to the box, so fills that meet join without a
        // seam. The mask also holds for negative coordinates: -1 & 7 is 7.
        const uint8_t bits = pattern.rows[y & 7];
        uint32_t* pixel = output.At(box.left, y);
        for (int32_t x = box.left; x < box.right; ++x)
            apply(*pixel++, (bits & 0x80 >> (x & 7)) != 0);
    }
}

void ApplyInk(const PixelOutput& output, const Box& box, const Pattern& pattern, const Ink& ink)
{
    const uint32_t fore = ToPixel(ink.fore), back = ToPixel(ink.back), hilite = ToPixel(ink.hilite);
    const auto apply = [&](auto operation) { ApplyPattern(output, box, pattern, operation); };
    if (ink.mode == kHiliteMode) {
        return apply([=](uint32_t& pixel, bool set) {
            // The top byte is set before comparing because ToPixel sets it in both colours. The
            // exclusive or turns either colour into the other, so a second pass over the same
            // pixels restores them.
            if (const uint32_t color = pixel | kBlackPixel; set && (color == back || color == hilite))
                pixel ^= back ^ hilite;
        });
    }
    switch (TransferOf(ink.mode)) {
    case Transfer::Copy: return apply([=](uint32_t& pixel, bool set) { pixel = set ? fore : back; });
    case Transfer::Or: return apply([=](uint32_t& pixel, bool set) { pixel = set ? fore : pixel; });
    // Only the colour bits flip; the top byte has to stay as it is.
    case Transfer::Xor: return apply([](uint32_t& pixel, bool set) { pixel ^= set ? kColorBits : 0; });
    case Transfer::Bic: return apply([=](uint32_t& pixel, bool set) { pixel = set ? back : pixel; });
    }
}

} // namespace

std::unique_ptr<PixelOutput> PixelOutput::Make(const Rect& bounds)
{
    // Widened before multiplying, since the product of two 16-bit spans may not fit 32 bits.
    const int64_t count = int64_t(bounds.Width()) * bounds.Height();
    if (EmptyRect(bounds) || count > kMostPixels)
        return nullptr;
    // Without memory this yields null, which Make passes on, rather than an exception.
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[count]);
    if (!pixels)
        return nullptr;
    // Bytes of 0xFF make each pixel kWhitePixel.
    std::memset(pixels.get(), 0xFF, count * sizeof(uint32_t));
    return std::unique_ptr<PixelOutput>(new PixelOutput(bounds, std::move(pixels)));
}

PixelOutput::PixelOutput(const Rect& bounds, std::unique_ptr<uint32_t[]> pixels)
    : fBounds(bounds)
    , fPixels(std::move(pixels))
{
}

PixMap PixelOutput::View() const
{
    // The map only borrows the pixels, so it must not be used after this output is gone.
    return {reinterpret_cast<const uint8_t*>(fPixels.get()), fBounds.Width() * 4, fBounds};
}

Rect PixelOutput::TakeDamage()
{
    // Damage is a single rectangle around everything touched since the last call; taking it starts
    // a new one.
    return std::exchange(fDamage, {});
}

// The box must already lie inside the bounds. The top row is filled pixel by pixel and then serves
// as the source for the others, unless the rows are too narrow for that to pay.
void PixelOutput::FillSolid(const Box& box, uint32_t pixel)
{
    constexpr int32_t kWorthCopying = 16;
    const int32_t width = box.Width();
    const uint32_t* firstRow = At(box.left, box.top);
    for (int32_t y = box.top; y < box.bottom; ++y) {
        if (y == box.top || width < kWorthCopying)
            std::fill_n(At(box.left, y), width, pixel);
        else
            std::memcpy(At(box.left, y), firstRow, width * sizeof pixel);
    }
}

void PixelOutput::FillBox(const Box& box, const Ink& ink, const Region& clip)
{
    const Pattern pattern = ink.EffectivePattern();
    const Transfer transfer = TransferOf(ink.mode);
    // Hilite mode must reach ApplyInk, which changes two colours only, so it never counts as a
    // plain copy.
    const bool copies = ink.mode != kHiliteMode && transfer == Transfer::Copy;
    ForEachPart(box, clip, [&](const Box& part) {
        // With all pattern bits set, copying and or-ing both leave nothing but the foreground.
        // With none set, only copying paints, and it paints the background.
        if ((copies || transfer == Transfer::Or) && pattern == kBlackPattern)
            FillSolid(part, ToPixel(ink.fore));
        else if (copies && pattern == kWhitePattern)
            FillSolid(part, ToPixel(ink.back));
        else
            ApplyInk(*this, part, pattern, ink);
    });
}

void PixelOutput::Line(Point from, Point to, Nib nib, const Ink& ink, const Region& clip)
{
    if (to.v < from.v)
        std::swap(from, to);
    const int32_t width = nib.PixelWidth(), height = nib.PixelHeight();
    // The pen hangs to the right of and below its point, so the box grows by the pen's size on
    // those sides only.
    const Box swept{std::min(from.h, to.h), from.v, std::max(from.h, to.h) + width, to.v + height};
    // A level or upright line fills its swept box exactly, as does a single point.
    if (from.h == to.h || from.v == to.v)
        return FillBox(swept, ink, clip);

    const LineRows rows(from, to);
    const Box shown = SectBox(swept, clip.Bounds());
    for (int32_t y = shown.top; y < shown.bottom; ++y) {
        // The pen touches this row while it stands on any of the `height` rows that end with it.
        const int32_t first = rows.First(std::max(y - height + 1 - from.v, 0));
        const int32_t last = rows.Last(std::min<int32_t>(y, to.v) - from.v);
        // One box covers all pen positions that touch the row. Painting the pen at each position
        // instead would invert the same pixels repeatedly in an exclusive-or mode.
        FillBox({std::min(first, last), y, std::max(first, last) + width, y + 1}, ink, clip);
    }
}

void PixelOutput::Fill(const Region& region, const Ink& ink, const Region& clip)
{
    for (const Box& box : region.BoxesInRows(clip.Bounds().top, clip.Bounds().bottom))
        FillBox(box, ink, clip);
}

void PixelOutput::Frame(const Region& region, Nib nib, const Ink& ink, const Region& clip)
{
    // The four strips below only suit a rectangle; other regions go the general way of the base
    // class.
    if (!region.IsRectangular())
        return Output::Frame(region, nib, ink, clip);
    const Box outer = region.Bounds();
    const Box inner = region.Inset(nib.PixelWidth(), nib.PixelHeight()).Bounds();
    // A pen that leaves no hole paints the whole box.
    if (inner.IsEmpty())
        return FillBox(outer, ink, clip);
    // The top and bottom strips take the corners and the side strips fit between them, so no pixel
    // is painted twice. A box of 10 by 8 with a pen of 2 by 1 gets top and bottom strips of 10 by
    // 1 and sides of 2 by 6.
    FillBox({outer.left, outer.top, outer.right, inner.top}, ink, clip);
    FillBox({outer.left, inner.top, inner.left, inner.bottom}, ink, clip);
    FillBox({inner.right, inner.top, outer.right, inner.bottom}, ink, clip);
    FillBox({outer.left, inner.bottom, outer.right, outer.bottom}, ink, clip);
}

void PixelOutput::Smooth(const Shape& shape, const RGBColor& color, double opacity, const Region& clip)
{
    Coverage coverage(shape, clip.Bounds());
    const Box& reach = coverage.Bounds();
    if (reach.IsEmpty())
        return;
    const uint32_t pixel = ToPixel(color);
    const auto strength = float(std::round(std::clamp(opacity, 0.0, 1.0) * 255));
    coverage.ForEachRow([&](int32_t y, std::span<const float> shares) {
        ForEachPart({reach.left, y, reach.right, y + 1}, clip, [&](const Box& part) {
            uint32_t* pixels = At(part.left, y);
            for (int32_t x = part.left; x < part.right; ++x, ++pixels) {
                // Share and opacity combine into one weight, rounded. An opacity of 0.5 gives a
                // strength of 128, and half a pixel covered then gives 64.
                const auto weight = uint32_t(shares[x - reach.left] * strength + 0.5f);
                if (weight == 255)
                    *pixels = pixel;
                else if (weight != 0)
                    *pixels = MixPixels(*pixels, pixel, EvenWeights(uint8_t(weight)));
            }
        });
    });
}

void PixelOutput::DrawGlyph(const GlyphMask& mask, int32_t x, int32_t y, const Ink& ink, const Region& clip)
{
    const Box box{x + mask.box.left, y + mask.box.top, x + mask.box.right, y + mask.box.bottom};
    // The mask can't weigh an inversion: any coverage but zero flips the pixel fully. Text
    // therefore asks for unsmoothed glyphs in this mode.
    const bool inverts = TransferOf(ink.mode) == Transfer::Xor;
    const uint32_t color = ToPixel(TransferOf(ink.mode) == Transfer::Bic ? ink.back : ink.fore);
    ForEachPart(box, clip, [&](const Box& part) {
        const int32_t width = part.Width();
        for (int32_t row = part.top; row < part.bottom; ++row) {
            // Mask rows follow each other without padding, box.Width() bytes apart, so rows and
            // columns cut off by the clip must be stepped over here.
            const uint8_t* coverage = &mask.coverage[size_t(row - box.top) * box.Width() + (part.left - box.left)];
            uint32_t* pixels = At(part.left, row);
            for (int32_t i = 0; i < width; ++i) {
                if (coverage[i] != 0)
                    pixels[i] =
                        inverts ? pixels[i] ^ kColorBits : MixPixels(pixels[i], color, EvenWeights(coverage[i]));
            }
        }
    });
}

void PixelOutput::Text(const TextRun& run, const Ink& ink, const Region& clip)
{
    Font& font = Font::Get(run.style);
    const FontInfo& info = font.Info();
    const int32_t baseline = run.origin.v;
    // Rounds the whole advance from the origin, so that errors don't add up. At a scale of 1.2,
    // three advances of 7 end at 25, not at the 24 that rounding each to 8 would give.
    const auto column = [&](int64_t advance) { return RoundCoordinate(run.origin.h + advance * run.scaleH); };
    const auto strip = [&](double top, double bottom) {
        const int32_t first = RoundCoordinate(baseline + top * run.scaleV);
        // However small the scale, a strip keeps a height of at least one pixel.
        return Box{run.origin.h, first, column(font.Width(run.text)),
                   std::max(first + 1, RoundCoordinate(baseline + bottom * run.scaleV))};
    };
    const Transfer transfer = TransferOf(ink.mode);
    // Must come before the glyphs: DrawGlyph leaves pixels without coverage alone, so the
    // background needs its own fill.
    if (transfer == Transfer::Copy)
        FillBox(strip(-info.ascent, info.descent), {.fore = ink.back}, clip);

    // No glyph strays further from its origin than this.
    const double overhang = 2.0 * info.LineHeight() * std::max(run.scaleH, run.scaleV) + 2;
    const Box& open = clip.Bounds();
    if (baseline + overhang < open.top || baseline - overhang > open.bottom)
        return;

    GlyphSet& glyphs = font.Glyphs(run.scaleH, run.scaleV, run.smooth && transfer != Transfer::Xor);
    int64_t advance = 0;
    for (const char16_t character : run.text) {
        const int32_t x = column(advance);
        // Stopping here relies on advances that don't go backwards. The underline isn't cut short,
        // as its width comes from the whole text.
        if (x - overhang > open.right)
            break;
        // Characters left of the clip aren't drawn, but their advance still counts for those that
        // follow.
        if (x + overhang >= open.left)
            DrawGlyph(glyphs.Mask(character), x, baseline, ink, clip);
        advance += font.Advance(character);
    }
    if (run.style.face & kFaceUnderline) {
        const Underline line = font.GetUnderline();
        FillBox(strip(line.offset, line.offset + line.thickness),
                {.mode = int16_t(transfer), .fore = ink.fore, .back = ink.back}, clip);
    }
}

} // namespace platform
