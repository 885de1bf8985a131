// A script drives the window while memory is all but gone: each step paints or fails with a memory error, the process
// goes on, and once memory is back the window shows what a whole repaint would.
#include "tests/support/AddressSpace.h"
#include "tests/support/workbench/LuaTest.h"

#include <algorithm>
#include <sys/resource.h>

namespace {

// Before, the process ended at the first turn: the fill of a rounded frame of the input control jumped to a stale
// frame when its scan converter couldn't allocate. And an update that failed part-way left the window as it was.
TEST_F(LuaTest, DrivingTheWindowWithoutMemoryFailsAStepAndThenPaintsAgain)
{
    Run(R"(
        area = qx.window{title = "Budget"}
        for row = 1, 30 do zivu.SetCellString(area, 1, row, "pear " .. row) end
        qx.snapshot(folder .. "/first.png")
        -- Room for the outcomes, taken while there is memory.
        outcomes = {}
        for turn = 1, 201 do outcomes[turn] = "not run" end
        -- Moves down and types into the cell, so that the grid and the sheet's input control paint.
        local function steps(turn)
            qx.key("down")
            qx.type("apple pie " .. turn)
            qx.snapshot(folder .. "/step.png")
            qx.key("tab")
        end
        function drive(turn)
            local done, failure = pcall(steps, turn)
            outcomes[turn] = done or failure
        end
        -- What the language itself can't hold between the steps fails the turn, as the steps' own want would.
        function play(turn, budget)
            giveback(budget)
            drive(turn)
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
        for turn = 1, 200 do
            budget = budget * 21 // 20
            local played, failure = pcall(play, turn, budget)
            if not played then outcomes[turn] = failure end
        end
        -- The last turn has nothing at all.
        held = nil
        collectgarbage()
        hog()
        local played, failure = pcall(drive, 201)
        if not played then outcomes[201] = failure end
    )");
    setrlimit(RLIMIT_AS, &unlimited);
    Run(R"(
        held = nil
        collectgarbage()
        local painted, refused = 0, 0
        for turn, outcome in ipairs(outcomes) do
            if outcome == true then
                painted = painted + 1
            else
                refused = refused + 1
                -- The plug-in's error for want of memory, or the language's own.
                assert(outcome:find("^Error: 18 ") or outcome:find("not enough memory"), turn .. ": " .. outcome)
            end
        end
        assert(refused > 0 and painted > 0, "turns that fail and turns that paint: " .. refused .. ", " .. painted)
        assert(outcomes[201] ~= true, "the last turn had memory")

        qx.wait(10)
        qx.snapshot(folder .. "/after.png")
        -- A screen of another size makes every window paint itself whole.
        qx.screen(1281, 800)
        qx.screen(1280, 800)
        qx.wait(10)
        qx.snapshot(folder .. "/repainted.png")
    )");
    EXPECT_TRUE(test::ReadFile(folder / "after.png") == test::ReadFile(folder / "repainted.png"));
}

} // namespace
