/*
 * The grid is scrolled by wheel, scroll bar and direct calls, and the tests compare its position
 * and picture with what a full repaint would give. The last argument of Scroll decides whether a
 * distance is snapped to line borders; AdjustHScrollAmount and AdjustVScrollAmount give the
 * snapped distance without moving. Most expected numbers follow from columns of 80 and rows of 20
 * pixels. Scripted input has to be played, through Play or ShowsAsRepainted, before a position is
 * read.
 */
#include "tests/support/gridview/PaneTest.h"
#include "ui/scrolling/VScrollBar.h"

#include <set>

using platform::InputScript;

namespace {

using PaneScrollingTest = PaneTest;

TEST_F(PaneScrollingTest, EveryWayOfScrollingLeavesWhatARepaintWould)
{
    fGrid->SelectCellRange({2, 3, 4, 4000}, CellSelectionAction::kReplace, 2, 3, true);
    fGrid->SetCellFrame(2, 9, new VFrame(nullptr), false, true);
    fGrid->SetRowHeight(47, 6, RedrawMode::kInvalidate);
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        fGrid->SetScale(scale);
        fGrid->DoColsWidthChanged(RedrawMode::kInvalidate);
        fGrid->DoRowsHeightChanged(RedrawMode::kInvalidate);
        // The distance is far more than needed, so each scale begins at the first cell whatever
        // the scale before it scrolled to.
        fGrid->Scroll(-99999, -999999, 1, 1, RedrawMode::kInvalidate, true);
        Play();

        const VScrollBar& bar = *Pane().GetVScrollBar();
        const auto scrolls = [&](const char* way) {
            // The input is still waiting in the queue here, and ShowsAsRepainted plays it. Read
            // any later, the position would already be the new one and the comparison below would
            // fail.
            const VRect before = Area().GetShownRect();
            EXPECT_TRUE(ShowsAsRepainted()) << way;
            EXPECT_FALSE(Area().GetShownRect() == before) << way;
            EXPECT_EQ(bar.GetScroll(), Area().GetVirtualY()) << way;
            InputScript().Wait(platform::GetDblTime());
        };
        InputScript().MoveTo(At(Area(), 300, 50)).Wheel(-1);
        scrolls("wheel");
        InputScript().Hold(platform::kShiftModifier).Wheel(-1).LetGo(platform::kShiftModifier);
        scrolls("sideways");
        InputScript().Click(At(bar, 8, bar.GetHeight() - 6));
        scrolls("arrow");
        InputScript().Click(At(bar, 8, bar.GetHeight() / 2));
        scrolls("page");
        int16_t left, top, right, bottom;
        bar.GetThumbCoords(left, top, right, bottom);
        InputScript().Drag(At(bar, 8, top + 6), At(bar, 8, top + 200));
        scrolls("thumb");
        // The thumb has to go beyond what 16 bits hold, so that the last wheel turn runs with such
        // positions.
        EXPECT_GT(Area().GetVirtualY(), 32767);
        InputScript().MoveTo(At(Area(), 300, 50)).Wheel(2);
        scrolls("wheel, far down");
    }
    KeepPicture("scrolled");
}

TEST_F(PaneScrollingTest, PaintsOnlyWhatIsExposedAndMovesByWholeLines)
{
    fGrid->fCellsPainted = 0;
    fGrid->Scroll(0, 5, 1, 1, RedrawMode::kNow, true);
    // A distance of 5 is rounded up to the whole first row, so a single row of 20 pixels comes
    // into view.
    EXPECT_EQ(Area().GetVirtualY(), 20);
    EXPECT_LE(fGrid->fCellsPainted, 2 * 7);

    fGrid->SetColVisible(2, false, RedrawMode::kNone);
    fGrid->SetColWidth(30, 3, RedrawMode::kNone);
    // With column 2 hidden and column 3 at 30, borders lie at 0, 80, 110 and then every 80. So 5
    // goes on to 80, 81 to 110, and distances beyond either end are cut to what is there.
    const std::pair<int32_t, int32_t> fromStart[] = {{5, 80}, {80, 80}, {81, 110}, {-5, 0}, {1 << 30, 38 * 80 + 30}};
    for (const auto& [amount, snapped] : fromStart)
        EXPECT_EQ(fGrid->AdjustHScrollAmount(&Area(), amount), snapped) << amount;
    // This lands on 110, from where 30 back is exactly the border at 80 and 500 back is cut at the
    // start.
    fGrid->Scroll(81, 0, 1, 1, RedrawMode::kNone, true);
    EXPECT_EQ(fGrid->AdjustHScrollAmount(&Area(), -30), -30);
    EXPECT_EQ(fGrid->AdjustHScrollAmount(&Area(), -500), -110);
}

// The end of the sheet, or a pane that shows its last row whole at its bottom, leaves the position between two row
// borders; a snapped scroll from there lands on a border again, the first at or beyond the distance asked.
TEST_F(PaneScrollingTest, AScrollFromBetweenTwoBordersLandsOnABorder)
{
    fGrid->Scroll(0, 31, 1, 1, RedrawMode::kNone, false);
    ASSERT_EQ(Area().GetVirtualY(), 31);
    // From 31 the borders around are 0, 20, 40 and 60. One pixel back goes 11 to reach 20, and 12
    // back goes past that border and on to 0; 9 forward reaches 40 exactly, and 10 goes on to 60.
    const std::pair<int32_t, int32_t> fromBetween[] = {{-1, -11}, {-11, -11}, {-12, -31}, {-31, -31}, {-500, -31},
                                                       {1, 9},    {9, 9},     {10, 29},   {29, 29}};
    for (const auto& [amount, snapped] : fromBetween)
        EXPECT_EQ(fGrid->AdjustVScrollAmount(&Area(), amount), snapped) << amount;
    fGrid->Scroll(0, -5, 1, 1, RedrawMode::kNone, true);
    EXPECT_EQ(Area().GetVirtualY(), 20);
}

TEST_F(PaneScrollingTest, ArrowStepsAreScaledLines)
{
    fGrid->SetScale(2);
    fGrid->SetColsAdjust(true);
    fGrid->SetColWidth(30, 2, RedrawMode::kInvalidate);
    fGrid->Scroll(1, 0, 1, 1, RedrawMode::kInvalidate, true);
    // Column 2 is now the first one shown. A step on passes its 30 pixels at scale 2, and a step
    // back passes the 80 of column 1.
    EXPECT_EQ(Area().GetScrollWidth(false), 60);
    EXPECT_EQ(Area().GetScrollWidth(true), 160);
}

TEST_F(PaneScrollingTest, AScrollIsNotLostWhileThePainterIsLentOut)
{
    {
        // The painter is lent for this block only, so the checks after it run once it has been
        // given back.
        const StPainter lent(*fGrid);
        fGrid->Scroll(0, 100, 1, 1, RedrawMode::kNow, true);
    }
    EXPECT_EQ(Area().GetVirtualY(), 100);
    EXPECT_TRUE(ShowsAsRepainted());
}

TEST_F(PaneScrollingTest, ACellThatAwaitsItsUpdateIsNotLeftStaleByAScroll)
{
    fGrid->SelectCell(2, 8, CellSelectionAction::kReplace, 2, 8, false);
    // The cell is only marked for painting when the scroll moves its pixels, so the mark has to
    // move along with them.
    fGrid->RedrawCell(2, 8, false, RedrawMode::kInvalidate);
    fGrid->Scroll(0, 60, 1, 1, RedrawMode::kNow, true);
    EXPECT_TRUE(ShowsAsRepainted());
}

TEST_F(PaneScrollingTest, AGridSmallerThanItsPaneScrollsCleanly)
{
    fGrid->SetCellColCount(3, true);
    // Each row is hidden without a redraw, and the single call after the loop announces the new
    // heights for all of them.
    for (int32_t row = 3; row < 4000; ++row)
        fGrid->SetRowVisible(row, false, RedrawMode::kNone);
    fGrid->DoRowsHeightChanged(RedrawMode::kInvalidate);
    Play();
    InputScript().MoveTo(AtCell(1, 1)).Wheel(-1);
    EXPECT_TRUE(ShowsAsRepainted());
    // One turn of the wheel moves 60 pixels. Rows 1, 2 and 4000 are the first three still shown
    // and fill them, so 4001 is at the top.
    EXPECT_EQ(fGrid->FindRow(Area().GetVirtualY(), true), 4001);
}

TEST_F(PaneScrollingTest, BoundColumnsFollowThePaneOnce)
{
    fGrid->SetCellColCount(3, true);
    fGrid->SetColWidth(30, kDefaultLine, RedrawMode::kNone);
    fGrid->SetWidth(500, RedrawMode::kNone);
    fGrid->SetColsBind(true);
    const auto widths = [&] {
        return std::vector{fGrid->GetColWidth(1, false), fGrid->GetColWidth(2, false), fGrid->GetColWidth(3, false)};
    };
    fGrid->SetWidth(590, RedrawMode::kNone);
    EXPECT_EQ(widths(), (std::vector{60, 50, 70}));
    // The pane loses 490 pixels while the columns have only 180 between them, so each stops at 0
    // instead of going below it.
    fGrid->SetWidth(100, RedrawMode::kNone);
    EXPECT_EQ(widths(), (std::vector{0, 0, 0}));
}

TEST_F(PaneScrollingTest, NoTwoPaintsShareAStamp)
{
    fGrid->DoSplit(true, 1, 100, false, false);
    // Starting with 0 in the set makes a stamp of 0 fail like a repeated one, as insert reports
    // false for both.
    std::set<uint32_t> stamps{0};
    for (int round = 0; round < 3; ++round) {
        fGrid->Redraw(RedrawMode::kNow);
        for (const uint32_t stamp : {Area(1, 1).GetUpdateStamp(), Area(1, 2).GetUpdateStamp()})
            EXPECT_TRUE(stamps.insert(stamp).second);
    }
}

} // namespace
