// A deletion or a move of cells that runs out of memory, and again while it puts back what it changed, says that the
// area may not be as it was (error 91) only when it isn't: a step of the put-back that fails twice counts when what it
// had to lay is not there already.
#include "model/tbTabulon.h"
#include "platform/events/InputScript.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"

#include <new>
#include <string>

namespace {

// One case of the suite. The script text in run is executed while allocations fail, name becomes
// the ending of the test's name, and a false undo makes reset() set area property 39 to 0 before
// each attempt.
struct Command {
    const char* name;
    const char* run;
    bool undo;
};

const Command kCommands[] = {
    {"DeleteRows", "zivu.DeleteRows(area, 5, 1)", true},
    {"DeleteRowsWithoutUndo", "zivu.DeleteRows(area, 5, 1)", false},
    {"DeleteColumns", "zivu.DeleteColumns(area, 1, 1)", true},
    {"MoveCells",
     "zivu.SelectRange(area, 1, 4, 2, 6, 0); zivu.SelectRange(area, 5, 6, 5, 6, 1); zivu.ExecuteCommand(area, 124)",
     true},
    {"MoveCellsWithoutUndo",
     "zivu.SelectRange(area, 1, 4, 2, 6, 0); zivu.SelectRange(area, 5, 6, 5, 6, 1); zivu.ExecuteCommand(area, 124)",
     false},
};

class LinesPutBack : public test::WindowWithoutMemory, public testing::WithParamInterface<Command> {
protected:
    // Both formulas read A5, and one also reads the band A4:A6, so deleting row 5 or column 1, or
    // moving the selected cells, has references to change as well as cells. That gives the
    // put-back more than one kind of step that can fail.
    LinesPutBack()
    {
        Run(R"lua(
            zivu.SetCellFormula(area, 3, 1, "=A5+SUM(A4:A6)")
            zivu.SetCellFormula(area, 3, 2, "=A5*C1")
            zivu.SelectRange(area, 1, 4, 2, 6, 0)
            document = zivu.AreaToBlob(area)
        )lua");
        Run(std::string("undo = ") + (GetParam().undo ? "true" : "false") + R"lua(
            function reset()
                zivu.BlobToArea(area, document)
                zivu.SelectRange(area, 1, 4, 2, 6, 0)
                if not undo then zivu.SetAreaProperty(area, 39, 0) end
            end
            -- The selection, which a put-back gives back too, and then the document.
            function whole()
                local left, top, right, bottom = zivu.GetSelectedRanges(area)
                local ranges = {}
                for i = 1, #left do ranges[i] = left[i] .. "," .. top[i] .. "," .. right[i] .. "," .. bottom[i] end
                return table.concat(ranges, ";") .. "|" .. state()
            end
            reset()
            before = whole()
        )lua");
    }
};

// Sweeps the first failing allocation upwards from 0, each time with three choices for the two
// failures that follow. The sweep ends at the first attempt whose last run, the one with 3, had no
// failed allocation: the command then finished before the failure was due.
TEST_P(LinesPutBack, SaysThatTheAreaIsNotAsItWasOnlyWhenItIsNot)
{
    int64_t notWhole = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        int failures = 0;
        for (const int64_t then : {0, 1, 3}) {
            SCOPED_TRACE("allocation " + std::to_string(attempt) + ", then " + std::to_string(then) + " twice");
            StopClock();
            Run("reset()");
            {
                // The object lives only in this block, so the checks below run after its end. Its
                // count has to be read before the block closes. Either exception is an accepted
                // end of the command, because only the state left behind is judged.
                const test::FailingAllocations failing({attempt, then, then});
                try {
                    script->RunText(GetParam().run);
                } catch (const workbench::ScriptError&) {
                } catch (const std::bad_alloc&) {
                }
                failures = failing.CountFailed();
            }
            platform::ClearScript();
            StopClock();
            // Error 91 is the claim under test: when it is reported, the selection or the document
            // must differ from what reset() gave. Attempts that end in another way are not
            // compared here.
            if (sheet->GetLastError() == TBLanguageErrorKind::kNotPutBackWhole) {
                ++notWhole;
                Run("assert(whole() ~= before, 'the area is as it was, and the failure says that it is not')");
            }
        }
        if (failures == 0)
            break;
    }
    // Goes into the test report only. No number of such endings is required, since how many there
    // are depends on how the command allocates.
    RecordProperty("notWhole", static_cast<int>(notWhole));
}

INSTANTIATE_TEST_SUITE_P(Commands, LinesPutBack, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return info.param.name; });

} // namespace
