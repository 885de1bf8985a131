// A scene that uses every kind of drawing: patterns, thick lines, clipped regions, an icon, faces, boxes of text at
// each right angle, slanted text and a blended veil.
#pragma once

#include "graphics/painters/VPainter.h"
#include "graphics/pictures/VIcon.h"
#include "tests/graphics/SampleIcon.h"

namespace test {

// The scene's coordinates are fixed numbers laid out for this size. The row of tiles, for
// instance, ends at 372 + 24 = 396, so a narrower port would cut it.
inline constexpr int32_t kSceneWidth = 400;
inline constexpr int32_t kSceneHeight = 240;

// Leaves its colours, font size, pattern, line width of 1 and text angle of 45 set on the painter;
// only the clip is put back. A caller that goes on drawing must choose its own.
inline void DrawScene(VPainter& painter)
{
    painter.SetFillColor(MakeRGBLong(30, 90, 200));
    for (int16_t style = 0; style <= 12; ++style) {
        painter.SetFillStdPattern(PatternStyle{style});
        painter.DrawVRect(8 + style * 28, 8, 24, 24);
    }
    painter.FillVRectWithNullPattern(VRect(372, 8, 24, 24));
    painter.SetLineColor(MakeRGBLong(255, 0, 0));
    for (int32_t width = 1; width <= 5; ++width) {
        painter.SetLineWidth(width);
        painter.DrawVCornerRel(width * 40 - 30, 70, 12, -28, 20, 0);
    }

    // Takes a 30 by 20 hole out of a 60 by 40 block, leaving 15 at the sides and 10 above and
    // below.
    VRegion ring(220, 40, 60, 40);
    ring.SubstractRect(235, 50, 30, 20);
    painter.SaveClip();
    painter.ClipVRegion(ring, true);
    painter.SetEraseColor(MakeRGBLong(250, 220, 120));
    // Erases the whole scene, so that the clip alone confines the colour to the ring.
    painter.EraseVRect(0, 0, kSceneWidth, kSceneHeight);
    painter.RestoreClip();
    painter.SetLineWidth(1);
    painter.FrameVRegion(ring);
    VIcon icon(SampleIcon());
    icon.SetCoords(250, 56, 50, 8);
    painter.DrawVIcon(icon);

    painter.SetFontSize(13);
    painter.SetTextPos(8, 104);
    // Doubling visits one face bit at a time. kExtend must stay below 128: doubling that wraps a
    // uint8_t to 0, and the loop would never end.
    for (uint8_t face = 1; face <= FaceBlock::kExtend; face *= 2) {
        painter.SetFontFace({face});
        painter.DrawText(VText(u"Été 42 "));
    }
    painter.SetFontFace({});
    painter.DrawTextBox(VText("A title that is far too long"), AlignStyle::kLeft, AlignStyle::kTop, 300, 36, 90, 20,
                        true);
    int32_t x = 8;
    for (const float angle : {0.f, 90.f, -90.f, 180.f}) {
        const VRect box(x, 120, 70, 100);
        painter.SetTextAngle(angle);
        painter.FrameVRect(box);
        painter.DrawTextBoxMultiLines(VText("Total\rquarter"), AlignStyle::kLeft, AlignStyle::kTop, box);
        // A box is 70 wide and 8 apart from the next, so they start at 8, 86, 164 and 242.
        x += 78;
    }
    painter.SetTextAngle(45);
    painter.SetTextPos(335, 200);
    painter.DrawText(VText("Slanted"));
    // Comes last because it blends with what is already there, here the first two text boxes.
    painter.HiliteVRectUsingAlphaBlend(VRect(40, 125, 90, 40), 64, StdColor::kBlue);
}

} // namespace test
