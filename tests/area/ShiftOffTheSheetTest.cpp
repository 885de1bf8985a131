// Cells that an insertion pushes off the sheet, while each allocation fails in turn: the insertion, and the undo and
// redo that replay it, are done whole or leave the document as it was.
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <new>
#include <string>

namespace {

// Setup brings the sheet to the point where `run` is the only step under test, so an undo starts
// from a finished insertion and a redo from an undone one.
struct Replay {
    const char* name;
    const char* setup;
    const char* run;
};

const Replay kReplays[] = {
    {"Insertion", "", "zivu.InsertCells(area, 1, 3, 2, 1)"},
    {"Undo", "zivu.InsertCells(area, 1, 3, 2, 1)", "zivu.ExecuteCommand(area, 1)"},
    {"Redo", "zivu.InsertCells(area, 1, 3, 2, 1); zivu.ExecuteCommand(area, 1)", "zivu.ExecuteCommand(area, 2)"},
};

class ShiftOffTheSheet : public AreaTest, public testing::WithParamInterface<Replay> {
protected:
    ShiftOffTheSheet()
    {
        StopClock();
        // Two cells inserted at row 3 of a 12-row sheet move row 10 to row 12 and push out rows 11
        // and 12, so the styled range of rows 10 to 12 is cut by the edge. `state()` selects the
        // first cell before writing the blob, so a selection that the command moved doesn't count
        // as a difference.
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            zivu.SetDocumentProperty(area, 1, 12)
            for row = 1, 12 do
                zivu.SetCellReal(area, 1, row, row * 3)
            end
            -- The last two cells go off the sheet, with the name of one and a formula that reads the other.
            zivu.SetCellName(area, 1, 12, "last")
            zivu.SetCellFormula(area, 1, 11, "=A1*2")
            zivu.SetCellFormula(area, 2, 1, "=A12+A11+SUM(A1:A12)")
            zivu.SetRangeProperty(area, 1, 10, 1, 12, 22, 1)
            document = zivu.AreaToBlob(area)
            function state()
                zivu.ExecuteCommand(area, 120)
                zivu.SelectRange(area, 1, 1, 1, 1, 0)
                return zivu.AreaToBlob(area)
            end
        )lua");
    }

    /// A document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    // Reloading the blob makes each attempt start from the same cells, whatever the one before it
    // left.
    void SetUp(const char* setup)
    {
        StopClock();
        Run(std::string("zivu.BlobToArea(area, document); ") + setup);
    }
};

TEST_P(ShiftOffTheSheet, IsDoneWholeOrNotAtAll)
{
    SetUp(GetParam().setup);
    StopClock();
    // For the undo, `found` is the shifted sheet and `done` the one with its last cells back.
    Run("found = state()");
    Run(GetParam().run);
    StopClock();
    Run("done = state(); assert(done ~= found, 'the command changed nothing')");

    int64_t failures = 0;
    // If the command makes three allocations, attempts 0, 1 and 2 each fail one, and attempt 3
    // meets no failure and ends the loop with `failures` at 3.
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        SetUp(GetParam().setup);
        bool failed = false;
        {
            // The block ends the failing before `state()` runs, as that needs memory itself;
            // `failed` is read while the object still lives.
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText(GetParam().run);
            } catch (const workbench::ScriptError&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        StopClock();
        // Either state passes, since a command may finish despite a failed allocation.
        Run("local now = state(); assert(now == found or now == done, 'the command was left half done')");
        if (!failed)
            break;
    }
    // Without this, a sweep in which nothing failed would pass.
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Replays, ShiftOffTheSheet, testing::ValuesIn(kReplays),
                         [](const testing::TestParamInfo<Replay>& info) { return std::string(info.param.name); });

} // namespace
