// The getters of a cell whose text memory can barely hold: each answers the text, or fails with error 18. None
// answers an empty text as though the cell held it.
#include "tests/support/AddressSpace.h"
#include "tests/support/workbench/LuaTest.h"

#include <algorithm>
#include <string>
#include <sys/resource.h>

namespace {

using test::AddressSpaceInUse;

TEST_F(LuaTest, AGetterThatMemoryCannotAnswerFails)
{
    // A field of 64 MB, held in its cell; its text as a value of the language is 128 MB, as much again for each copy.
    Run(R"(
        local file = io.open(folder .. "/field.txt", "wb")
        file:write("7\t", ("x"):rep(64 << 20), "\r9\r")
        file:close()
        area = zivu.NewOffscreenArea()
        zivu.OpenDocument(area, qx.path(folder .. "/field.txt"), 0)
        answered, refused = 0, 0
        -- Under the limit only the getter runs; its answer is looked at once memory is there again.
        function attempt(getter) done, got = pcall(getter, area, 2, 1) end
        function check()
            if done then
                answered = answered + 1
                -- A text comes cut to 32,000 characters, a string to 255.
                assert(#got >= 255 and got == ("x"):rep(#got), "an answer of " .. #got .. " characters")
            else
                refused = refused + 1
                assert(got:find("^Error: 18 "), got)
            end
            done, got = nil, nil
            collectgarbage()
        end
    )");
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    for (const char* getter : {"zivu.GetCellText", "zivu.GetCellString"}) {
        for (rlim_t extra = 480; extra > 0; extra -= 32) {
            limit.rlim_cur = std::min(AddressSpaceInUse() + (extra << 20), unlimited.rlim_max);
            setrlimit(RLIMIT_AS, &limit);
            Run(std::string("ok, failure = pcall(attempt, ") + getter + ")");
            setrlimit(RLIMIT_AS, &unlimited);
            Run("assert(ok, failure) check()");
        }
    }
    Run("assert(refused > 0 and answered > 0, 'limits that refuse it and limits that take it: ' .. refused .. ', ' .. "
        "answered)");
}

} // namespace
