// The figures of a picture: rectangles, round rectangles, ovals, arcs, polygons and regions.
#include "platform/graphics/output/Rasterize.h"
#include "platform/graphics/pictures/PictureFormat.h"
#include "platform/graphics/pictures/PicturePlayer.h"

#include <numbers>
#include <utility>

namespace platform {

using namespace pict;

namespace {

constexpr int32_t kFullTurn = 360;

std::vector<Point> ReadPolygon(ByteReader& in)
{
    constexpr size_t kSizeAndBounds = 10;
    const size_t size = in.U16();
    ReadRect(in);
    if (size < kSizeAndBounds) {
        Reject(in);
        return {};
    }
    ByteReader data(in.Bytes(size - kSizeAndBounds));
    std::vector<Point> points;
    while (data.Remaining() >= sizeof(Point))
        points.push_back(ReadPoint(data));
    return points;
}

/// Part of the oval in a rectangle; angles are in degrees, clockwise from the top.
/// An empty rectangle gives its centre, so that a wedge is a ring without a hole.
void AddArc(std::vector<FloatPoint>& outline, const FloatRect& rect, double start, double sweep)
{
    constexpr int kSteps = 96;
    const bool hollow = rect.right > rect.left && rect.bottom > rect.top;
    const FloatPoint centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    for (int step = 0; hollow && step <= kSteps; ++step) {
        const double angle = (start + sweep * step / kSteps) * 2 * std::numbers::pi / kFullTurn;
        outline.push_back({centre.x + (rect.right - centre.x) * std::sin(angle),
                           centre.y - (rect.bottom - centre.y) * std::cos(angle)});
    }
    if (!hollow)
        outline.push_back(centre);
}

} // namespace

void PicturePlayer::PlayFigure(uint16_t opcode)
{
    const uint16_t figure = opcode & 0xF0, verb = opcode % kSameFigure;
    ReadFigure(figure, opcode & kSameFigure);
    const auto ink = InkOf(verb);
    const bool frames = verb == kFrame;
    if (!ink || !CanDraw() || (frames && !fState.PenNib()))
        return;
    switch (figure) {
    case kRect: return DrawRegion(fLastRect, frames, *ink);
    case kRegion: return DrawRegion(fLastRegion, frames, *ink);
    case kPolygon: return DrawPolygon(frames, *ink);
    default: return DrawCurved(figure, frames, *ink);
    }
}

void PicturePlayer::ReadFigure(uint16_t figure, bool same)
{
    if (!same) {
        if (figure == kPolygon)
            fLastPolygon = ReadPolygon(fIn);
        else if (figure == kRegion)
            fLastRegion = ReadRegion(fIn);
        else
            fLastRect = ReadRect(fIn);
    }
    if (figure == kArc) {
        fArcStart = fIn.I16();
        fArcSweep = std::clamp<int16_t>(fIn.I16(), -kFullTurn, kFullTurn);
    }
}

std::optional<Ink> PicturePlayer::InkOf(uint16_t verb)
{
    const bool hilites = std::exchange(fHilitesNext, false);
    switch (verb) {
    case kFrame:
    case kPaint: return fState.PenInk();
    case kErase: return fState.EraseInk();
    case kInvert: return fState.MakeInk(hilites ? kHiliteMode : kPatXor);
    case kFill: return fState.MakeInk(kPatCopy, fFillPattern);
    default: return std::nullopt;
    }
}

void PicturePlayer::DrawRegion(const Region& region, bool frames, const Ink& ink)
{
    const Region mapped =
        region.IsRectangular() ? Region(MapKeepingThin(region.Bounds())) : region.Mapped(fFrame, fDestination);
    if (!fClip.Meets(mapped.Bounds()))
        return;
    if (frames)
        fOutput.Frame(mapped, *MappedNib(), ink, fClip);
    else
        fOutput.Fill(mapped, ink, fClip);
}

void PicturePlayer::DrawCurved(uint16_t figure, bool frames, const Ink& ink)
{
    const Box box = MapKeepingThin(ToBox(fLastRect));
    if (!fClip.Meets(box))
        return;
    const FloatRect outer{double(box.left), double(box.top), double(box.right), double(box.bottom)};
    // A filled figure is a frame so thick that nothing is left inside.
    const Nib nib = frames ? *MappedNib() : Nib{double(box.Width()), double(box.Height())};
    const FloatRect inner = outer.Inset(nib.width, nib.height);

    if (figure == kArc) {
        std::vector<FloatPoint> outline;
        AddArc(outline, outer, fArcStart, fArcSweep);
        AddArc(outline, inner, fArcStart + fArcSweep, -fArcSweep);
        DrawShape(Shape::Polygon(std::move(outline)), ink);
    } else if (figure == kOval) {
        DrawShape(Shape::Oval(outer).Cut(Shape::Oval(inner)), ink);
    } else {
        const double radiusH = fCornerSize.h * CurrentMapping().ScaleH() / 2;
        const double radiusV = fCornerSize.v * CurrentMapping().ScaleV() / 2;
        const Shape hole = Shape::RoundRect(inner, radiusH - nib.width, radiusV - nib.height);
        DrawShape(Shape::RoundRect(outer, radiusH, radiusV).Cut(hole), ink);
    }
}

void PicturePlayer::DrawPolygon(bool frames, const Ink& ink)
{
    if (frames) {
        for (size_t i = 1; i < fLastPolygon.size(); ++i)
            DrawLine(fLastPolygon[i - 1], fLastPolygon[i], ink);
        return;
    }
    const Mapping mapping = CurrentMapping();
    std::vector<FloatPoint> corners;
    for (const Point& corner : fLastPolygon)
        corners.push_back(mapping.Map(FloatPoint{double(corner.h), double(corner.v)}));
    DrawShape(Shape::Polygon(std::move(corners)), ink);
}

void PicturePlayer::DrawShape(const Shape& shape, const Ink& ink)
{
    const bool copies = ink.mode == kPatCopy || ink.mode == kSrcCopy;
    if (copies && (ink.pattern == kBlackPattern || ink.pattern == kWhitePattern))
        fOutput.Smooth(shape, ink.pattern == kBlackPattern ? ink.fore : ink.back, 1, fClip);
    else if (const Region region = Rasterize(shape, fClip.Bounds()); !region.IsEmpty())
        fOutput.Fill(region, ink, fClip);
}

} // namespace platform
