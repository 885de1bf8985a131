/*
 * Checks drawn text by its pixels: where the ink lies in a cell, which colour it has, and when a
 * number gives way to hash marks. Each test sets a font on an offscreen painter, lets an alignment
 * paint with it, and then measures the ink or compares two pictures. The font has to be set first,
 * because DoPaintString is not given one. Column and row -1 stand for a cell outside the sheet,
 * which has no neighbours to spread over.
 */
#include "core/values/VScalars.h"
#include "model/styles/tbStyle.h"
#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/model/SheetTest.h"

namespace test {
namespace {

/// Paints as a header does, at no cell of the sheet, so that nothing spreads over neighbours.
class StyledTextTest : public SheetTest {
protected:
    // The margin around the cell gives ink that leaves it a place to show up, instead of being
    // lost at the painter's edge.
    static constexpr int32_t kOrigin = 20;
    static constexpr int32_t kSide = 90;

    platform::Box Ink(const tbAlignment& alignment, const char* text, ValueKind kind = kValueString, bool wrap = false)
    {
        VOffscreenPainter painter(kSide + 2 * kOrigin, kSide + 2 * kOrigin);
        sheet.GetDefaultStyle().GetFont().DoSetFont(&sheet, &painter, true);
        alignment.DoPaintString(&sheet, -1, -1, &painter, VText(text), kind, kOrigin, kOrigin, kSide, kSide, wrap);
        return InkBounds(painter);
    }

    /// 1, 2 or 3 for ink at the start, in the middle or at the end of the cell; 0 for anywhere else.
    static int PositionOf(int32_t start, int32_t end)
    {
        constexpr int32_t kTolerance = 7;
        const int32_t before = start - kOrigin;
        const int32_t after = kOrigin + kSide - end;
        if (before < 0 || after < -1) // the box of several lines lies one pixel to the right
            return 0;
        // The cell spans 20 to 110. Ink from 22 to 60 is 2 from the start and gives 1; ink from 45
        // to 85 leaves 25 on both sides and gives 2. The start is tested first, so ink that fills
        // the cell also gives 1.
        return before < kTolerance ? 1 : after < kTolerance ? 3 : std::abs(before - after) < kTolerance ? 2 : 0;
    }
};

TEST_F(StyledTextTest, TextLiesWhereItIsAlignedInEveryRotation)
{
    for (const char* text : {"Happy", "Happy\rHappy"}) {
        // Counts through three horizontal and three vertical positions in four rotations. Code 23,
        // for example, gives horizontal 3, vertical 2 and rotation 2.
        for (uint8_t code = 0; code < 36; ++code) {
            const tbAlignment alignment(code % 3 + 1, code / 3 % 3 + 1, code / 9);
            const platform::Box ink = Ink(alignment, text);
            // The alignment names a side of the cell and not of the turned text, so the same
            // comparison holds in every rotation.
            EXPECT_EQ(PositionOf(ink.left, ink.right), alignment.GetHAlignment()) << text << int(code);
            EXPECT_EQ(PositionOf(ink.top, ink.bottom), alignment.GetVAlignment()) << text << int(code);
            EXPECT_EQ(ink.bottom - ink.top > ink.right - ink.left, alignment.IsSideways()) << text << int(code);
        }
    }
}

TEST_F(StyledTextTest, TheStandardAlignmentGoesByKindAndLongTextStaysInside)
{
    const platform::Box number = Ink({}, "12", kValueReal);
    const platform::Box word = Ink({}, "12", kValueString);
    // The same characters go to the right as a number and to the left as a text, so the kind alone
    // decides.
    EXPECT_EQ(PositionOf(number.left, number.right), tbAlignment::kRight);
    EXPECT_EQ(PositionOf(word.left, word.right), tbAlignment::kLeft);
    EXPECT_EQ(PositionOf(word.top, word.bottom), tbAlignment::kBottom);

    const char* const kLong = "far too many words for so small a cell";
    const platform::Box clipped = Ink({}, kLong);
    const platform::Box wrapped = Ink({}, kLong, kValueString, true);
    EXPECT_LE(std::max(clipped.right, wrapped.right), kOrigin + kSide);
    // Height tells wrapping from clipping: both stay within the right edge, but only the wrapped
    // text grows over several lines.
    EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (clipped.bottom - clipped.top));
}

TEST_F(StyledTextTest, TheSignAndTheRowChooseTheColour)
{
    // This is a copy, so the size and the odd colour set below don't reach the sheet's default
    // style.
    tbFont font = sheet.GetDefaultStyle().GetFont();
    font.SetSize(100);
    font.GetMinusColor().SetOddColor(MakeRGBLong(0, 128, 0));
    const struct {
        bool even;
        int32_t sign;
        // Even rows use the default colours for plus, zero and minus; the last case is an odd row,
        // where a minus takes the green set above.
        uint32_t color;
    } cases[] = {{true, 1, 0x000000}, {true, 0, 0x0000FF}, {true, -1, 0xFF0000}, {false, -1, 0x008000}};

    for (const auto& [even, sign, color] : cases) {
        VOffscreenPainter painter(60, 130);
        font.DoSetFont(&sheet, &painter, even, sign, false);
        tbAlignment().DoPaintString(&sheet, -1, -1, &painter, VText("I"), kValueString, 0, 0, 60, 130, false);
        const platform::Box ink = InkBounds(painter);
        // The middle of the ink lies on the stem of the I, which is wide enough at size 100 to
        // show the full colour there.
        EXPECT_EQ(PixelAt(painter, (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2), color);
    }
}

TEST_F(StyledTextTest, ANumberThatCannotShowAllItsDigitsShowsHashMarksInstead)
{
    constexpr int32_t kNarrow = 40;
    const auto paint = [&](const char* text, ValueKind kind, int32_t column, const tbAlignment& alignment) {
        auto painter = std::make_unique<VOffscreenPainter>(kSide + 2 * kOrigin, kSide + 2 * kOrigin);
        sheet.GetDefaultStyle().GetFont().DoSetFont(&sheet, painter.get(), true);
        // The narrow cell spans 70 to 110, against the right side of the usual one, which leaves
        // room on its left for digits that spread.
        alignment.DoPaintString(&sheet, column, 1, painter.get(), VText(text), kind, kOrigin + kSide - kNarrow, kOrigin,
                                kNarrow, kSide, false);
        return painter;
    };
    // Compares the whole painter and not just the cell, so ink that has spread outside also makes
    // a difference.
    const auto same = [](VOffscreenPainter& one, VOffscreenPainter& other) {
        for (int32_t x = 0; x < kSide + 2 * kOrigin; ++x) {
            for (int32_t y = 0; y < kSide + 2 * kOrigin; ++y) {
                if (PixelAt(one, x, y) != PixelAt(other, x, y))
                    return false;
            }
        }
        return true;
    };
    /// How many marks the cell shows, when it shows nothing but marks that it holds whole.
    const auto marks = [&](VOffscreenPainter& painted, const tbAlignment& alignment) {
        // Draws one mark, then two, up to 19, as plain text outside the sheet, until a picture
        // matches. The answer 0 means that none did, so the cell shows something else.
        for (int32_t count = 1; count < 20; ++count) {
            const std::unique_ptr<VOffscreenPainter> hashes =
                paint(std::string(count, '#').c_str(), kValueString, -1, alignment);
            if (same(painted, *hashes))
                return count;
        }
        return 0;
    };

    const tbAlignment standard, left(tbAlignment::kLeft, tbAlignment::kBottom, 0),
        centred(tbAlignment::kCenter, tbAlignment::kBottom, 0);
    const tbAlignment rightAligned(tbAlignment::kRight, tbAlignment::kBottom, 0);
    for (const tbAlignment* alignment : {&standard, &left, &centred}) {
        // The marks to compare with are painted as text, which the standard alignment would put on
        // the left. A number goes to the right, so its marks need an explicit right alignment.
        const tbAlignment& placed = alignment == &standard ? rightAligned : *alignment;
        // Without neighbours to spread over, the digits would be cut at an edge.
        EXPECT_GT(marks(*paint("1234567", kValueReal, -1, *alignment), placed), 0) << int(alignment->GetHAlignment());
        // A text is cut, as before: its first letters still read as they are.
        EXPECT_EQ(marks(*paint("1234567", kValueString, -1, *alignment), placed), 0) << int(alignment->GetHAlignment());
        // What fits is drawn as it is.
        EXPECT_TRUE(same(*paint("12", kValueReal, -1, *alignment), *paint("12", kValueString, -1, placed)));
    }

    // Empty neighbours take the digits; a filled one on the side that they grow towards stops them.
    sheet.SetColWidth(kNarrow, 1, RedrawMode::kNone);
    // Both columns are as wide as the painted cell, so that the sheet's idea of the room in A1 and
    // B1 fits the picture.
    sheet.SetColWidth(kNarrow, 2, RedrawMode::kNone);
    EXPECT_EQ(marks(*paint("1234567", kValueReal, 2, standard), rightAligned), 0);
    const platform::Box spread = InkBounds(*paint("1234567", kValueReal, 2, standard));
    // Zero marks alone could also mean cut digits; ink to the left of the cell shows that they
    // really spread over A1.
    EXPECT_LT(spread.left, kOrigin + kSide - kNarrow);
    // The number is painted as B1 and grows to the left, so a filled A1 takes away its room and
    // the marks come back.
    ASSERT_TRUE(Enter("A1", "x"));
    EXPECT_GT(marks(*paint("1234567", kValueReal, 2, standard), rightAligned), 0);
}

TEST_F(StyledTextTest, ASampleShowsTurnedWrappedAndSignedText)
{
    // Five cells of 80 with gaps of 10 make a painter 460 wide. The first row holds four rotations
    // and the wrapped text, which are painted for the snapshot; the colours are measured in the
    // second row.
    constexpr int32_t kCell = 80;
    VOffscreenPainter painter(5 * (kCell + 10) + 10, 2 * (kCell + 10) + 10);
    const auto frame = [&](int32_t x, int32_t y) {
        painter.SetLineColor(MakeRGBLong(200, 200, 200));
        // The frame lies one pixel outside the cell, so the search for the darkest pixel below
        // doesn't meet its grey.
        painter.FrameVRect(x - 1, y - 1, kCell + 2, kCell + 2);
    };
    tbFont font = sheet.GetDefaultStyle().GetFont();
    font.SetSize(12);
    for (uint8_t rotation = 0; rotation < 4; ++rotation) {
        const int32_t x = 10 + rotation * (kCell + 10);
        frame(x, 10);
        font.DoSetFont(&sheet, &painter, true);
        tbAlignment(tbAlignment::kCenter, tbAlignment::kCenter, rotation)
            .DoPaintString(&sheet, -1, -1, &painter, VText("Turned"), kValueString, x, 10, kCell, kCell, false);
    }
    const int32_t wrapX = 10 + 4 * (kCell + 10);
    frame(wrapX, 10);
    // This text uses the font that the last turn of the loop set on the painter.
    tbAlignment(tbAlignment::kLeft, tbAlignment::kTop, 0)
        .DoPaintString(&sheet, -1, -1, &painter, VText("Words wrap inside their cell"), kValueString, wrapX, 10, kCell,
                       kCell, true);

    // The sign of what the format writes picks the colour: black, blue, red by default.
    const double numbers[] = {12.5, 0, -7.25};
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t x = 10 + i * (kCell + 10);
        frame(x, kCell + 20);
        VText text;
        // One call yields both the text and its sign, and the sign has to reach DoSetFont before
        // the text is painted.
        const int32_t sign = tbFormat().MakeValueString(&sheet, VReal(numbers[i]), text);
        font.DoSetFont(&sheet, &painter, true, sign, false);
        tbAlignment().DoPaintString(&sheet, -1, -1, &painter, text, kValueReal, x, kCell + 20, kCell, kCell, false);
        // The glyphs are smoothed: the darkest pixel of the cell tells the colour.
        uint32_t darkest = 0xFFFFFF;
        // Adds up the three channels: white gives 765, pure blue or red 255 and black 0. Smoothing
        // mixes a glyph's colour with white, which raises the sum, so the lowest one is nearest to
        // the true colour.
        const auto lightness = [](uint32_t c) { return (c >> 16) + (c >> 8 & 0xFF) + (c & 0xFF); };
        for (int32_t px = x; px < x + kCell; ++px) {
            for (int32_t py = kCell + 20; py < 2 * kCell + 20; ++py) {
                // The search starts at white, so a cell without ink would stay white and miss all
                // three expected colours.
                if (const uint32_t pixel = PixelAt(painter, px, py); lightness(pixel) < lightness(darkest))
                    darkest = pixel;
            }
        }
        const uint32_t expected[] = {0x000000, 0x0000FF, 0xFF0000};
        // Compares channel by channel with a tolerance of 16, since even the darkest pixel of a
        // thin stroke may be slightly mixed with white.
        for (const int shift : {0, 8, 16}) {
            EXPECT_NEAR(darkest >> shift & 0xFF, expected[i] >> shift & 0xFF, 16) << numbers[i];
        }
    }
    SaveSnapshot(painter, "styled-text");
}

} // namespace
} // namespace test
