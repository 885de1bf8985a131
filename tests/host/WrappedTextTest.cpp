/*
 * Checks that measuring and drawing wrapped text in a box ignore the painter's angle of 90
 * degrees.
 */
#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/host/HostTest.h"

namespace {

using WrappedTextTest = test::HostTest;

TEST_F(WrappedTextTest, TheHostWrapsAPaintersTextWhateverTheAngle)
{
    const VText text = "one two three four five six";
    VOffscreenPainter painter(100, 120);
    painter.SetFontSize(14);
    painter.SetTextAngle(90);
    int32_t width = 60, height = 0;
    painter.GetTextBoxSize(text, &width, &height, true);
    EXPECT_EQ(width, 60);
    EXPECT_GE(height, 3 * painter.GetFontHeight());

    painter.DrawTextBoxMultiLines(text, AlignStyle::kRight, AlignStyle::kBottom, VRect(10, 10, 60, 100), true);
    const platform::Box ink = test::InkBounds(painter);
    // The box starts at 10, 10 and is 60 wide and 100 high, so its last pixels are 10 + 60 - 1 =
    // 69 and 10 + 100 - 1 = 109.
    EXPECT_NEAR(ink.right, 69, 2);
    EXPECT_NEAR(ink.top, 109 - height, painter.GetFontHeight() / 2);
    EXPECT_NEAR(ink.bottom, 109, painter.GetFontHeight() / 2);
}

} // namespace
