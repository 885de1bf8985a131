/*
 * Measures and draws text, then checks that the two agree and that the ink lands where position,
 * angle, alignment and box say. Tests of width alone use a VComputingPainter; the others draw into
 * a VOffscreenPainter and look at the bounds of the ink or compare whole sets of pixels. Very long
 * runs, thousands of lines and angles that are huge or not finite cover the limits.
 */
#include "graphics/painters/VComputingPainter.h"
#include "tests/support/graphics/GraphicsTest.h"

#include <cmath>
#include <limits>
#include <set>

namespace {

using namespace test;
using enum AlignStyle;
using platform::Box;
using TextTest = GraphicsTest;

VText Repeated(const char* text, int32_t count)
{
    VText result;
    // A count of zero or less gives an empty text.
    while (count-- > 0)
        result += text;
    return result;
}

TEST_F(TextTest, EveryFaceDiffersAndAdvancesByItsMeasuredWidth)
{
    const VText text = u"Größe 12";
    std::set<std::vector<uint32_t>> pictures;
    // Plain text and seven faces of one bit each.
    for (const uint8_t face : {0, 1, 2, 4, 8, 16, 32, 64}) {
        VOffscreenPainter painter(120, 30);
        painter.SetFontSize(14);
        painter.SetFontFace({face});
        painter.AddOffset(3, 0);
        painter.SetTextPos(2, 20);
        painter.DrawText(text);
        double x = 0, y = 0;
        painter.GetTextPos(x, y);
        // The position comes back in the painter's own coordinates, so the offset of 3 is not part
        // of it.
        EXPECT_EQ(x, 2 + painter.GetTextWidth(text));
        EXPECT_EQ(y, 20);
        pictures.insert(PixelsOf(painter));
    }
    // The set merges equal pictures, so a size of 8 means that no two faces look alike.
    EXPECT_EQ(pictures.size(), 8u);
}

TEST_F(TextTest, WidthsAgreeInEveryCharacterSetAndBeyond16Bits)
{
    VComputingPainter painter;
    const double one = painter.GetTextWidth(u'é');
    EXPECT_GT(one, 0);
    EXPECT_EQ(painter.GetTextWidth('\x8E', CharSet::kMac), one);
    EXPECT_EQ(painter.GetTextWidth('\xE9', CharSet::kAnsi), one);
    // 40000 characters are more than a signed 16-bit count can hold.
    EXPECT_EQ(painter.GetTextWidth(Repeated("\x8E", 40000)), 40000 * one);
    painter.SetFontSize(40);
    EXPECT_GT(painter.GetTextWidth(u'é'), one);

    int32_t width = 0, height = 0;
    // The return at the end opens an empty third line, which counts towards the height; the width
    // is that of the longest line.
    painter.GetTextBoxSize(VText("a\rbbb\r"), &width, &height);
    EXPECT_EQ(width, painter.GetTextWidth(VText("bbb")));
    EXPECT_EQ(height, 3 * painter.GetFontHeight());
    painter.GetTextBoxSize(Repeated("\r", 4999), &width, &height);
    EXPECT_EQ(height, 5000 * painter.GetFontHeight());
}

TEST_F(TextTest, ASavedFontComesBack)
{
    VComputingPainter painter;
    painter.SetFont(VText("Courier"));
    painter.SetFontBold(true);
    painter.SaveFont();
    const double width = painter.GetTextWidth(VText("iii"));
    painter.SetStdFont(StdFont::kLabel);
    // The width has to change first, or the check after RestoreFont would prove nothing.
    EXPECT_LT(painter.GetTextWidth(VText("iii")), width);
    painter.RestoreFont();
    VText name;
    painter.GetFont(name);
    EXPECT_EQ(name.ToUTF8(), "Courier");
    EXPECT_EQ(painter.GetTextWidth(VText("iii")), width);
}

TEST_F(TextTest, LinesLandWhereTheAlignmentSaysAtEveryRightAngle)
{
    const VRect box(20, 30, 90, 120);
    // Tells which third of the box holds the middle of the ink, as 0, 1 or 2, and relies on the
    // alignments having these values. Across the box, ink from 20 to 50 has its middle at 35, and
    // (35 - 20) * 3 / 90 is 0; a middle at 65 gives 1.
    const auto third = [](int32_t from, int32_t to, int32_t start, int32_t size) {
        return AlignStyle(((from + to) / 2 - start) * 3 / size);
    };
    for (const float angle : {0.f, 90.f, -90.f, 180.f}) {
        for (const AlignStyle horizontal : {kLeft, kCenter, kRight}) {
            for (const AlignStyle vertical : {kTop, kCenter, kBottom}) {
                SCOPED_TRACE(testing::Message() << angle << ' ' << int(horizontal) << int(vertical));
                VOffscreenPainter painter(130, 180);
                painter.SetTextAngle(angle);
                painter.DrawTextBoxMultiLines(VText("Hgx\rHx"), horizontal, vertical, box);
                const Box ink = InkBounds(painter);
                ASSERT_FALSE(ink.IsEmpty());
                // Ink that equals its own intersection with the box lies wholly inside it.
                EXPECT_EQ(platform::SectBox(ink, {20, 30, 110, 150}), ink);
                EXPECT_EQ(third(ink.left, ink.right, box.GetX(), box.GetWidth()), horizontal);
                EXPECT_EQ(third(ink.top, ink.bottom, box.GetY(), box.GetHeight()), vertical);
            }
        }
    }
}

TEST_F(TextTest, ARotatedRunTurnsAboutItsStartEvenInTheEraseColour)
{
    const VText text = Repeated("L", 9000);
    VOffscreenPainter painter(200, 220);
    painter.FillVRect(0, 0, 200, 220);
    painter.SetFontSize(12);
    painter.SetTextStdColor(StdColor::kWhite);
    painter.SetTextAngle(90);
    painter.SetTextPos(100, 200);
    painter.DrawText(text);
    // The text is white on black, so 0 is passed as the background and the white pixels count as
    // ink.
    const Box ink = InkBounds(painter, 0);
    EXPECT_EQ(ink.right, 100);
    EXPECT_GE(ink.left, 100 - painter.GetFontAscent());
    EXPECT_NEAR(ink.bottom, 199, 1);
    // Turned by 90 degrees, the run climbs from y = 200 and is far longer than the painter is
    // high, so it must reach the top edge.
    EXPECT_LT(ink.top, 5);
    double x = 0, y = 0;
    painter.GetTextPos(x, y);
    // Unlike level text, a rotated run leaves the text position at its start.
    EXPECT_EQ(std::pair(x, y), std::pair(100.0, 200.0));
}

TEST_F(TextTest, AnyAngleFinishesAndTurnsAboutTheStart)
{
    const float angles[] = {720.5f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (const float angle : angles) {
        VOffscreenPainter painter(200, 200);
        painter.SetTextAngle(angle);
        painter.SetTextPos(100, 100);
        painter.DrawText(VText("Slanted"));
        const Box ink = InkBounds(painter);
        if (std::isfinite(angle)) {
            // Whatever the direction, no pixel may be further from the start than the width of the
            // text plus one line height. An angle that isn't finite draws nothing.
            const int32_t reach = int32_t(painter.GetTextWidth(VText("Slanted"))) + painter.GetFontHeight();
            EXPECT_EQ(platform::SectBox(ink, {100 - reach, 100 - reach, 100 + reach, 100 + reach}), ink) << angle;
            EXPECT_FALSE(ink.IsEmpty()) << angle;
        } else {
            EXPECT_TRUE(ink.IsEmpty()) << angle;
        }
    }
}

TEST_F(TextTest, ABoxShowsTheEndOfAVeryTallText)
{
    VOffscreenPainter tall(60, 30), single(60, 30);
    VText text = Repeated("\r", 9000);
    text += "end";
    tall.DrawTextBoxMultiLines(text, kLeft, kBottom, VRect(0, 0, 60, 30));
    single.DrawTextBoxMultiLines(VText("end"), kLeft, kBottom, VRect(0, 0, 60, 30));
    EXPECT_FALSE(InkBounds(tall).IsEmpty());
    EXPECT_TRUE(PixelsOf(tall) == PixelsOf(single));
}

TEST_F(TextTest, TooLongATextIsCutWrappedOrShortenedByKindOfBox)
{
    const VText text = "one two three four five six";
    const VRect box(0, 0, 50, 60);
    VOffscreenPainter lines(200, 60), plain(200, 60), theme(200, 60);
    lines.DrawTextBoxMultiLines(text, kLeft, kTop, box);
    plain.DrawTextBox(text, kLeft, kTop, box);
    theme.DrawTextBox(text, kLeft, kTop, box, true);
    const int32_t lineHeight = plain.GetFontHeight();
    // Without a return in the text, the multi-line call keeps to one line and cuts it at the box,
    // while the plain box wraps it onto more than two.
    EXPECT_LE(InkBounds(lines).bottom, lineHeight);
    EXPECT_GT(InkBounds(plain).bottom, 2 * lineHeight);
    // With the last argument true the text stays near the middle of the 60-unit box, although kTop
    // was asked for.
    EXPECT_NEAR(InkBounds(theme).top, 30, lineHeight / 2);
    for (const VPainter* painter : {&lines, &plain, &theme})
        EXPECT_LE(InkBounds(*painter).right, 50);
}

} // namespace
