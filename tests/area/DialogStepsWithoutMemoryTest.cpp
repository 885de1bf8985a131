// A script's answers to dialogs when a dialog fails for want of memory: the steps that were meant for it go with it,
// and the next dialog takes its own steps and no others.
#include "model/UserCommands.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "platform/events/InputScript.h"
#include "platform/events/Keys.h"
#include "tests/area/WindowWithoutMemory.h"
#include "workbench/forms/Form.h"
#include "workbench/forms/FormScript.h"

#include <functional>

namespace {

class DialogStepsWithoutMemory : public test::WindowWithoutMemory {
protected:
    DialogStepsWithoutMemory() { Run("document = zivu.AreaToBlob(area)"); }

    bool IsBold(int32_t column, int32_t row)
    {
        tbStyle style;
        sheet->GetCellStyle(style, column, row, false);
        return style.GetFont().GetFace().GetBold() == kFlagOn;
    }
};

// The steps of two dialogs are queued before the first one's command, which runs with each allocation failing in
// turn. Once the first dialog has taken a step, whatever becomes of it, the cell style dialog that comes next takes
// its own two steps: it makes the cells bold and is accepted, and no step is left over. Before, the steps that the
// failed dialog left went to the next one, which was accepted by the first one's OK and left its own for later.
TEST_F(DialogStepsWithoutMemory, AFailedDialogTakesItsStepsWithIt)
{
    const struct {
        const char* name;
        const char* selection;
        std::function<void()> answer;
        int32_t command;
    } cases[] = {
        {"InsertCells", "zivu.SelectRange(area, 1, 2, 1, 3, 0)",
         [] { workbench::FormScript().Click("r1").Click("bOK"); }, kUserInsertCells},
        {"ColumnWidth", "zivu.SelectRange(area, 1, 1, 2, 1, 0)",
         [] { workbench::FormScript().Enter("vValue", "80").Click("bOK"); }, kUserColumnWidth},
    };
    for (const auto& [name, selection, answer, command] : cases) {
        int64_t reached = 0;
        bool failed = true;
        for (int64_t attempt = 0; failed && !HasFailure(); ++attempt) {
            SCOPED_TRACE(std::string(name) + ", allocation " + std::to_string(attempt));
            StopClock();
            Run("zivu.BlobToArea(area, document); zivu.GoToCell(area, 1, 1); " + std::string(selection));
            bool tookAStep = false;
            workbench::FormScript().Do([&](workbench::Form&) { tookAStep = true; });
            answer();
            workbench::FormScript().Check("chkBold").Click("bOK");
            failed = RunFailing(attempt, "zivu.ExecuteCommand(area, " + std::to_string(command) + ")");
            EXPECT_EQ(workbench::Form::Front(), nullptr) << "a form stays open";
            if (!tookAStep) {
                // A command that fails before its dialog takes a step leaves the steps to the next dialog.
                platform::ClearScript();
                continue;
            }
            ++reached;
            platform::ForgetScriptRanOut();
            Run("qx.set('OK', 0); zivu.SelectRange(area, 1, 2, 2, 5, 0); zivu.ExecuteCommand(area, "
                + std::to_string(kUserCellsStyle) + ")");
            Run("equal(qx.get('OK'), 1)");
            EXPECT_TRUE(IsBold(1, 2) && IsBold(2, 5)) << "the style dialog had another answer";
            EXPECT_TRUE(platform::ScriptFinished()) << "steps are left over";
            EXPECT_FALSE(platform::ScriptRanOut());
            platform::ClearScript();
        }
        EXPECT_GT(reached, 1) << name;
    }
}

// The Replace dialog's key, and the dialog's steps after it, within a play whose allocations fail in turn. When the
// key fails before its dialog shows, the steps that were meant for the dialog find no form: they fail the play, and
// none of their typing reaches the sheet. Before, the texts for the dialog's entries were typed into the current cell.
TEST_F(DialogStepsWithoutMemory, StepsForADialogThatNeverShowedTypeNothingIntoTheSheet)
{
    Run("zivu.SetCellString(area, 3, 4, 'pear'); zivu.GoToCell(area, 1, 1); before = state()");
    int64_t withoutDialog = 0;
    bool failed = true;
    // The dialog makes thousands of allocations once it shows: those are sampled.
    for (int64_t attempt = 0; failed && !HasFailure(); attempt += 1 + attempt / 16) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        StopClock();
        Run("zivu.BlobToArea(area, before); zivu.GoToCell(area, 1, 1)");
        bool showed = false;
        platform::InputScript().Type(u"h", platform::kCommandModifier);
        workbench::FormScript()
            .Do([&](workbench::Form&) { showed = true; })
            .Enter("vToFind", "pear")
            .Enter("vReplaceBy", "plum")
            .Click("bReplaceAll")
            .Cancel();
        failed = RunFailing(attempt, "qx.play(function() end)");
        platform::ClearScript();
        platform::ForgetScriptRanOut();
        EXPECT_EQ(workbench::Form::Front(), nullptr) << "a form stays open";
        withoutDialog += !showed;
        // Whatever became of the dialog, the current cell holds what it held, and the other cells hold their own or
        // what Replace All made of them.
        Run("zivu.SetCellString(area, 3, 4, 'pear'); expect(state(), before, 'the document')");
    }
    EXPECT_GT(withoutDialog, 0);
}

} // namespace
