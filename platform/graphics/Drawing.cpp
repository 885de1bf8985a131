/*
 * Draws on the current port by combining its state (pen, colours, patterns) with its Target and
 * its Reach. The setters only change that state; drawing calls turn it into an Ink and hand the
 * shape to the Output, and do nothing when the port has no target. The rectangle calls go through
 * their region counterparts, and Fill is the common end of painting, erasing, inverting and
 * highlighting. CopyBits alone works on a port that it is given.
 */
#include "platform/graphics/Drawing.h"

#include "platform/graphics/output/PixelOutput.h"
#include "platform/graphics/output/Port.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

void Fill(const Region& region, const Ink& ink)
{
    const Port& port = *GetGWorld();
    // The bounds are a cheap first test that spares the output shapes lying wholly outside; the
    // exact clipping is left to the output, which gets the reach.
    if (Output* output = port.Target(); output && port.Reach().Meets(region.Bounds()))
        output->Fill(region, ink, port.Reach());
}

} // namespace

void RGBForeColor(const RGBColor& color)
{
    CurrentState().fore = color;
}

RGBColor GetForeColor()
{
    return CurrentState().fore;
}

void RGBBackColor(const RGBColor& color)
{
    CurrentState().back = color;
}

RGBColor GetBackColor()
{
    return CurrentState().back;
}

void OpColor(const RGBColor& color)
{
    CurrentState().blend = color;
}

RGBColor GetOpColor()
{
    return CurrentState().blend;
}

RGBColor GetHiliteColor()
{
    return CurrentState().hilite;
}

void BackPat(const Pattern& pattern)
{
    CurrentState().backPattern = pattern;
}

void PenSize(int32_t width, int32_t height)
{
    CurrentState().pen.size = MakePoint(width, height);
}

void PenMode(int16_t mode)
{
    CurrentState().pen.mode = mode;
}

void PenPat(const Pattern& pattern)
{
    CurrentState().pen.pattern = pattern;
}

void PenNormal()
{
    // The fields not named take PenState's defaults. The pen factor lies outside PenState, so it
    // survives this.
    SetPenState({.location = GetPen()});
}

void SetPenState(const PenState& pen)
{
    CurrentState().pen = pen;
}

Point GetPen()
{
    return CurrentState().pen.location;
}

void MoveTo(int32_t h, int32_t v)
{
    CurrentState().pen.location = MakePoint(h, v);
}

void LineTo(int32_t h, int32_t v)
{
    Port& port = *GetGWorld();
    const Point to = MakePoint(h, v);
    // The pen moves even when nothing is drawn for want of a target or a nib, so that the next
    // line starts in the right place.
    const Point from = std::exchange(port.State().pen.location, to);
    const auto nib = port.State().PenNib();
    if (Output* output = port.Target(); output && nib)
        output->Line(from, to, *nib, port.State().PenInk(), port.Reach());
}

bool CutToPlane(double h1, double v1, double h2, double v2, Point& from, Point& to)
{
    // The share of the way from the first end to the second where the part within begins and ends.
    double enter = 0;
    double leave = 1;
    // Keeps the shares t for which step * t <= room.
    const auto keep = [&](double step, double room) {
        // A segment parallel to this edge lies wholly on one side of it, and dividing by its step
        // of 0 would give no share.
        if (step == 0)
            return room >= 0;
        const double share = room / step;
        if (step < 0)
            enter = std::max(enter, share);
        else
            leave = std::min(leave, share);
        return enter <= leave;
    };
    const double dh = h2 - h1;
    const double dv = v2 - v1;
    // One test for each edge of the plane narrows the span from enter to leave. From (0, 0) to
    // (65534, 100), the right edge gives 32767 / 65534, so leave is 0.5 and the far end becomes
    // (32767, 50).
    if (!keep(-dh, h1 - INT16_MIN) || !keep(dh, INT16_MAX - h1) || !keep(-dv, v1 - INT16_MIN)
        || !keep(dv, INT16_MAX - v1))
        return false;
    // Halves go up on both sides of zero, 2.5 to 3 and -2.5 to -2, so rounding doesn't change
    // direction at the origin.
    const auto round = [](double value) { return static_cast<int64_t>(std::floor(value + 0.5)); };
    // An end that wasn't cut is rounded from its own coordinates, without the error that the
    // multiplication could add.
    from = enter > 0 ? MakePoint(round(h1 + enter * dh), round(v1 + enter * dv)) : MakePoint(round(h1), round(v1));
    to = leave < 1 ? MakePoint(round(h1 + leave * dh), round(v1 + leave * dv)) : MakePoint(round(h2), round(v2));
    return true;
}

void FrameRect(const Rect& rect)
{
    FrameRgn(rect);
}

void PaintRect(const Rect& rect)
{
    PaintRgn(rect);
}

void EraseRect(const Rect& rect)
{
    EraseRgn(rect);
}

void InvertRect(const Rect& rect)
{
    InvertRgn(rect);
}

void HiliteRect(const Rect& rect)
{
    HiliteRgn(rect);
}

void FillRect(const Rect& rect, const RGBColor& color)
{
    Fill(rect, {.fore = color});
}

void FrameRgn(const Region& region)
{
    Port& port = *GetGWorld();
    const auto nib = port.State().PenNib();
    if (Output* output = port.Target(); output && nib && port.Reach().Meets(region.Bounds()))
        output->Frame(region, *nib, port.State().PenInk(), port.Reach());
}

void PaintRgn(const Region& region)
{
    Fill(region, CurrentState().PenInk());
}

void EraseRgn(const Region& region)
{
    Fill(region, CurrentState().EraseInk());
}

void InvertRgn(const Region& region)
{
    Fill(region, CurrentState().MakeInk(kPatXor));
}

void HiliteRgn(const Region& region)
{
    Fill(region, CurrentState().MakeInk(kHiliteMode));
}

void CopyBits(const PixMap& source, GrafPtr destination, const Rect& from, const Rect& to, int16_t mode,
              const Region* mask)
{
    // The ink comes from the destination's state, not from the current port's; a null destination
    // draws nothing.
    if (Output* output = destination ? destination->Target() : nullptr)
        CopyPixels(*output, source, ToBox(from), ToBox(to), destination->State().MakeInk(mode),
                   mask ? destination->Reach() & *mask : destination->Reach());
}

Region ScrollRect(const Rect& rect, int32_t dh, int32_t dv)
{
    const Port& port = *GetGWorld();
    const Region area = port.Reach() & rect;
    // Where pixels land that also came from within the area. For an area from 0 to 100 across and
    // dh 10, this is 10 to 100, copied from 0 to 90, and 0 to 10 is exposed. A move beyond the
    // area's size keeps nothing and exposes it all.
    const Region kept = area.Moved(dh, dv) & area;
    // Without pixels, or while recording, nothing is moved, but the exposed part is still erased
    // and returned.
    if (port.Pixels() && !port.IsRecording() && !kept.IsEmpty()) {
        const Box from = Region(kept.Bounds()).Moved(-dh, -dv).Bounds();
        CopyPixels(*port.Pixels(), port.Pixels()->View(), from, kept.Bounds(), {.mode = kSrcCopy}, kept);
    }
    const Region exposed = area - kept;
    EraseRgn(exposed);
    return exposed;
}

void PicComment(int16_t kind, std::span<const uint8_t> data)
{
    // The pen factor is kept in the port's state for later pens and is not passed on to the
    // output.
    if (kind == kPenFactorComment)
        CurrentState().penFactor = ReadPenFactor(data);
    else if (Output* output = GetGWorld()->Target())
        output->Comment(kind, data);
}

} // namespace platform
