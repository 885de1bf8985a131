// Clicks in cells and headers, through the host's events: what the trigger masks let them do, and the header sort.
#include "core/strings/VString.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "sheetview/input/tbEditBox.h"
#include "tests/support/area/AreaTest.h"

#include <chrono>
#include <string>

namespace {

// Sends clicks and drags to points computed from the grid's own geometry, then checks the
// selection, the entry, the column and row sizes and the events told to the host. Cell and Header
// turn a column or row into a desktop position through Point, and Click and DoubleClick play it.
// Events that a test listens for are appended to the script table "events" by the method Note,
// which leaves out the modifiers.
class Mouse : public AreaTest {
protected:
    Mouse()
    {
        Run("area = qx.window{}");
        sheet = AreaOf("area").GetTabulon();
        Run(R"(
            events = {}
            qx.method("Note", function(area, event, modifiers, column, row, character)
                events[#events + 1] = {event, column, row, character}
            end)
        )");
    }

    // Replaces no log: a test that needs one event alone must listen for that one alone, since all
    // of them go to the same table.
    void Listen(std::initializer_list<TBEvent> events)
    {
        for (const TBEvent event : events)
            sheet->SetEventCallback(event, VText("Note"));
    }

    // Turns a place on the sheet into the two arguments of a script call. A strip at 100 on the
    // desktop, scrolled by 300, shows the sheet's 350 at 100 - 300 + 350 = 150.
    static std::string Point(const VFrame& strip, int32_t x, int32_t y)
    {
        const auto& scrolled = static_cast<const VScrolledView&>(strip);
        int32_t left = 0;
        int32_t top = 0;
        strip.GetPosInDesktop(left, top);
        return std::to_string(left - scrolled.GetVirtualX() + x) + ", "
               + std::to_string(top - scrolled.GetVirtualY() + y);
    }
    // The point lies dx pixels from the cell's left edge, at half its height. The cell must be
    // scrolled into view, since nothing here scrolls to it.
    std::string Cell(int32_t column, int32_t row, int32_t dx = 10) const
    {
        VRect rect;
        sheet->GetCellRect(column, row, rect, true);
        return Point(*VCellView::GetCellArea(sheet->FindPane(1, 1)), rect.GetX() + dx,
                     rect.GetY() + rect.GetHeight() / 2);
    }
    // Header positions use the scroll offset of the top frame, not that of the cells' strip.
    std::string Header(int32_t column, int32_t dx = 20) const
    {
        return Point(*sheet->FindPane(1, 1)->GetTopFrame(), sheet->GetColLeft(column, true) + dx, 8);
    }

    void Click(const std::string& at, const std::string& modifiers = "")
    {
        // The wait keeps a following click on the same place from being taken as the second half
        // of a double click.
        Run("qx.click(" + at + ", '" + modifiers + "'); qx.wait(2); qx.play()");
    }
    void DoubleClick(const std::string& at) { Run("qx.doubleclick(" + at + "); qx.wait(2); qx.play()"); }
    std::pair<int32_t, int32_t> Current() const
    {
        std::pair<int32_t, int32_t> cell;
        sheet->GetCurrentCell(cell.first, cell.second);
        return cell;
    }

    tbTabulon* sheet;
};

TEST_F(Mouse, ATriggerMatchesAnyOfTheClicksBits)
{
    // No click may open an entry here, so what changes is due to the selection trigger alone.
    sheet->SetInputTrigger(0);
    sheet->SetSelectionTrigger(512);
    sheet->SelectCell(1, 1, CellSelectionAction::kReplace, 1, 1, false);
    Click(Cell(3, 3));
    EXPECT_EQ(Current(), std::pair(1, 1));
    Click(Cell(3, 3), "shift");
    EXPECT_TRUE(sheet->IsCellSelected(3, 3));
    sheet->SetSelectionTrigger(128);
    // The click carries two modifiers and the mask has a single bit, so one match must be enough.
    Click(Cell(5, 5), "ctrl+shift");
    EXPECT_TRUE(sheet->IsCellSelected(5, 5));
}

TEST_F(Mouse, AClickSelectsAndADoubleClickOpensWithTheCaretUnderThePointer)
{
    sheet->SetInputTrigger(16);
    sheet->SetSelectionTrigger(8);
    Run("zivu.SetCellString(area, 2, 2, 'abcdef')");
    Click(Cell(2, 2));
    EXPECT_EQ(Current(), std::pair(2, 2));
    EXPECT_FALSE(sheet->IsInputOpen());
    // Three pixels into the cell is before the middle of the first letter, which gives 0; 60
    // pixels is past the text, which gives its length, 6.
    DoubleClick(Cell(2, 2, 3));
    ASSERT_TRUE(sheet->GetEditBox());
    EXPECT_EQ(sheet->GetEditBox()->GetSelectionStart(), 0);
    Run("qx.key('escape'); qx.play()");
    DoubleClick(Cell(2, 2, 60));
    ASSERT_TRUE(sheet->GetEditBox());
    EXPECT_EQ(sheet->GetEditBox()->GetSelectionStart(), 6);
}

TEST_F(Mouse, WithoutASelectionTriggerOnlyASelectedCellOpens)
{
    sheet->SetSelectionTrigger(0);
    sheet->SetInputTrigger(8);
    sheet->SelectCellRange({2, 2, 3, 3}, CellSelectionAction::kReplace, 2, 2, false);
    // Cell (5, 5) is outside the selected range and stays closed; (3, 3) is inside, so it opens
    // and becomes the current cell.
    Click(Cell(5, 5));
    EXPECT_FALSE(sheet->IsInputOpen());
    Click(Cell(3, 3));
    EXPECT_TRUE(sheet->IsInputOpen());
    EXPECT_EQ(Current(), std::pair(3, 3));
}

TEST_F(Mouse, RightAndCtrlClicksKeepOrTrimTheSelection)
{
    Listen({TBEvent::kRightClicked});
    sheet->SelectCellRange({2, 2, 3, 3}, CellSelectionAction::kReplace, 2, 2, false);
    Click(Cell(3, 3), "context");
    EXPECT_TRUE(sheet->IsRangeSelected({2, 2, 3, 3}));
    // A ctrl click takes one cell out of the range, while a right click outside the selection
    // replaces it.
    Click(Cell(3, 3), "ctrl");
    EXPECT_FALSE(sheet->IsCellSelected(3, 3));
    EXPECT_TRUE(sheet->IsCellSelected(2, 2));
    Click(Cell(6, 6), "context");
    EXPECT_TRUE(sheet->IsCellSelected(6, 6));
    EXPECT_FALSE(sheet->IsCellSelected(2, 2));

    sheet->SetCellSelectionMode(CellSelectionMode::kRowRanges);
    Click(Cell(8, 8), "context");
    EXPECT_FALSE(sheet->IsCellSelected(8, 8));
    // The three right clicks are logged, also the one that selects nothing; the ctrl click is not
    // listened for.
    Run("equal(#events, 3)");
}

TEST_F(Mouse, AClickBelowTheLastRowDoesNothing)
{
    Listen({TBEvent::kClicked});
    sheet->SetCellRowCount(3, true);
    // A click on the last row shows that events do arrive, without which the unchanged count below
    // would prove nothing.
    Click(Cell(2, 3));
    Run("equal(#events, 1)");
    VRect last;
    sheet->GetCellRect(2, 3, last, true);
    Click(Point(*VCellView::GetCellArea(sheet->FindPane(1, 1)), last.GetX() + 5, last.GetBottom() + 10));
    Run("equal(#events, 1)");
    EXPECT_EQ(Current(), std::pair(2, 3));
}

TEST_F(Mouse, AHeaderClickSortsOnceTheButtonIsUpOverIt)
{
    Listen({TBEvent::kHeaderSorted});
    Run("for row, v in ipairs{3, 1, 2} do zivu.SetCellReal(area, 2, row, v) end");
    sheet->SetHeaderSort(TBHeaderSort::kOnClick);
    Click(Header(2));
    Run("equal(zivu.GetCellReal(area, 2, 1), 1); equal(zivu.GetCellReal(area, 2, 3), 3)");
    Click(Header(2));
    Run("equal(zivu.GetCellReal(area, 2, 1), 3)");
    // Each entry is event, column, row and character: 14 is the sort, the header's row is 0, and
    // the last number is 1 for ascending and 0 for descending.
    Run("equal(events, {{14, 2, 0, 1}, {14, 2, 0, 0}})");

    // Pressed over column 2 and released over column 4, the button sorts neither and tells
    // nothing.
    Run("qx.drag(" + Header(2) + ", " + Header(4) + "); qx.wait(2); qx.play()");
    Run("equal(#events, 2); equal(zivu.GetCellReal(area, 2, 1), 3)");
}

TEST_F(Mouse, AHeaderClickOnAScrolledSheetSortsTheColumnUnderThePointer)
{
    Run("for row, v in ipairs{3, 1, 2} do zivu.SetCellReal(area, 6, row, v) end");
    Run("zivu.ScrollDocument(area, 4, 1, 2)");
    // Without a real scroll the test would pass even if the offset were ignored.
    ASSERT_GT(static_cast<VScrolledView*>(sheet->FindPane(1, 1)->GetTopFrame())->GetVirtualX(), 0);
    sheet->SetHeaderSort(TBHeaderSort::kOnClick);
    Click(Header(6));
    Run("equal(zivu.GetCellReal(area, 6, 1), 1); equal(zivu.GetCellReal(area, 6, 3), 3)");
}

TEST_F(Mouse, ABorderDoubleClickFitsTheColumnWithoutItsEvent)
{
    Listen({TBEvent::kColumnResized});
    Run("zivu.SetCellString(area, 2, 1, 'a rather long text for one column')");
    // The last pixel of the column's width is on its border.
    DoubleClick(Header(2, sheet->GetColWidth(2, true) - 1));
    EXPECT_GT(sheet->GetColWidth(2, false), 150);
    Run("equal(#events, 0)");

    // Columns 3 to 5 are selected, so dragging the border of 4 resizes the three with one event.
    // Column 6 stays out and keeps the old width for the check after the undo.
    sheet->SelectCols(3, 3, CellSelectionAction::kReplace, 3, 1, false);
    const int32_t border = sheet->GetColWidth(4, true) - 1;
    Run("qx.drag(" + Header(4, border) + ", " + Header(4, border + 30) + "); qx.wait(2); qx.play()");
    EXPECT_EQ(sheet->GetColWidth(3, false), sheet->GetColWidth(5, false));
    EXPECT_EQ(sheet->GetColWidth(4, false), sheet->GetColWidth(3, false));
    Run("equal(events, {{12, 0, 0, 0}})");
    sheet->DoUndo();
    EXPECT_EQ(sheet->GetColWidth(4, false), sheet->GetColWidth(6, false));
}

// A border dragged over the whole sheet changes the default width, and the columns keep no width of their own. It
// gave each column a record and an undo: 2,048 of them on the default sheet, and more than the process could hold on
// the largest.
TEST_F(Mouse, ABorderDraggedOverTheWholeSheetChangesTheDefaultWidth)
{
    // Five pixels left of where the column headers start is in the corner, as long as the sheet
    // isn't scrolled sideways.
    const std::string corner = Point(*sheet->FindPane(1, 1)->GetTopFrame(), -5, 8);
    const int32_t width = sheet->GetColWidth(kDefaultLine, false);
    const auto drag = [&] {
        Click(corner);
        // The border is measured on each call, because the first drag and its undo change the
        // width.
        const int32_t border = sheet->GetColWidth(4, true) - 1;
        Run("qx.drag(" + Header(4, border) + ", " + Header(4, border + 30) + "); qx.wait(2); qx.play()");
    };
    drag();
    const int32_t wider = sheet->GetColWidth(kDefaultLine, false);
    EXPECT_GT(wider, width);
    // An empty list means that no column has a record, so column 2048 can only get its width from
    // the default.
    ASSERT_EQ(sheet->GetCellColsList()->GetCount(), 0);
    EXPECT_EQ(sheet->GetColWidth(2048, false), wider);
    sheet->DoUndo();
    EXPECT_EQ(sheet->GetColWidth(kDefaultLine, false), width);

    Run("zivu.SetDocumentProperty(area, 0, 0x0FFFFFFF)");
    drag();
    // The undo brought back the first width, so the same drag of 30 pixels must end at the same
    // result on the larger sheet.
    EXPECT_EQ(sheet->GetColWidth(0x0FFFFFFF, false), wider);
    EXPECT_EQ(sheet->GetCellColsList()->GetCount(), 0);
}

TEST_F(Mouse, TheCornerSelectsAllFitsOnADoubleClickAndOffersBothToTheHost)
{
    const std::string corner = Point(*sheet->FindPane(1, 1)->GetTopFrame(), -5, 8);
    Run("zivu.SetCellString(area, 2, 1, 'a rather long text for one column')");
    const int32_t narrow = sheet->GetColWidth(2, false);
    Click(corner);
    // A cell far from the others is selected only if the whole sheet is.
    EXPECT_TRUE(sheet->IsCellSelected(9, 40));
    DoubleClick(corner);
    EXPECT_GT(sheet->GetColWidth(2, false), 150);
    // A column that holds nothing keeps its width.
    EXPECT_EQ(sheet->GetColWidth(3, false), narrow);

    // A method that answers true keeps both; a right click is told as event 3 of the corner.
    Run(R"(
        qx.method("Keep", function(area, event) events[#events + 1] = {event} return true end)
        zivu.SelectCell(area, 1, 1, 0)
    )");
    // At 40 the column is too narrow for its text, so a fit that the host should have stopped
    // would show.
    sheet->SetColWidth(40, 2, RedrawMode::kNone);
    for (const TBEvent event : {TBEvent::kClicked, TBEvent::kDoubleClicked})
        sheet->SetEventCallback(event, VText("Keep"));
    Listen({TBEvent::kRightClicked});
    Click(corner);
    DoubleClick(corner);
    Click(corner, "context");
    EXPECT_FALSE(sheet->IsCellSelected(9, 40));
    EXPECT_EQ(sheet->GetColWidth(2, false), 40);
    Run("equal(events[#events], {3, 0, 0, 0})");
}

// A double click in the corner fitted only the rows with a record or a height of their own, one at a time: a row
// that held a text kept the default height, which was larger than what it needs, and so did every empty row.
TEST_F(Mouse, TheCornerFitsEveryRowAndEachRunOfAlikeRowsAtOnce)
{
    const std::string corner = Point(*sheet->FindPane(1, 1)->GetTopFrame(), -5, 8);
    Run(R"(
        zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)
        zivu.SetRowsHeight(area, 0, 0, 40)
        zivu.SetCellString(area, 2, 5, "one")
        zivu.SetCellString(area, 2, 6, "two\rlines")
        zivu.SetRowsHeight(area, 100, 1000099, 50)
    )");
    // A row with one line, one with two, an empty one, one inside the run of height 50, the last
    // of that run, and the last of the sheet.
    const int32_t rows[] = {5, 6, 7, 150, 1000099, 0x0FFFFFFF};
    std::vector<int32_t> needs;
    // The needs are taken before the click, while the rows still have heights of 40 or 50.
    for (const int32_t row : rows)
        needs.push_back(sheet->GetRowMinHeight(row, 1, kOpenBound));
    // The default must be larger than one line needs, or a row that was skipped would look fitted.
    ASSERT_LT(needs[0], 40);
    const auto start = std::chrono::steady_clock::now();
    DoubleClick(corner);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    for (size_t at = 0; at < std::size(rows); ++at)
        EXPECT_EQ(sheet->GetRowHeight(rows[at], false), needs[at]) << rows[at];
    // The few distinct heights must stay in a few runs; a record for each of the 268,435,455 rows
    // would also break the time limit above.
    EXPECT_LT(sheet->GetRowAxis().GetRunCount(), 12);
}

} // namespace
