// A cell whose text memory can barely hold a second time, copied: the text goes whole, or the copy fails with error 18.
// None passes for the cell's text with characters left out.
#include "tests/support/AddressSpace.h"
#include "tests/support/workbench/LuaTest.h"

#include <algorithm>
#include <string>
#include <sys/resource.h>

namespace {

using test::AddressSpaceInUse;

TEST_F(LuaTest, ACopiedTextIsWholeOrTheCopyFails)
{
    // A field of 32 MB, held in its cell as 64 MB of characters, and as much again for each copy of it.
    Run(R"(
        local file = io.open(folder .. "/field.txt", "wb")
        file:write("7\t", ("x"):rep(32 << 20), "\r9\r")
        file:close()
        area = zivu.NewOffscreenArea()
        zivu.OpenDocument(area, qx.path(folder .. "/field.txt"), 0)
        -- A getter cuts a text to 32,000 characters: the values as text show the whole cell.
        function values()
            zivu.ExportDocument(area, qx.path(folder .. "/values.txt"), 1, 1)
            local exported = io.open(folder .. "/values.txt", "rb")
            local bytes = exported:read("a")
            exported:close()
            return bytes
        end
        copied, refused = 0, 0
        -- Under the limit only the copy runs; what it copied is pasted once memory is there again.
        function attempt()
            zivu.SelectCell(area, 2, 1, 0)
            done, failure = pcall(zivu.ExecuteCommand, area, 4)
        end
        function check()
            if done then
                copied = copied + 1
                zivu.SelectCell(area, 2, 3, 0)
                zivu.ExecuteCommand(area, 5)
                -- The cell's own text, and the pasted one after it.
                local now, text = values(), ("x"):rep(32 << 20)
                local own = now:find(text, 1, true)
                assert(own and now:find(text, own + #text, true),
                       "what was pasted is " .. (#now - #text) .. " bytes of values besides the cell's")
                zivu.ExecuteCommand(area, 1)
            else
                refused = refused + 1
                assert(failure:find("^Error: 18 "), failure)
            end
            done, failure = nil, nil
            collectgarbage()
        end
    )");
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    for (rlim_t extra = 480; extra > 0; extra -= 32) {
        limit.rlim_cur = std::min(AddressSpaceInUse() + (extra << 20), unlimited.rlim_max);
        setrlimit(RLIMIT_AS, &limit);
        Run("ok, problem = pcall(attempt)");
        setrlimit(RLIMIT_AS, &unlimited);
        Run("assert(ok, problem) check()");
    }
    Run("assert(refused > 0 and copied > 0, 'limits that refuse it and limits that take it: ' .. refused .. ', ' .. "
        "copied)");
}

} // namespace
