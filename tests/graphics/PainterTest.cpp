/*
 * Draws into small offscreen ports and checks the pixels that result, often through the bounds of
 * all ink. The shared scene is drawn directly, through a screen painter's buffer and through a
 * recorder, and the three must agree to the pixel. Other tests follow state through nested calls:
 * offsets, clips, paint brackets and buffers must return to what they were, while a brush or font
 * chosen in a buffer carries over to the window. Expected boxes exclude their right and bottom
 * edges.
 */
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/Pixels.h"
#include "graphics/painters/VPictureRecorder.h"
#include "graphics/painters/VScreenPainter.h"
#include "graphics/pictures/VIcon.h"
#include "graphics/pictures/VPicture.h"
#include "platform/graphics/Drawing.h"
#include "platform/windows/Windows.h"
#include "tests/graphics/PainterScene.h"
#include "tests/support/graphics/GraphicsTest.h"

#include <functional>

namespace {

using namespace test;
using platform::Box;
using PainterTest = GraphicsTest;

constexpr RGBLong kRed = MakeRGBLong(255, 0, 0);

TEST_F(PainterTest, ASceneIsTheSameDirectBufferedAndRecorded)
{
    VOffscreenPainter direct(kSceneWidth, kSceneHeight);
    DrawScene(direct);
    SaveSnapshot(direct, "scene");

    VOffscreenPainter window(kSceneWidth, kSceneHeight);
    VScreenPainter screen(window.GetPort());
    const PlacedFrame frame({.fWidth = kSceneWidth, .fHeight = kSceneHeight});
    screen.BeginOffscreen(&frame);
    DrawScene(screen);
    // Nothing may reach the window before EndOffscreen; a call that bypassed the buffer would show
    // up here.
    EXPECT_EQ(InkBounds(window), Box{});
    screen.EndOffscreen();
    EXPECT_TRUE(PixelsOf(window) == PixelsOf(direct));

    VPictureRecorder recorder(0, 0, kSceneWidth, kSceneHeight);
    DrawScene(recorder);
    VOffscreenPainter played(kSceneWidth, kSceneHeight);
    played.DrawVPicture(*recorder.GetPicture());
    SaveSnapshot(played, "scene-played");
    EXPECT_TRUE(PixelsOf(played) == PixelsOf(direct));
    // Once GetPicture has been called, the recorder holds no recording any more.
    EXPECT_EQ(recorder.GetData(), nullptr);
}

TEST_F(PainterTest, XorInvertAndHighlightUndoThemselves)
{
    VOffscreenPainter painter(kSceneWidth, kSceneHeight);
    // The marks go over a full scene, so they have to restore many colours and not just a blank
    // ground.
    DrawScene(painter);
    const auto before = PixelsOf(painter);
    VRegion region(5, 5, 300, 200);
    region.SubstractRect(50, 50, 20, 20);
    painter.SetDrawingTransferMode(TransferMode::kXor);
    painter.SetLineWidth(3);
    const std::function<void()> marks[] = {
        [&] { painter.DrawVLine(0, 0, 300, 200); },   [&] { painter.FrameVRegion(region); },
        [&] { painter.InvertVRect(VRect(region)); },  [&] { painter.InvertVRegion(region); },
        [&] { painter.HiliteVRect(5, 5, 300, 200); }, [&] { painter.HiliteVRegion(region); },
    };
    for (const auto& mark : marks) {
        mark();
        // Without this check a mark that drew nothing would pass the one after it.
        EXPECT_FALSE(PixelsOf(painter) == before);
        mark();
        EXPECT_TRUE(PixelsOf(painter) == before);
    }
}

TEST_F(PainterTest, ThickLinesAreCentredAndStopAtTheirEnds)
{
    // Line boxes hold the two end points, and both ends are inked: 0 to 10 covers 11 pixels. Width
    // 3 at y = 5 covers rows 4 to 6, in either direction; width 4 at x = 5 covers columns 3 to 6.
    // Width 0 draws nothing, while 0.5 still gives one pixel. In the last case the ends lie at the
    // limits of int32_t, where computing a length or adding half a width could overflow.
    const struct {
        double width;
        Box line;
        Box ink;
    } cases[] = {
        {0, {0, 0, 10, 0}, {}},
        {0.5, {0, 0, 10, 0}, {0, 0, 11, 1}},
        {3, {0, 5, 10, 5}, {0, 4, 11, 7}},
        {3, {10, 5, 0, 5}, {0, 4, 11, 7}},
        {4, {5, 0, 5, 10}, {3, 0, 7, 11}},
        {1.01, {5, 5, 15, 15}, {4, 4, 15, 15}},
        {1, {INT32_MIN, 2, INT32_MAX, 2}, {0, 2, 20, 3}},
    };
    for (const auto& [width, line, ink] : cases) {
        VOffscreenPainter painter(20, 20);
        painter.SetLineWidth(width);
        painter.DrawVLine(line.left, line.top, line.right, line.bottom);
        EXPECT_EQ(InkBounds(painter), ink) << width;
    }
}

// On a page drawn in parts, or a picture drawn far larger than it was recorded, a line may begin or end beyond the
// plane of a port's coordinates. Clamped at the plane's edge, its ends turned it; it is cut there instead.
TEST_F(PainterTest, ALineThatReachesBeyondThePlaneKeepsItsSlope)
{
    // Through (20, 20) with a slope of a third, first from within the plane and then from far beyond it.
    VOffscreenPainter within(40, 40);
    // Falls 20 over 60 and passes y = 13.3 at x = 0 and y = 26.3 at x = 39, hence ink in rows 13
    // to 26.
    within.DrawVLine(-10, 10, 50, 30);
    VOffscreenPainter beyond(40, 40);
    // Runs from (-89980, -29980) to (3020, 1020). The ends lie at unequal distances from (20, 20),
    // so moving either one to the plane's edge would change the slope.
    beyond.DrawVLine(20 - 90'000, 20 - 30'000, 20 + 3'000, 20 + 1'000);
    EXPECT_EQ(InkBounds(beyond), InkBounds(within));
    EXPECT_EQ(InkBounds(within), (Box{0, 13, 40, 27}));

    // A picture of such a line drawn twenty times larger, with a part of it that lies far along in the middle.
    VPictureRecorder recorder(0, 0, 3'000, 3'000);
    recorder.DrawVLine(0, 1'000, 3'000, 2'000);
    const std::unique_ptr<VPicture> picture = recorder.GetPicture();
    // Stretching 3,000 to 60,000 enlarges twenty times. The line passes through (2700, 1900), and
    // this placement brings that point to (50, 50), the middle of the port.
    picture->SetCoords(50 - 2'700 * 20, 50 - 1'900 * 20, 60'000, 60'000);
    picture->SetDrawingMode(PictureDrawingMode::kStretched);
    VOffscreenPainter played(100, 100);
    played.SetEraseStdColor(StdColor::kWhite);
    played.EraseVRect(0, 0, 100, 100);
    played.DrawVPicture(*picture);
    EXPECT_NE(PixelAt(played, 50, 50) & 0xFFFFFF, 0xFFFFFFu);
    // Points 45 pixels above and below the line must stay white, so a line that was turned or grew
    // far too thick is caught.
    EXPECT_EQ(PixelAt(played, 50, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(PixelAt(played, 50, 95) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(PainterTest, ATransferModeWaitsForTheNextBrush)
{
    VOffscreenPainter painter(8, 8);
    painter.FillVRect(0, 0, 8, 8);
    painter.SetDrawingTransferMode(TransferMode::kXor);
    painter.FillVRect(0, 0, 8, 8);
    // Still black: the brush was chosen before the mode changed, so the second fill simply painted
    // over the first. Choosing a pattern below puts the new mode into effect, and the next fill
    // clears the black.
    EXPECT_EQ(PixelAt(painter, 0, 0), 0u);
    painter.SetFillStdPattern(PatternStyle{13});
    painter.FillVRect(0, 0, 8, 8);
    EXPECT_EQ(InkBounds(painter), Box{});
}

TEST_F(PainterTest, OriginsAndClipsNest)
{
    VOffscreenPainter painter(40, 40);
    painter.AddOffset(10, 20);
    painter.AddOffset(5, 5);
    // Undoes just the inner offset, so (10, 20) stays in force for the rest of the test.
    painter.RestoreOffset();
    painter.ClipVRect(VRect(0, 0, 10, 10));
    // Saving with true also lifts the clip, which is why a rectangle outside the 10 by 10 area
    // counts as inside.
    painter.SaveClip(true);
    EXPECT_TRUE(painter.VRectIsInClip(VRect(15, 15, 1, 1)));
    painter.RestoreClip();
    // One restore more than there were saves; the ink below shows that the 10 by 10 clip still
    // stands.
    painter.RestoreClip();
    painter.ClipVRectInClip(VRect(5, 5, 100'000, 100'000));
    painter.FillVRect(-100'000, -100'000, 200'000, 200'000);
    // The clip keeps 5 to 10 each way, and the offset of (10, 20) moves that to 15 to 20 and 25 to
    // 30.
    EXPECT_EQ(InkBounds(painter), (Box{15, 25, 20, 30}));

    painter.BeginPaint();
    painter.BeginPaint();
    painter.EndPaint();
    // One bracket is still open, so the origin stays at zero; the outer EndPaint brings the offset
    // back.
    EXPECT_EQ(painter.ToPortRect(0, 0, 1, 1), platform::MakeRect(0, 0, 1, 1));
    painter.EndPaint();
    EXPECT_EQ(painter.ToPortRect(0, 0, 1, 1), platform::MakeRect(10, 20, 11, 21));
}

TEST_F(PainterTest, APartOfAScrolledFrameIsClippedAndCopiedBackInItsContentCoordinates)
{
    VOffscreenPainter window(60, 60);
    VScreenPainter painter(window.GetPort());
    const PlacedFrame frame(
        {.fWidth = 30, .fHeight = 30, .fWindowX = 10, .fWindowY = 20, .fScrollX = 100, .fScrollY = 200});
    painter.AddOffset(10, 20);
    painter.BeginOffscreen(&frame);
    painter.BeginOffscreen(&frame);
    // In content coordinates. Less the scroll of (100, 200) and plus the window position of (10,
    // 20), its corner lands at (12, 23).
    const VRect part(102, 203, 20, 20);
    painter.ClipFrame(frame, &part);
    painter.FillVRect(0, 0, 30, 30);

    // Two separate squares, which land at (12, 23) and (20, 30) in the window.
    VRegion corners(102, 203, 2, 2);
    corners.AddRect(110, 210, 2, 2);
    painter.EndOffscreen(corners, true);
    EXPECT_EQ(InkBounds(window), (Box{12, 23, 22, 32}));
    // Lies within the region's bounds but in neither square, so copying the whole bounding box
    // would fail here.
    EXPECT_EQ(PixelAt(window, 16, 27), 0xFFFFFFu);
    painter.EndOffscreen(VRect(0, 0, 1000, 1000));
    // The copied area covers the whole frame, yet ink appears only where the clip let the fill
    // through: 20 by 20 from (12, 23).
    EXPECT_EQ(InkBounds(window), (Box{12, 23, 32, 43}));
    EXPECT_FALSE(painter.IsOffscreen());
    EXPECT_EQ(painter.ToPortRect(0, 0, 1, 1), platform::MakeRect(10, 20, 11, 21));
}

TEST_F(PainterTest, TheWindowGetsTheBrushAndFontThatWereChosenInTheBuffer)
{
    for (const bool copyBack : {false, true}) {
        VOffscreenPainter window(20, 20);
        VScreenPainter painter(window.GetPort());
        const PlacedFrame frame({.fWidth = 5, .fHeight = 5});
        painter.BeginOffscreen(&frame);
        painter.SetFillColor(kRed);
        painter.SetFontSize(30);
        painter.FillVRect(0, 0, 5, 5);
        const double width = painter.GetTextWidth(VText("wide"));
        // Forgetting the buffer drops its pixels but must keep the brush and font chosen while it
        // was open.
        copyBack ? painter.EndOffscreen() : painter.ForgetOffscreen();
        // Goes straight to the window and sets no colour, so it shows which brush the window was
        // left with.
        painter.FillVRect(10, 10, 5, 5);
        EXPECT_EQ(PixelAt(window, 0, 0), copyBack ? 0xFF0000u : 0xFFFFFFu);
        EXPECT_EQ(PixelAt(window, 10, 10), 0xFF0000u);
        EXPECT_EQ(painter.GetTextWidth(VText("wide")), width);
    }
}

TEST_F(PainterTest, TheGrowIconWaitsForTheBuffer)
{
    const platform::WindowRef window = platform::CreateNewWindow(
        platform::WindowClass::kDocument, platform::kWindowResizable, platform::MakeRect(50, 50, 150, 150));
    platform::ShowWindow(window);
    {
        // The inner block ends the painter's life before ResetWindows takes away the window whose
        // port it draws in.
        VScreenPainter painter(platform::GetWindowPort(window));
        const PlacedFrame frame({.fWidth = 100, .fHeight = 100});
        painter.EraseVRect(0, 0, 100, 100);
        painter.BeginOffscreen(&frame);
        painter.DrawGrowIcon();
        EXPECT_EQ(InkBounds(painter), Box{});
        painter.EndOffscreen();
        const Box ink = InkBounds(painter);
        EXPECT_FALSE(ink.IsEmpty());
        // The intersection equals the ink only if all of it lies in the 15 by 15 corner at the
        // bottom right.
        EXPECT_EQ(platform::SectBox(ink, {85, 85, 100, 100}), ink);
    }
    platform::ResetWindows();
}

TEST_F(PainterTest, ScrollingAndBlendingMovePixels)
{
    VOffscreenPainter painter(20, 20);
    const VRect square(2, 2, 4, 4);
    painter.FillVRect(square);
    painter.ScrollVRect(&square, -1, 10);
    // The square from 2 to 6 moves left by 1 and down by 10, and its old place is left blank.
    EXPECT_EQ(InkBounds(painter), (Box{1, 12, 5, 16}));
    painter.HiliteVRectUsingAlphaBlend(10, 0, 100'000, 1, 128, StdColor::kBlack);
    // Black at 128 of 255 over white leaves 255 - 128 = 127. The width reaches far beyond the port
    // and has to be cut, not wrapped.
    EXPECT_NEAR(PixelAt(painter, 19, 0) & 0xFF, 127, 1);
    EXPECT_EQ(PixelAt(painter, 9, 0), 0xFFFFFFu);
}

TEST_F(PainterTest, TheLookPaintsStandardPartsOrAPlainBoxStandsIn)
{
    // Reports each part as painted without drawing it, so an empty port proves that the handler
    // was asked and no plain box was added.
    struct IdleLook : VLookHandler {
        bool Paint(VPainter*, PaintMethod, PaintStatus, int32_t, int32_t, int32_t, int32_t, const VString*,
                   void*) override
        {
            return true;
        }
    };
    SetLookHandler(StdLook::kWindows, std::make_unique<IdleLook>());
    VOffscreenPainter painter(20, 20);
    EXPECT_EQ(painter.SetLook(StdLook::kOldWindows), StdLook::kTheme);
    // Neither call names kWindows, yet its handler gets the panel: kOldWindows is taken as
    // kWindows, and kParent leaves the look as it is. The old look returned further down confirms
    // it.
    painter.SetLook(StdLook::kParent);
    painter.StandardPaint(PaintMethod::kPanel, PaintStatus::kNormal, 1, 1, 10, 10);
    EXPECT_EQ(InkBounds(painter), Box{});
    EXPECT_EQ(painter.SetLook(StdLook::kSecondMac), StdLook::kWindows);
    painter.StandardPaint(PaintMethod::kPanel, PaintStatus::kNormal, 1, 1, 10, 10);
    EXPECT_EQ(InkBounds(painter), (Box{1, 1, 11, 11}));
}

TEST(Pixels, DimmingKeepsTheHue)
{
    // A full component falls to half and a zero stays zero. It isn't plain halving, though: in the
    // third case 0x8000 and 0x4000 fall to a quarter, 0x2000 and 0x1000.
    const std::pair<platform::RGBColor, platform::RGBColor> cases[] = {
        {{0xFFFF, 0xFFFF, 0xFFFF}, {0x7FFF, 0x7FFF, 0x7FFF}},
        {{0xFFFF, 0, 0}, {0x7FFF, 0, 0}},
        {{0x8000, 0xFFFF, 0x4000}, {0x2000, 0x7FFF, 0x1000}},
    };
    // Taken by value because DimColor changes the colour in place and the cases are constant.
    for (auto [color, dimmed] : cases) {
        DimColor(&color);
        EXPECT_EQ(color, dimmed);
    }
}

TEST(Pixels, RowsAreAlignedAndDoNotWrap)
{
    // The arguments are width, bits per pixel and alignment in bytes. Ten pixels of 24 bits take
    // 30 bytes, rounded up to 32; 20001 of 32 bits take 80004, rounded up to 80016, which a 16-bit
    // result couldn't hold.
    EXPECT_EQ(GetRowBytes(10, 1, 2), 2);
    EXPECT_EQ(GetRowBytes(10, 24, 4), 32);
    EXPECT_EQ(GetRowBytes(20001, 32, 16), 80016);
}

} // namespace
