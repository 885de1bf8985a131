// What the recorder and the player share of the picture format: opcodes, and the stored forms of small things.
#pragma once

#include "platform/base/BigEndian.h"
#include "platform/base/FourCC.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Shape.h"

namespace platform::pict {

enum Opcode : uint16_t {
    kClip = 0x01,
    kBackPattern = 0x02,
    kTextFont = 0x03,
    kTextFace = 0x04,
    kTextMode = 0x05,
    kPenSize = 0x07,
    kPenMode = 0x08,
    kPenPattern = 0x09,
    kFillPattern = 0x0A,
    kCornerSize = 0x0B,
    kOrigin = 0x0C,
    kTextSize = 0x0D,
    kPlanarForeColor = 0x0E,
    kPlanarBackColor = 0x0F,
    kTextRatio = 0x10,
    kVersion = 0x11,
    kBackPixelPattern = 0x12,
    kPenPixelPattern = 0x13,
    kFillPixelPattern = 0x14,
    kForeColor = 0x1A,
    kBackColor = 0x1B,
    kHiliteNext = 0x1C,
    kHiliteColor = 0x1D,
    kDefaultHilite = 0x1E,
    kBlendColor = 0x1F,
    kLine = 0x20,
    kLineFrom = 0x21,
    kShortLine = 0x22,
    kShortLineFrom = 0x23,
    kText = 0x28,
    kTextAcross = 0x29,
    kTextDown = 0x2A,
    kTextAcrossAndDown = 0x2B,
    kFontName = 0x2C,
    // Each figure has sixteen opcodes: a `Verb` is added, and `kSameFigure` to use the last one's geometry.
    kRect = 0x30,
    kRoundRect = 0x40,
    kOval = 0x50,
    kArc = 0x60,
    kPolygon = 0x70,
    kRegion = 0x80,
    kBits = 0x90,
    kMaskedBits = 0x91,
    kPackedBits = 0x98,
    kMaskedPackedBits = 0x99,
    kDirectBits = 0x9A,
    kMaskedDirectBits = 0x9B,
    kShortComment = 0xA0,
    kLongComment = 0xA1,
    kEnd = 0xFF,
    kHeader = 0x0C00,
};

enum Verb : uint16_t { kFrame, kPaint, kErase, kInvert, kFill };
inline constexpr uint16_t kSameFigure = 8;

inline constexpr uint16_t kVersion1Mark = 0x1101;
inline constexpr uint16_t kVersion2Mark = 0x02FF;
inline constexpr int16_t kExtendedHeader = -2;
inline constexpr size_t kFrameEnd = 10;
inline constexpr uint32_t kScreenResolution = 72 << 16;

// What the format can't say travels in comments that other readers pass over. Their data starts with a tag.
inline constexpr int16_t kApplicationComment = 100;
inline constexpr size_t kLongestComment = INT16_MAX;
inline constexpr uint32_t kShapeTag = FourCC("Zshp");   ///< A colour, an opacity byte and a shape.
inline constexpr uint32_t kUnicodeTag = FourCC("Zuni"); ///< The real characters of the next text.

/// A region of this many boxes or fewer can always be stored.
inline constexpr size_t kMostRegionBoxes = 1500;

Point ReadPoint(ByteReader& in);
Rect ReadRect(ByteReader& in);
RGBColor ReadColor(ByteReader& in);
Pattern ReadPattern(ByteReader& in);
Region ReadRegion(ByteReader& in);
Shape ReadShape(ByteReader& in);

void Write(ByteWriter& out, int16_t value);
void Write(ByteWriter& out, uint8_t value);
void Write(ByteWriter& out, Point point);
void Write(ByteWriter& out, const Rect& rect);
void Write(ByteWriter& out, const RGBColor& color);
void Write(ByteWriter& out, const Pattern& pattern);
void Write(ByteWriter& out, const Region& region);
void Write(ByteWriter& out, const Shape& shape);

/// Passes over the data of an opcode that draws nothing here.
void SkipOpcode(ByteReader& in, uint16_t opcode);

/// Marks the reader as failed.
inline void Reject(ByteReader& in)
{
    in.Skip(SIZE_MAX);
}

} // namespace platform::pict
