// Clicks in the strips of split panes, when the callbacks that a click runs take the panes away.
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "platform/events/Events.h"
#include "tests/support/area/AreaTest.h"
#include "ui/scrolling/VScrollBar.h"

namespace {

using Place = VViewSplitter::Place;

class PaneClicks : public AreaTest {};

// Reading the document in again removes its splits: the click goes on with the view as the callback left it.
TEST_F(PaneClicks, ACallbackThatTakesThePaneAwayEndsTheClick)
{
    struct Case {
        const char* split;
        int event;
        int16_t column, row;
        Place place; ///< kPlaceCount for the cells.
    };
    const Case cases[] = {
        // The change of pane leaves the current cell first, which calls back.
        {"zivu.AddPaneRow(area, 1, 150, 0)", 8, 1, 2, Place::kPlaceCount},
        {"zivu.AddPaneColumn(area, 1, 200, 0)", 8, 2, 1, Place::kPlaceCount},
        {"zivu.AddPaneRow(area, 1, 150, 0)", 8, 1, 2, Place::kLeft},
        {"zivu.AddPaneColumn(area, 1, 200, 0)", 8, 2, 1, Place::kTop},
        // The click itself calls back before the pane changes.
        {"zivu.AddPaneRow(area, 1, 150, 0)", 2, 1, 2, Place::kPlaceCount},
        {"zivu.AddPaneColumn(area, 1, 200, 0)", 2, 2, 1, Place::kTop},
    };
    Run("area = qx.window{title = 'Sheet', width = 640, height = 480}");
    tbTabulon& sheet = *AreaOf("area").GetTabulon();
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        Run("event = " + std::to_string(c.event) + " saved = zivu.AreaToBlob(area) " + c.split);
        // The current cell is in the first pane, which is the active one.
        Run("qx.click(" + CellOnScreen(sheet, 2, 2) + ") qx.wait(" + std::to_string(platform::GetDblTime()) + ")");
        ASSERT_TRUE(sheet.HasCurrentCell());
        Run(R"(
            reloads = 0
            qx.method("Reload", function()
                if reloads == 0 then
                    reloads = 1
                    zivu.BlobToArea(area, saved)
                    zivu.ScrollDocument(area, 0, 40, 1)
                    zivu.SelectCell(area, 3, 3, 0)
                end
            end)
            zivu.SetEventCallBack(area, event, "Reload")
        )");
        const VSplittedPane* pane = sheet.FindPane(c.column, c.row);
        ASSERT_TRUE(pane);
        const VFrame* strip = c.place == Place::kPlaceCount ? VCellView::GetCellArea(pane) : pane->GetFrame(c.place);
        ASSERT_TRUE(strip);
        int32_t x = 0;
        int32_t y = 0;
        strip->GetPosInDesktop(x, y);
        Run("qx.click(" + std::to_string(x + strip->GetWidth() / 2) + ", " + std::to_string(y + strip->GetHeight() / 2)
            + R"() zivu.SetEventCallBack(area, event, "")
            equal(reloads, 1)
            equal({zivu.GetAreaProperty(area, 10), zivu.GetAreaProperty(area, 11)}, {1, 1}))");
    }
}

} // namespace

namespace {

constexpr const char* kReadingIn = "zivu.BlobToArea(area, saved)";
constexpr const char* kRemovingSplits = "pcall(zivu.RemovePaneRow, area, 1) pcall(zivu.RemovePaneColumn, area, 1)";

/// A split sheet whose second pane is the active one, and a callback that takes the splits away, by reading the
/// document in or removing them, the first time that the event is raised after `calls` others.
class CallbacksDuringClicks : public PaneClicks {
protected:
    void Start(const std::string& split, int event, int calls, const std::string& takeAway = kReadingIn)
    {
        Run("area = qx.window{title = 'Sheet', width = 640, height = 480}");
        sheet = AreaOf("area").GetTabulon();
        Run("saved = zivu.AreaToBlob(area) " + split);
        pane = sheet->FindPane(2, 2)   ? sheet->FindPane(2, 2)
               : sheet->FindPane(1, 2) ? sheet->FindPane(1, 2)
                                       : sheet->FindPane(2, 1);
        ASSERT_TRUE(pane);
        // A first click makes the second pane the active one.
        Run("qx.click(" + Middle(*VCellView::GetCellArea(pane)) + ") qx.wait(" + std::to_string(platform::GetDblTime())
            + ")");
        ASSERT_TRUE(sheet->IsActivePane(pane));
        Run("calls, reloads = 0, 0 "
            "qx.method('Reload', function() "
            "  calls = calls + 1 "
            "  if calls == "
            + std::to_string(calls + 1)
            + " then "
              "    reloads = reloads + 1 "
              "    "
            + takeAway
            + " "
              "    zivu.SelectCell(area, 3, 3, 0) "
              "    zivu.GoToCell(area, 20, 40) "
              "  end "
              "end) "
              "zivu.SetEventCallBack(area, "
            + std::to_string(event) + ", 'Reload')");
    }

    /// The document was read in once, and the sheet is whole and in one pane.
    void Check()
    {
        Run(R"(zivu.SetEventCallBack(area, 7, ""); zivu.SetEventCallBack(area, 8, ""); zivu.SetEventCallBack(area, 5, "")
            equal(reloads, 1)
            equal({zivu.GetAreaProperty(area, 10), zivu.GetAreaProperty(area, 11)}, {1, 1})
            qx.wait(10) zivu.SelectCell(area, 2, 2, 0) qx.click()"
            + CellOnScreen(*sheet, 1, 1) + ")");
    }

    static std::string Middle(const VFrame& frame)
    {
        int32_t x = 0;
        int32_t y = 0;
        frame.GetPosInDesktop(x, y);
        return std::to_string(x + frame.GetWidth() / 2) + ", " + std::to_string(y + frame.GetHeight() / 2);
    }

    tbTabulon* sheet = nullptr;
    const VSplittedPane* pane = nullptr;
};

// The selection that a click makes, in the cells or in a header of the active pane, calls back as it changes: the
// click ends there when the callback took its strip away.
TEST_F(CallbacksDuringClicks, ASelectionCallbackThatTakesTheStripAwayEndsTheClick)
{
    struct Case {
        const char* split;
        int event;
        int calls;
        Place place; ///< kPlaceCount for the cells.
        bool drags;
    };
    const Case cases[] = {
        {"zivu.AddPaneRow(area, 1, 150, 0)", 7, 0, Place::kPlaceCount, false},
        {"zivu.AddPaneRow(area, 1, 150, 0)", 8, 0, Place::kPlaceCount, false},
        {"zivu.AddPaneColumn(area, 1, 200, 0)", 7, 0, Place::kTop, false},
        {"zivu.AddPaneRow(area, 1, 150, 0)", 7, 0, Place::kLeft, false},
        // As the drag extends the selection.
        {"zivu.AddPaneRow(area, 1, 150, 0)", 7, 1, Place::kPlaceCount, true},
        {"zivu.AddPaneColumn(area, 1, 200, 0)", 7, 1, Place::kTop, true},
    };
    for (const Case& c : cases) {
        for (const char* takeAway : {kReadingIn, kRemovingSplits}) {
            SCOPED_TRACE(std::to_string(&c - cases) + takeAway);
            Start(c.split, c.event, c.calls, takeAway);
            const VFrame* strip =
                c.place == Place::kPlaceCount ? VCellView::GetCellArea(pane) : pane->GetFrame(c.place);
            ASSERT_TRUE(strip);
            int32_t x = 0;
            int32_t y = 0;
            strip->GetPosInDesktop(x, y);
            const std::string from = std::to_string(x + 30) + ", " + std::to_string(y + 8);
            const std::string to =
                std::to_string(x + strip->GetWidth() - 20) + ", " + std::to_string(y + strip->GetHeight() - 8);
            Run(c.drags ? "qx.drag(" + from + ", " + to + ")" : "qx.click(" + from + ")");
            Check();
            Run("qx.close(area, false)");
        }
    }
}

// A drag of the selection out of the pane scrolls it, and the scrolling calls back.
TEST_F(CallbacksDuringClicks, AScrollCallbackThatTakesTheStripAwayEndsTheSelection)
{
    Start("zivu.AddPaneRow(area, 1, 150, 0)", 5, 0);
    const VFrame& strip = *VCellView::GetCellArea(pane);
    int32_t x = 0;
    int32_t y = 0;
    strip.GetPosInDesktop(x, y);
    Run("qx.drag(" + std::to_string(x + 30) + ", " + std::to_string(y + 8) + ", " + std::to_string(x + 30) + ", "
        + std::to_string(y + strip.GetHeight() + 40) + ")");
    Check();
}

// The wheel and the scroll bar's arrow scroll the pane, and the scrolling calls back: the scroll ends there when the
// callback took the pane away, with its bar, and the window paints again.
TEST_F(CallbacksDuringClicks, AScrollCallbackThatTakesThePaneAwayEndsTheWheelOrTheBar)
{
    for (const bool wheel : {true, false}) {
        for (const char* takeAway : {kReadingIn, kRemovingSplits}) {
            SCOPED_TRACE(std::string(wheel ? "wheel " : "bar ") + takeAway);
            Start("zivu.AddPaneRow(area, 1, 150, 0)", 5, 0, takeAway);
            const VFrame* bar = pane->GetVScrollBar();
            ASSERT_TRUE(bar);
            int32_t x = 0;
            int32_t y = 0;
            bar->GetPosInDesktop(x, y);
            const int32_t across = bar->GetWidth() / 2;
            Run(wheel ? "qx.move(" + Middle(*VCellView::GetCellArea(pane)) + ") qx.wheel(-3)"
                      : "qx.click(" + std::to_string(x + across) + ", " + std::to_string(y + bar->GetHeight() - across)
                            + ")");
            Check();
            Run("zivu.SetCellReal(area, 1, 1, 7) qx.wait(10) equal(zivu.GetCellReal(area, 1, 1), 7.0)");
            Run("qx.close(area, false)");
        }
    }
}

// A row's or a column's size dragged out of the pane, by the border of its title, scrolls the pane, and the scrolling
// calls back: the size's drag ends there when the callback took the pane away.
TEST_F(CallbacksDuringClicks, AScrollCallbackThatTakesThePaneAwayEndsTheSizeDrag)
{
    for (const bool rows : {true, false}) {
        for (const char* takeAway : {kReadingIn, kRemovingSplits}) {
            SCOPED_TRACE(std::string(rows ? "rows " : "columns ") + takeAway);
            Start(rows ? "zivu.AddPaneRow(area, 1, 150, 0)" : "zivu.AddPaneColumn(area, 1, 200, 0)", 5, 0, takeAway);
            // The first click left a cell of the pane's middle current: the end of its title is a border.
            int32_t column = 0;
            int32_t row = 0;
            sheet->GetCurrentCell(column, row);
            const VCellScrolledView* cells = VCellView::GetCellArea(pane);
            VRect cell;
            {
                const StGridOrigin origin(*sheet, cells);
                sheet->GetCellRect(column, row, cell, true);
            }
            int32_t x = 0;
            int32_t y = 0;
            cells->GetPosInDesktop(x, y);
            cell.SetPosByOffset(x - cells->GetContentX(), y - cells->GetContentY());
            const VFrame* title = pane->GetFrame(rows ? Place::kLeft : Place::kTop);
            ASSERT_TRUE(title);
            int32_t titleX = 0;
            int32_t titleY = 0;
            title->GetPosInDesktop(titleX, titleY);
            const auto point = [](int32_t across, int32_t down) {
                return std::to_string(across) + ", " + std::to_string(down);
            };
            const std::string from = rows ? point(titleX + title->GetWidth() / 2, cell.GetBottom() - 1)
                                          : point(cell.GetRight() - 1, titleY + title->GetHeight() / 2);
            const std::string to = rows ? point(titleX + title->GetWidth() / 2, y + cells->GetHeight() + 40)
                                        : point(x + cells->GetWidth() + 40, titleY + title->GetHeight() / 2);
            Run("qx.drag(" + from + ", " + to + ")");
            Check();
            Run("qx.close(area, false)");
        }
    }
}

// The wheel over a control in a cell scrolls the pane, and the scrolling calls back: the scroll ends there when the
// callback took the control away, or the pane, and the window paints again.
TEST_F(CallbacksDuringClicks, AScrollCallbackThatTakesAControlAwayEndsTheWheel)
{
    const char* takeAways[] = {"zivu.SetCellControl(area, 2, 2, 3, 'other', '', 'Two')", kReadingIn, kRemovingSplits};
    for (const char* takeAway : takeAways) {
        SCOPED_TRACE(takeAway);
        Start("zivu.AddPaneRow(area, 1, 150, 0)", 5, 0, takeAway);
        Run("zivu.SetCellControl(area, 2, 2, 3, 'choice', '', 'One') zivu.Redraw(area) qx.wait(2)");
        Run("qx.move(" + CellOnScreen(*sheet, 2, 2) + ") qx.wheel(-3)");
        if (takeAway == takeAways[0])
            Run("zivu.SetEventCallBack(area, 5, '') equal(reloads, 1)");
        else
            Check();
        Run("zivu.SetCellReal(area, 1, 1, 7) qx.wait(10) equal(zivu.GetCellReal(area, 1, 1), 7.0)");
        Run("qx.close(area, false)");
    }
}

} // namespace

namespace {

// A click that ends an entry stores it, and the callback of the changed value takes the strip away.
TEST_F(CallbacksDuringClicks, AnEntryThatAClickEndsCallsBackAndTheStripGoes)
{
    const Place places[] = {Place::kPlaceCount, Place::kTop};
    for (const Place place : places) {
        SCOPED_TRACE(static_cast<int>(place));
        Start("zivu.AddPaneColumn(area, 1, 200, 0)", 9, 0);
        const VFrame* strip = place == Place::kPlaceCount ? VCellView::GetCellArea(pane) : pane->GetFrame(place);
        ASSERT_TRUE(strip);
        int32_t x = 0;
        int32_t y = 0;
        strip->GetPosInDesktop(x, y);
        Run("qx.type('5') qx.click(" + std::to_string(x + strip->GetWidth() - 30) + ", " + std::to_string(y + 8) + ")");
        Check();
        Run("qx.close(area, false)");
    }
}

} // namespace

namespace {

// A drag of the selection from the active pane, dropped onto the same sheet, whose callbacks read the document in.
TEST_F(CallbacksDuringClicks, ADropOrDragCallbackThatTakesTheStripAwayEndsTheClick)
{
    for (const int event : {11, 10}) {
        SCOPED_TRACE(event);
        Start("zivu.AddPaneRow(area, 1, 150, 0)", event, 0);
        Run("zivu.SetDragSignatures(area, {'cells'}) zivu.SetDropSignatures(area, {'cells'}) "
            "zivu.SetAreaProperty(area, 12, 8) zivu.SetAreaProperty(area, 13, 0x3FE) "
            "zivu.SetAreaProperty(area, 33, 0x3FE) zivu.SetEventCallBack(area, 7, '')");
        const VFrame& strip = *VCellView::GetCellArea(pane);
        int32_t x = 0;
        int32_t y = 0;
        strip.GetPosInDesktop(x, y);
        // The first click left the middle of the strip selected.
        Run("qx.drag(" + Middle(strip) + ", " + std::to_string(x + strip.GetWidth() - 20) + ", "
            + std::to_string(y + strip.GetHeight() - 8) + ")");
        Check();
        Run("qx.close(area, false)");
    }
}

} // namespace
