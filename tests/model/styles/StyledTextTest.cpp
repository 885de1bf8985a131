#include "core/values/VScalars.h"
#include "model/styles/tbStyle.h"
#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/model/SheetTest.h"

namespace test {
namespace {

/// Paints as a header does, at no cell of the sheet, so that nothing spreads over neighbours.
class StyledTextTest : public SheetTest {
protected:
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
        return before < kTolerance ? 1 : after < kTolerance ? 3 : std::abs(before - after) < kTolerance ? 2 : 0;
    }
};

TEST_F(StyledTextTest, TextLiesWhereItIsAlignedInEveryRotation)
{
    for (const char* text : {"Happy", "Happy\rHappy"}) {
        for (uint8_t code = 0; code < 36; ++code) {
            const tbAlignment alignment(code % 3 + 1, code / 3 % 3 + 1, code / 9);
            const platform::Box ink = Ink(alignment, text);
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
    EXPECT_EQ(PositionOf(number.left, number.right), tbAlignment::kRight);
    EXPECT_EQ(PositionOf(word.left, word.right), tbAlignment::kLeft);
    EXPECT_EQ(PositionOf(word.top, word.bottom), tbAlignment::kBottom);

    const char* const kLong = "far too many words for so small a cell";
    const platform::Box clipped = Ink({}, kLong);
    const platform::Box wrapped = Ink({}, kLong, kValueString, true);
    EXPECT_LE(std::max(clipped.right, wrapped.right), kOrigin + kSide);
    EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (clipped.bottom - clipped.top));
}

TEST_F(StyledTextTest, TheSignAndTheRowChooseTheColour)
{
    tbFont font = sheet.GetDefaultStyle().GetFont();
    font.SetSize(100);
    font.GetMinusColor().SetOddColor(MakeRGBLong(0, 128, 0));
    const struct {
        bool even;
        int32_t sign;
        uint32_t color;
    } cases[] = {{true, 1, 0x000000}, {true, 0, 0x0000FF}, {true, -1, 0xFF0000}, {false, -1, 0x008000}};

    for (const auto& [even, sign, color] : cases) {
        VOffscreenPainter painter(60, 130);
        font.DoSetFont(&sheet, &painter, even, sign, false);
        tbAlignment().DoPaintString(&sheet, -1, -1, &painter, VText("I"), kValueString, 0, 0, 60, 130, false);
        const platform::Box ink = InkBounds(painter);
        EXPECT_EQ(PixelAt(painter, (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2), color);
    }
}

TEST_F(StyledTextTest, ASampleShowsTurnedWrappedAndSignedText)
{
    constexpr int32_t kCell = 80;
    VOffscreenPainter painter(5 * (kCell + 10) + 10, 2 * (kCell + 10) + 10);
    const auto frame = [&](int32_t x, int32_t y) {
        painter.SetLineColor(MakeRGBLong(200, 200, 200));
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
    tbAlignment(tbAlignment::kLeft, tbAlignment::kTop, 0)
        .DoPaintString(&sheet, -1, -1, &painter, VText("Words wrap inside their cell"), kValueString, wrapX, 10, kCell,
                       kCell, true);

    // The sign of what the format writes picks the colour: black, blue, red by default.
    const double numbers[] = {12.5, 0, -7.25};
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t x = 10 + i * (kCell + 10);
        frame(x, kCell + 20);
        VText text;
        const int32_t sign = tbFormat().MakeValueString(&sheet, VReal(numbers[i]), text);
        font.DoSetFont(&sheet, &painter, true, sign, false);
        tbAlignment().DoPaintString(&sheet, -1, -1, &painter, text, kValueReal, x, kCell + 20, kCell, kCell, false);
        // The glyphs are smoothed: the darkest pixel of the cell tells the colour.
        uint32_t darkest = 0xFFFFFF;
        const auto lightness = [](uint32_t c) { return (c >> 16) + (c >> 8 & 0xFF) + (c & 0xFF); };
        for (int32_t px = x; px < x + kCell; ++px) {
            for (int32_t py = kCell + 20; py < 2 * kCell + 20; ++py) {
                if (const uint32_t pixel = PixelAt(painter, px, py); lightness(pixel) < lightness(darkest))
                    darkest = pixel;
            }
        }
        const uint32_t expected[] = {0x000000, 0x0000FF, 0xFF0000};
        for (const int shift : {0, 8, 16}) {
            EXPECT_NEAR(darkest >> shift & 0xFF, expected[i] >> shift & 0xFF, 16) << numbers[i];
        }
    }
    SaveSnapshot(painter, "styled-text");
}

} // namespace
} // namespace test
