// The entry stays open while the focus is in one of the view's own editors, and ends when it goes elsewhere.
#include "core/strings/VString.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "tests/support/area/AreaTest.h"

namespace {

// Types into the left of two areas and moves the focus, first to its entry bar and then to the
// other area. The left grid's activations are logged in a script table, so that a focus change it
// reports can be told from one it keeps to itself.
class InputFocus : public AreaTest {};

TEST_F(InputFocus, TheEntryBarKeepsTheEntryAndAnotherAreaEndsIt)
{
    Run(R"(
        first, second = qx.window{{name = "Left", table = 1, left = 0, top = 0, width = 300, height = 300},
                                  {name = "Right", table = 1, left = 310, top = 0, width = 300, height = 300}}
        events = {}
        qx.method("Note", function(area, event) events[#events + 1] = event end)
    )");
    tbTabulon& left = *AreaOf("first").GetTabulon();
    left.SetEventCallback(TBEvent::kActivated, VText("Note"));
    left.SetEventCallback(TBEvent::kDeactivated, VText("Note"));
    left.SelectCell(1, 1, CellSelectionAction::kReplace, 1, 1, false);
    left.AskFocus();
    // The log is emptied once the grid has the focus, so that an activation from AskFocus doesn't
    // count.
    Run("events = {}; qx.type('ab'); qx.play()");
    ASSERT_TRUE(left.IsInputOpen());

    ASSERT_TRUE(left.GetInputEditor()->AskFocus());
    EXPECT_TRUE(left.IsInputOpen());
    Run("equal(events, {})");

    AreaOf("second").GetTabulon()->AskFocus();
    EXPECT_FALSE(left.IsInputOpen());
    // Losing the focus must commit the typed text, not drop it.
    Run("equal(zivu.GetCellString(first, 1, 1), 'ab')");
}

} // namespace
