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

} // namespace
} // namespace test
