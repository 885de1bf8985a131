// Plays a picture through an output's primitives, with a drawing state of its own. The bytes are untrusted:
// nothing is drawn from an opcode that has not been read whole.
#pragma once

#include "platform/base/BigEndian.h"
#include "platform/graphics/output/Mapping.h"
#include "platform/graphics/output/Port.h"

#include <map>

namespace platform {

class PicturePlayer {
public:
    /// Draws only inside `reach`.
    PicturePlayer(std::span<const uint8_t> picture, const Box& destination, Output& output, const Region& reach);

    /// False if the picture is damaged.
    bool Play();

private:
    // PicturePlayer.cpp
    bool ReadStart();
    void ReadHeader();
    uint16_t NextOpcode();
    bool PlayState(uint16_t opcode);
    bool PlayDrawing(uint16_t opcode);
    void UpdateClip();
    Pattern ReadPixelPattern();
    void ReadFontName();
    void PlayLine(uint16_t opcode);
    void PlayText(uint16_t opcode);
    void PlayPixels(uint16_t opcode);
    void PlayComment();
    void PlayShapeComment(ByteReader& data);

    bool CanDraw() const { return !fIn.Failed() && !fClip.IsEmpty(); }
    Mapping CurrentMapping() const { return {fFrame, fDestination}; }
    Point Map(Point point) const;
    Box MapKeepingThin(const Box& box) const;
    std::optional<Nib> MappedNib() const;
    void DrawLine(Point from, Point to, const Ink& ink);

    // PicturePlayerFigures.cpp
    void PlayFigure(uint16_t opcode);
    void ReadFigure(uint16_t figure, bool same);
    std::optional<Ink> InkOf(uint16_t verb);
    void DrawRegion(const Region& region, bool frames, const Ink& ink);
    void DrawCurved(uint16_t figure, bool frames, const Ink& ink);
    void DrawPolygon(bool frames, const Ink& ink);
    void DrawShape(const Shape& shape, const Ink& ink);

    ByteReader fIn;
    Output& fOutput;
    bool fIsVersion2 = false;
    Box fFrame{};
    Box fDestination;
    Region fReach;
    Region fStoredClip{kWholePlane};
    Region fClip;

    PortState fState;
    Pattern fFillPattern = kBlackPattern;
    bool fHilitesNext = false;
    Point fTextOrigin{};
    FloatPoint fTextScale{1, 1};
    std::map<int16_t, int16_t> fFontNumbers; ///< Ours, by the picture's.
    std::u16string fNextText;

    Point fCornerSize{};
    Rect fLastRect{};
    int16_t fArcStart = 0;
    int16_t fArcSweep = 0;
    std::vector<Point> fLastPolygon;
    Region fLastRegion;
};

} // namespace platform
