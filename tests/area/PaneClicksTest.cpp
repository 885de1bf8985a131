// Clicks in the strips of split panes, when the callbacks that a click runs take the panes away.
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "platform/events/Events.h"
#include "tests/support/area/AreaTest.h"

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
