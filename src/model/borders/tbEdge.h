// One border line: a style and a colour. Its painting is in tbEdgePainting.cpp.
#pragma once

#include "core/utilities/StdColor.h"

class VPainter;
class VRect;
class VStream;

/// Stored as a byte. Other values draw nothing.
enum class TBEdgeStyle : uint8_t {
    kNone = 0,
    kSolid1 = 1, ///< One line, 1 to 6 pixels wide.
    kSolid2 = 2,
    kSolid3 = 3,
    kSolid4 = 4,
    kSolid5 = 5,
    kSolid6 = 6,
    kDouble = 7,
    kThickThin = 8,
    kThinThick = 9,
    kDoubleThick = 10,
    kDoubleWide = 11,
    kDoubleWidest = 12,
    kQuarterPoint = 13,
    kHalfPoint = 14,
    kUnset = 255, ///< Applied, it leaves the lines as they are; read back, it says that they differ or are unknown.

    kLast = kHalfPoint,
};

class tbEdge {
public:
    struct Joint;

    /// Unset, without a colour.
    tbEdge() = default;
    tbEdge(TBEdgeStyle style, RGBLong color) { SetAll(style, color); }

    bool operator==(const tbEdge&) const = default;

    TBEdgeStyle GetStyle() const { return fStyle; }
    void SetStyle(TBEdgeStyle style) { fStyle = style; }
    bool IsUnset() const { return fStyle == TBEdgeStyle::kUnset; }
    /// A line or none: what a stored list of borders may hold. Unset and the values that name no line are never
    /// stored.
    bool IsKnown() const { return fStyle <= TBEdgeStyle::kLast; }
    /// The colour 0x030201 stands for kNoColor, and reads back as that.
    RGBLong GetColor() const { return fColor == kStoredNoColor ? kNoColor : fColor; }
    void SetColor(RGBLong color) { fColor = color == kNoColor ? kStoredNoColor : color & kColorBits; }
    void SetAll(TBEdgeStyle style, RGBLong color);

    void Clear() { *this = {}; }
    /// No line, in black.
    void SetDefault();
    /// Mirrors the two lopsided double styles.
    void SetOpposite();
    /// True for the double styles, whose lines turn corners.
    bool IsConnected() const { return fStyle >= TBEdgeStyle::kDouble && fStyle <= TBEdgeStyle::kDoubleWidest; }

    void ToStream(VStream* stream) const;
    void FromStream(VStream* stream);

    // Where a line that meets this one ends, in pixels from this one's centre: outer ones stop at it, inner ones
    // cross it.

    int32_t GetLeftOuterOffset() const;
    int32_t GetRightOuterOffset() const;
    int32_t GetLeftInnerOffset() const;
    int32_t GetRightInnerOffset() const;
    int32_t GetTopOuterOffset() const { return GetLeftOuterOffset(); }
    int32_t GetBottomOuterOffset() const { return GetRightOuterOffset(); }
    int32_t GetTopInnerOffset() const { return GetLeftInnerOffset(); }
    int32_t GetBottomInnerOffset() const { return GetRightInnerOffset(); }

    /// One segment, its ends fitted to the lines that meet them. The start is the left or the top end.
    void DoPaintHorizontal(VPainter* painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Joint& start,
                           const Joint& end) const;
    void DoPaintVertical(VPainter* painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Joint& start,
                         const Joint& end) const;
    /// How a picker shows the style.
    void DoPaintSample(VPainter* painter, int32_t x, int32_t y, int32_t width, int32_t height) const;
    void DoPaintSample(VPainter* painter, const VRect& box) const;

private:
    friend class tbEdgeRun;

    static constexpr RGBLong kStoredNoColor = MakeRGBLong(1, 2, 3);
    static constexpr RGBLong kColorBits = 0x00FFFFFF;

    TBEdgeStyle fStyle = TBEdgeStyle::kUnset;
    RGBLong fColor = kStoredNoColor;
};

/// The three other segments at one end of a segment.
struct tbEdge::Joint {
    tbEdge fNear;   ///< Across it: above a horizontal segment, left of a vertical one.
    tbEdge fInLine; ///< Its continuation.
    tbEdge fFar;    ///< Across it: below, or right.
};
