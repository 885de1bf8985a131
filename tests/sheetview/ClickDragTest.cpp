// A press on the selection starts a drag of it when the area allows drags; elsewhere it selects.
#include "core/strings/VString.h"
#include "gridview/panes/VCellScrolledView.h"
#include "tests/support/area/AreaTest.h"

#include <string>

namespace {

// Two windows side by side, one that offers its cells for dragging and one that accepts them. Both
// areas report to the script method Note, which adds a line with area, event number and cell to
// events, so a test can check what was reported and in which order.
class ClickDrag : public AreaTest {
protected:
    ClickDrag()
    {
        Run(R"(
            source = qx.window{left = 0, top = 0, width = 400, height = 300}
            target = qx.window{left = 420, top = 0, width = 400, height = 300}
            zivu.SetDragSignatures(source, {'cells'}); zivu.SetDropSignatures(target, {'cells'})
            events = {}
            qx.method('Note', function(area, event, modifiers, column, row)
                events[#events + 1] = string.format('%s %d %d,%d', area == source and 'source' or 'target', event,
                                                    column, row)
            end)
        )");
        from = AreaOf("source").GetTabulon();
        to = AreaOf("target").GetTabulon();
        from->SetEventCallback(TBEvent::kDragged, VText("Note"));
        to->SetEventCallback(TBEvent::kDropped, VText("Note"));
        // The source's mask includes the 0x4 that the target accepts.
        from->SetAllowedDrags(0xC);
        to->SetAllowedDrops(0x4);
        // B2:C3 is selected, so a press at column 2, row 2 is on the selection and one at row 5 is
        // off it.
        from->SelectCellRange({2, 2, 3, 3}, CellSelectionAction::kReplace, 2, 2, false);
    }

    // A point 5 pixels into the cell. Scrolling isn't taken off, so it holds for a sheet at its
    // origin.
    static std::string At(const tbTabulon& view, int32_t column, int32_t row)
    {
        int32_t x = 0;
        int32_t y = 0;
        tbTabulon::GetCellArea(view.FindPane(1, 1))->GetPosInDesktop(x, y);
        return std::to_string(x + view.GetColLeft(column, true) + 5) + ", "
               + std::to_string(y + view.GetRowTop(row, true) + 5);
    }

    // Both views belong to their areas.
    tbTabulon* from;
    tbTabulon* to;
};

TEST_F(ClickDrag, APressOnTheSelectionDragsIt)
{
    Run("qx.drag(" + At(*from, 2, 2) + ", " + At(*to, 3, 3) + "); qx.wait(2); qx.play()");
    // The target hears of the drop first, with the cell dropped on; the source follows, with the
    // cell where the drag began.
    Run("equal(table.concat(events, '; '), 'target 11 3,3; source 10 2,2')");
}

TEST_F(ClickDrag, APressElsewhereSelects)
{
    Run("qx.click(" + At(*from, 2, 5) + "); qx.wait(2); qx.play()");
    Run("equal(events, {})");
    EXPECT_TRUE(from->IsCellSelected(2, 5));
    // The click also replaced the old selection.
    EXPECT_FALSE(from->IsCellSelected(2, 2));
}

} // namespace
