/*
 * Draws lines, regions, shapes, text and pixel copies into a print document through one cairo
 * context. An operation takes its clip from `Begin`, lays a path or glyphs, and paints with the
 * colour that `Deposit` or `UseColor` works out for white paper. It ends in `CheckMemory`, which
 * turns cairo's want of memory into an exception. `SetOrigin` moves the coordinates and has the
 * clip set again, so the matrix and `fClip` are state that the operations share.
 */
#include "platform/printing/PageOutput.h"

#include "platform/graphics/output/Pixels.h"
#include "platform/graphics/text/Font.h"
#include "platform/printing/PrintImages.h"

#include <cairo-ft.h>
#include <cmath>
#include <map>
#include <new>

namespace platform {

namespace {

// Both kinds of ink depend on what is already on the page, which isn't read back here, so they
// leave nothing.
bool ShowsOnPaper(const Ink& ink)
{
    return ink.mode != kHiliteMode && TransferOf(ink.mode) != Transfer::Xor;
}

cairo_font_face_t* PrinterFace(const FontFile& file)
{
    // One face per font file, made at first use. The key is the file's address, so a `FontFile`
    // has to stay where it is. The map is never destroyed, which keeps cairo's faces out of the
    // clean-up at exit.
    static auto& faces = *new std::map<const FontFile*, CairoFontFace>;
    CairoFontFace& face = faces[&file];
    if (!face) {
        FcPattern* pattern = FcPatternBuild(nullptr, FC_FILE, FcTypeString, file.Path().c_str(), nullptr);
        face.reset(cairo_ft_font_face_create_for_pattern(pattern));
        FcPatternDestroy(pattern);
    }
    return face.get();
}

/// Letters keep the proportions of their design, spread so that the run is as wide as it measures.
std::vector<cairo_glyph_t> PlaceGlyphs(std::u16string_view text, Font& font)
{
    std::vector<cairo_glyph_t> glyphs;
    double designWidth = 0;
    for (const char16_t character : text) {
        if (const auto shown = ShownCharacter(character)) {
            glyphs.push_back({font.File().GlyphIndex(*shown), designWidth, 0});
            designWidth += font.File().DesignAdvance(*shown);
        }
    }
    // If the letters' design widths add up to 50 and the run measures 55, a glyph at 20 moves to
    // 22. A run without width gets 0 instead of a division by zero.
    const double spread = designWidth > 0 ? font.Width(text) / designWidth : 0;
    for (cairo_glyph_t& glyph : glyphs)
        glyph.x *= spread;
    return glyphs;
}

} // namespace

// cairo ties the source to the matrix in force at this call, so a caller that places or scales the
// image has to do so first. The nearest filter keeps the pixels as sharp squares when they are
// enlarged.
void PageOutput::UseImage(cairo_surface_t* image, cairo_extend_t beyondEdges)
{
    cairo_set_source_surface(fContext.get(), image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(fContext.get()), CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(fContext.get()), beyondEdges);
}

FloatPoint PageOutput::SheetSize(const PageFormat& format)
{
    FloatPoint size{format.paperWidth, format.paperHeight};
    if (format.IsLandscape())
        std::swap(size.x, size.y);
    return size;
}

PageOutput::PageOutput(const PageFormat& format, bool inColor, cairo_surface_t* document, bool& lostMemory)
    : fSheetSize(SheetSize(format))
    , fPrintableRight(std::llround(PMGetAdjustedPageRect(format).right))
    , fPrintableBottom(std::llround(PMGetAdjustedPageRect(format).bottom))
    , fInColor(inColor)
    , fTarget(document)
    , fLostMemory(lostMemory)
    , fContext(cairo_create(document))
{
    // The margin is moved before scaling and so keeps its size: at 50 percent, a point at 100 lies
    // 50 past the margin. The matrix kept here is where `SetOrigin` starts from.
    cairo_translate(fContext.get(), kUnprintableMargin, kUnprintableMargin);
    cairo_scale(fContext.get(), format.scale / 100, format.scale / 100);
    cairo_get_matrix(fContext.get(), &fScaled);

    // Hinting would fit outlines and advances to a pixel grid, which would disturb the design's
    // proportions.
    cairo_font_options_t* unfitted = cairo_font_options_create();
    cairo_font_options_set_hint_style(unfitted, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(unfitted, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(fContext.get(), unfitted);
    cairo_font_options_destroy(unfitted);
    CheckMemory();
}

// A cairo context keeps its first error and ignores what is drawn afterwards, so one check at the
// end of an operation covers all its calls. The flag is set before the throw and outlasts the
// exception, wherever that is caught.
void PageOutput::CheckMemory() const
{
    if (cairo_status(fContext.get()) == CAIRO_STATUS_NO_MEMORY
        || cairo_surface_status(fTarget) == CAIRO_STATUS_NO_MEMORY) {
        fLostMemory = true;
        throw std::bad_alloc();
    }
}

void PageOutput::SetOrigin(int32_t h, int32_t v)
{
    // Starting from the kept matrix makes a new origin replace the last one instead of adding to
    // it.
    cairo_set_matrix(fContext.get(), &fScaled);
    cairo_translate(fContext.get(), h, v);
    // The next clip is set afresh, through the new origin.
    fClip = Region();
}

// Returns the context with this clip in force, ready for a path. The clip is set only when it
// differs from the last one; it must be reset first, because `cairo_clip` can only narrow what is
// there.
cairo_t* PageOutput::Begin(const Region& clip)
{
    if (clip != fClip) {
        fClip = clip;
        cairo_reset_clip(fContext.get());
        AddToPath(fContext.get(), clip.Boxes());
        // cairo holds a clip of several boxes in a list that memory can fail it for, unknown to the context, and falls
        // as it writes the page. An edge that is neither upright nor flat, and closes on itself, adds nothing to the
        // clip but has it held as a path.
        if (clip.Boxes().size() > 1) {
            const Box& first = clip.Boxes().front();
            cairo_move_to(fContext.get(), first.left, first.top);
            cairo_line_to(fContext.get(), first.left + 1, first.top + 1);
            cairo_close_path(fContext.get());
        }
        cairo_clip(fContext.get());
    }
    return fContext.get();
}

uint32_t PageOutput::Toned(uint32_t pixel) const
{
    if (fInColor)
        return pixel;
    // The weights add up to 100, so white stays 255, while pure red gives 255 * 30 / 100 = 76.
    const uint32_t luminance = ((pixel >> 16 & 0xFF) * 30 + (pixel >> 8 & 0xFF) * 59 + (pixel & 0xFF) * 11) / 100;
    return MakePixel(luminance, luminance, luminance);
}

void PageOutput::UseColor(const RGBColor& color, double opacity)
{
    SetSourceColor(fContext.get(), MakeColor(Toned(ToPixel(color))), opacity);
}

// What a source pixel leaves on the paper, with 0 for nothing at all. The paper counts as white,
// since the page can't be read back.
uint32_t PageOutput::Deposit(uint32_t pixel, const Ink& ink) const
{
    // The colour is darkened in step with the opacity, which goes in the top byte; cairo expects
    // such premultiplied pixels.
    const auto translucent = [&](uint32_t color, uint8_t opacity) {
        return uint32_t(opacity) << 24 | (MixPixels(kBlackPixel, Toned(color), EvenWeights(opacity)) & kColorBits);
    };
    const uint32_t fore = ToPixel(ink.fore), back = ToPixel(ink.back);
    if (ink.mode == kTransparentMode)
        return pixel == back ? 0 : Toned(pixel);
    if (ink.mode == kBlendMode)
        return translucent(pixel, uint8_t(ink.blend.green >> 8));
    if (InvertsSource(ink.mode))
        pixel ^= kColorBits;
    // Copy covers the paper in full, with the source pixel as the weight between the two colours.
    if (TransferOf(ink.mode) == Transfer::Copy)
        return Toned(MixPixels(fore, back, pixel));
    // In the modes that remain, white leaves the paper alone, and other pixels lay down the fore
    // colour, or for Bic the back colour, thinned towards white.
    if (pixel == kWhitePixel)
        return 0;
    return Toned(MixPixels(TransferOf(ink.mode) == Transfer::Bic ? back : fore, kWhitePixel, pixel));
}

// Paints the path that the caller has laid. Each way out also clears it, through `cairo_fill` or
// `cairo_new_path`; otherwise the shape would be added to the next one.
void PageOutput::FillPath(const Ink& ink)
{
    cairo_t* context = fContext.get();
    if (!ShowsOnPaper(ink))
        return cairo_new_path(context);
    // A solid pattern comes to a single colour and needs no tile in the document.
    if (ink.pattern == kBlackPattern || ink.pattern == kWhitePattern) {
        const uint32_t deposit = Deposit(ink.pattern == kBlackPattern ? kBlackPixel : kWhitePixel, ink);
        if (deposit == 0)
            return cairo_new_path(context);
        SetSourceColor(context, MakeColor(deposit));
    } else {
        std::vector<uint32_t> pixels(64);
        // The highest bit is the leftmost pixel: i = 10 tests bit 0x20 of row 1.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = Deposit(ink.pattern.rows[i / 8] & 0x80 >> i % 8 ? kBlackPixel : kWhitePixel, ink);
        cairo_surface_t* const tile = PrintImages::Get(8, 8, pixels);
        if (!tile)
            return cairo_new_path(context);
        UseImage(tile, CAIRO_EXTEND_REPEAT);
    }
    cairo_fill(context);
}

void PageOutput::Line(Point from, Point to, Nib nib, const Ink& ink, const Region& clip)
{
    AddToPath(Begin(clip), SweptShape({double(from.h), double(from.v)}, {double(to.h), double(to.v)}, nib));
    FillPath(ink);
    CheckMemory();
}

void PageOutput::Fill(const Region& region, const Ink& ink, const Region& clip)
{
    AddToPath(Begin(clip), region.Boxes());
    FillPath(ink);
    CheckMemory();
}

void PageOutput::Frame(const Region& region, Nib nib, const Ink& ink, const Region& clip)
{
    // The short way below holds only for a rectangle; other regions go through the general one.
    if (!region.IsRectangular())
        return Output::Frame(region, nib, ink, clip);
    const FloatRect outer = ToFloatRect(ToRect(region.Bounds()));
    // Cutting the inner rectangle out leaves the rim: for a region from 0 to 100 and a nib 3 wide,
    // the hole runs from 3 to 97.
    AddToPath(Begin(clip), Shape::RoundRect(outer, 0).Cut(Shape::RoundRect(outer.Inset(nib.width, nib.height), 0)));
    FillPath(ink);
    CheckMemory();
}

void PageOutput::Smooth(const Shape& shape, const RGBColor& color, double opacity, const Region& clip)
{
    AddToPath(Begin(clip), shape);
    UseColor(color, opacity);
    cairo_fill(fContext.get());
    CheckMemory();
}

void PageOutput::PaintGlyphs(std::span<const cairo_glyph_t> glyphs, uint8_t face, double size)
{
    cairo_t* context = fContext.get();
    if (!(face & (kFaceOutline | kFaceShadow)))
        return cairo_show_glyphs(context, glyphs.data(), int(glyphs.size()));

    // Hollow letters: a rim, and a second one further on for a shadow. As on the screen, the insides of the letters
    // keep what lies under them.
    cairo_save(context);
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    // With the even-odd rule, a point outside the letters lies in the rectangle alone and is kept,
    // while one inside a letter is counted twice and drops out. The strokes below thus stay off
    // the insides.
    cairo_rectangle(context, left, top, right - left, bottom - top);
    cairo_glyph_path(context, glyphs.data(), int(glyphs.size()));
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(context);
    // Size 12 gives a rim of 0.6; sizes up to 8 get 0.4 and those from 20 up get 1. The line is
    // twice as wide because its inner half is clipped away.
    const double rim = std::clamp(size / 20, 0.4, 1.0);
    cairo_set_line_width(context, 2 * rim);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    for (const double offset : {face & kFaceShadow ? rim : 0, 0.0}) {
        cairo_translate(context, offset, offset);
        cairo_glyph_path(context, glyphs.data(), int(glyphs.size()));
        cairo_stroke(context);
        cairo_translate(context, -offset, -offset);
    }
    cairo_restore(context);
}

void PageOutput::Text(const TextRun& run, const Ink& ink, const Region& clip)
{
    // Beyond these the letters would be invisible or fill the page, and cairo would give up on the document.
    constexpr double kSmallestSize = 0.01, kLargestSize = 10000;
    Font& font = Font::Get(run.style);
    const auto printable = [&](double scale) {
        return scale * font.Size() > kSmallestSize && scale * font.Size() < kLargestSize;
    };
    if (!ShowsOnPaper(ink) || !printable(run.scaleH) || !printable(run.scaleV) || font.File().Path().empty())
        return;
    // A line of text above or below the clip leaves nothing on the page, nor in the file; a page drawn in parts draws
    // most of its texts beside its part. A letter's size more on either side holds any rim or underline.
    const double reach = font.Size() * run.scaleV;
    // The origin is on the baseline. At 100 with a descent of 3, size 12 and scale 1, the run is
    // skipped if the clip starts at 115 or lower down the page.
    if (run.origin.v + font.Info().descent * run.scaleV + reach <= clip.Bounds().top
        || run.origin.v - font.Info().ascent * run.scaleV - reach >= clip.Bounds().bottom)
        return;

    cairo_t* context = Begin(clip);
    cairo_save(context);
    // From here on the baseline's left end is the origin and lengths are in the font's own
    // measure, so the strips, the glyphs and the font size need no scaling of their own.
    cairo_translate(context, run.origin.h, run.origin.v);
    cairo_scale(context, run.scaleH, run.scaleV);
    const auto fillStrip = [&](double top, double height) {
        cairo_rectangle(context, 0, top, std::min<int32_t>(font.Width(run.text), UINT16_MAX), height);
        cairo_fill(context);
    };
    // Copy also paints the ground behind the letters. That has to come before them, or it would
    // cover them.
    if (TransferOf(ink.mode) == Transfer::Copy) {
        UseColor(ink.back);
        fillStrip(-font.Info().ascent, font.Info().ascent + font.Info().descent);
    }
    UseColor(TransferOf(ink.mode) == Transfer::Bic ? ink.back : ink.fore);
    if (run.style.face & kFaceUnderline)
        fillStrip(font.GetUnderline().offset, font.GetUnderline().thickness);

    // Glyphs that the clip hides are left out, so that they can't be found by searching the file either.
    auto glyphs = PlaceGlyphs(run.text, font);
    std::erase_if(glyphs, [&](const cairo_glyph_t& glyph) {
        // Back in page coordinates, to compare with the clip. The widest letter's width stands for
        // each glyph's own, so one that shows in part is kept.
        const double x = run.origin.h + glyph.x * run.scaleH;
        return x >= clip.Bounds().right || x + font.Info().widMax * run.scaleH <= clip.Bounds().left;
    });
    cairo_set_font_face(context, PrinterFace(font.File()));
    cairo_set_font_size(context, font.Size());
    PaintGlyphs(glyphs, run.style.face, font.Size());
    cairo_restore(context);
    CheckMemory();
}

void PageOutput::Copy(const PixelCopy& copy, const Ink& ink, const Region& clip)
{
    const Box& shown = clip.Bounds();
    // A copy wholly outside the clip ends here, before its pixels are read or an image is made.
    const bool beside = copy.to.right <= shown.left || copy.to.left >= shown.right || copy.to.bottom <= shown.top
                        || copy.to.top >= shown.bottom;
    if (!ShowsOnPaper(ink) || beside)
        return;
    const int32_t width = copy.from.Width(), height = copy.from.Height();
    // Widened before multiplying, so that a large copy doesn't overflow 32 bits.
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        const std::span row(pixels.data() + size_t(y) * width, size_t(width));
        ReadPixelRow(copy.source, copy.from.left, copy.from.top + y, row);
        for (uint32_t& pixel : row)
            pixel = Deposit(pixel, ink);
    }
    cairo_surface_t* const image = PrintImages::Get(width, height, pixels);
    if (!image)
        return;
    cairo_t* context = Begin(clip);
    cairo_save(context);
    // cairo fixes a path's points as they are added, so the target is laid in page coordinates
    // first. The moves that follow affect the image alone: 50 source pixels over a target 100 wide
    // give a scale of 2.
    AddToPath(context, {&copy.to, 1});
    cairo_translate(context, copy.to.left, copy.to.top);
    cairo_scale(context, double(copy.to.Width()) / copy.from.Width(), double(copy.to.Height()) / copy.from.Height());
    UseImage(image, CAIRO_EXTEND_NONE);
    cairo_fill(context);
    cairo_restore(context);
    CheckMemory();
}

} // namespace platform
