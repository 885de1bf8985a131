// A document read in place of the area's own under a limit on the address space that it can't be read whole in: the
// area's own document comes back as it was, however much of the new one had been read, and the next command works.
#include "tests/support/AddressSpace.h"
#include "tests/support/workbench/LuaTest.h"

#include <algorithm>
#include <string>
#include <sys/resource.h>

namespace {

using test::AddressSpaceInUse;

TEST_F(LuaTest, ADocumentThatMemoryCannotHoldGivesTheAreaItsOwnBack)
{
    Run(R"(
        area = zivu.NewOffscreenArea()
        -- The area's own: some thousands of cells, names and styles. The one read over it holds many more.
        for row = 1, 4000 do
            zivu.SetCellReal(area, 1, row, row)
            zivu.SetCellString(area, 2, row, "own " .. row)
        end
        zivu.SetCellName(area, 1, 1, "first")
        zivu.SetRangeProperty(area, 1, 1, 2, 40, 22, 1)
        own = zivu.AreaToBlob(area)
        -- Made in an area of its own that stays, so that the memory of its cells isn't there to be used again.
        maker = zivu.NewOffscreenArea()
        for row = 1, 60000 do
            zivu.SetCellString(maker, 3, row, ("large "):rep(8) .. row)
            zivu.SetCellFormula(maker, 4, row, "=C" .. row .. "&A1")
        end
        large = zivu.AreaToBlob(maker)
        sylk = {"ID;P"}
        for row = 1, 60000 do sylk[#sylk + 1] = "C;Y" .. row .. ";X3;K\"" .. ("sylk "):rep(8) .. "\"" end
        sylk[#sylk + 1] = "E"
        sylk = table.concat(sylk, "\r\n")
        function state()
            zivu.ExecuteCommand(area, 120)
            return zivu.AreaToBlob(area)
        end
        before = state()
        read, refused = 0, 0
        function check(done, failure)
            if done then
                read = read + 1
            else
                -- Under the lowest limits the script's own call may find no memory before the command does. A
                -- document that can't be given back whole says so.
                local notWhole = failure:find("^Error: 91 ")
                refused = refused + (failure:find("^Error: 18 ") and 1 or 0)
                assert(failure:find("^Error: 18 ") or notWhole or failure:find("not enough memory$"), failure)
                assert(notWhole or state() == before, "a refused document did not give the area back")
                zivu.SelectRange(area, 1, 1, 2, 2, 0)
            end
            zivu.BlobToArea(area, own)
            collectgarbage()
        end
    )");
    // Under limits from 24 MB beyond what the process takes down to 512 KB, with nothing free in the heap that earlier
    // work could leave there: that could hold the whole read.
    const test::FreeHeapTakenUp takenUp;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    for (const char* reading : {"zivu.BlobToArea(area, large)", "zivu.InsertSylkData(area, sylk)"}) {
        for (rlim_t extra = 24 << 10; extra > 0; extra -= 512) {
            limit.rlim_cur = std::min(AddressSpaceInUse() + (extra << 10), unlimited.rlim_max);
            setrlimit(RLIMIT_AS, &limit);
            Run(std::string("done, failure = pcall(function() ") + reading + " end)");
            setrlimit(RLIMIT_AS, &unlimited);
            Run("check(done, failure)");
        }
    }
    Run("assert(refused > 0 and read > 0, 'refused ' .. refused .. ' times, read ' .. read .. ' times')");
}

} // namespace
