#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/ui/UiTest.h"
#include "ui/looks/VMacThemeLookHandler.h"
#include "ui/looks/VWinLookHandler.h"
#include "ui/scrolling/VScrollBar.h"

namespace {

using enum PaintMethod;
using enum PaintStatus;

class LooksTest : public UiTest {
protected:
    static void Paint(VLookHandler& look, VPainter& painter, PaintMethod method, PaintStatus status, int32_t x,
                      int32_t y)
    {
        const VText title = "Tip";
        ScrollBarPaintData bar{0, 100, 30, 50, ScrollPart::kUpArrow};
        int32_t flags = kSortedAscending;
        const bool square = method >= kLeftArrow && method <= kDropDownArrow;
        painter.SetStdFont(StdFont::kText);
        look.Paint(&painter, method, status, x, y, square ? 16 : 60, square ? 16 : 18, &title,
                   method == kScrollBar ? static_cast<void*>(&bar) : &flags);
    }

    static std::vector<uint32_t> PixelsOf(VLookHandler& look, PaintMethod method, PaintStatus status)
    {
        VOffscreenPainter painter(64, 22);
        Paint(look, painter, method, status, 2, 2);
        return test::PixelsOf(painter);
    }

    VMacThemeLookHandler fTheme;
    VMacLookHandler fMac;
    VWinLookHandler fWin;
    VCopLookHandler fCop;
    VLookHandler* const fLooks[4] = {&fTheme, &fMac, &fWin, &fCop};
};

TEST_F(LooksTest, PressedAndDisabledPartsLookDifferent)
{
    for (VLookHandler* look : fLooks) {
        for (const PaintMethod method : {kPushButton, kToolButton, kListLine, kMenuItem, kMenuTitle, kDropDownArrow,
                                         kUpArrow, kCheckBox, kRadioButton}) {
            const bool isMark = method == kCheckBox || method == kRadioButton;
            const auto normal = PixelsOf(*look, method, kNormal);
            // The classic box mark has no pressed form.
            EXPECT_EQ(PixelsOf(*look, method, kPressed) == normal, isMark && look == &fMac) << int(method);
            EXPECT_FALSE(PixelsOf(*look, method, kDisabled) == normal) << int(method);
            if (isMark) {
                EXPECT_FALSE(PixelsOf(*look, method, kOn) == normal);
                EXPECT_FALSE(PixelsOf(*look, method, kMixed) == PixelsOf(*look, method, kOn));
                EXPECT_TRUE(PixelsOf(*look, method, kHot) == normal);
            }
        }
    }
}

TEST_F(LooksTest, EveryPartStaysNearItsBox)
{
    constexpr PaintStatus kStatuses[] = {kNormal, kOn, kPressed, kDisabled};
    VOffscreenPainter sheet(1120, 45 * 22);
    for (int16_t method = 0; method <= int16_t(kGridHeader); ++method) {
        int32_t x = 4;
        for (VLookHandler* look : fLooks) {
            for (const PaintStatus status : kStatuses) {
                Paint(*look, sheet, PaintMethod(method), status, std::exchange(x, x + 70), method * 22 + 2);
                VOffscreenPainter alone(120, 60);
                Paint(*look, alone, PaintMethod(method), status, 30, 20);
                const platform::Box ink = test::InkBounds(alone);
                if (ink.right > 0 && PaintMethod(method) != kDragGrip) {
                    EXPECT_TRUE(ink.left >= 30 && ink.top >= 19 && ink.right <= 91 && ink.bottom <= 40) << method;
                }
            }
        }
    }
    test::SaveSnapshot(sheet, "looks");
}

TEST_F(LooksTest, ColorsFontsAndMetrics)
{
    for (VLookHandler* look : fLooks) {
        EXPECT_EQ(look->GetStdColor(StdColor::kMagenta), MakeRGBLong(255, 15, 255));
        EXPECT_EQ(look->GetStdColor(StdColor::kShade10), kNoColor);
        EXPECT_EQ(look->GetStdColor(StdColor(66)), kNoColor);
        EXPECT_EQ(look->GetStdBehaviour(StdBehaviour::kPaintsWholeScrollBars), look == &fTheme);
    }
    EXPECT_EQ(fCop.GetStdColor(StdColor::kSelectedMenuBack), fTheme.GetStdColor(StdColor::kAccent4));

    VText name;
    int16_t size = 0, smallSize = 0;
    bool bold = false, italic = false;
    for (VLookHandler* look : fLooks)
        EXPECT_EQ(look->GetStdFont(nullptr, StdFont(8), name, size, bold, italic), look == &fWin);
    GetDefaultLookHandler()->GetStdFont(nullptr, StdFont::kMenu, name, size, bold, italic);
    GetDefaultLookHandler()->GetStdFont(nullptr, StdFont::kSmallMenu, name, smallSize, bold, italic);
    EXPECT_EQ(smallSize, size - 2);
}

} // namespace
