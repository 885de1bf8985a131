// Opening files that are larger than a document can be, or that hold a field larger than memory: each is refused with
// its own error and leaves the area's document as it was, or opens whole.
#include "tests/support/workbench/LuaTest.h"

#include <algorithm>
#include <filesystem>
#include <sys/resource.h>

namespace {

/// `prepare()` makes `area`, with a modified document of its own, and `same()` tells whether it is still as it was.
/// The document's date of change, which every writing of a document stamps, is left out of the comparison.
constexpr const char* kArea = R"(
    local function unstamped(document) return document:sub(1, 32) .. document:sub(54) end
    local before, title
    function prepare()
        if area then zivu.DeleteOffscreenArea(area) end
        area = zivu.NewOffscreenArea()
        zivu.SetCellString(area, 1, 1, "before")
        zivu.SetCellReal(area, 5, 5, 7)
        zivu.SaveDocument(area, qx.path(folder .. "/before.zivu"), 0, 1, 0)
        zivu.SetCellReal(area, 6, 6, 8)
        before, title = unstamped(zivu.AreaToBlob(area)), zivu.GetTitle(area)
    end
    function same()
        return unstamped(zivu.AreaToBlob(area)) == before and zivu.GetTitle(area) == title
            and zivu.GetDocumentProperty(area, 4) == 1
    end
    prepare()
)";

TEST_F(LuaTest, AFileOfMoreThanTwoGigabytesIsRefusedWithItsOwnError)
{
    // Its positions pass what the readers reach: it read as an empty document, or past 4 GB as its first bytes only.
    Run(kArea);
    const std::filesystem::path path = std::filesystem::path(folder.Path()) / "large.txt";
    Run(R"(local file = io.open(folder .. "/large.txt", "wb"); file:write("7\t8\r"); file:close())");
    for (const uintmax_t size : {uintmax_t{1} << 31, (uintmax_t{1} << 32) + (1u << 20)}) {
        std::filesystem::resize_file(path, size);
        Run(R"(
            fails(17, zivu.OpenDocument, area, qx.path(folder .. "/large.txt"), 0)
            assert(same())
            equal(qx.get("OK"), 0)
        )");
    }
    std::filesystem::resize_file(path, (uintmax_t{1} << 20));
    Run(R"(
        zivu.OpenDocument(area, qx.path(folder .. "/large.txt"), 0)
        equal(zivu.GetCellReal(area, 2, 1), 8)
    )");
}

TEST_F(LuaTest, AFieldThatMemoryCannotHoldIsRefusedNotEmptied)
{
    // A text of 64 MB needs 128 MB as a cell's text, and more while it is read. Under each limit the open fails for
    // want of memory and changes nothing, or the field comes in whole; it never comes in empty.
    Run(kArea);
    Run(R"(
        local file = io.open(folder .. "/field.txt", "wb")
        file:write("7\t", ("x"):rep(64 << 20), "\r9\r")
        file:close()
        refused, opened = 0, 0
        -- Under the limit only the open runs; what it left is looked at once memory is there again.
        function attempt() done, why = pcall(zivu.OpenDocument, area, qx.path(folder .. "/field.txt"), 0) end
        function check()
            if done then
                opened = opened + 1
                local shown = zivu.GetCellText(area, 2, 1)
                assert(#shown > 30000 and shown == ("x"):rep(#shown), #shown)
                equal(zivu.GetCellReal(area, 1, 2), 9)
            else
                refused = refused + 1
                assert(why:find("^Error: 18 "), why)
                assert(same())
            end
        end
    )");
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    for (rlim_t megabytes = 200; megabytes <= 700; megabytes += 50) {
        Run("prepare()");
        limit.rlim_cur = std::min(megabytes << 20, unlimited.rlim_max);
        setrlimit(RLIMIT_AS, &limit);
        Run("ok, failure = pcall(attempt)");
        setrlimit(RLIMIT_AS, &unlimited);
        Run("assert(ok, failure) check()");
    }
    Run("assert(refused > 0 and opened > 0, 'limits that refuse it and limits that take it: ' .. refused .. ', ' .. "
        "opened)");
}

} // namespace
