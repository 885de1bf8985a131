// Commands while memory is all but gone: each does its work or fails for want of memory, with the text of that error.
// A print job makes its whole file, or leaves no file.
#include "tests/support/AddressSpace.h"
#include "tests/support/workbench/LuaTest.h"

#include <algorithm>
#include <filesystem>
#include <sys/resource.h>

namespace {

// Before, a print session or a PDF page that memory couldn't hold failed the job with error 19, which tells the user to
// check the file's folder and the free space; cairo's want of memory while it finished the file ended the process;
// a document, a copy or print settings that memory couldn't hold in a BLOB, or a document in a field, failed with error
// 1; and the memory error came without its text. The script's own steps between the commands run under a protected
// call, since what Lua can't hold there is no command's failure.
TEST_F(LuaTest, CommandsWithoutMemoryFailForWantOfMemoryAndPrintsLeaveNoFile)
{
    Run(R"(
        area = zivu.NewOffscreenArea()
        for row = 1, 120 do
            zivu.SetCellString(area, 1, row, "pear " .. row)
            for column = 2, 9 do zivu.SetCellReal(area, column, row, row * column + 0.25) end
        end
        zivu.SetCellFormula(area, 10, 1, "=B1*2")
        zivu.SetPrintHeader(area, 1, "Page #p of #P")
        blob = zivu.PrintSettingsToBlob(area)
        zivu.SelectRange(area, 1, 1, 9, 120, 0)
        qx.sql[[CREATE TABLE Documents (Body BLOB);
                INSERT INTO Documents VALUES (NULL)]]
        documents = qx.table("Documents")
        qx.select("Documents")
        qx.record("Documents", 1)
        turns = 150
        -- Each command, and whether it makes a file.
        commands = {
            {"Print", function(path) zivu.SetPrintProperty(area, 24, 6, qx.path(path)) zivu.Print(area) end, true},
            {"PrintFormulas", function() zivu.PrintFormulas(area) end, true},
            {"PrintSettingsToBlob", function() zivu.PrintSettingsToBlob(area) end},
            {"BlobToPrintSettings", function() zivu.BlobToPrintSettings(area, blob) end},
            {"AreaToBlob", function() zivu.AreaToBlob(area) end},
            {"CopyToBlob", function() zivu.CopyToBlob(area) end},
            {"AreaToField", function() zivu.AreaToField(area, documents, 1) end},
        }
        outcomes = {}
        for index = 1, #commands do
            outcomes[index] = {}
            for turn = 1, turns + 1 do outcomes[index][turn] = "not run" end
        end
        function path(index, turn) return folder .. "/" .. commands[index][1] .. " " .. turn .. ".pdf" end
        function files()
            local listing = io.popen("ls -A '" .. folder .. "'")
            local count = 0
            for name in listing:lines() do
                if name:find("%.pdf$") or name:find("^%.print%-") then count = count + 1 end
            end
            listing:close()
            return count
        end
        local function run(index, turn) commands[index][2](path(index, turn)) end
        function attempt(index, turn)
            local done, failure = pcall(run, index, turn)
            outcomes[index][turn] = done or failure
        end
        -- What the language itself can't hold between the commands fails the turn, as the command's own want would.
        function play(index, turn, budget)
            giveback(budget)
            attempt(index, turn)
        end
    )");
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    constexpr rlim_t kHeadroom = 16 << 20;
    constexpr int kCommands = 7;
    for (int index = 1; index <= kCommands; ++index) {
        Run("index = " + std::to_string(index));
        limit.rlim_cur = std::min(test::AddressSpaceInUse() + kHeadroom, unlimited.rlim_max);
        setrlimit(RLIMIT_AS, &limit);
        Run(R"(
            -- Each turn gives back a little more, the smallest pieces first.
            hog()
            local budget = 64
            for turn = 1, turns do
                budget = budget * 21 // 20
                local played, failure = pcall(play, index, turn, budget)
                if not played then outcomes[index][turn] = failure end
            end
            held = nil
            collectgarbage()
        )");
        setrlimit(RLIMIT_AS, &unlimited);
    }
    Run(R"(
        local made = 0
        for index, command in ipairs(commands) do
            -- Memory is back: the command does its work.
            attempt(index, turns + 1)
            local done, refused = 0, 0
            for turn, outcome in ipairs(outcomes[index]) do
                local trace = command[1] .. ", turn " .. turn .. ": "
                if outcome == true then
                    done = done + 1
                else
                    refused = refused + 1
                    -- The plug-in's error for want of memory with its text, or the language's own.
                    assert(outcome:find("^Error: 18 %S") or outcome:find("not enough memory"), trace .. outcome)
                end
                local file = io.open(path(index, turn), "rb")
                if file then
                    assert(outcome == true, trace .. "a failed job left its file")
                    assert(file:read("a"):find("%%EOF"), trace .. "the file is not whole")
                    file:close()
                    made = made + 1
                end
            end
            assert(outcomes[index][turns + 1] == true, command[1] .. ": " .. tostring(outcomes[index][turns + 1]))
            assert(refused > 0 and done > 1, command[1] .. ": turns that fail and turns that work: " .. refused ..
                   ", " .. done)
        end
        -- The formulas' jobs go to the spool folder, under the job's name.
        local spooled = files() - made
        local listed = 0
        for turn, outcome in ipairs(outcomes[2]) do if outcome == true then listed = listed + 1 end end
        equal(spooled, listed)
    )");
}

} // namespace
