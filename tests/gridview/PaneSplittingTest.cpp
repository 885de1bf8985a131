/*
 * The panes of a grid, and then of a plain view splitter, are split, resized, locked and merged by
 * dragging bars or by direct calls, and their sizes and scroll positions are checked. Panes are
 * addressed by column, then row. Those in one row share their vertical position, and those in one
 * column their horizontal one. In a window 400 pixels high, the pane heights and a bar of 5 pixels
 * between each two add up to 400. Dragging a bar close enough to the edge merges its panes again.
 */
#include "tests/support/gridview/PaneTest.h"
#include "ui/scrolling/VScrollBar.h"

using platform::InputScript;

namespace {

/// As an area does, it lets its frames take the focus.
struct FocusGrantingWindow : VWindow {
    FocusGrantingWindow()
        : VWindow(nullptr, WindowStyle::kDocument, false, false, true)
    {
    }

    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override
    {
        // Every other command still goes to the window, so only the answer about the focus
        // changes.
        return command == kMsgMayTakeFocus || VWindow::DoCommand(sender, command, parameter);
    }
};

class PaneSplittingTest : public PaneTest {
protected:
    // Drags by a distance from a point in the window, then plays it, so the caller can read the
    // new layout at once. The wait keeps a following press on the same bar from counting as a
    // double click.
    void Drag(int32_t x, int32_t y, int32_t dx, int32_t dy)
    {
        InputScript().Drag(At(*fWindow, x, y), At(*fWindow, x + dx, y + dy)).Wait(platform::GetDblTime());
        Play();
    }

    std::vector<int32_t> Heights() const
    {
        std::vector<int32_t> heights;
        for (int16_t row = 1; row <= fGrid->GetPaneRowCount(); ++row)
            heights.push_back(fGrid->GetPaneRowHeight(row));
        return heights;
    }
};

TEST_F(PaneSplittingTest, SplitBoxesMakeFourPanesAndDoubleClicksMergeThem)
{
    fGrid->ShowColFooters(true);
    fGrid->SetCellFrame(2, 2, new VFrame(nullptr), false, true);
    // The first drag takes the box at the top of the vertical scroll bar, the second the one at
    // the left of the horizontal bar, which gives two rows and two columns of panes.
    Drag(592, 2, 0, 135);
    Drag(2, 392, 205, 0);
    ASSERT_EQ(fGrid->GetPanes().GetCount(), 4);
    EXPECT_EQ(Heights(), (std::vector{135, 260}));
    EXPECT_EQ(fGrid->GetActivePane(), &Pane(2, 2));
    // The row header takes 50 of the 205 pixels on the left, so 155 remain and cut column 2, which
    // ends at 160. The column header takes 20 of the 135 above, so 115 remain and cut row 6, which
    // ends at 120. The new panes begin after these lines.
    EXPECT_EQ(Area(2, 2).GetVirtualX(), 160);
    EXPECT_EQ(Area(2, 2).GetVirtualY(), 120);
    for (VSplittedPane* pane : fGrid->GetPanes()) {
        const VCellScrolledView* area = VCellView::GetCellArea(pane);
        // The frame given for cell (2, 2) has to be looked up for each area, as each must have one
        // among its own children.
        EXPECT_TRUE(area->IsAChild(fGrid->GetPaneCellFrame(2, 2, area), true));
        EXPECT_EQ(pane->IsTopFrameVisible(), pane->GetPaneRow() == 1);
        EXPECT_EQ(pane->IsLeftFrameVisible(), pane->GetPaneColumn() == 1);
    }

    // The wheel turns over the lower left pane. Down, it moves the lower row of panes from 120 to
    // 180; sideways, it moves the left column to 80. The upper left pane thus changes only
    // sideways and the lower right one only downwards.
    InputScript().MoveTo(At(Area(1, 2), 30, 30)).Wheel(-1);
    InputScript().Hold(platform::kShiftModifier).Wheel(-1).LetGo(platform::kShiftModifier);
    EXPECT_TRUE(ShowsAsRepainted());
    EXPECT_TRUE(Area(1, 1).GetVirtualX() == 80 && Area(1, 1).GetVirtualY() == 0);
    EXPECT_TRUE(Area(2, 2).GetVirtualX() == 160 && Area(2, 2).GetVirtualY() == 180);
    EXPECT_EQ(Pane(2, 2).GetVScrollBar()->GetScroll(), 180);
    KeepPicture("split");

    // The bars lie at 135 to 139 from the top and 205 to 209 from the left, so these clicks hit
    // them.
    InputScript().DoubleClick(At(*fWindow, 400, 137)).DoubleClick(At(*fWindow, 207, 50));
    EXPECT_TRUE(ShowsAsRepainted());
    ASSERT_EQ(fGrid->GetPanes().GetCount(), 1);
    EXPECT_TRUE(Pane().IsTopFrameVisible() && Pane().IsLeftFrameVisible() && Pane().GetBottomFrame());
    EXPECT_TRUE(Pane().GetHScrollBar() && Pane().GetVScrollBar() && Pane().IsActivePane());
    EXPECT_NE(fGrid->GetPaneCellFrame(2, 2, &Area()), nullptr);
}

// A bar that falls inside a row leaves that row cut short above it, and the pane below begins at the next whole
// row. Neither pane shows all of it then, but a step back in the lower pane or on in the upper one does. (A bar on
// the edge between two rows cuts neither: the pane below begins with the row that was under the bar.)
TEST_F(PaneSplittingTest, TheLineUnderANewBarStaysWithinReachOfBothPanes)
{
    struct Case {
        bool rows;
        int32_t position;
        int32_t cutLine;
    };
    // Less the 20 pixels of column header, a bar at 110 leaves 90 for the upper area and cuts row
    // 5, which spans 80 to 99. Less the 50 of row header, one at 200 leaves 150 and cuts column 2,
    // which spans 80 to 159.
    for (const Case& split : {Case{true, 110, 5}, Case{false, 200, 2}}) {
        SCOPED_TRACE(split.rows ? "rows" : "columns");
        ASSERT_TRUE(fGrid->DoSplit(split.rows, 1, split.position, false, false));
        VCellScrolledView& before = Area();
        VCellScrolledView& after = split.rows ? Area(1, 2) : Area(2, 1);
        const auto start = [&](int32_t line) {
            return split.rows ? fGrid->GetRowTop(line, true) : fGrid->GetColLeft(line, true);
        };
        const auto scrolled = [&](const VCellScrolledView& area) {
            return split.rows ? area.GetVirtualY() : area.GetVirtualX();
        };
        const auto extent = [&](const VCellScrolledView& area) {
            return split.rows ? area.GetHeight() : area.GetWidth();
        };
        // The first line that a pane shows whole, and the one after its last whole line.
        const auto firstWhole = [&](const VCellScrolledView& area) {
            const int32_t line =
                split.rows ? fGrid->FindRow(scrolled(area), true) : fGrid->FindCol(scrolled(area), true);
            // A line that starts before the scroll position is cut at its near edge, so the next
            // one is the first whole line.
            return start(line) < scrolled(area) ? line + 1 : line;
        };
        const auto endWhole = [&](const VCellScrolledView& area) {
            // This is the first position past the pane. The line found there is either cut by the
            // pane's end or begins right at it, and so is the first not shown whole.
            const int32_t end = scrolled(area) + extent(area);
            return split.rows ? fGrid->FindRow(end, true) : fGrid->FindCol(end, true);
        };

        EXPECT_EQ(firstWhole(after), split.cutLine + 1);
        EXPECT_EQ(scrolled(after), start(split.cutLine + 1));
        EXPECT_LE(endWhole(before), split.cutLine);

        const auto scroll = [&](int16_t pane, int32_t amount) {
            split.rows ? fGrid->Scroll(0, amount, 1, pane, RedrawMode::kNow, true)
                       : fGrid->Scroll(amount, 0, pane, 1, RedrawMode::kNow, true);
        };
        // One pixel is enough, as the snapped scroll goes on to the next border and moves a whole
        // line.
        scroll(2, -1);
        EXPECT_EQ(firstWhole(after), split.cutLine);
        scroll(1, 1);
        EXPECT_GT(endWhole(before), split.cutLine);
        EXPECT_TRUE(ShowsAsRepainted());
        fGrid->DoUnSplit(split.rows, 1);
        // The next split has to begin at the first cell again, or its cut line would be another
        // one.
        fGrid->Scroll(-100000, -100000, 1, 1, RedrawMode::kNow, true);
    }
}

TEST_F(PaneSplittingTest, ABarMovesWithinItsLimitsAndGoesBeyondThem)
{
    // Neither the very edge nor a position beyond the height of 400 makes a split.
    for (const int32_t position : {0, 401})
        EXPECT_FALSE(fGrid->DoSplit(true, 1, position, false, false));
    Drag(592, 2, 0, 10);
    EXPECT_EQ(Heights(), (std::vector{400}));

    // The last argument locks the new bar, so the first drag below leaves it at 100 and the same
    // drag works once it is unlocked.
    ASSERT_TRUE(fGrid->DoSplit(true, 1, 100, false, true));
    Drag(300, 102, 0, 50);
    EXPECT_EQ(Heights(), (std::vector{100, 295}));
    fGrid->SetHBarLocked(1, false);
    Drag(300, 102, 0, 50);
    EXPECT_EQ(Heights(), (std::vector{150, 245}));
    // The bar would end at 10, as close to the edge as the box that made no split above, so the
    // panes merge.
    Drag(300, 152, 0, -140);
    EXPECT_EQ(Heights(), (std::vector{400}));
    EXPECT_TRUE(ShowsAsRepainted());
}

TEST_F(PaneSplittingTest, LockedRowsKeepTheirHeightAndNoneGoesNegative)
{
    fGrid->SetRowsAdjust(true);
    fGrid->DoSplit(true, 1, 90, false, true);
    fGrid->DoSplit(true, 2, 100, false, false);
    fGrid->SetHeight(550, RedrawMode::kNone);
    // The height grows by 150 and the locked first row takes none of it. The other two had 100 and
    // 200 and grow in that proportion.
    EXPECT_EQ(Heights(), (std::vector{90, 150, 300}));
    fGrid->SetPaneRowHeight(3, 250);
    EXPECT_EQ(Heights(), (std::vector{90, 200, 250}));
    // Only 450 pixels are left beside the locked row and the two bars, so the row gets those and
    // the last one is left with 0.
    fGrid->SetPaneRowHeight(2, 9000);
    EXPECT_EQ(Heights(), (std::vector{90, 450, 0}));
    fGrid->SetHeight(10, RedrawMode::kNone);
    EXPECT_EQ(Heights(), (std::vector{90, 0, 0}));

    fGrid->SetHBarLocked(2, true);
    fGrid->SetHBarLocked(3, true);
    fGrid->SetHeight(400, RedrawMode::kNone);
    // With every row locked the heights could not add up, so the last one still takes what
    // remains: 400 less 90 and two bars of 5.
    EXPECT_EQ(Heights(), (std::vector{90, 0, 300}));

    fGrid->SetHBarLocked(2, false);
    // With bar 1 gone the later ones move up with their locks: bar 2, unlocked just before,
    // becomes bar 1, and the locked bar 3 becomes bar 2.
    fGrid->DoUnSplit(true, 1);
    EXPECT_FALSE(fGrid->IsHBarLocked(1));
    EXPECT_TRUE(fGrid->IsHBarLocked(2));
}

TEST_F(PaneSplittingTest, AScrollLockStopsOnlyTheBarAndItsBox)
{
    fGrid->SetPaneRowLocked(1, true);
    EXPECT_FALSE(fGrid->IsPaneRowVSplitterVisible(1));
    InputScript().Click(At(*Pane().GetVScrollBar(), 8, 200));
    Play();
    EXPECT_EQ(Area().GetVirtualY(), 0);
    // A direct call moves the same pane that the click on the scroll bar left in place.
    fGrid->Scroll(0, 40, 1, 1, RedrawMode::kNow, true);
    EXPECT_EQ(Area().GetVirtualY(), 40);
    fGrid->SetPaneRowLocked(1, false);
    EXPECT_TRUE(fGrid->IsPaneRowVSplitterVisible(1));
}

TEST_F(PaneSplittingTest, TheCornerShowsAsItsVisibilitySays)
{
    auto* corner = new VFrame(&Pane());
    Pane().SetTopLeftFrame(corner, true);
    EXPECT_TRUE(VRect(*corner) == VRect(0, 0, 50, 20));
    fGrid->ShowColHeaders(false, false);
    EXPECT_EQ(corner->GetWidth(), 0);
    // The corner now goes with the row header alone. Without column headers to give it a height it
    // is as high as it is wide, and the row header starts below it at 50.
    Pane().SetTopLeftFrameVisibility(CornerVisibility::kWithVertical);
    EXPECT_TRUE(VRect(*corner) == VRect(0, 0, 50, 50));
    EXPECT_EQ(Pane().GetLeftFrame()->GetY(), 50);

    fGrid->SelectCols(2, 1, CellSelectionAction::kReplace, kAutoCell, kAutoCell, true);
    Play();
    // The range is painted directly over the present picture, which must not differ afterwards
    // from one painted afresh.
    fGrid->DoPaintRange(VCellRange::All(), false, true, true, true, VCellView::ESplittedPaneDrawMode::kAllPanes);
    EXPECT_TRUE(ShowsAsRepainted());
}

TEST_F(PaneSplittingTest, AViewSplitterSplitsItselfAndHandsOnTheFocus)
{
    // This takes the place of the fixture's window, so from here on the test works only with its
    // own splitter and view and not with fGrid.
    fWindow = std::make_unique<FocusGrantingWindow>();
    fWindow->SetCoords(kWindowLeft, kWindowTop, 600, 400, RedrawMode::kNone);
    fWindow->SetVisible(true);
    auto* splitter = new VViewSplitter(fWindow.get(), true, true, true, true);
    auto* view = new VScrolledView(splitter);
    splitter->SetUserFrame(view, true);
    view->SetVirtualSize(2000, 2000, true, RedrawMode::kInvalidate);
    view->SetFocusable(true);
    ASSERT_TRUE(view->AskFocus());

    Drag(592, 2, 0, 4);
    EXPECT_FALSE(splitter->IsSplit());
    Drag(592, 2, 0, 100);
    ASSERT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetUserFrame(true), view);
    Drag(300, 102, 0, 50);
    // Once split, the view sits in a pane of the splitter, so the height moved by the bar is that
    // of its parent.
    EXPECT_EQ(view->GetParent()->GetHeight(), 150);

    // The bar would end at 5, which closes the upper pane, so the lower pane's view is the one
    // that stays.
    Drag(300, 152, 0, -145);
    ASSERT_FALSE(splitter->IsSplit());
    const VScrolledView* kept = splitter->GetUserFrame(true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetParent(), splitter);
    // The lower view began where the upper one was cut, at 100, and keeps that position when it
    // goes back to filling the splitter.
    EXPECT_EQ(kept->GetVirtualY(), 100);
}

} // namespace
