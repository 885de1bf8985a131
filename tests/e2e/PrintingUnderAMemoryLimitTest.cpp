// A sheet printed to a file while memory is all but gone: the job makes its whole file, or fails for want of memory
// and leaves no file. None fails as a file that can't be written.
#include "tests/support/AddressSpace.h"
#include "tests/support/workbench/LuaTest.h"

#include <algorithm>
#include <filesystem>
#include <sys/resource.h>

namespace {

// Before, a print session or a PDF page that memory couldn't hold failed the job with error 19, which tells the user to
// check the file's folder and the free space.
TEST_F(LuaTest, APrintWithoutMemoryFailsForWantOfMemoryAndLeavesNoFile)
{
    Run(R"(
        area = zivu.NewOffscreenArea()
        for row = 1, 120 do
            zivu.SetCellString(area, 1, row, "pear " .. row)
            for column = 2, 9 do zivu.SetCellReal(area, column, row, row * column + 0.25) end
        end
        zivu.SetPrintHeader(area, 1, "Page #p of #P")
        function path(turn) return folder .. "/turn " .. turn .. ".pdf" end
        outcomes = {}
        turns = 150
        for turn = 1, turns do outcomes[turn] = "not run" end
        -- Takes every piece of memory of 64 bytes or more, largest first.
        function hog()
            held = {}
            local size = 1 << 20
            while size >= 64 do
                if not pcall(function() held[#held + 1] = ("x"):rep(size - 40) end) then size = size // 2 end
            end
        end
        function print(turn)
            local done, failure = pcall(function()
                zivu.SetPrintProperty(area, 24, 6, qx.path(path(turn)))
                zivu.Print(area)
            end)
            outcomes[turn] = done or failure
        end
    )");
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    constexpr rlim_t kHeadroom = 16 << 20;
    limit.rlim_cur = std::min(test::AddressSpaceInUse() + kHeadroom, unlimited.rlim_max);
    setrlimit(RLIMIT_AS, &limit);
    Run(R"(
        -- Each turn gives back a little more, the smallest pieces first.
        hog()
        local budget = 256
        for turn = 1, turns do
            budget = budget * 11 // 10
            local freed = 0
            while freed < budget and #held > 0 do
                freed = freed + #held[#held]
                held[#held] = nil
            end
            collectgarbage()
            print(turn)
        end
    )");
    setrlimit(RLIMIT_AS, &unlimited);
    Run(R"(
        held = nil
        collectgarbage()
        local printed, refused = 0, 0
        for turn, outcome in ipairs(outcomes) do
            local file = io.open(path(turn), "rb")
            if outcome == true then
                printed = printed + 1
                assert(file and file:read("a"):find("%%EOF"), turn .. ": the file is not whole")
            else
                refused = refused + 1
                -- The plug-in's error for want of memory with its text, or the language's own.
                assert(outcome:find("^Error: 18 %S") or outcome:find("not enough memory"), turn .. ": " .. outcome)
                assert(not file, turn .. ": a failed job left its file")
            end
            if file then file:close() end
        end
        assert(refused > 0 and printed > 0, "turns that fail and turns that print: " .. refused .. ", " .. printed)
        -- Memory is back: the sheet prints.
        print(turns + 1)
        assert(outcomes[turns + 1] == true, outcomes[turns + 1])
    )");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".print-")) << entry.path();
}

} // namespace
