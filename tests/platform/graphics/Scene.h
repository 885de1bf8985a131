// A drawing that uses every primitive, for comparing pixels, pictures and paper.
#pragma once

#include "platform/graphics/Drawing.h"
#include "platform/graphics/Shape.h"
#include "platform/graphics/Text.h"

namespace test {

// Right and bottom edges of the scene: nothing DrawScene places reaches past 310 across or 190
// down. A new element has to stay inside, or a canvas of this size cuts it off.
inline constexpr platform::Rect kSceneBounds = platform::MakeRect(0, 0, 320, 200);

inline void DrawScene()
{
    using namespace platform;
    // Spans the whole drawing, since colours, pen and text style are changed below and not set
    // back by hand.
    const PortStateScope keep;
    RGBForeColor(MakeColor(0x2060C0));
    RGBBackColor(MakeColor(0xFFF4D0));
    EraseRect(MakeRect(5, 5, 150, 90));
    PenPat(kLightGrayPattern);
    PaintRect(MakeRect(13, 11, 70, 50));
    PenNormal();
    PenSize(3, 3);
    FrameRect(MakeRect(5, 5, 150, 90));
    MoveTo(80, 15);
    LineTo(135, 40);
    LineTo(120, 80);
    const Region cross = Region(MakeRect(160, 30, 230, 60)) | MakeRect(180, 10, 210, 85);
    FrameRgn(cross);
    {
        // Painting the whole scene's bounds fills just the cross, inset by 6 so that the pattern
        // stays clear of the 3 pixel frame.
        const ClipScope clip(cross.Inset(6, 6));
        PenPat(kGrayPattern);
        PenMode(kPatOr);
        PaintRect(kSceneBounds);
    }
    HiliteRect(MakeRect(20, 60, 100, 80));
    FillShape(Shape::RoundRectFrame({240, 10, 310, 40}, 8, 2), MakeColor(0xC03020));
    FillShape(Shape::Stroke({{250, 65}, {265, 80}, {300, 50}}, 5), MakeColor(0x108040), 0.6);

    // Four pixels of 4 bits take 2 bytes a row, so the 4 rows need 8 bytes.
    const uint8_t indices[] = {0x01, 0x10, 0x12, 0x21, 0x12, 0x21, 0x01, 0x10};
    const RGBColor colors[] = {kWhiteColor, MakeColor(0xE08000), MakeColor(0x600060)};
    const PixMap icon{indices, 2, MakeRect(0, 0, 4, 4), 4, colors};
    // Transparent mode leaves out pixels of the background colour, so white has to be set before
    // the copy, which enlarges the icon eightfold, from 4 to 32 pixels.
    RGBForeColor(kBlackColor);
    RGBBackColor(kWhiteColor);
    CopyBits(icon, GetGWorld(), icon.bounds, MakeRect(130, 75, 162, 107), kTransparentMode);
    InvertRect(MakeRect(280, 170, 310, 190));

    SetTextStyle({GetFNum("Times"), 18, kFaceItalic | kFaceUnderline});
    MoveTo(10, 125);
    DrawText("Caf\x8E total: 1,234.50");
    // No MoveTo here: this text goes on where the pen was left.
    DrawText(u" \u0416\u03BB");
    SetTextStyle({kApplicationFont, 12, kFacePlain});
    TETextBox("Wrapped words are centred in their box.", MakeRect(10, 140, 140, 190), kJustifyCenter);
    SetTextStyle({kApplicationFont, 24, kFaceShadow});
    MoveTo(160, 170);
    DrawText("Shadow");
}

} // namespace test
