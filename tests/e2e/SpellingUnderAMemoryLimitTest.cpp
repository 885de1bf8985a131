// A spelling check while memory is all but gone, the spelling library's included: the entry is checked and stored, or
// the command fails for want of memory and the cell is as it was. The library's own allocations are not all checked,
// so it is called only with room for them. Without room for its dictionary there is no speller yet, and the entry is
// stored as it would be without one.
#include "platform/events/InputScript.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/workbench/LuaTest.h"

#include <algorithm>
#include <string>
#include <sys/resource.h>

namespace {

// Before, the first entry of a process, which reads the speller's dictionary, failed with 18 where memory couldn't
// hold the dictionary, and so did every entry after it, in any cell, for as long as memory was short.
TEST_F(LuaTest, AnEntryWithoutRoomForTheDictionaryGoesInAndALaterEntryIsChecked)
{
    Run(R"(
        area = qx.window{left = 0, top = 0, width = 420, height = 240}
        zivu.SetCellProperty(area, 3, 4, 2, 1)
        typed, corrected = "We recieve zqx", "We receive zqx"
        function enter(column, row, text)
            zivu.GoToCell(area, column, row)
            qx.play(function() qx.type(text) end)
        end
        -- Made before the limit, so that setting them needs no memory.
        done, failure = false, ""
        function attempt()
            done, failure = pcall(zivu.ExitActiveCell, area)
        end
    )");
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    // Far less than the dictionary takes, and plenty for an entry.
    constexpr rlim_t kHeadroom = 6 << 20;
    const auto endUnderTheLimit = [&] {
        limit.rlim_cur = std::min(test::AddressSpaceInUse() + kHeadroom, unlimited.rlim_max);
        setrlimit(RLIMIT_AS, &limit);
        Run("attempt()");
        setrlimit(RLIMIT_AS, &unlimited);
        Run("assert(done, failure)");
    };
    // In a cell that asks for spelling, and in one that doesn't.
    Run("enter(3, 4, typed)");
    endUnderTheLimit();
    Run("equal(zivu.GetCellString(area, 3, 4), typed)");
    Run("enter(1, 1, 'pear')");
    endUnderTheLimit();
    Run("equal(zivu.GetCellString(area, 1, 1), 'pear')");

    // With memory back the speller reads its dictionary, and the next entry is checked.
    Run(R"(
        zivu.SetCellProperty(area, 3, 5, 2, 1)
        enter(3, 5, typed)
        qx.form.click("butChange")
        qx.form.click("butIgnore")
        zivu.ExitActiveCell(area)
        equal(zivu.GetCellString(area, 3, 5), corrected)
    )");
}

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
        checked, refused, unchecked = 0, 0, 0
        function check(turn)
            held = nil
            collectgarbage()
            local trace = "turn " .. turn .. ": "
            local text = zivu.GetCellString(area, 3, 4)
            if done and text == typed and checked == 0 then
                -- Without room for the dictionary there is no speller yet, and the entry goes in as it would without.
                unchecked = unchecked + 1
            elseif done then
                checked = checked + 1
                assert(text == corrected, trace .. text)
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
    Run("assert(checked > 0 and unchecked > 0, 'turns that check and turns without room for the dictionary: ' .. "
        "checked .. ', ' .. unchecked)");
    for (int64_t budget = 64; budget < (4 << 20) && !HasFailure(); budget = budget * 5 / 4)
        play(16 << 20, budget);
    Run("assert(refused > 0 and checked > 0, 'turns that fail and turns that check: ' .. refused .. ', ' .. checked)");
    // The answers of a last turn that failed before the form opened would go to the question of the closing window.
    platform::ClearScript();
}

} // namespace
