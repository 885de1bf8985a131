// A spelling check while memory is all but gone, the spelling library's included: the entry is checked and stored, or
// the command fails for want of memory and the cell is as it was. The library's own allocations are not all checked,
// so it is called only with room for them.
#include "platform/events/InputScript.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/workbench/LuaTest.h"

#include <algorithm>
#include <string>
#include <sys/resource.h>

namespace {

// Before, a spelling library that memory couldn't map when the first check asked for it was taken for none, and the
// entry was stored as it was typed, unchecked.
TEST_F(LuaTest, ACheckWithoutMemoryFailsAndLeavesTheCellAsItWas)
{
    Run(R"(
        area = qx.window{left = 0, top = 0, width = 420, height = 240}
        zivu.SetCellProperty(area, 3, 4, 2, 1)
        document = zivu.AreaToBlob(area)
        typed, corrected = "We recieve zqx", "We receive zqx"
        function start()
            zivu.BlobToArea(area, document)
            zivu.GoToCell(area, 3, 4)
            qx.play(function() qx.type(typed) end)
            qx.form.click("butChange")
            qx.form.click("butIgnore")
        end
        -- Under the limit only the end of the entry runs; what it left is looked at once memory is there again.
        function attempt(budget)
            hog()
            giveback(budget)
            done, failure = pcall(zivu.ExitActiveCell, area)
        end
        -- Made before the limit, so that setting them needs no memory.
        done, failure = false, ""
        function run(budget)
            local ok, problem = pcall(attempt, budget)
            if not ok then done, failure = false, problem end
        end
        checked, refused = 0, 0
        function check(turn)
            held = nil
            collectgarbage()
            local trace = "turn " .. turn .. ": "
            if done then
                checked = checked + 1
                assert(zivu.GetCellString(area, 3, 4) == corrected, trace .. zivu.GetCellString(area, 3, 4))
            else
                refused = refused + 1
                assert(failure:find("^Error: 18 %S") or failure:find("not enough memory"), trace .. failure)
                assert(zivu.GetCellString(area, 3, 4) == "", trace .. "the cell holds " .. zivu.GetCellString(area, 3, 4))
            end
            done, failure = false, ""
        end
    )");
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    int turn = 0;
    const auto play = [&](rlim_t headroom, int64_t budget) {
        SCOPED_TRACE("turn " + std::to_string(++turn));
        // The answers of a turn that failed before the form opened would be taken by the next.
        platform::ClearScript();
        Run("start()");
        limit.rlim_cur = std::min(test::AddressSpaceInUse() + headroom, unlimited.rlim_max);
        setrlimit(RLIMIT_AS, &limit);
        Run("run(" + std::to_string(budget) + ")");
        setrlimit(RLIMIT_AS, &unlimited);
        Run("check(" + std::to_string(turn) + ")");
    };
    // The first check reads the dictionary in, which takes a few megabytes; then each check takes a little.
    for (int64_t budget = 64 << 10; budget < (48 << 20) && !HasFailure(); budget = budget * 5 / 4)
        play(64 << 20, budget);
    Run("assert(checked > 0, 'the dictionary was never read')");
    for (int64_t budget = 64; budget < (4 << 20) && !HasFailure(); budget = budget * 5 / 4)
        play(16 << 20, budget);
    Run("assert(refused > 0 and checked > 0, 'turns that fail and turns that check: ' .. refused .. ', ' .. checked)");
}

} // namespace
