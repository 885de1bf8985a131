/*
 * Turns drawing calls into a stream of picture opcodes in one byte writer. Most drawing methods
 * first bring the colours, pen or font up to date through the Use methods, then write their
 * primitive under each piece of the clip. `Change` compares a state with the value last written,
 * so the remembered fields must match what the stream says. The constructor writes the header, and
 * `Finish` ends the stream and fills in its size.
 */
#include "platform/graphics/pictures/PictureRecorder.h"

#include "platform/graphics/output/Mapping.h"
#include "platform/graphics/output/Rasterize.h"
#include "platform/graphics/pictures/PictureFormat.h"
#include "platform/graphics/pictures/PicturePixels.h"
#include "platform/intl/Encodings.h"

#include <algorithm>
#include <cmath>

namespace platform {

using namespace pict;

namespace {

/// Splits a region into pieces that can each be stored.
template <typename Visit>
void ForEachPiece(const Region& region, Visit visit)
{
    auto boxes = region.Boxes();
    if (boxes.size() <= kMostRegionBoxes)
        return visit(region);
    while (!boxes.empty()) {
        const size_t count = std::min(boxes.size(), kMostRegionBoxes);
        visit(Region::FromBoxes(boxes.first(count)));
        boxes = boxes.subspan(count);
    }
}

} // namespace

PictureRecorder::PictureRecorder(const Rect& frame)
{
    // Holds the place of the size, which `Finish` patches at offset 0.
    fOut.U16(0);
    Write(fOut, frame);
    Begin(kVersion).U16(kVersion2Mark);
    Begin(kHeader).I16(kExtendedHeader).U16(0).U32(kScreenResolution).U32(kScreenResolution);
    Write(fOut, frame);
    fOut.U32(0);
    Change(kClip, fClip, Region(frame));
}

PictureBytes PictureRecorder::Finish()
{
    Begin(kEnd);
    // The format has room only for the low half of the size; readers go by the end opcode.
    fOut.Patch<uint16_t>(0, uint16_t(fOut.Size()));
    return fOut.Take();
}

ByteWriter& PictureRecorder::Begin(uint16_t opcode)
{
    // Opcodes start at even offsets: a font name of four letters takes 2 + 2 + 2 + 1 + 4 = 11
    // bytes, so a zero byte goes before the next opcode.
    return fOut.Zeros(fOut.Size() % 2).U16(opcode);
}

template <typename Value>
void PictureRecorder::Change(uint16_t opcode, std::optional<Value>& written, const Value& wanted)
{
    // An empty optional equals no value, so the first use of a state is written whatever it is.
    if (written == wanted)
        return;
    Write(Begin(opcode), wanted);
    written = wanted;
}

template <typename WritePrimitive>
void PictureRecorder::Clipped(const Region& clip, WritePrimitive write)
{
    // `write` can run several times, so it must start from the same values each time.
    ForEachPiece(clip, [&](const Region& piece) {
        Change(kClip, fClip, piece);
        write();
    });
}

void PictureRecorder::UseColors(const Ink& ink)
{
    Change(kForeColor, fFore, ink.fore);
    Change(kBackColor, fBack, ink.back);
    if (ink.mode == kHiliteMode)
        Change(kHiliteColor, fHilite, ink.hilite);
    if (ink.mode == kBlendMode)
        Change(kBlendColor, fBlend, ink.blend);
}

void PictureRecorder::UsePen(const Ink& ink)
{
    UseColors(ink);
    Change(kPenPattern, fPattern, ink.pattern);
    // The pen takes pattern modes, so modes from 0 up to `kPatCopy` move there: 1 becomes
    // `kPatCopy` + 1. Others pass unchanged.
    Change(kPenMode, fPenMode, ink.mode >= 0 && ink.mode < kPatCopy ? int16_t(ink.mode + kPatCopy) : ink.mode);
}

void PictureRecorder::UseNib(Nib nib)
{
    constexpr int16_t kFineDivisor = 100;
    const bool fractional = nib.width != nib.PixelWidth() || nib.height != nib.PixelHeight();
    // A nib with a fraction is stored a hundred times larger: 1.5 by 1 becomes 150 by 100 with a
    // factor of 1/100. Past 327 pixels that would leave 16 bits, so the nib goes to whole pixels.
    const int16_t divisor = fractional && std::max(nib.width, nib.height) * kFineDivisor < INT16_MAX ? kFineDivisor : 1;
    if (divisor != fPenDivisor)
        Comment(kPenFactorComment, ByteWriter().I16(1).I16(divisor).Data());
    fPenDivisor = divisor;
    const Nib stored{nib.width * divisor, nib.height * divisor};
    Change(kPenSize, fPenSize, MakePoint(stored.PixelWidth(), stored.PixelHeight()));
}

void PictureRecorder::UseFont(const TextRun& run, int16_t mode)
{
    const std::string_view name = GetFontName(run.style.font);
    // Must come before the change of font below, after which the numbers would be equal and the
    // name left out. The length counts the font number, the name's length byte and the name: 9 for
    // six letters.
    if (fFont != run.style.font && !name.empty())
        Begin(kFontName).U16(uint16_t(name.size() + 3)).I16(run.style.font).PString(name);
    Change(kTextFont, fFont, run.style.font);
    Change(kTextSize, fTextSize, run.style.size);
    Change(kTextFace, fFace, run.style.face);
    Change(kTextMode, fTextMode, mode);
    constexpr int32_t kUnit = 1024;
    // Left out until some run is scaled; from then on a return to 1 is written too. A scale of 1.5
    // is 1536 over 1024.
    if (fTextRatio || run.scaleH != 1 || run.scaleV != 1)
        Change(kTextRatio, fTextRatio,
               MakeRect(RoundCoordinate(run.scaleH * kUnit), RoundCoordinate(run.scaleV * kUnit), kUnit, kUnit));
}

void PictureRecorder::WriteFigure(uint16_t verb, const Region& region)
{
    if (region.IsRectangular())
        Write(Begin(kRect + verb), ToRect(region.Bounds()));
    else
        Write(Begin(kRegion + verb), region);
}

void PictureRecorder::WriteText(std::u16string_view text, Point origin)
{
    const std::string bytes = UTF16ToMacRoman(text);
    // Text that doesn't survive the trip to Mac Roman and back has lost something, so its UTF-16
    // units go ahead in a comment. The Mac Roman text follows in either case.
    if (MacRomanToUTF16(bytes) != text) {
        ByteWriter unicode;
        unicode.U32(kUnicodeTag);
        for (const char16_t unit : text)
            unicode.U16(unit);
        Comment(kApplicationComment, unicode.Data());
    }
    Write(Begin(kText), origin);
    fOut.PString(bytes);
}

void PictureRecorder::Line(Point from, Point to, Nib nib, const Ink& ink, const Region& clip)
{
    // A picture recorded in parts meets most of its lines beside the part; they would show nowhere.
    const int32_t reach = static_cast<int32_t>(std::ceil(std::max(nib.width, nib.height)));
    const Box swept{std::min(from.h, to.h) - reach, std::min(from.v, to.v) - reach, std::max(from.h, to.h) + reach,
                    std::max(from.v, to.v) + reach};
    // Tested before any state is written, so a skipped line adds nothing to the picture.
    if (!clip.Meets(swept))
        return;
    UsePen(ink);
    UseNib(nib);
    Clipped(clip, [&] {
        Write(Begin(kLine), from);
        Write(fOut, to);
    });
}

void PictureRecorder::Fill(const Region& region, const Ink& ink, const Region& clip)
{
    UsePen(ink);
    Clipped(clip, [&] { ForEachPiece(region, [&](const Region& piece) { WriteFigure(kPaint, piece); }); });
}

void PictureRecorder::Frame(const Region& region, Nib nib, const Ink& ink, const Region& clip)
{
    // A frame can't be split as a fill can, since each piece would get an outline of its own.
    if (region.Boxes().size() > kMostRegionBoxes)
        return Output::Frame(region, nib, ink, clip);
    UsePen(ink);
    UseNib(nib);
    Clipped(clip, [&] { WriteFigure(kFrame, region); });
}

void PictureRecorder::Smooth(const Shape& shape, const RGBColor& color, double opacity, const Region& clip)
{
    ByteWriter data;
    Write(data.U32(kShapeTag), color);
    Write(data.U8(uint8_t(std::round(opacity * 255))), shape);
    // `Comment` writes nothing when the data is too long, so a shape of that length is filled as a
    // region of pixels instead.
    if (data.Size() > kLongestComment)
        return Fill(Rasterize(shape, clip.Bounds()), {.fore = color}, clip);
    Clipped(clip, [&] { Comment(kApplicationComment, data.Data()); });
}

void PictureRecorder::Text(const TextRun& run, const Ink& ink, const Region& clip)
{
    constexpr size_t kLongestText = 255;
    UseColors(ink);
    UseFont(run, ink.mode);
    Clipped(clip, [&] {
        double left = run.origin.h;
        // A string's length is one byte, so 600 units are written as 255, 255 and 90. `left` keeps
        // its fraction between pieces, so rounding errors don't add up.
        for (size_t start = 0; start < run.text.size() && left < INT16_MAX; start += kLongestText) {
            const std::u16string_view piece = run.text.substr(start, kLongestText);
            WriteText(piece, MakePoint(RoundCoordinate(left), run.origin.v));
            left += TextWidth(piece, run.style) * run.scaleH;
        }
    });
}

void PictureRecorder::Copy(const PixelCopy& copy, const Ink& ink, const Region& clip)
{
    UseColors(ink);
    const Mapping mapping(copy.from, copy.to);
    Clipped(clip, [&] {
        // Each strip is placed by the mapping of the whole copy, not by one of its own. An empty
        // source writes no strips.
        for (Box strip = copy.from; strip.left < copy.from.right; strip.left = strip.right) {
            strip.right = std::min(strip.left + kWidestDirectRow, copy.from.right);
            WriteDirectBits(Begin(kDirectBits), copy.source, strip, ToRect(mapping.Map(strip)), ink.mode);
        }
    });
}

void PictureRecorder::Comment(int16_t kind, std::span<const uint8_t> data)
{
    if (data.empty())
        Begin(kShortComment).I16(kind);
    else if (data.size() <= kLongestComment)
        Begin(kLongComment).I16(kind).U16(uint16_t(data.size())).Bytes(data);
}

} // namespace platform
