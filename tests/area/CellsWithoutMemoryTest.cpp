// A cell that can't be stored for want of memory leaves the sheet as it was: the column's list, which grows a level
// or splits a node to take a new cell, holds what it held, and the commands after it see the same cells.
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"
#include "tests/support/area/AreaTest.h"

#include <new>
#include <string>

namespace {

class CellsWithoutMemory : public AreaTest {
protected:
    CellsWithoutMemory()
    {
        // A document stores when it was last written.
        platform::SetTime({2026, 3, 14, 9, 30, 0});
        Run("area = zivu.NewOffscreenArea()");
        Run(test::kComparing);
    }

    /// False when the command fails.
    bool RunCommand(const std::string& command)
    {
        try {
            script->RunText(command);
            return true;
        } catch (const workbench::ScriptError&) {
            return false;
        } catch (const std::bad_alloc&) {
            // The workbench's own steps may run out of memory too.
            return false;
        }
    }

    /// Whether the script runs without an error, which fails the test.
    bool Checks(const std::string& source)
    {
        try {
            script->RunText(source);
            return true;
        } catch (const workbench::ScriptError& error) {
            ADD_FAILURE() << error.what();
            return false;
        }
    }

    /// Each allocation of the command fails in turn, from the first until the command no longer meets one, each time
    /// on the document as the setup left it. A failed command leaves it as it was, a done one as the command makes it,
    /// and then `follows` runs, when given, with `done` set.
    void Sweep(const std::string& setup, const std::string& command, const std::string& follows = "")
    {
        Run(setup + "\nbefore = state()");
        ASSERT_TRUE(RunCommand(command));
        Run("after = state()");
        int64_t refusals = 0;
        for (int64_t attempt = 0;; ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            Run("zivu.BlobToArea(area, before)");
            bool done = false;
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                done = RunCommand(command);
                failed = failing.HasFailed();
            }
            refusals += !done;
            const bool sound =
                Checks(done ? "expect(state(), after, 'the command was not done whole')"
                            : "expect(state(), before, 'the failed command changed the document')")
                && (follows.empty() || Checks(std::string("done = ") + (done ? "true\n" : "false\n") + follows));
            if (!failed || !sound)
                break;
        }
        EXPECT_GT(refusals, 0);
    }
};

// Filled in order, the column's nodes are full, so that the new cell splits its leaf and every node above it.
TEST_F(CellsWithoutMemory, ACellThatItsColumnCannotMakeRoomForLeavesTheSheetAsItWas)
{
    struct Case {
        const char* name;
        const char* setup;
        const char* command;
    };
    const Case cases[] = {
        {"after the last of 63 cells", "for row = 1, 63 do zivu.SetCellReal(area, 2, row, row) end",
         "zivu.SetCellReal(area, 2, 64, 7)"},
        {"before the first of 3969 cells", "for row = 2, 3970 do zivu.SetCellReal(area, 2, row, row) end",
         "zivu.SetCellString(area, 2, 1, 'first')"},
        {"among 3969 cells", "for row = 2, 7938, 2 do zivu.SetCellReal(area, 2, row, row) end",
         "zivu.SetCellFormula(area, 2, 2001, '=B2*2')"},
    };
    for (const auto& [name, setup, command] : cases) {
        SCOPED_TRACE(name);
        Run("zivu.BlobToArea(area, zivu.AreaToBlob(zivu.NewOffscreenArea()))");
        Sweep(setup, command);
    }
}

// A formula that takes the place of another, or of a value, and can't be told of the cells that it reads leaves the
// cell as it was, and what was there goes on following its own.
TEST_F(CellsWithoutMemory, AFormulaThatCannotBeHookedUpLeavesTheCellAsItWas)
{
    const std::string setup = R"lua(
        zivu.SetCellReal(area, 1, 1, 4)
        zivu.SetCellReal(area, 1, 2, 10)
        zivu.SetCellFormula(area, 2, 1, "=A1+1")
        zivu.SetCellReal(area, 2, 2, 3)
        zivu.SetCellFormula(area, 3, 1, "=B1*B2")
    )lua";
    const char* const commands[] = {"zivu.SetCellFormula(area, 2, 1, '=A1+A2+SUM(A1:A9)')",
                                    "zivu.SetCellFormula(area, 2, 2, '=A2*2')"};
    for (size_t index = 0; index < std::size(commands); ++index) {
        const std::string command = commands[index];
        SCOPED_TRACE(command);
        Run("zivu.BlobToArea(area, zivu.AreaToBlob(zivu.NewOffscreenArea())); command = " + std::to_string(index + 1));
        // Whatever an attempt left follows the cells that it reads.
        Sweep(setup, command, R"lua(
            zivu.SetCellReal(area, 1, 1, 5)
            zivu.SetCellReal(area, 1, 2, 20)
            local b1, b2 = zivu.GetCellReal(area, 2, 1), zivu.GetCellReal(area, 2, 2)
            local expected = {done and command == 1 and 50 or 6, done and command == 2 and 40 or 3}
            equal({b1, b2, zivu.GetCellReal(area, 3, 1)}, {expected[1], expected[2], expected[1] * expected[2]})
        )lua");
    }
}

// What a command that fails part-way puts back can meet a failure too. Allocations of the command fail in turn, and
// with each one allocations of what it puts back after it: the first few of them, then every fifth, which is done in
// seconds where each would take minutes. The document is then as it was, or as the command makes it, and the command
// after it does what it does.
TEST_F(CellsWithoutMemory, WhatFailsInPuttingBackLeavesTheDocumentAsItWas)
{
    Run(R"lua(
        for column = 1, 3 do
            for row = 1, 4 do zivu.SetCellString(area, column, row, "p" .. column .. row) end
        end
        for column = 5, 7 do
            for row = 5, 8, 2 do zivu.SetCellString(area, column, row, "b" .. column .. row) end
        end
        zivu.SetCellFormula(area, 6, 6, "=A1&B2")
        zivu.SetRangeProperty(area, 5, 6, 6, 6, 20, 14)
        zivu.SetBordersStyle(area, 15, 2, 0)
        zivu.SetRangeBorder(area, 4, 4, 5, 5)
        zivu.SelectRange(area, 1, 1, 3, 4, 0)
        cells = zivu.CopyToBlob(area)
        document = zivu.AreaToBlob(area)
    )lua");
    struct Case {
        const char* name;
        const char* command;
    };
    const Case cases[] = {
        {"a paste", "zivu.SelectRange(area, 5, 5, 7, 8, 0); zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)"},
        {"a style", "zivu.SetRangeProperty(area, 5, 5, 7, 8, 11, 0x00EEDDCC)"},
        {"a border", "zivu.SetBordersStyle(area, 15, 1, 0x00884422); zivu.SetRangeBorder(area, 5, 5, 7, 8)"},
    };
    constexpr int64_t kFirstStride = 6;
    constexpr int64_t kSecondStride = 5;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const std::string command = text;
        Run("zivu.BlobToArea(area, document); before = state()\n" + command + "\nafter = state()");
        int64_t twice = 0;
        bool sound = true;
        for (int64_t first = 0; sound; first += kFirstStride) {
            int failures = 0;
            for (int64_t second = 0; sound; second += second < 3 ? 1 : kSecondStride) {
                Run("zivu.BlobToArea(area, document)");
                {
                    const test::FailingAllocations failing(first, second);
                    RunCommand(command);
                    failures = failing.CountFailed();
                }
                twice += failures == 2;
                sound = Checks(R"lua(
                    local now = state()
                    if now ~= after then expect(now, before, "the failed command changed the document") end
                    zivu.BlobToArea(area, document)
                )lua") && Checks(command + "\nexpect(state(), after, 'the command after it')");
                if (!sound)
                    ADD_FAILURE() << "allocations " << first << " and " << second << " after it";
                if (failures < 2)
                    break;
            }
            if (failures == 0)
                break;
        }
        EXPECT_GT(twice, 0);
    }
}

} // namespace
