// Splitting an area's grid from the language, and the properties of its pane columns and rows.
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "gridview/splitting/VSplitArea.h"
#include "platform/windows/Screen.h"
#include "tests/support/area/AreaTest.h"
#include "ui/scrolling/VScrolledView.h"

#include <chrono>
#include <ctime>

namespace {

class PaneCommands : public AreaTest {
protected:
    tbPlugIn& Open()
    {
        Run("area = qx.window{title = 'Sheet', width = 640, height = 480}");
        return AreaOf("area");
    }
    static int64_t ScrolledX(tbPlugIn& area, int16_t column, int16_t row)
    {
        return area.GetTabulon()->FindPane(column, row)->GetUserFrame()->GetVirtualX();
    }
    static int64_t ScrolledY(tbPlugIn& area, int16_t column, int16_t row)
    {
        return area.GetTabulon()->FindPane(column, row)->GetUserFrame()->GetVirtualY();
    }
};

TEST_F(PaneCommands, SplitsAreMadeWithinTheirLimitsAndRemoved)
{
    tbPlugIn& area = Open();
    Run(R"(
        fails(57, zivu.RemovePaneColumn, area, 1)
        fails(57, zivu.RemovePaneRow, area, 1)
        fails(55, zivu.AddPaneColumn, area, 2, 100, 0)
        fails(56, zivu.AddPaneRow, area, 0, 100, 0)
        fails(58, zivu.AddPaneColumn, area, 1, 0, 0)
        fails(58, zivu.AddPaneColumn, area, 1, 30000, 0)
        fails(59, zivu.AddPaneRow, area, 1, 0, 0)
        equal({zivu.GetAreaProperty(area, 10), zivu.GetAreaProperty(area, 11)}, {1, 1})

        zivu.AddPaneColumn(area, 1, 200, 1)
        zivu.AddPaneRow(area, 1, 120, 0)
        equal({zivu.GetAreaProperty(area, 10), zivu.GetAreaProperty(area, 11)}, {2, 2})
        equal(zivu.GetPaneColumnProperty(area, 1, 3), 200)
        equal(zivu.GetPaneRowProperty(area, 1, 3), 120)
        equal({zivu.GetPaneColumnProperty(area, 1, 1), zivu.GetPaneRowProperty(area, 1, 1)}, {1, 0})

        zivu.RemovePaneColumn(area, 1)
        equal(zivu.GetAreaProperty(area, 10), 1)
        fails(56, zivu.RemovePaneRow, area, 3)
        zivu.RemovePaneRow(area, 2)
        equal(zivu.GetAreaProperty(area, 11), 1)
    )");
    EXPECT_TRUE(area.GetTabulon()->IsDirtyDocument());
}

TEST_F(PaneCommands, SizesCountFromTheFirstCellAndLeaveRoomToTheNextPane)
{
    Open();
    Run(R"(
        zivu.AddPaneColumn(area, 1, 150, 0)
        zivu.AddPaneColumn(area, 2, 150, 0)
        for _, width in ipairs{0, 90, 210} do
            zivu.SetPaneColumnProperty(area, 1, 3, width)
            equal(zivu.GetPaneColumnProperty(area, 1, 3), width)
        end
        local second = zivu.GetPaneColumnProperty(area, 2, 3)
        fails(67, zivu.SetPaneColumnProperty, area, 1, 3, 210 + second - 14)
        fails(67, zivu.SetPaneColumnProperty, area, 1, 3, -1)
        fails(67, zivu.SetPaneColumnProperty, area, 1, 3, 32001)
        equal(zivu.GetPaneColumnProperty(area, 1, 3), 210)
        zivu.SetPaneColumnProperty(area, 1, 3, 210 + second - 15)
        equal(zivu.GetPaneColumnProperty(area, 2, 3), 15)

        -- The last pane can only become narrower, by 15 at least.
        local last = zivu.GetPaneColumnProperty(area, 3, 3)
        fails(67, zivu.SetPaneColumnProperty, area, 3, 3, last - 14)
        zivu.SetPaneColumnProperty(area, 3, 3, last - 40)
        equal(zivu.GetPaneColumnProperty(area, 3, 3), last - 40)

        -- Hidden headers are no part of the first pane.
        zivu.SetAreaProperty(area, 23, 0)
        zivu.AddPaneRow(area, 1, 100, 0)
        equal(zivu.GetPaneRowProperty(area, 1, 3), 100)
        zivu.SetPaneRowProperty(area, 1, 3, 60)
        equal(zivu.GetPaneRowProperty(area, 1, 3), 60)
    )");
}

TEST_F(PaneCommands, PanesScrollToACellAPositionOrByAnAmount)
{
    tbPlugIn& area = Open();
    Run(R"(
        zivu.AddPaneColumn(area, 1, 200, 0)
        zivu.SetPaneColumnProperty(area, 2, 4, 10)
        equal(zivu.GetPaneColumnProperty(area, 2, 4), 10)
        equal(zivu.GetPaneColumnProperty(area, 1, 4), 1)
        -- Horizontal scrolling snaps to the start of a column.
        local x = zivu.GetPaneColumnProperty(area, 2, 6)
        assert(x > 0)
        zivu.SetPaneColumnProperty(area, 2, 7, -5)
        equal(zivu.GetPaneColumnProperty(area, 2, 4), 9)
        zivu.SetPaneColumnProperty(area, 2, 6, 0)
        equal(zivu.GetPaneColumnProperty(area, 2, 4), 1)
        fails(60, zivu.SetPaneColumnProperty, area, 2, 4, 0)
        fails(60, zivu.SetPaneColumnProperty, area, 2, 4, 0x7FFFFFFF)
        fails(28, zivu.GetPaneColumnProperty, area, 1, 7)
        fails(28, zivu.SetPaneColumnProperty, area, 1, 8, 0)
        fails(28, zivu.GetPaneRowProperty, area, 1, -1)

        zivu.SetPaneRowProperty(area, 1, 4, 20)
        equal(zivu.GetPaneRowProperty(area, 1, 4), 20)
        fails(61, zivu.SetPaneRowProperty, area, 1, 4, 0)
    )");
    EXPECT_EQ(ScrolledX(area, 2, 1), area.GetTabulon()->GetColLeft(1, true));
    EXPECT_GT(ScrolledY(area, 2, 1), 0);
}

// A scroll to a position or by an amount stops where the first cell is at the start of the pane, or the last at its
// end. Rows went on past both: to -2^31, a row 0 was the first in sight, and on a sheet of 10,000,000 rows the paint
// of that place took 2.9 s.
TEST_F(PaneCommands, ScrollingStopsAtTheEdgesOfTheSheet)
{
    Open();
    Run(R"(
        for _, axis in ipairs{"Column", "Row"} do
            local set, get = zivu["SetPane" .. axis .. "Property"], zivu["GetPane" .. axis .. "Property"]
            local cells = zivu.GetDocumentProperty(area, axis == "Column" and 0 or 1)
            for _, case in ipairs{{6, -0x80000000, "first"}, {7, -0x80000000, "first"}, {6, 0x7FFFFFFF, "last"},
                                  {7, 0x7FFFFFFF, "last"}} do
                local property, value, edge = table.unpack(case)
                set(area, 1, 6, 40)
                set(area, 1, property, value)
                local first, position = get(area, 1, 4), get(area, 1, 6)
                local where = axis .. " " .. property .. " " .. value
                if edge == "first" then
                    equal({first, position}, {1, 0})
                else
                    assert(first > 1 and first <= cells and position > 0, where .. ": " .. first .. ", " .. position)
                    local shown = get(area, 1, 5)
                    assert(first + shown - 1 >= cells - 1, where .. " shows up to " .. first + shown - 1)
                end
            end
        end
    )");
}

// End scrolls the active pane alone to its bottom; a scroll of its row then moved the others by as much, which took
// them before the grid's start, where a pane shows every row of the sheet at each repaint: a minute a key on the
// largest sheet. Each pane moves as far as its own grid goes.
TEST_F(PaneCommands, APaneLeftBehindByEndStaysWithinTheGrid)
{
    tbPlugIn& area = Open();
    Run(R"(
        zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)
        zivu.AddPaneColumn(area, 1, 200, 0)
        zivu.SetCellReal(area, 7, 1, 5)
    )");
    tbTabulon& sheet = *area.GetTabulon();
    const VFrame& second = *VCellView::GetCellArea(sheet.FindPane(2, 1));
    int32_t x = 0;
    int32_t y = 0;
    second.GetPosInDesktop(x, y);
    Run("qx.click(" + std::to_string(x + 20) + ", " + std::to_string(y + 8) + ") qx.wait(2) qx.key('end')");
    ASSERT_EQ(sheet.GetActivePane(), sheet.FindPane(2, 1));
    EXPECT_EQ(ScrolledY(area, 1, 1), 0);
    ASSERT_GT(ScrolledY(area, 2, 1), int64_t{INT32_MAX});

    const std::clock_t start = std::clock();
    Run("zivu.SelectCell(area, 7, 1, 0) qx.type('12') qx.key('escape') qx.wait(2)");
    EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC);
    EXPECT_EQ(ScrolledY(area, 1, 1), 0);
    EXPECT_EQ(ScrolledY(area, 2, 1), 0);
}

// End takes the active pane to its bottom; a scroll of its row by the wheel over another pane then took it on past its
// last row, into the empty grid below. Each pane stops where its own scroll bar ends.
TEST_F(PaneCommands, APaneAtItsBottomStaysThereAsItsRowScrolls)
{
    tbPlugIn& area = Open();
    Run("zivu.SetDocumentProperty(area, 1, 400) zivu.AddPaneColumn(area, 1, 200, 0)");
    tbTabulon& sheet = *area.GetTabulon();
    const VScrolledView& second = *VCellView::GetCellArea(sheet.FindPane(2, 1));
    const VScrolledView& first = *VCellView::GetCellArea(sheet.FindPane(1, 1));
    const auto click = [&](const VFrame& strip, const std::string& then) {
        int32_t x = 0;
        int32_t y = 0;
        strip.GetPosInDesktop(x, y);
        Run("qx.click(" + std::to_string(x + 20) + ", " + std::to_string(y + 8) + ") qx.wait(2) " + then);
    };
    click(second, "qx.key('end') qx.wait(2)");
    const int64_t last = second.GetVirtualHeight() - second.GetHeight();
    ASSERT_EQ(ScrolledY(area, 2, 1), last);
    click(first, "qx.wheel(-3) qx.wait(2)");
    EXPECT_GT(ScrolledY(area, 1, 1), 0);
    EXPECT_EQ(ScrolledY(area, 2, 1), last);
    click(first, "qx.wheel(10) qx.wait(2)");
    EXPECT_EQ(ScrolledY(area, 1, 1), 0);
    EXPECT_LT(ScrolledY(area, 2, 1), last);
}

TEST_F(PaneCommands, ASplitKeepsTheCellAtItsEdgeInSight)
{
    tbPlugIn& area = Open();
    const tbTabulon& view = *area.GetTabulon();
    const int32_t width = view.GetColWidth(1, true);
    const int32_t height = view.GetRowHeight(1, true);
    // Where the split lies from the first cell, and what the new pane shows first: the cell after the last one that
    // starts before the bar. A bar on the edge between two cells hides neither.
    const struct {
        bool rows;
        int32_t position;
        int32_t first;
    } cases[] = {
        {false, width, 2},     {false, width - 10, 2}, {false, width + width / 2, 3},
        {false, 2 * width, 3}, {true, height, 2},      {true, 3 * height + 1, 5},
    };
    for (const auto& [rows, position, first] : cases) {
        const std::string axis = rows ? "Row" : "Column";
        SCOPED_TRACE(axis + " " + std::to_string(position));
        Run("zivu.AddPane" + axis + "(area, 1, " + std::to_string(position) + ", 0)");
        Run("equal(zivu.GetPane" + axis + "Property(area, 2, 4), " + std::to_string(first) + ")");
        Run("equal(zivu.GetPane" + axis + "Property(area, 1, 4), 1)");
        Run("zivu.RemovePane" + axis + "(area, 2)");
    }
}

TEST_F(PaneCommands, ASplitBoxDraggedToTheEdgeOfColumnAShowsColumnBWhereItWas)
{
    tbPlugIn& area = Open();
    tbTabulon& view = *area.GetTabulon();
    Run("zivu.SetCellString(area, 2, 1, 'Rent'); zivu.SetCellString(area, 3, 1, 'Food'); qx.wait(10)");
    const VCellScrolledView* cells = VCellView::GetCellArea(view.FindPane(1, 1));
    int32_t left = 0;
    int32_t top = 0;
    cells->GetPosInDesktop(left, top);
    // Column B's header and first cell, as the person sees them before the split.
    const int32_t bLeft = left + view.GetColLeft(2, true);
    const int32_t headerTop = top - view.GetColHeaderHeight(true);
    const auto pixels = [](int32_t x, int32_t y, int32_t width, int32_t height) {
        std::vector<uint32_t> found;
        for (int32_t row = y; row < y + height; ++row) {
            for (int32_t column = x; column < x + width; ++column)
                found.push_back(platform::GetScreenPixel(platform::MakePoint(column, row)));
        }
        return found;
    };
    const int32_t shown = view.GetColWidth(2, true) - 2;
    const int32_t tall = view.GetColHeaderHeight(true) + view.GetRowHeight(1, true) - 2;
    const std::vector<uint32_t> before = pixels(bLeft + 1, headerTop + 1, shown, tall);

    const VSplitArea* box = nullptr;
    for (const VFrame* child : view.FindPane(1, 1)->GetChildren()) {
        const auto* area = dynamic_cast<const VSplitArea*>(child);
        if (area && area->IsVisible() && !area->GetAxis().fHorizontal)
            box = area;
    }
    ASSERT_TRUE(box);
    int32_t x = 0;
    int32_t y = 0;
    box->GetPosInDesktop(x, y);
    x += box->GetWidth() / 2;
    y += box->GetHeight() / 2;
    // The box is dragged as far as the line between A and B.
    const int32_t split = bLeft - (left - view.GetRowHeaderWidth(true));
    Run("qx.play(function() qx.drag(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(x + split)
        + ", " + std::to_string(y) + ") end); qx.wait(10)");
    ASSERT_EQ(view.GetPaneColCount(), 2);
    Run("equal(zivu.GetPaneColumnProperty(area, 2, 4), 2)");
    view.CheckRedraw();
    Run("qx.wait(10)");
    const int32_t bar = view.GetBarThickness();
    EXPECT_EQ(pixels(bLeft + bar + 1, headerTop + 1, shown, tall), before) << "B moves right by the bar alone";
}

TEST_F(PaneCommands, APaneShowsTheNumberOfColumnsAskedFor)
{
    Open();
    Run(R"(
        zivu.AddPaneColumn(area, 1, 100, 0)
        zivu.SetColumnsWidth(area, 1, 3, 40)
        zivu.SetPaneColumnProperty(area, 1, 5, 3)
        equal(zivu.GetPaneColumnProperty(area, 1, 3), 120)
        equal(zivu.GetPaneColumnProperty(area, 1, 5), 3)
        zivu.SetPaneColumnProperty(area, 1, 3, 121)
        equal(zivu.GetPaneColumnProperty(area, 1, 5), 4)
        fails(60, zivu.SetPaneColumnProperty, area, 1, 5, -1)
    )");
}

// Asked for every row of the largest sheet, a pane added up the rows' heights one by one (1.8 s in the release build),
// and then took the whole window: the pane after it, and with it the scroll bars, went out of sight. The sizes come
// from the sums that the grid keeps, and a neighbour keeps the 15 pixels that a width or a height must leave it.
TEST_F(PaneCommands, APaneAskedForMoreThanTheWindowHoldsGrowsAtOnceAndLeavesItsNeighbourInSight)
{
    Open();
    Run(R"(
        zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)
        zivu.AddPaneColumn(area, 1, 200, 0)
        zivu.AddPaneRow(area, 1, 120, 0)
        zivu.SetRowsHeight(area, 3, 4, 0)
    )");
    const auto start = std::chrono::steady_clock::now();
    Run(R"(
        for _, axis in ipairs{"Column", "Row"} do
            local set, get = zivu["SetPane" .. axis .. "Property"], zivu["GetPane" .. axis .. "Property"]
            local cells = zivu.GetDocumentProperty(area, axis == "Column" and 0 or 1)
            local whole = get(area, 1, 3) + get(area, 2, 3)
            set(area, 1, 5, cells)
            equal({get(area, 1, 3), get(area, 2, 3)}, {whole - 15, 15})
            -- The last pane grows into the one before it, which keeps as much besides its headers.
            set(area, 2, 5, cells)
            equal({get(area, 1, 3), get(area, 2, 3)}, {15, whole - 15})
        end
    )");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    // A count that fits gives the pane the heights of those rows, the hidden ones counting for nothing.
    Run(R"(
        zivu.SetPaneRowProperty(area, 1, 6, 0)
        zivu.SetPaneRowProperty(area, 1, 5, 5)
        equal(zivu.GetPaneRowProperty(area, 1, 3), 3 * zivu.GetRowHeight(area, 1))
    )");
}

TEST_F(PaneCommands, ALockedPaneRowStaysWhileTheOthersScroll)
{
    tbPlugIn& area = Open();
    Run(R"(
        zivu.AddPaneRow(area, 1, 100, 0)
        zivu.SetPaneRowProperty(area, 1, 0, 1)
        equal({zivu.GetPaneRowProperty(area, 1, 0), zivu.GetPaneRowProperty(area, 2, 0)}, {1, 0})
        zivu.SetPaneRowProperty(area, 2, 7, 200)
    )");
    EXPECT_EQ(ScrolledY(area, 1, 1), 0);
    EXPECT_GT(ScrolledY(area, 1, 2), 0);
}

TEST_F(PaneCommands, SplitBoxesAreShownAndHidden)
{
    Open();
    Run(R"(
        for property, value in pairs{[0] = 0, 1, 0} do
            zivu.SetPaneColumnProperty(area, 1, 2, value)
            equal(zivu.GetPaneColumnProperty(area, 1, 2), value)
            zivu.SetPaneRowProperty(area, 1, 2, value)
            equal(zivu.GetPaneRowProperty(area, 1, 2), value)
        end
    )");
}

} // namespace
