// Commands over the whole of the default sheet and of the largest one, under a limit of 3 GB on the address space:
// each finishes, or is refused before it changes anything, and the process and its documents go on working.
#include "tests/support/workbench/LuaTest.h"

#include <sys/resource.h>

namespace {

// The braces make the 3 an rlim_t before it is shifted; as a plain int, 3 << 30 would not fit in
// 32 bits.
constexpr rlim_t kLimit = rlim_t{3} << 30;

// Runs 16 commands on two sizes of sheet, 32 turns in one process, so damage or memory left by one
// turn can show up in a later one.
TEST_F(LuaTest, WholeSheetCommandsStayWithinALimitOnMemory)
{
    // A value in the last row and another in the last corner stretch the used area over the whole
    // sheet. A command may fail, but only with a numbered error; a bare Lua error, such as one for
    // memory, fails the test. Afterwards a cell is written, saved and read from a second document,
    // to show that both still work. Both areas are deleted in each turn, so that the limit
    // measures one command and not the sum of them.
    const std::string script = R"(
        local path = folder .. "/whole.zivu"
        local commands = {
            function(area) zivu.SelectRange(area, 1, 1, 1, 1, 0); local cell = zivu.CopyToBlob(area)
                           zivu.SelectAll(area, 0); zivu.PasteFromBlob(area, cell, 1, 1, 1, 1) end,
            function(area) zivu.SelectAll(area, 0); zivu.ExecuteCommand(area, 134) end,
            function(area) zivu.SelectAll(area, 0); zivu.ExecuteCommand(area, 135) end,
            function(area) zivu.SelectAll(area, 0); zivu.ExecuteCommand(area, 196) end,
            function(area) zivu.SelectAll(area, 0); zivu.ExecuteCommand(area, 207) end,
            function(area) zivu.SetRangeBorder(area, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF) end,
            function(area) zivu.SetRangeProperty(area, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF, 3, 1) end,
            function(area) zivu.SortOne(area, 1, 1, 3, zivu.GetDocumentProperty(area, 1), 1, 1, 0) end,
            function(area) zivu.SortColumn(area, 1, 3) end,
            function(area) zivu.SelectAll(area, 0); zivu.FindAll(area, "word", 1, 0) end,
            function(area) zivu.SelectAll(area, 0); zivu.ReplaceAll(area, "word", "other", 1, 0) end,
            function(area) zivu.SelectAll(area, 0); zivu.CopyToBlob(area) end,
            function(area) zivu.SelectAll(area, 0); zivu.Clear(area, 1, 1, 1, 1) end,
            function(area) zivu.InsertRows(area, 1, 0x0FFFFFFF) end,
            function(area) zivu.InsertCells(area, 1, 1, 2, 1) end,
            function(area) zivu.DeleteRows(area, 1, 2) end,
        }
        for _, largest in ipairs{false, true} do
            for index, command in ipairs(commands) do
                local area = zivu.NewOffscreenArea()
                if largest then zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF) end
                local columns, rows = zivu.GetDocumentProperty(area, 0), zivu.GetDocumentProperty(area, 1)
                zivu.SetCellReal(area, 1, 1, 5)
                zivu.SetCellFormula(area, 2, 1, "=A1*2")
                zivu.SetCellText(area, 1, 3, "word")
                zivu.SetCellReal(area, 1, rows, 9)
                zivu.SetCellReal(area, columns, rows, 7)
                local done, why = pcall(command, area)
                local case = (largest and "largest sheet, " or "default sheet, ") .. "command " .. index
                assert(done or why:find("^Error: %d+ "), case .. ": " .. tostring(why))
                zivu.SetCellReal(area, 4, 4, 44)
                equal(zivu.GetCellReal(area, 4, 4), 44)
                zivu.SaveDocument(area, path, 0, 1, 0)
                local again = zivu.NewOffscreenArea()
                zivu.OpenDocument(again, path, 0)
                equal(zivu.GetCellReal(again, 4, 4), 44)
                zivu.DeleteOffscreenArea(again)
                zivu.DeleteOffscreenArea(area)
            end
        end
    )";
    // Meant for a child process: the limit stays in force until the process ends and would
    // otherwise bear on the tests that follow.
    const auto limited = [&] {
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_AS, &limit);
        Run(script);
        // Failed expectations in the child don't reach the parent by themselves, so they are
        // passed on as exit code 1.
        std::exit(HasFailure() ? 1 : 0);
    };
    // In this style the child starts the test program afresh instead of going on from a fork, so
    // it doesn't inherit the memory earlier tests took. It must be set before EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A crash or a kill by a signal fails here as well, since only a normal exit with code 0 is
    // accepted.
    EXPECT_EXIT(limited(), testing::ExitedWithCode(0), "");
}

} // namespace
