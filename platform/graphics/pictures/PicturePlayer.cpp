#include "platform/graphics/pictures/PicturePlayer.h"

#include "platform/graphics/Drawing.h"
#include "platform/graphics/pictures/PictureFormat.h"
#include "platform/graphics/pictures/PicturePixels.h"
#include "platform/intl/Encodings.h"

#include <utility>

namespace platform {

using namespace pict;

namespace {

/// One of the eight colours of version 1, which has a bit for each channel.
RGBColor PlanarColor(uint32_t planes)
{
    const auto channel = [=](uint32_t bit) { return uint16_t(planes & bit ? UINT16_MAX : 0); };
    return {channel(0x08), channel(0x04), channel(0x10)};
}

FloatPoint ReadRatio(ByteReader& in)
{
    const Point numerator = ReadPoint(in), denominator = ReadPoint(in);
    const auto ratio = [](int16_t above, int16_t below) { return above > 0 && below > 0 ? double(above) / below : 1; };
    return {ratio(numerator.h, denominator.h), ratio(numerator.v, denominator.v)};
}

} // namespace

PicturePlayer::PicturePlayer(std::span<const uint8_t> picture, const Box& destination, Output& output,
                             const Region& reach)
    : fIn(picture)
    , fOutput(output)
    , fDestination(destination)
    , fReach(reach)
    , fClip(reach)
{
}

bool PicturePlayer::Play()
{
    if (!ReadStart())
        return false;
    for (uint16_t opcode = NextOpcode(); !fIn.Failed(); opcode = NextOpcode()) {
        if (opcode == kEnd)
            return true;
        if (!PlayState(opcode) && !PlayDrawing(opcode))
            SkipOpcode(fIn, opcode);
    }
    return false;
}

bool PicturePlayer::ReadStart()
{
    fIn.Skip(2); // size
    fFrame = ToBox(ReadRect(fIn));
    uint16_t mark = fIn.U16();
    while (mark == 0 && !fIn.Failed())
        mark = fIn.U16();
    fIsVersion2 = mark == kVersion && fIn.U16() == kVersion2Mark;
    return (fIsVersion2 || mark == kVersion1Mark) && !fFrame.IsEmpty();
}

/// An extended header gives the frame again, in the coordinates that the opcodes use.
void PicturePlayer::ReadHeader()
{
    const bool extended = fIn.I16() == kExtendedHeader;
    fIn.Skip(10); // reserved, resolutions
    const Rect frame = ReadRect(fIn);
    fIn.Skip(4);
    if (extended && !EmptyRect(frame))
        fFrame = ToBox(frame);
}

uint16_t PicturePlayer::NextOpcode()
{
    if (!fIsVersion2)
        return fIn.U8();
    fIn.Skip(fIn.Position() % 2);
    return fIn.U16();
}

bool PicturePlayer::PlayState(uint16_t opcode)
{
    switch (opcode) {
    case kHeader: ReadHeader(); break;
    case kClip:
        fStoredClip = ReadRegion(fIn);
        UpdateClip();
        break;
    case kOrigin: {
        const int32_t dh = fIn.I16(), dv = fIn.I16();
        const Region moved = Region(fFrame).Moved(dh, dv);
        if (moved.IsEmpty())
            Reject(fIn);
        else
            fFrame = moved.Bounds();
        UpdateClip();
        break;
    }
    case kBackPattern: fState.backPattern = ReadPattern(fIn); break;
    case kPenPattern: fState.pen.pattern = ReadPattern(fIn); break;
    case kFillPattern: fFillPattern = ReadPattern(fIn); break;
    case kBackPixelPattern: fState.backPattern = ReadPixelPattern(); break;
    case kPenPixelPattern: fState.pen.pattern = ReadPixelPattern(); break;
    case kFillPixelPattern: fFillPattern = ReadPixelPattern(); break;
    case kPenSize: fState.pen.size = ReadPoint(fIn); break;
    case kPenMode: fState.pen.mode = fIn.I16(); break;
    case kCornerSize: fCornerSize = ReadPoint(fIn); break;
    case kTextFont: fState.textStyle.font = fIn.I16(); break;
    case kTextFace: fState.textStyle.face = fIn.U8(); break;
    case kTextSize: fState.textStyle.size = fIn.I16(); break;
    case kTextMode: fState.textMode = fIn.I16(); break;
    case kTextRatio: fTextScale = ReadRatio(fIn); break;
    case kFontName: ReadFontName(); break;
    case kPlanarForeColor: fState.fore = PlanarColor(fIn.U32()); break;
    case kPlanarBackColor: fState.back = PlanarColor(fIn.U32()); break;
    case kForeColor: fState.fore = ReadColor(fIn); break;
    case kBackColor: fState.back = ReadColor(fIn); break;
    case kHiliteColor: fState.hilite = ReadColor(fIn); break;
    case kDefaultHilite: fState.hilite = kDefaultHiliteColor; break;
    case kHiliteNext: fHilitesNext = true; break;
    case kBlendColor: fState.blend = ReadColor(fIn); break;
    default: return false;
    }
    return true;
}

bool PicturePlayer::PlayDrawing(uint16_t opcode)
{
    const auto within = [=](uint16_t first, uint16_t last) { return opcode >= first && opcode <= last; };
    if (within(kLine, kShortLineFrom))
        PlayLine(opcode);
    else if (within(kText, kTextAcrossAndDown))
        PlayText(opcode);
    else if (within(kRect, kBits - 1))
        PlayFigure(opcode);
    else if (within(kBits, kMaskedBits) || within(kPackedBits, kMaskedDirectBits))
        PlayPixels(opcode);
    else if (opcode == kLongComment)
        PlayComment();
    else
        return false;
    return true;
}

void PicturePlayer::UpdateClip()
{
    fClip = fReach & fStoredClip.Mapped(fFrame, fDestination);
}

/// Gives the black-and-white pattern that comes with every coloured one.
Pattern PicturePlayer::ReadPixelPattern()
{
    constexpr uint16_t kSingleColor = 2;
    const uint16_t kind = fIn.U16();
    const Pattern pattern = ReadPattern(fIn);
    if (kind == kSingleColor)
        ReadColor(fIn);
    else
        StoredPixels(fIn, kPackedBits).ReadRows(fIn);
    return pattern;
}

void PicturePlayer::ReadFontName()
{
    ByteReader data(fIn.Bytes(fIn.U16()));
    const int16_t number = data.I16();
    fFontNumbers[number] = GetFNum(data.PString());
}

Point PicturePlayer::Map(Point point) const
{
    const Box mapped = CurrentMapping().Map(Box{point.h, point.v, point.h, point.v});
    return MakePoint(mapped.left, mapped.top);
}

/// Rules that are drawn as thin rectangles must not vanish when the picture shrinks.
Box PicturePlayer::MapKeepingThin(const Box& box) const
{
    if (box.IsEmpty())
        return {};
    const Box mapped = CurrentMapping().Map(box);
    return {mapped.left, mapped.top, std::max(mapped.right, mapped.left + 1), std::max(mapped.bottom, mapped.top + 1)};
}

std::optional<Nib> PicturePlayer::MappedNib() const
{
    const auto nib = fState.PenNib();
    if (!nib)
        return std::nullopt;
    return Nib{nib->width * CurrentMapping().ScaleH(), nib->height * CurrentMapping().ScaleV()};
}

void PicturePlayer::DrawLine(Point from, Point to, const Ink& ink)
{
    const auto nib = MappedNib();
    if (!nib || !CanDraw())
        return;
    // Drawn larger than it was recorded, a line may reach beyond the plane, where it is cut rather than turned.
    const FloatPoint start = CurrentMapping().Map(FloatPoint{double(from.h), double(from.v)});
    const FloatPoint end = CurrentMapping().Map(FloatPoint{double(to.h), double(to.v)});
    Point mappedFrom{};
    Point mappedTo{};
    if (CutToPlane(start.x, start.y, end.x, end.y, mappedFrom, mappedTo))
        fOutput.Line(mappedFrom, mappedTo, *nib, ink, fClip);
}

void PicturePlayer::PlayLine(uint16_t opcode)
{
    Point& pen = fState.pen.location;
    const Point from = opcode == kLine || opcode == kShortLine ? ReadPoint(fIn) : pen;
    if (opcode == kLine || opcode == kLineFrom) {
        pen = ReadPoint(fIn);
    } else {
        const int32_t dh = fIn.Read<int8_t>(), dv = fIn.Read<int8_t>();
        pen = MakePoint(from.h + dh, from.v + dv);
    }
    DrawLine(from, pen, fState.PenInk());
}

void PicturePlayer::PlayText(uint16_t opcode)
{
    if (opcode == kText) {
        fTextOrigin = ReadPoint(fIn);
    } else {
        const int32_t dh = opcode != kTextDown ? fIn.U8() : 0;
        const int32_t dv = opcode != kTextAcross ? fIn.U8() : 0;
        fTextOrigin = MakePoint(fTextOrigin.h + dh, fTextOrigin.v + dv);
    }
    std::u16string text = MacRomanToUTF16(fIn.PString());
    if (!fNextText.empty())
        text = std::exchange(fNextText, {});
    if (!CanDraw() || text.empty())
        return;

    TextStyle style = fState.textStyle;
    if (const auto named = fFontNumbers.find(style.font); named != fFontNumbers.end())
        style.font = named->second;
    const Mapping mapping = CurrentMapping();
    fOutput.Text(
        {text, style, Map(fTextOrigin), true, fTextScale.x * mapping.ScaleH(), fTextScale.y * mapping.ScaleV()},
        fState.MakeInk(fState.textMode), fClip);
}

void PicturePlayer::PlayPixels(uint16_t opcode)
{
    constexpr int16_t kDithering = 64;
    StoredPixels pixels(fIn, opcode);
    const Rect from = ReadRect(fIn), to = ReadRect(fIn);
    const int16_t mode = fIn.I16() & ~kDithering;
    const bool masked = opcode == kMaskedBits || opcode == kMaskedPackedBits || opcode == kMaskedDirectBits;
    const Region clip = masked ? fClip & ReadRegion(fIn).Mapped(fFrame, fDestination) : fClip;
    pixels.ReadRows(fIn);
    if (CanDraw())
        CopyPixels(fOutput, pixels.View(), ToBox(from), MapKeepingThin(ToBox(to)), fState.MakeInk(mode), clip);
}

void PicturePlayer::PlayComment()
{
    const int16_t kind = fIn.I16();
    const auto bytes = fIn.Bytes(fIn.U16());
    if (kind == kPenFactorComment)
        fState.penFactor = ReadPenFactor(bytes);
    if (kind != kApplicationComment)
        return;

    ByteReader data(bytes);
    const uint32_t tag = data.U32();
    if (tag == kShapeTag) {
        PlayShapeComment(data);
    } else if (tag == kUnicodeTag) {
        fNextText.clear();
        while (data.Remaining() >= sizeof(char16_t))
            fNextText.push_back(data.U16());
    }
}

void PicturePlayer::PlayShapeComment(ByteReader& data)
{
    const RGBColor color = ReadColor(data);
    const double opacity = data.U8() / 255.0;
    Shape shape = ReadShape(data);
    const Mapping mapping = CurrentMapping();
    for (auto& outline : shape.outlines) {
        for (FloatPoint& point : outline)
            point = mapping.Map(point);
    }
    if (CanDraw() && !data.Failed())
        fOutput.Smooth(shape, color, opacity, fClip);
}

} // namespace platform
