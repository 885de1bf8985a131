// A command that runs out of memory, once or again as it gives back what it changed, and so leaves the document as it
// was, leaves the selection and the current cell as it found them too: the fills, whose undo makes each cell that it
// gives back current, the replacements and reports, which select what they change, and the searches, which let go of
// the selection first. One that succeeds selects what it found.
#include "platform/events/InputScript.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"

#include <new>
#include <string>
#include <vector>

namespace {

struct Command {
    const char* name;
    const char* setup;
    const char* run;
    /// For a search, which changes nothing: the selection and the current cell after it, as `selection()` gives them.
    const char* found = nullptr;
};

const Command kCommands[] = {
    {"FillDown", "zivu.SelectRange(area, 1, 2, 3, 14, 0)", "zivu.ExecuteCommand(area, 134)"},
    // The current cell is not the range's first.
    {"FillRight", "zivu.SelectRange(area, 1, 2, 7, 4, 0); zivu.SelectRange(area, 2, 10, 3, 11, 1)",
     "zivu.ExecuteCommand(area, 135)"},
    {"ReplaceAll", "zivu.SelectRange(area, 4, 4, 5, 6, 0)", "zivu.ReplaceAll(area, 't1', 'u1', 1, 0)"},
    {"ReplaceOne", "zivu.SelectRange(area, 4, 4, 5, 6, 0)", "zivu.ReplaceOne(area, 't1', 'u1', 1, 0, 2, 1)"},
    {"ReportOne", "zivu.SelectRange(area, 4, 4, 5, 6, 0)",
     "zivu.ReportOne(area, 1, 3, sales, sales, 1, 0, sales, 2, 0, 0, '')"},
    {"ReportMany", "zivu.SelectRange(area, 2, 2, 3, 4, 0)",
     "zivu.ReportMany(area, 1, 3, sales, sales, 1, {0, -1}, {sales, sales}, {2, 3}, 0, 1, 'Sales')"},
    {"FindOne", "zivu.SelectRange(area, 4, 4, 5, 6, 0); zivu.SelectRange(area, 1, 10, 2, 11, 1)",
     "zivu.FindOne(area, 't1', 1, 1, 0, 0)", "{cell = {2, 1}, ranges = {{2, 1, 2, 1}}}"},
    {"FindAll", "zivu.SelectRange(area, 4, 4, 5, 6, 0); zivu.SelectRange(area, 1, 10, 2, 11, 1)",
     "zivu.FindAll(area, 't1', 1, 1)", "{cell = {2, 1}, ranges = {{2, 9, 2, 9}, {2, 5, 2, 5}, {2, 1, 2, 1}}}"},
    {"FindAllInFormulas", "zivu.SelectRange(area, 4, 4, 5, 6, 0); zivu.SelectRange(area, 1, 10, 2, 11, 1)",
     "zivu.FindAll(area, 'A', 0, 0)", "{cell = {3, 2}, ranges = {{4, 6, 4, 6}, {3, 9, 3, 9}, {3, 2, 3, 2}}}"},
};

struct Case {
    Command command;
    bool undo;
};

class SelectionWithoutMemory : public test::WindowWithoutMemory, public testing::WithParamInterface<Case> {
protected:
    SelectionWithoutMemory()
    {
        Run(test::kSeveralKindsOfCells);
        Run(std::string("undo = ") + (GetParam().undo ? "true" : "false") + R"lua(
            document = zivu.AreaToBlob(area)
            qx.sql[[CREATE TABLE Sales (Region VARCHAR(10), Amount REAL, Rep VARCHAR(10));
                    INSERT INTO Sales VALUES ('East', 10, 'a'), ('West', 5, 'b'), ('East', 20, 'c')]]
            sales = qx.table("Sales")
            qx.select("Sales")
            function reset()
                zivu.BlobToArea(area, document)
                if not undo then zivu.SetAreaProperty(area, 39, 0) end
            end
            function selection()
                local lefts, tops, rights, bottoms = zivu.GetSelectedRanges(area)
                local ranges = {}
                for k = 1, #lefts do ranges[k] = {lefts[k], tops[k], rights[k], bottoms[k]} end
                return {cell = {zivu.GetActiveCell(area)}, ranges = ranges}
            end
        )lua");
    }

    void StartAttempt()
    {
        StopClock();
        platform::ClearScript();
        Run(std::string("reset(); ") + GetParam().command.setup + "\nselected = selection()");
    }
};

TEST_P(SelectionWithoutMemory, IsAsItWasWhenTheCommandFails)
{
    const Command& command = GetParam().command;
    StartAttempt();
    Run("before = state()");
    StartAttempt();
    Run(command.run);
    if (command.found)
        Run(std::string("equal(selection(), ") + command.found + ")");
    else
        Run("assert(state() ~= before, 'the command changes nothing')");

    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        int failures = 0;
        for (const int64_t then : {-1, 0, 1, 3}) {
            SCOPED_TRACE("allocation " + std::to_string(attempt) + ", then " + std::to_string(then) + " twice");
            StartAttempt();
            {
                const test::FailingAllocations failing =
                    then < 0 ? test::FailingAllocations(attempt) : test::FailingAllocations({attempt, then, then});
                try {
                    script->RunText(command.run);
                } catch (const workbench::ScriptError&) {
                } catch (const std::bad_alloc&) {
                }
                failures = failing.CountFailed();
            }
            platform::ClearScript();
            StopClock();
            const int32_t code = static_cast<int32_t>(sheet->GetLastError());
            // The workbench may fail before the command, which then changes nothing, or after it.
            if (code == 0 && command.found)
                Run(std::string("local now = selection(); if not pcall(equal, now, selected) then equal(now, ")
                    + command.found + ") end");
            if (code != 0) {
                Run("now = selection()");
                Run("same = state() == before; if same then equal(now, selected) end");
                Run("if same then kept = (kept or 0) + 1 end");
            }
        }
        if (failures == 0)
            break;
    }
    Run("assert((kept or 0) > 0, 'no failure left the document as it was')");
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Command& command : kCommands) {
        cases.push_back({command, true});
        cases.push_back({command, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Commands, SelectionWithoutMemory, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.command.name) + (info.param.undo ? "" : "WithoutUndo");
                         });

} // namespace
