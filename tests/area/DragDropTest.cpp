// Cells dragged from one area's window to another's, through the host, and what host methods learn of it afterwards.
#include "area/tbPlugIn.h"
#include "core/values/VArrayString.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "model/tbTabulon.h"
#include "platform/events/Events.h"
#include "platform/events/InputScript.h"
#include "platform/events/InputState.h"
#include "platform/time/Clock.h"
#include "tests/support/area/AreaTest.h"
#include "ui/drag/VDragDropProperties.h"
#include "ui/events/VClic.h"

namespace {

// The first value is the mask handed to the target's SetAllowedDrops, the second the selection
// state handed to the source's DragAndDrop. They are different types with different numbering, so
// 4 and 8 aren't interchangeable.
constexpr uint32_t kOneRange = 0x4;
constexpr CellSelectionState kOneRangeSelected = static_cast<CellSelectionState>(8);

// Two areas in separate windows, with one drag between them played from a script. A test sets the
// signatures first, then calls DragCells, which returns once the drag is over; the results are
// read from `events` and GetDropInfo.
class DragDrop : public AreaTest {
protected:
    // The windows stand side by side with a gap of 20 between them (400 to 420), so no point
    // belongs to both. `Note` compares its area with the global `source`, which must therefore be
    // set before an event comes.
    DragDrop()
    {
        Run(R"(
            source = qx.window{left = 0, top = 0, width = 400, height = 300}
            target = qx.window{left = 420, top = 0, width = 400, height = 300}
            events = {}
            qx.method('Note', function(area, event, modifiers, column, row)
                events[#events + 1] = string.format('%s %d %d,%d', area == source and 'source' or 'target', event,
                                                    column, row)
            end)
        )");
        // Each area reports just its own end of the drag, so the order of entries in `events`
        // tells which end was reported first.
        AreaOf("source").GetTabulon()->SetEventCallback(TBEvent::kDragged, VText("Note"));
        AreaOf("target").GetTabulon()->SetEventCallback(TBEvent::kDropped, VText("Note"));
    }

    /// A point of a cell, on the desktop.
    static platform::Point CellPoint(const tbTabulon& view, int32_t column, int32_t row, int32_t dx, int32_t dy)
    {
        // GetRowTop and GetColLeft count from the cell area, so its desktop origin is added. A
        // Point takes the vertical coordinate first.
        int32_t x = 0, y = 0;
        tbTabulon::GetCellArea(view.FindPane(1, 1))->GetPosInDesktop(x, y);
        return {static_cast<int16_t>(y + view.GetRowTop(row, true) + dy),
                static_cast<int16_t>(x + view.GetColLeft(column, true) + dx)};
    }

    /// Drags the source's B2:C3 by B2, and lets go at that point of the target's cell, C3 unless told.
    void DragCells(int32_t dx, int32_t dy, const std::function<void()>& whileOver = {}, tbCell cell = {3, 3})
    {
        tbTabulon& from = *AreaOf("source").GetTabulon();
        tbTabulon& to = *AreaOf("target").GetTabulon();
        from.SelectCellRange({2, 2, 3, 3}, CellSelectionAction::kReplace, 2, 2, false);
        // The kind is allowed here for every drag, so a test that expects a refusal depends on its
        // signatures alone.
        to.SetAllowedDrops(kOneRange);

        platform::UseVirtualClock();
        const platform::Point start = CellPoint(from, 2, 2, 5, 5);
        const platform::Point end = CellPoint(to, cell.fColumn, cell.fRow, dx, dy);
        // The pointer first stops 30 to the left of the end, then moves onto it: with dx 24 the
        // first stop is 6 outside the cell's left edge. `whileOver` runs between arrival and
        // release, while the drag is still in progress. An empty one is replaced, since calling an
        // empty std::function throws.
        platform::InputScript()
            .MoveTo(start)
            .Press()
            .MoveTo({static_cast<int16_t>(end.v), static_cast<int16_t>(end.h - 30)})
            .MoveTo(end)
            .Do(whileOver ? whileOver : [] {})
            .Release();

        // The drag starts where the mouse code would start it: with the button down over the cell.
        for (int step = 0; step < 4 && !platform::Button() && platform::PlayScriptStep(1); ++step) {}
        // The loop above stops once the button is down, which leaves the moves and the release for
        // DragAndDrop to play. The click has the same offset of 5, 5 in B2 as `start`, but counted
        // from the cell area, not the desktop.
        VClic clic;
        clic.SetPos(from.GetColLeft(2, true) + 5, from.GetRowTop(2, true) + 5);
        from.DragAndDrop(*tbTabulon::GetCellArea(from.FindPane(1, 1)), clic, 2, 2, kOneRangeSelected);
        // Steps that a refused or shortened drag didn't take must not reach later input.
        platform::ClearScript();
    }
};

TEST_F(DragDrop, ADragBetweenAreasShowsItsInsertionLineAndReportsBothEnds)
{
    Run("zivu.SetDragSignatures(source, {'cells'}); zivu.SetDropSignatures(target, {'cells'})");
    int32_t zoneWhileOver = -1;
    // The zone is read by the script step before the release, so it shows what the target made of
    // the pointer while hovering.
    DragCells(2, 6, [&] { zoneWhileOver = AreaOf("target").GetTabulon()->GetLastDrop().fZone; });
    EXPECT_EQ(zoneWhileOver, 3) << "an insertion line between columns, near the cell's left edge";

    // Selectors 2 and 3 give the cell the drag began in, B2, and 9 and 10 the cell it ended in,
    // C3. Selectors 4 and 5 return the press offset 5, 5, and 11 and 12 the drop offset 2, 6
    // passed to DragCells. Selector 14 repeats the zone seen while hovering, and 15 is past the
    // last one and raises an error.
    Run(R"(
        -- The drop is over before the drag ends.
        equal(table.concat(events, '; '), 'target 11 3,3; source 10 2,2')
        -- The target knows where the drag came from and where it went.
        equal(zivu.GetDropInfo(target, 1), source)
        equal(zivu.GetDropInfo(target, 2), 2)
        equal(zivu.GetDropInfo(target, 3), 2)
        equal(zivu.GetDropInfo(target, 6), 8)
        equal(zivu.GetDropInfo(target, 8), target)
        equal(zivu.GetDropInfo(target, 9), 3)
        equal(zivu.GetDropInfo(target, 10), 3)
        equal(zivu.GetDropInfo(target, 13), 3)
        equal(zivu.GetDropInfo(target, 14), 3)
        equal(zivu.GetDropInfo(target, 11), 2)
        equal(zivu.GetDropInfo(target, 12), 6)
        -- And so does the source.
        equal(zivu.GetDropInfo(source, 8), target)
        equal(zivu.GetDropInfo(source, 9), 3)
        equal(zivu.GetDropInfo(source, 4), 5)
        equal(zivu.GetDropInfo(source, 5), 5)
        equal(select(2, pcall(zivu.GetDropInfo, target, 15)):match('^Error: 28') ~= nil, true)
    )");
}

TEST_F(DragDrop, TheMiddleOfACellTakesTheDropOntoIt)
{
    Run("zivu.SetDragSignatures(source, {'cells'}); zivu.SetDropSignatures(target, {'cells'})");
    // 20 from the left edge gives zone 4, where 2 gave zone 3.
    DragCells(20, 8);
    Run("equal(zivu.GetDropInfo(target, 14), 4); equal(zivu.GetDropInfo(target, 9), 3)");
}

TEST_F(DragDrop, WithoutMatchingSignaturesNothingIsDropped)
{
    Run("zivu.SetDragSignatures(source, {'cells'}); zivu.SetDropSignatures(target, {'other'})");
    // The same point takes a drop in the test above, so only the signatures differ.
    DragCells(20, 8);
    Run(R"(
        equal(#events, 0)
        for selector = 0, 14 do equal(zivu.GetDropInfo(target, selector), 0) end
        equal(zivu.GetDropInfo(source, 7), 0)
    )");
}

TEST_F(DragDrop, SignaturesOfEachDirectionAreKeptApart)
{
    Run(R"(
        zivu.SetDragSignatures(source, {'A', 'B'})
        zivu.SetDropSignatures(source, {'B', 'C'})
        equal(table.concat(zivu.GetDragSignatures(source), ','), 'A,B')
        equal(table.concat(zivu.GetDropSignatures(source), ','), 'B,C')
        zivu.SetDragSignatures(source, {})
        equal(#zivu.GetDragSignatures(source), 0)
        equal(table.concat(zivu.GetDropSignatures(source), ','), 'B,C')
        equal(#zivu.GetDropSignatures(target), 0)
    )");
    // The last signature takes the allowed kinds and the margins with it.
    tbTabulon& view = *AreaOf("source").GetTabulon();
    // The source's drag signatures are already empty here, so its drop signatures are all that is
    // left.
    view.SetAllowedDrops(kOneRange);
    EXPECT_EQ(view.GetAllowedDrops(), kOneRange);
    Run("zivu.SetDropSignatures(source, {})");
    EXPECT_EQ(AreaOf("source").GetDragDropProperties(), nullptr);
    // The mask reads as 0 even with no properties object to hold it.
    EXPECT_EQ(view.GetAllowedDrops(), 0u);
}

} // namespace

namespace {

TEST_F(DragDrop, OffsetsInsideTheCellFollowTheZoom)
{
    Run("zivu.SetDragSignatures(source, {'cells'}); zivu.SetDropSignatures(target, {'cells'})");
    // The zoom must come before DragCells, which works out the end point from the target's current
    // cell positions.
    AreaOf("target").GetTabulon()->SetZoom(200, RedrawMode::kNow);
    // The offsets come back as 24 and 10, the distances the pointer was given, not halved to 12
    // and 5 by the zoom of 200.
    DragCells(24, 10, {}, {1, 1});
    Run(R"(
        equal(zivu.GetDropInfo(target, 9), 1)
        equal(zivu.GetDropInfo(target, 10), 1)
        equal(zivu.GetDropInfo(target, 11), 24)
        equal(zivu.GetDropInfo(target, 12), 10)
    )");
}

} // namespace
