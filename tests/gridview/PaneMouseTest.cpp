/*
 * Scripted clicks and drags on cells, headers and borders are turned into selections and line
 * sizes, and the tests compare both with what is expected. InputScript queues the input, so
 * results are read only after Play, ShowsAsRepainted or the grid's own tracking has consumed it.
 * Positions rest on columns 80 and rows 20 pixels in size at scale 1, counted from the start of
 * the area or header. Waits of the double-click time keep separate presses from being taken as one
 * double click.
 */
#include "gridview/mouse/VCellRowColSizer.h"
#include "tests/support/gridview/PaneTest.h"

using platform::InputScript;
using platform::kCommandModifier;
using platform::kShiftModifier;

namespace {

using Mode = CellSelectionMode;
using PaneMouseTest = PaneTest;

TEST_F(PaneMouseTest, ClicksSelectAsTheModeSays)
{
    struct Case {
        Mode mode;
        platform::Point second;
        platform::EventModifiers keys;
        VCellRangeList expected;
    };
    const auto cell = VCellRange::Cell;
    const auto rows = VCellRange::Rows;
    const auto columns = VCellRange::Columns;
    // Each case names the mode, the second click, the keys held during it and the selection left.
    // Cells are given as column, then row, and ranges as left, top, right, bottom: Shift from cell
    // (2, 2) to (4, 5) gives {2, 2, 4, 5}.
    const Case cases[] = {
        {Mode::kNone, AtCell(4, 5), 0, {}},
        {Mode::kOneRow, AtCell(4, 5), kShiftModifier, {rows(5, 5)}},
        {Mode::kOneRow, AtCell(4, 2), kCommandModifier, {}},
        {Mode::kRowRange, AtRowHeader(5), kShiftModifier, {rows(2, 5)}},
        {Mode::kRowRanges, AtCell(4, 5), kCommandModifier, {rows(2, 2), rows(5, 5)}},
        {Mode::kRowRanges, AtColHeader(4), 0, {rows(2, 2)}},
        {Mode::kOneColumn, AtColHeader(4), kShiftModifier, {columns(4, 4)}},
        {Mode::kColumnRanges, AtCell(2, 7), kCommandModifier, {}},
        {Mode::kOneCell, AtRowHeader(5), 0, {cell(2, 2)}},
        {Mode::kCellRange, AtCell(4, 5), kShiftModifier, {{2, 2, 4, 5}}},
        {Mode::kCellRange, AtCell(4, 5), kCommandModifier, {cell(4, 5)}},
        {Mode::kCellRange, AtColHeader(4), kShiftModifier, {columns(2, 4)}},
        {Mode::kCellRanges, AtCell(2, 2), kCommandModifier, {cell(2, 2)}},
        {Mode::kAll, AtCell(2, 2), kCommandModifier, {}},
        {Mode::kAll, AtRowHeader(5), kCommandModifier, {cell(2, 2), rows(5, 5)}},
        {Mode::kAll, AtCell(4, 5), kCommandModifier | kShiftModifier, {cell(4, 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Each case has to start without a selection or a current cell, or the Shift click below
        // would extend what the case before it left.
        fGrid->DeSelectAll(0, 0, true);
        fGrid->SetCellSelectionMode(c.mode);
        // Without a current cell, Shift changes nothing.
        InputScript().Click(AtCell(2, 2), kShiftModifier).Wait(platform::GetDblTime());
        // Some cases click cell (2, 2) a second time, which without the wait before it would count
        // as a double click.
        InputScript().Click(c.second, c.keys).Wait(platform::GetDblTime());
        EXPECT_TRUE(ShowsAsRepainted());
        EXPECT_EQ(fGrid->GetSelection(), c.expected);
    }
}

TEST_F(PaneMouseTest, DragsAddAndRemoveWithoutATrace)
{
    fGrid->SetCellFrame(3, 3, new VFrame(nullptr), false, true);
    for (const auto hilite : {ESelectionHiliteMode::kInvert, ESelectionHiliteMode::kRepaint}) {
        fGrid->SetCellHiliteMode(hilite);
        fGrid->Redraw(RedrawMode::kNow);
        // The first drag replaces whatever the round before left and selects columns 2 to 4 in
        // rows 2 to 6. The second starts on a selected cell, so with Command it takes away rows 5
        // and 6, and rows 2 to 4 remain.
        InputScript().Drag(AtCell(2, 2), AtCell(4, 6)).Drag(AtCell(4, 6), AtCell(2, 5), kCommandModifier);
        InputScript().Drag(AtColHeader(5), AtColHeader(6), kCommandModifier);
        EXPECT_TRUE(ShowsAsRepainted());
        EXPECT_EQ(fGrid->GetSelection(), (VCellRangeList{{2, 2, 4, 4}, VCellRange::Columns(5, 6)}));
        KeepPicture("selected");
    }
}

TEST_F(PaneMouseTest, ADragPastTheEdgeScrolls)
{
    InputScript().MoveTo(AtCell(2, 2)).Press();
    // Every step is a new position below the area, so each one is a move of its own that can
    // scroll the grid further.
    for (int32_t beyond = 1; beyond <= 5; ++beyond)
        InputScript().MoveTo(At(Area(), 200, Area().GetHeight() + beyond));
    InputScript().Release();
    EXPECT_TRUE(ShowsAsRepainted());
    EXPECT_GE(Area().GetVirtualY(), 100);
    // The pointer was let go 5 pixels below the area, so the selection must reach the row that
    // lies there after the last scroll. At x 200 it is in column 3, which spans 160 to 239.
    const int32_t last = fGrid->FindRow(Area().GetShownRect().GetBottom() + 5, true);
    EXPECT_EQ(fGrid->GetSelection(), (VCellRangeList{{2, 2, 3, last}}));
}

TEST_F(PaneMouseTest, ACaughtClickActivatesItsPaneAndGoesNoFurther)
{
    fGrid->DoSplit(true, 1, 100, false, false);
    fGrid->fCatchesClics = true;
    InputScript().Click(AtCell(1, 1));
    Play();
    EXPECT_TRUE(Pane(1, 1).IsActivePane());
    EXPECT_TRUE(fGrid->GetSelection().empty());
}

TEST_F(PaneMouseTest, TheHighlightLeavesTheSelectionAlone)
{
    fGrid->SetCellHiliteMode(ESelectionHiliteMode::kRepaint);
    fGrid->SelectCell(1, 1, CellSelectionAction::kReplace, 5, 5, false);
    fGrid->SetSelectionHilite(false);
    EXPECT_EQ(fGrid->GetSelection(), (VCellRangeList{VCellRange::Cell(1, 1)}));
}

TEST_F(PaneMouseTest, BordersSizeWithinLimits)
{
    const VFrame& header = *Pane().GetTopFrame();
    const auto dragBorder = [&](int32_t x, int32_t distance) {
        InputScript().Drag(At(header, x, 10), At(header, x + distance, 10)).Wait(platform::GetDblTime());
        EXPECT_TRUE(ShowsAsRepainted());
    };
    // Column 1 ends at 80, and its border can still be taken 3 pixels further on, but not 4.
    EXPECT_EQ(header.FindCursor({83, 5}), kCursorColumnWidth);
    EXPECT_EQ(header.FindCursor({84, 5}), kCursorArrow);

    fGrid->SetScale(2);
    fGrid->SetColSizeLimits(20, 120, 1);
    fGrid->SetColVisible(2, false, RedrawMode::kInvalidate);
    // At scale 2 the border is at 160. It is taken 3 pixels off and keeps that distance, so it
    // lands on 200, which is 100 unscaled.
    dragBorder(163, 40);
    EXPECT_EQ(fGrid->GetColWidth(1, false), 100);
    // The border would land on 400, a width of 200, and stops at the limit of 120. It then shows
    // at 240, where the next drag takes it and pulls it beyond the start, down to the lower limit
    // of 20.
    dragBorder(198, 200);
    EXPECT_EQ(fGrid->GetColWidth(1, false), 120);
    dragBorder(240, -310);
    EXPECT_EQ(fGrid->GetColWidth(1, false), 20);

    const VFrame& rowHeader = *Pane().GetLeftFrame();
    InputScript().Drag(At(rowHeader, 10, 80), At(rowHeader, 10, 110));
    Play();
    // Row 2 starts at 40 and its border went from 80 to 110, so it is 70 pixels high, or 35
    // unscaled.
    EXPECT_EQ(fGrid->GetRowHeight(2, false), 35);
}

TEST_F(PaneMouseTest, TheSizerLeavesNoTraceEvenWhenItScrolls)
{
    VFrame* header = Pane().GetTopFrame();
    InputScript().MoveTo(At(*header, 160, 10)).Press().MoveTo(At(*header, 300, 10));
    InputScript().Do([] { KeepPicture("sizing"); }).MoveTo(At(*header, header->GetWidth() + 6, 10)).Release();
    // The press is taken here, so that no new width repaints the view.
    platform::EventRecord event;
    while (!platform::WaitNextEvent(platform::kMouseDownMask, event, 1)) {}
    VClic clic;
    clic.SetPos(160, 10);
    int32_t column, width;
    // SizeCol follows the rest of the script itself, from the press taken above to the release,
    // and only reports the width without setting it.
    ASSERT_TRUE(fGrid->SizeCol(header, clic, column, width));
    EXPECT_GE(Area().GetVirtualX(), 80);
    // Column 2 starts at 80 in the sheet, and the pointer ends 6 pixels past the header, plus
    // whatever was scrolled on the way.
    EXPECT_EQ(width, header->GetWidth() + 6 - 80 + Area().GetVirtualX());
    EXPECT_TRUE(ShowsAsRepainted());
}

TEST_F(PaneMouseTest, ADoubleClickFits)
{
    VClic clic;
    clic.SetClicCount(2);
    const auto sized = [&](int32_t x) {
        int32_t column, width;
        clic.SetPos(x, 5);
        // The column and width are read only if SizeCol accepts the click, since they hold nothing
        // before that.
        return fGrid->SizeCol(Pane().GetTopFrame(), clic, column, width) ? std::pair(column, width) : std::pair(-1, -1);
    };
    EXPECT_EQ(sized(160), std::pair(2, int32_t{kFitSize}));
    EXPECT_EQ(sized(2), std::pair(1, test::LabelledGrid::kFittedWidth));
    fGrid->SetColVisible(1, false, RedrawMode::kNone);
    EXPECT_EQ(sized(2), std::pair(-1, -1));
}

} // namespace
