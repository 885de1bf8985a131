// Drawing on the current port, exact to the pixel. The pen hangs below and to the right of its point,
// frames lie inside their shape, and patterns are anchored to the port's coordinates.
#pragma once

#include "platform/graphics/Ports.h"

#include <span>

namespace platform {

// Transfer modes. They say what the set (black) and clear (white) pixels of a pattern, glyph or source do.
// A pen takes the source and the pattern form of a mode alike. Nothing that inverts shows on paper.
inline constexpr int16_t kSrcCopy = 0;    ///< Set pixels take the foreground colour, clear ones the background.
inline constexpr int16_t kSrcOr = 1;      ///< Set pixels take the foreground colour.
inline constexpr int16_t kSrcXor = 2;     ///< Set pixels invert.
inline constexpr int16_t kSrcBic = 3;     ///< Set pixels take the background colour.
inline constexpr int16_t kNotSrcCopy = 4; ///< This and the next three: the same with the source inverted.
inline constexpr int16_t kNotSrcOr = 5;
inline constexpr int16_t kNotSrcXor = 6;
inline constexpr int16_t kNotSrcBic = 7;
inline constexpr int16_t kPatCopy = 8;
inline constexpr int16_t kPatOr = 9;
inline constexpr int16_t kPatXor = 10;
inline constexpr int16_t kPatBic = 11;
inline constexpr int16_t kBlendMode = 32; ///< Pixel copy only: mixes, with the blend colour as the source's weight.
inline constexpr int16_t kTransparentMode = 36; ///< Pixel copy only: leaves out pixels of the background colour.
inline constexpr int16_t kHiliteMode = 50;      ///< Pen only: swaps the background and highlight colours.

struct PenState {
    Point location{};
    Point size{1, 1};
    int16_t mode = kPatCopy;
    Pattern pattern = kBlackPattern;
};

void RGBForeColor(const RGBColor& color);
void RGBBackColor(const RGBColor& color);
RGBColor GetForeColor();
RGBColor GetBackColor();
/// The blend colour: for each channel, the weight of the source in `kBlendMode`.
void OpColor(const RGBColor& color);
RGBColor GetOpColor();
/// The highlight colour of every new port.
inline constexpr RGBColor kDefaultHiliteColor = MakeColor(0xC7DDFB);
RGBColor GetHiliteColor();
/// The pattern of erasing; a new port's is all clear, which erases to the background colour.
void BackPat(const Pattern& pattern);

/// A pen without width or height draws no lines or frames.
void PenSize(int32_t width, int32_t height);
void PenMode(int16_t mode);
void PenPat(const Pattern& pattern);
/// One pixel, solid, copying. The pen stays where it is.
void PenNormal();
void SetPenState(const PenState& pen);
Point GetPen();

/// Coordinates are clamped to 16 bits.
void MoveTo(int32_t h, int32_t v);
/// Covers both end points, and each pixel once.
void LineTo(int32_t h, int32_t v);
/// The part of the segment that lies within the plane of a port's coordinates, its ends rounded to the nearest whole
/// coordinates: a segment that reaches beyond the plane keeps its slope there, where clamping its ends would turn it.
/// False when none of it lies within.
bool CutToPlane(double h1, double v1, double h2, double v2, Point& from, Point& to);

void FrameRect(const Rect& rect);
void PaintRect(const Rect& rect);
void EraseRect(const Rect& rect);
void InvertRect(const Rect& rect);
/// Swaps the background and highlight colours, and leaves other pixels alone.
void HiliteRect(const Rect& rect);
/// Fills with one colour, whatever the pen and the port's colours are.
void FillRect(const Rect& rect, const RGBColor& color);

void FrameRgn(const Region& region);
void PaintRgn(const Region& region);
void EraseRgn(const Region& region);
void InvertRgn(const Region& region);
void HiliteRgn(const Region& region);

/// Scales `from` onto `to`, with the colours and within the clip of the destination port, which need not be
/// current. `mask` is in the destination's coordinates. The source may be the destination's own pixels.
void CopyBits(const PixMap& source, GrafPtr destination, const Rect& from, const Rect& to, int16_t mode,
              const Region* mask = nullptr);

/// Moves the pixels inside the rectangle and the clip, erases what they leave, and returns that region.
Region ScrollRect(const Rect& rect, int32_t dh, int32_t dv);

/// Its data is a big-endian 16-bit numerator and denominator, by which later pen sizes are multiplied.
inline constexpr int16_t kPenFactorComment = 182;
/// Any other comment is only kept, in the picture being recorded.
void PicComment(int16_t kind, std::span<const uint8_t> data);

} // namespace platform
