// With undo switched off nothing takes a failed command back but the command itself: a value, a formula, a link, a
// style or a pasted cell that one cell can't take for want of memory leaves that cell, its row and the formulas that
// read it as they were, and a command that is done is done whole.
#include "model/tbTabulon.h"
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"

#include <string>

namespace {

struct Command {
    const char* name;
    const char* setup;
    const char* run;
};

const Command kCommands[] = {
    {"Real", "", "zivu.SetCellReal(area, 1, 2, 40)"},
    {"RealOverAStyledCell", "", "zivu.SetCellReal(area, 2, 3, 4.5)"},
    {"String", "", "zivu.SetCellString(area, 1, 3, 'a text')"},
    {"StringThatGrowsItsRow", "", "zivu.SetCellString(area, 2, 3, 'tall')"},
    {"NumberAsAString", "", "zivu.SetCellString(area, 1, 2, '17')"},
    {"Emptied", "", "zivu.SetCellString(area, 2, 3, '')"},
    {"Boolean", "", "zivu.SetCellBoolean(area, 1, 4, 1)"},
    {"Date", "", "zivu.SetCellDate(area, 1, 2, {year = 2024, month = 3, day = 1})"},
    {"Formula", "", "zivu.SetCellFormula(area, 1, 2, '=A5*2')"},
    {"FormulaOverAFormula", "", "zivu.SetCellFormula(area, 3, 2, '=A1-A3')"},
    {"FormulaAsAString", "", "zivu.SetCellString(area, 5, 5, '=SUM(A1:A6)')"},
    {"Time", "", "zivu.SetCellTime(area, 1, 2, 3600)"},
    {"DateTime", "", "zivu.SetCellDateTime(area, 1, 2, {year = 2024, month = 3, day = 1}, 60)"},
    {"Picture", "image = zivu.CreatePicture(area, 1, 1, 2, 2, 0)", "zivu.SetCellPicture(area, 1, 2, image)"},
    {"Variable", "", "zivu.SetCellVariable(area, 1, 2, 'rate')"},
    // The host's variable takes the value, and gets its own back when the entry fails after that.
    {"IntoABoundVariable", "", "zivu.SetCellReal(area, 5, 2, 9)"},
    {"ClearOneCell", "zivu.SelectCell(area, 2, 3, 0)", "zivu.Clear(area, 1, 1, 1, 1)"},
    {"CutOneCell", "zivu.SelectCell(area, 2, 3, 0)", "zivu.Cut(area, 1, 1, 1, 1)"},
    {"ClearCells", "zivu.SelectRange(area, 1, 1, 3, 4, 0)", "zivu.Clear(area, 1, 1, 1, 1)"},
    {"ArrayToOneCell", "", "zivu.ArrayToCells(area, 1, 2, 1, 2, {'=A5+1'})"},
    {"StyleOfOneCell", "", "zivu.SetCellProperty(area, 1, 2, 20, 30)"},
    {"BoldOfOneCell", "", "zivu.SetCellProperty(area, 2, 3, 22, 1)"},
    {"PasteOfOneCell", "zivu.SelectCell(area, 2, 3, 0); one = zivu.CopyToBlob(area); zivu.SelectCell(area, 1, 2, 0)",
     "zivu.PasteFromBlob(area, one, 1, 1, 1, 1)"},
};

class OneCellWithoutUndo : public test::WindowWithoutMemory, public testing::WithParamInterface<Command> {
protected:
    OneCellWithoutUndo()
    {
        sheet->SetAutoRowsHeight(true);
        Run(R"lua(
            qx.set("rate", 3)
            zivu.SetCellFormula(area, 3, 2, "=A2+A3")
            zivu.SetCellFormula(area, 3, 9, "=SUM(A1:A12)")
            zivu.SetCellString(area, 2, 3, "styled")
            zivu.SetCellProperty(area, 2, 3, 20, 36)
            zivu.SetCellProperty(area, 2, 3, 11, 255)
            zivu.SetCellVariable(area, 5, 2, "rate")
            zivu.SetCellFormula(area, 6, 2, "=E2*2")
            zivu.SetAreaProperty(area, 39, 0)
            document = zivu.AreaToBlob(area)
            -- The document and what its formulas give, the sizes of its rows with them.
            local documentState = state
            function state()
                local now = documentState()
                return now .. "|" .. table.concat({zivu.GetCellReal(area, 3, 2), zivu.GetCellReal(area, 3, 9),
                    zivu.GetCellReal(area, 4, 6), zivu.GetCellReal(area, 5, 5), zivu.GetCellReal(area, 6, 2),
                    zivu.GetRowHeight(area, 2), zivu.GetRowHeight(area, 3), qx.get("rate")}, ",")
            end
        )lua");
    }

    /// The command's error, empty when it is done.
    std::string RunCommand()
    {
        try {
            script->RunText(GetParam().run);
            return "";
        } catch (const workbench::ScriptError& error) {
            return error.what();
        }
    }
};

// Each allocation of the command fails in turn, until the command no longer meets one.
TEST_P(OneCellWithoutUndo, IsRefusedOrDoneWhole)
{
    // The host's variable is put back with the document.
    const std::string setup = std::string("qx.set('rate', 3); zivu.BlobToArea(area, document); ") + GetParam().setup;
    StopClock();
    Run(setup);
    Run("before = state()");
    Run(setup);
    ASSERT_EQ(RunCommand(), "");
    StopClock();
    Run("after = state(); assert(after ~= before, 'the command changes nothing')");
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        StopClock();
        Run(setup);
        std::string error;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            error = RunCommand();
            failed = failing.HasFailed();
        }
        failures += failed;
        StopClock();
        SCOPED_TRACE(error);
        Run(error.empty() ? "expect(state(), after, 'the command was done, but not whole')"
                          : "expect(state(), before, 'the command failed and left the cell half changed')");
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, OneCellWithoutUndo, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
