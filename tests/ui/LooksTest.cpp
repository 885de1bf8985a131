/*
 * Paints single parts of the user interface through four look handlers into off-screen painters
 * and examines the pixels, without opening a menu or playing input. The first tests compare whole
 * pictures, asking whether two states differ or whether a part stays near its box, and the later
 * ones check exact colours at exact places. The fixture's Paint gives each part standard data and
 * a standard size, while Painted takes the box and flags from the test. Each comparison starts
 * from a fresh painter, so nothing painted earlier can show through.
 */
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
        // This is a range test on the enumeration, so it relies on the arrow methods standing
        // together between kLeftArrow and kDropDownArrow.
        const bool square = method >= kLeftArrow && method <= kDropDownArrow;
        painter.SetStdFont(StdFont::kText);
        // The last argument is untyped and its meaning depends on the method: a scroll bar gets a
        // ScrollBarPaintData, the other parts get sort flags. The cast gives both branches one
        // common pointer type.
        look.Paint(&painter, method, status, x, y, square ? 16 : 60, square ? 16 : 18, &title,
                   method == kScrollBar ? static_cast<void*>(&bar) : &flags);
    }

    static std::vector<uint32_t> PixelsOf(VLookHandler& look, PaintMethod method, PaintStatus status)
    {
        // The size is the 60 by 18 box plus a margin of 2 on each side.
        VOffscreenPainter painter(64, 22);
        Paint(look, painter, method, status, 2, 2);
        return test::PixelsOf(painter);
    }

    VMacThemeLookHandler fTheme;
    VMacLookHandler fMac;
    VWinLookHandler fWin;
    VCopLookHandler fCop;
    // Lets a test loop over the looks and still recognise one by its address, as in look == &fMac.
    VLookHandler* const fLooks[4] = {&fTheme, &fMac, &fWin, &fCop};
};

TEST_F(LooksTest, PressedAndDisabledPartsLookDifferent)
{
    for (VLookHandler* look : fLooks) {
        for (const PaintMethod method : {kPushButton, kToolButton, kListLine, kMenuItem, kMenuTitle, kDropDownArrow,
                                         kUpArrow, kCheckBox, kRadioButton}) {
            const bool isMark = method == kCheckBox || method == kRadioButton;
            // The check that follows works in both directions: the pressed picture must equal the
            // normal one for the classic marks and must differ in the other cases. Comparing to a
            // bool first keeps a failure from listing pixels.
            const auto normal = PixelsOf(*look, method, kNormal);
            // The classic box mark has no pressed form.
            EXPECT_EQ(PixelsOf(*look, method, kPressed) == normal, isMark && look == &fMac) << int(method);
            EXPECT_FALSE(PixelsOf(*look, method, kDisabled) == normal) << int(method);
            if (isMark) {
                EXPECT_FALSE(PixelsOf(*look, method, kOn) == normal);
                EXPECT_FALSE(PixelsOf(*look, method, kMixed) == PixelsOf(*look, method, kOn));
                // Marks do not react to the mouse resting on them, in contrast to the hot tool
                // button tested further down.
                EXPECT_TRUE(PixelsOf(*look, method, kHot) == normal);
            }
        }
    }
}

TEST_F(LooksTest, EveryPartStaysNearItsBox)
{
    constexpr PaintStatus kStatuses[] = {kNormal, kOn, kPressed, kDisabled};
    // Four looks in four states at 70 pixels each make 1120 across. Each method takes a row of 22,
    // so more than 45 methods would need a taller sheet.
    VOffscreenPainter sheet(1120, 45 * 22);
    for (int16_t method = 0; method <= int16_t(kGridHeader); ++method) {
        int32_t x = 4;
        for (VLookHandler* look : fLooks) {
            for (const PaintStatus status : kStatuses) {
                // std::exchange hands over the old x and moves on by 70. The last cell starts at 4
                // + 15 * 70 = 1054 and its box ends at 1114, inside the sheet.
                Paint(*look, sheet, PaintMethod(method), status, std::exchange(x, x + 70), method * 22 + 2);
                VOffscreenPainter alone(120, 60);
                // The same part is painted again by itself, because on the sheet its neighbours
                // would count as ink too.
                Paint(*look, alone, PaintMethod(method), status, 30, 20);
                const platform::Box ink = test::InkBounds(alone);
                // A part that leaves no ink has no bounds to check. For the others, the box of 60
                // by 18 at (30, 20) ends at 90 and 38, so the limits allow one pixel above, one to
                // the right and two below.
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
    // The two looks share this colour under different names.
    EXPECT_EQ(fCop.GetStdColor(StdColor::kSelectedMenuBack), fTheme.GetStdColor(StdColor::kAccent4));

    VText name;
    int16_t size = 0, smallSize = 0;
    bool bold = false, italic = false;
    // Font number 8 is known to the Windows look alone; the other looks answer false.
    for (VLookHandler* look : fLooks)
        EXPECT_EQ(look->GetStdFont(nullptr, StdFont(8), name, size, bold, italic), look == &fWin);
    GetDefaultLookHandler()->GetStdFont(nullptr, StdFont::kMenu, name, size, bold, italic);
    // The small size goes into its own variable, since the next line needs both.
    GetDefaultLookHandler()->GetStdFont(nullptr, StdFont::kSmallMenu, name, smallSize, bold, italic);
    EXPECT_EQ(smallSize, size - 2);
}

/// One part painted alone, on white.
struct Painted {
    VOffscreenPainter painter{64, 40};

    // The data is the address of an int32_t whatever the method, so a look that reads
    // ScrollBarPaintData for kScrollBar needs the fixture's Paint instead.
    Painted(VLookHandler& look, PaintMethod method, PaintStatus status, LookBox box, int32_t flags = 0)
    {
        const VText title = "Tip";
        look.Paint(&painter, method, status, box.x, box.y, box.w, box.h, &title, &flags);
    }
    // Coordinates count from the corner of the painter, not of the box.
    uint32_t operator()(int32_t x, int32_t y) const { return test::PixelAt(painter, x, y); }
    std::vector<uint32_t> All() const { return test::PixelsOf(painter); }
};

TEST_F(LooksTest, TheClassicLookDrawsItsEdgesWhereTheyBelong)
{
    constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kFace = 0xDDDDDD, kLight = 0xEEEEEE, kShadow = 0x666666;
    constexpr uint32_t kDimmed = 0x888888;

    // A separator pair: dark, then light to its right or below, both ends included.
    const Painted upright(fMac, kSeparatorLines, kNormal, {10, 5, 0, 20});
    // Width 0 makes the pair upright. From y 5 a height of 20 reaches y 25 inclusive, so 26 is
    // white again, as is column 12 beside the two lines.
    EXPECT_EQ(upright(10, 5), kShadow);
    EXPECT_EQ(upright(10, 25), kShadow);
    EXPECT_EQ(upright(11, 25), kLight);
    EXPECT_EQ(upright(12, 15), kWhite);
    EXPECT_EQ(upright(10, 26), kWhite);
    const Painted level(fMac, kSeparatorLines, kNormal, {10, 5, 30, 20});
    // With a width the pair lies level, and the height of 20 plays no part: row 7 is already
    // white.
    EXPECT_EQ(level(40, 5), kShadow);
    EXPECT_EQ(level(10, 6), kLight);
    EXPECT_EQ(level(10, 7), kWhite);

    // A tool button at rest has a face and no frame; a hot one is raised.
    const LookBox button{4, 4, 40, 20};
    EXPECT_EQ(Painted(fMac, kToolButton, kNormal, button)(4, 4), kFace);
    const Painted hot(fMac, kToolButton, kHot, button);
    // The box covers x 4 to 43 and y 4 to 23, so (43, 23) is the outer corner of the frame and
    // (42, 22) the inner one.
    EXPECT_EQ(hot(4, 4), kLight);
    EXPECT_EQ(hot(43, 23), kBlack);
    EXPECT_EQ(hot(42, 22), kShadow);
    // A mixed push button is dithered inside its raised frame.
    const Painted mixed(fMac, kPushButton, kMixed, button);
    EXPECT_EQ(mixed(4, 10), kLight);
    // Neighbouring pixels differ in a dither pattern.
    EXPECT_NE(mixed(5, 6), mixed(6, 6));

    // Check boxes and radio buttons share the box mark; disabled and on, it is dimmed and white inside.
    EXPECT_EQ(Painted(fMac, kCheckBox, kDisabledOn, button).All(),
              Painted(fMac, kRadioButton, kDisabledOn, button).All());
    const Painted mark(fMac, kCheckBox, kDisabledOn, button);
    // The mark is 12 pixels high and centred in the height of 20, which puts its top at 4 + 4 = 8.
    const int32_t top = 4 + ((20 - 12) >> 1);
    EXPECT_EQ(mark(8, top), kDimmed);
    EXPECT_EQ(mark(14, top + 6), kDimmed); // the cross
    EXPECT_EQ(mark(14, top + 3), kWhite);

    // An inactive scroll arrow keeps its box and shows no arrow.
    const LookBox square{4, 4, 16, 16};
    EXPECT_EQ(Painted(fMac, kUpArrow, kInactive, square).All(), Painted(fMac, kVerticalThumb, kInactive, square).All());
    // The thumb serves as a box without an arrow. This counter-check shows that the equality above
    // comes from the inactive state.
    EXPECT_NE(Painted(fMac, kUpArrow, kNormal, square).All(), Painted(fMac, kVerticalThumb, kNormal, square).All());

    // Past its own methods the look draws a white box outlined in black.
    for (const PaintMethod method : {kScrollBar, kMenuBar, kDefaultBox, kListHeader, kAscendingArrow, kGridHeader}) {
        // The sort flag is set on purpose: the white centre at (24, 14) shows that it draws
        // nothing here.
        const Painted box(fMac, method, kNormal, button, kSortedAscending);
        EXPECT_EQ(box(4, 4), kBlack) << int(method);
        EXPECT_EQ(box(43, 23), kBlack) << int(method);
        EXPECT_EQ(box(24, 14), kWhite) << int(method);
    }
}

TEST_F(LooksTest, TheWindowsLookDrawsItsHeadersAndMarks)
{
    constexpr uint32_t kFace = 0xC0C0C0, kLight = 0xE0E0E0, kShadow = 0x7F7F7F;
    const LookBox cell{4, 4, 40, 20};

    // A grid header cell has a single-line frame, raised or sunken.
    const Painted raised(fWin, kGridHeader, kNormal, cell);
    EXPECT_EQ(raised(4, 4), kLight);
    EXPECT_EQ(raised(43, 23), kShadow);
    // One pixel inside the corner is face colour already, so the frame is a single line.
    EXPECT_EQ(raised(5, 5), kFace);
    const Painted sunken(fWin, kGridHeader, kPressed, cell);
    EXPECT_EQ(sunken(4, 4), kShadow);
    EXPECT_EQ(sunken(43, 23), kLight);

    // Sorted both ways, a header shows the ascending arrow alone: its tip is one pixel at the top.
    const int32_t tipX = 4 + 40 - 12 + 3, tipY = 4 + (20 - 4) / 2;
    // The tip is at x 35, y 12, and three rows lower the arrow is three pixels wider to the left.
    // The braces turn the first flag into an int32_t, so both list elements have one type.
    for (const int32_t flags : {int32_t{kSortedAscending}, kSortedAscending | kSortedDescending}) {
        const Painted header(fWin, kListHeader, kNormal, cell, flags);
        EXPECT_EQ(header(tipX, tipY), kShadow);
        EXPECT_EQ(header(tipX - 1, tipY), kFace);
        EXPECT_EQ(header(tipX - 3, tipY + 3), kShadow);
    }
    const Painted descending(fWin, kListHeader, kNormal, cell, kSortedDescending);
    // The descending arrow is the same shape upside down: wide at y 12, narrow at y 15.
    EXPECT_EQ(descending(tipX - 3, tipY), kShadow);
    EXPECT_EQ(descending(tipX - 1, tipY + 3), kFace);

    // The text of a pop-up box is a list line, whatever its shape.
    for (const LookBox box : {cell, LookBox{4, 4, 20, 20}, LookBox{4, 4, 12, 30}})
        EXPECT_EQ(Painted(fWin, kPopUpText, kPressed, box).All(), Painted(fWin, kListLine, kPressed, box).All());
    // A hot radio button shows the normal mark.
    EXPECT_EQ(Painted(fWin, kRadioButton, kHotOn, cell).All(), Painted(fWin, kRadioButton, kNormal, cell).All());
}

} // namespace
