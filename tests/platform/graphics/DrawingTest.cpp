/*
 * Checks regions, ports and the drawing calls on small canvases whose pixels can be written out by
 * hand. A Canvas supplies the port that the calls draw into, and its rows are compared as text:
 * '#' is black, '.' is white and '+' is a colour between. Drawing passes through the port's
 * visible region, clip, pen and modes, so many tests set these first and read the pixels
 * afterwards. Exclusive-or modes serve as a probe, since a pixel drawn twice returns to its former
 * colour.
 */
#include "platform/graphics/Shape.h"
#include "tests/platform/graphics/Scene.h"
#include "tests/support/platform/Canvas.h"

#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using test::Canvas;
using Rows = std::vector<std::string>;

TEST(Region, CombinesFarBeyondSixteenBits)
{
    constexpr int32_t kFar = 5'000'000;
    // Two squares of 100 that overlap in a square of 50, which leaves two corners of their common
    // bounds empty.
    const Region a = Box{kFar, 0, kFar + 100, 100}, b = a.Moved(50, 50);
    EXPECT_EQ((a | b).Bounds(), (Box{kFar, 0, kFar + 150, 150}));
    EXPECT_EQ(a & b, Region(Box{kFar + 50, 50, kFar + 100, 100}));
    // The same area has to compare equal however it was put together, here from two pieces and
    // from one box.
    EXPECT_EQ((a - b) | (a & b), a);
    EXPECT_EQ(a ^ b, (a | b) - (a & b));
    EXPECT_TRUE((a | b).Contains(kFar + 149, 149));
    // Inside the bounds of the union but in its empty upper right corner, so testing the bounds
    // alone would give the wrong answer.
    EXPECT_FALSE((a | b).Contains(kFar + 149, 49));
    EXPECT_FALSE((a - b).Meets(b.Bounds()));
    // Bounds of 150 become 3, so 50 units become 1: the first square maps to 0 to 2 and the second
    // to 1 to 3.
    EXPECT_EQ((a | b).Mapped((a | b).Bounds(), {0, 0, 3, 3}), Region(Box{0, 0, 2, 2}) | Box(1, 1, 3, 3));
    EXPECT_EQ((a | b).Inset(10, 10), a.Inset(10, 10) | b.Inset(10, 10));
    // The moved edges don't fit in 32 bits; the result is empty instead of wrapping round. Below,
    // insetting a width of 100 by 60 on both sides leaves nothing either.
    EXPECT_TRUE(a.Moved(INT32_MAX, INT32_MIN).IsEmpty());
    EXPECT_TRUE(a.Inset(60, 0).IsEmpty());
}

TEST(Ports, ADisposedPortIsNeverCurrent)
{
    GrafPtr port = NewGWorld(MakeRect(0, 0, 4, 4));
    SetGWorld(port);
    DisposeGWorld(port);
    EXPECT_NE(GetGWorld(), port);
    // The pointer is stale by now and is only compared here. Setting it must leave another port
    // current, so that the PaintRect that follows has somewhere valid to draw.
    SetGWorld(port);
    EXPECT_NE(GetGWorld(), port);
    PaintRect(MakeRect(0, 0, 4, 4));
    // A world without width is refused, and so is one of 65535 by 65535, over four thousand
    // million pixels.
    EXPECT_EQ(NewGWorld(MakeRect(0, 0, 0, 4)), nullptr);
    EXPECT_EQ(NewGWorld(MakeRect(-32768, -32768, 32767, 32767)), nullptr);
}

TEST(Ports, DamageFollowsWhatIsVisibleAndResizingKeepsPixels)
{
    Canvas canvas(4, 2);
    const Region visible = MakeRect(1, 0, 3, 1);
    SetPortVisibleRegion(canvas.Port(), &visible);
    PaintRect(canvas.Bounds());
    EXPECT_EQ(TakePortDamage(canvas.Port()), MakeRect(1, 0, 3, 1));
    // Taking the damage also resets it, so a second call finds none.
    EXPECT_TRUE(EmptyRect(TakePortDamage(canvas.Port())));
    // The painted pixels were columns 1 and 2 of the top row. Narrowing to two columns keeps the
    // first of them, and the added third row starts white.
    ASSERT_TRUE(UpdateGWorld(canvas.Port(), MakeRect(0, 0, 2, 3)));
    EXPECT_EQ(canvas.Rows(), (Rows{".#", "..", ".."}));
}

TEST(Ports, AClearedWorldIsWhiteAndDrawsAsANewOneDoes)
{
    Canvas canvas(4, 2);
    const Region visible = MakeRect(0, 0, 2, 2);
    // Each setting here would change the drawing after ClearGWorld if it survived: the visible
    // region and the clip hide pixels, the pen thickens lines, and the mode inverts.
    SetPortVisibleRegion(canvas.Port(), &visible);
    ClipRect(MakeRect(0, 0, 2, 1));
    PenSize(3, 3);
    PenMode(kPatXor);
    PaintRect(canvas.Bounds());
    ASSERT_EQ(canvas.Rows(), (Rows{"##..", "...."}));

    ClearGWorld(canvas.Port());
    EXPECT_EQ(canvas.Rows(), (Rows{"....", "...."}));
    EXPECT_TRUE(EmptyRect(TakePortDamage(canvas.Port())));
    // A thin pen, in copy mode, anywhere in the world.
    MoveTo(0, 1);
    LineTo(3, 1);
    // This pixel is already black from the line and would turn white if the pen were still in
    // exclusive-or mode.
    PaintRect(MakeRect(1, 1, 2, 2));
    // Column 3 lies outside both the earlier visible region and the earlier clip.
    PaintRect(MakeRect(3, 0, 4, 1));
    EXPECT_EQ(canvas.Rows(), (Rows{"...#", "####"}));
}

TEST(Drawing, ThePenHangsAndCoversBothEnds)
{
    const struct {
        int pen, fromH, fromV, toH, toV;
        Rows rows;
    } cases[] = {
        {1, 1, 1, 4, 1, {"......", ".####.", "......", "......"}},
        {2, 3, 2, 3, 0, {"...##.", "...##.", "...##.", "...##."}},
        {1, 0, 0, 5, 2, {"##....", "..##..", "....##", "......"}},
        {1, 1, 0, 0, 3, {".#....", ".#....", "#.....", "#....."}},
        {2, 0, 2, 2, 0, {"..##..", ".###..", "###...", "##...."}},
        {0, 0, 0, 5, 3, {"......", "......", "......", "......"}},
        {1, -32768, -32768, 32767, 32767, {"#.....", ".#....", "..#...", "...#.."}},
    };
    for (const auto& line : cases) {
        Canvas canvas(6, 4);
        PenMode(kPatXor); // A pixel that is covered twice would show as a hole.
        PenSize(line.pen, line.pen);
        MoveTo(line.fromH, line.fromV);
        LineTo(line.toH, line.toV);
        EXPECT_EQ(canvas.Rows(), line.rows);
    }
}

TEST(Drawing, FramesLieInsideAndPatternsAreAnchoredToThePort)
{
    Canvas canvas(12, 4);
    PenMode(kPatXor);
    FrameRect(MakeRect(0, 0, 4, 4));
    PenPat(kLightGrayPattern);
    PaintRect(MakeRect(5, 1, 12, 3));
    // The pattern's dots fall on columns 6 and 10, then on column 8, counted from the port's edge
    // and not from the rectangle's left edge at 5. The frame's corners are inked once, or
    // exclusive-or would have left them white.
    EXPECT_EQ(canvas.Rows(), (Rows{"####........", "#..#..#...#.", "#..#....#...", "####........"}));
}

TEST(Drawing, InvertingTwiceRestoresEveryPixel)
{
    const Region region = Region(MakeRect(0, 0, 200, 130)) - MakeRect(30, 30, 50, 50);
    // The pen and text modes set below make the last three reversible; the first two undo
    // themselves when repeated.
    const std::function<void()> strokes[] = {
        [&] { InvertRgn(region); },
        [&] { HiliteRgn(region); },
        [&] { FrameRgn(region); },
        [] { MoveTo(3, 190), LineTo(300, 7); },
        [] { MoveTo(12, 124), DrawText("Marked"); },
    };
    Canvas canvas(320, 200);
    test::DrawScene();
    const auto before = canvas.Pixels();
    PenMode(kPatXor);
    PenSize(4, 4);
    TextMode(kSrcXor);
    for (const auto& stroke : strokes) {
        stroke();
        EXPECT_TRUE(canvas.Pixels() != before);
        stroke();
        EXPECT_TRUE(canvas.Pixels() == before);
    }
}

TEST(Drawing, HighlightingTouchesOnlyTheBackground)
{
    Canvas canvas(2, 1);
    PaintRect(MakeRect(0, 0, 1, 1));
    HiliteRect(canvas.Bounds());
    // Black stays as it was, and only the white background takes the highlight colour.
    EXPECT_EQ(canvas.At(0, 0), 0u);
    EXPECT_EQ(canvas.At(1, 0), PackColor(kDefaultHiliteColor));
}

TEST(Drawing, ASmoothShapeCoversEachPixelByTheShareOfItInside)
{
    const auto polygon = [](double left, double top, double right, double bottom) {
        return std::vector<FloatPoint>{{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    };
    const auto shape = [](std::initializer_list<std::vector<FloatPoint>> outlines) { return Shape{outlines}; };
    const struct {
        const char* what;
        Shape shape;
        std::vector<uint32_t> row; ///< The top row of four pixels, each an even grey.
    } cases[] = {
        {"edges within pixels", shape({polygon(0.5, 0, 3.25, 1)}), {0x7F, 0, 0, 0xBF}},
        {"a top within a pixel", shape({polygon(0, 0.25, 4, 1)}), {0x40, 0x40, 0x40, 0x40}},
        {"outlines that overlap",
         shape({polygon(0, 0, 1.5, 1), polygon(1, 0, 1.5, 1), polygon(0, 0, 1.5, 1)}),
         {0, 0x7F, 0xFF, 0xFF}},
        {"a hole", Shape::RoundRect({0, 0, 4, 1}, 0).Cut(Shape::RoundRect({1, 0, 3, 1}, 0)), {0, 0xFF, 0xFF, 0}},
        {"beyond the port", shape({polygon(-100, -5, 2.5, 9)}), {0, 0, 0x7F, 0xFF}},
    };
    for (const auto& [what, given, row] : cases) {
        Canvas canvas(4, 1);
        FillShape(given, kBlackColor);
        for (int32_t h = 0; h < 4; ++h)
            EXPECT_EQ(canvas.At(h, 0), row[h] * 0x010101u) << what << " at " << h;
    }
}

TEST(CopyBits, EachModeTreatsSetAndClearPixelsInItsWay)
{
    constexpr uint32_t kFore = 0xFF0000, kBack = 0x00FF00, kUnder = 0x204060, kInverse = 0xDFBF9F;
    const struct {
        // What the left pixel, whose bit is set, and the right one, whose bit is clear, should
        // become. Blending ignores the fore and back colours: a set bit counts as black, halving
        // 0x204060 to 0x102030, and a clear one as white.
        int16_t mode;
        uint32_t set, clear;
    } cases[] = {
        {kSrcCopy, kFore, kBack},       {kSrcOr, kFore, kUnder},     {kSrcXor, kInverse, kUnder},
        {kSrcBic, kBack, kUnder},       {kNotSrcCopy, kBack, kFore}, {kNotSrcOr, kUnder, kFore},
        {kNotSrcXor, kUnder, kInverse}, {kNotSrcBic, kUnder, kBack}, {kBlendMode, 0x102030, 0x90A0B0},
    };
    const uint8_t bits = 0x80;
    const PixMap source{&bits, 1, MakeRect(0, 0, 2, 1), 1};
    for (const auto& [mode, set, clear] : cases) {
        Canvas canvas(2, 1);
        FillRect(canvas.Bounds(), MakeColor(kUnder));
        RGBForeColor(MakeColor(kFore));
        RGBBackColor(MakeColor(kBack));
        OpColor(MakeColor(0x808080));
        CopyBits(source, canvas.Port(), source.bounds, canvas.Bounds(), mode);
        EXPECT_EQ(canvas.At(0, 0), set) << mode;
        EXPECT_EQ(canvas.At(1, 0), clear) << mode;
    }
}

TEST(CopyBits, ScalesMasksKeysAndStaysInsideItsSource)
{
    const uint32_t pixels[] = {0x000000, 0xFFFFFF, 0x123456, 0x000000};
    const PixMap source{reinterpret_cast<const uint8_t*>(pixels), 8, MakeRect(0, 0, 2, 2)};
    Canvas canvas(6, 4);
    FillRect(MakeRect(3, 0, 4, 1), MakeColor(0x808080));
    const Region mask = Region(canvas.Bounds()) - MakeRect(0, 0, 1, 1);
    // The source rectangle is three wide but the source only two, so columns 4 and 5 stay
    // untouched. White source pixels are skipped, which lets the grey dot at column 3 survive, and
    // the mask spares the top left pixel.
    CopyBits(source, canvas.Port(), MakeRect(0, 0, 3, 2), canvas.Bounds(), kTransparentMode, &mask);
    EXPECT_EQ(canvas.Rows(), (Rows{".#.+..", "##....", "++##..", "++##.."}));

    // A black and a white pixel shrink into one, which gets their average.
    CopyBits(source, canvas.Port(), MakeRect(0, 0, 2, 1), MakeRect(0, 0, 1, 1), kSrcCopy);
    EXPECT_EQ(canvas.At(0, 0), 0x7F7F7Fu);
}

TEST(ScrollRect, MovesOverlappingPixelsAndErasesWhatTheyLeave)
{
    Canvas canvas(5, 4);
    MoveTo(0, 0);
    LineTo(3, 3);
    const Rect area = MakeRect(0, 0, 4, 4);
    // The result is the area left without pixels, for the caller to redraw. The end of the line at
    // column 3 would move to column 4, outside the area, and is lost.
    EXPECT_EQ(ScrollRect(area, 1, 0), Region(MakeRect(0, 0, 1, 4)));
    EXPECT_EQ(canvas.Rows(), (Rows{".#...", "..#..", "...#.", "....."}));
    // Moved by -1 and 1, the old pixels still fill columns 0 to 2 of rows 1 to 3; the rest of the
    // area is returned.
    EXPECT_EQ(ScrollRect(area, -1, 1), Region(area) - MakeRect(0, 1, 3, 4));
    EXPECT_EQ(canvas.Rows(), (Rows{".....", "#....", ".#...", "..#.."}));
    EXPECT_EQ(ScrollRect(area, 0, 100000), Region(area));
    EXPECT_TRUE(canvas.Inked().IsEmpty());
}
