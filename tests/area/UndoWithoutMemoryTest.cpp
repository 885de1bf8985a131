// A command in which an allocation fails either changes nothing and says so, or is done whole with an undo that
// gives back exactly what was there before, or with no undo at all: the older actions never go on over a state that
// they don't know.
#include "model/tbTabulon.h"
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <string>

namespace {

/// A command of the sweep, as a script runs it after its setup.
struct Command {
    const char* name;
    const char* setup;
    const char* run;
};

const Command kCommands[] = {
    {"PasteFromABlob",
     "zivu.SelectRange(area, 1, 1, 3, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 4, 4, 4, 4, 0)",
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)"},
    {"PasteTooLargeToUndo",
     "zivu.SelectRange(area, 1, 1, 1, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 4, 4, 15, 30, 0)",
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)"},
    {"PasteFromTheMenu",
     "zivu.SelectRange(area, 1, 1, 2, 3, 0); zivu.ExecuteCommand(area, 4); zivu.SelectCell(area, 2, 5, 0)",
     "zivu.ExecuteCommand(area, 5)"},
    {"FillDown", "zivu.SelectRange(area, 1, 2, 3, 14, 0)", "zivu.ExecuteCommand(area, 134)"},
    {"Clear", "zivu.SelectRange(area, 1, 2, 3, 5, 0)", "zivu.Clear(area, 1, 1, 1, 1)"},
    {"Style", "", "zivu.SetRangeProperty(area, 1, 1, 3, 8, 20, 14)"},
    {"Border", "zivu.SetBordersStyle(area, 15, 3, 255)", "zivu.SetRangeBorder(area, 2, 2, 4, 6)"},
    {"BorderFromTheMenu", "zivu.SelectRange(area, 2, 2, 4, 6, 0)", "zivu.ExecuteCommand(area, 207)"},
    {"Sort", "", "zivu.SortOne(area, 1, 1, 3, 12, 1, 1, 0)"},
    {"Formula", "", "zivu.SetCellFormula(area, 4, 4, '=A1+C9')"},
};

class UndoWithoutMemory : public AreaTest, public testing::WithParamInterface<Command> {
protected:
    UndoWithoutMemory()
    {
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            for row = 1, 12 do
                zivu.SetCellReal(area, 1, row, (row * 7) % 5)
                zivu.SetCellString(area, 2, row, "t" .. (row % 4))
            end
            zivu.SetCellFormula(area, 3, 2, "=A2+A3")
            zivu.SetCellFormula(area, 3, 9, "=SUM(A1:A12)")
            zivu.SetCellName(area, 3, 9, "total")
            zivu.SetRangeProperty(area, 1, 2, 2, 4, 22, 1)
            zivu.SetRangeProperty(area, 2, 5, 3, 6, 11, 255)
            zivu.SetBordersStyle(area, 63, 2, 0)
            zivu.SetRangeBorder(area, 1, 1, 2, 3)
            zivu.SetColumnsWidth(area, 2, 2, 90)
            zivu.SetRowsHeight(area, 3, 3, 30)
            document = zivu.AreaToBlob(area)
            -- The whole document, with its formulas computed, since it stores their results.
            function state()
                zivu.ExecuteCommand(area, 120)
                zivu.SelectRange(area, 1, 1, 1, 1, 0)
                return zivu.AreaToBlob(area)
            end
            function expect(now, expected, what)
                if now == expected then return end
                local at = 1
                while now:byte(at) == expected:byte(at) do at = at + 1 end
                error(what .. " at byte " .. at .. " of " .. #now .. " and " .. #expected, 2)
            end
            -- Each attempt starts with a change of its own in the undo list.
            function reset()
                zivu.BlobToArea(area, document)
                zivu.SetCellReal(area, 6, 2, 99)
            end
            refusals = 0
            function check(done, canUndo)
                local now = state()
                if not done or now == before then
                    expect(now, before, "a refused command changed the document")
                    refusals = refusals + 1
                    zivu.ExecuteCommand(area, 1)
                    assert(state() == original, "a refused command changed the undo list")
                else
                    expect(now, after, "the command was neither refused nor done whole")
                    zivu.ExecuteCommand(area, 1)
                    assert(state() == (canUndo and before or after), "the undo gives back another state")
                end
            end
        )lua");
        sheet = AreaOf("area").GetTabulon();
    }

    /// A document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    /// False when the command fails.
    bool RunCommand()
    {
        try {
            script->RunText(GetParam().run);
            return true;
        } catch (const workbench::ScriptError&) {
            return false;
        }
    }

    tbTabulon* sheet;
};

// Each allocation of the command fails in turn, from the first until the command no longer meets one. Then the
// command runs once more, and does what it did before.
TEST_P(UndoWithoutMemory, IsRefusedOrDoneWithAnExactUndo)
{
    const std::string setup = std::string("reset()\n") + GetParam().setup;
    StopClock();
    Run("zivu.BlobToArea(area, document); original = state(); reset(); before = state()");
    Run(setup);
    ASSERT_TRUE(RunCommand());
    StopClock();
    Run("after = state()");

    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        StopClock();
        Run(setup);
        bool done = false;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            done = RunCommand();
            failed = failing.HasFailed();
        }
        StopClock();
        Run(std::string("check(") + (done ? "true" : "false") + ", "
            + (sheet->GetUndoManager().CanUndo() ? "true" : "false") + ")");
        if (!failed)
            break;
    }
    Run("assert(refusals > 0, 'no allocation made the command fail')");
    StopClock();
    Run(setup);
    EXPECT_TRUE(RunCommand());
    StopClock();
    Run("assert(state() == after, 'the command does something else now')");
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoWithoutMemory, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
