// The workbench when allocations fail part-way through a command: every handle made for the command goes back, and a
// failed command still reaches the error method.
#include "platform/memory/Handles.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/workbench/LuaTest.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

/// Whether every block that the process allocated is still reachable. Only a build with the sanitizers can tell.
bool LeaksNothing()
{
#if defined(__SANITIZE_ADDRESS__)
    return __lsan_do_recoverable_leak_check() == 0;
#else
    return true;
#endif
}

class OutOfMemory : public LuaTest {
protected:
    OutOfMemory()
    {
        Run(R"(
            area = zivu.NewOffscreenArea()
            cells = string.rep("cells", 200)
            caught = 0
            qx.method("Caught", function(area, code, text) caught = caught + 1 end)
        )");
    }

    /// Runs the script with each allocation failing in turn, from the first until a run meets no failure, and
    /// answers how many runs met one. A run may end in a Lua error.
    int64_t FailEachAllocation(const std::string& source)
    {
        for (int64_t attempt = 0;; ++attempt) {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText(source);
            } catch (const workbench::ScriptError&) {
            }
            if (!failing.HasFailed())
                return attempt;
        }
    }
};

// A handle whose record can't be had is null, and its block goes back with it. Before, the block stayed allocated
// for good and the failure escaped as an exception.
TEST_F(OutOfMemory, AHandleWithoutRoomForItsRecordIsNullAndTakesNothing)
{
    for (int64_t attempt = 0; attempt < 2; ++attempt) {
        const test::FailingAllocations failing(attempt);
        platform::Handle handle = platform::NewHandleClear(1000);
        EXPECT_EQ(handle == nullptr, failing.HasFailed());
        if (!handle) {
            EXPECT_EQ(platform::MemError(), platform::memFullErr);
        }
        platform::DisposeHandle(handle);
    }
    EXPECT_TRUE(LeaksNothing());
}

// The BLOB of a command whose later argument is refused goes back, whichever allocation fails.
TEST_F(OutOfMemory, TheBlobOfARefusedCommandGoesBack)
{
    Run("pasted = 0");
    EXPECT_GT(FailEachAllocation("if pcall(zivu.PasteFromBlob, area, cells, 'not a number') then pasted = 1 end"), 0);
    Run("equal(pasted, 0)");
    EXPECT_TRUE(LeaksNothing());
}

// The error method is called with blocks of its arguments, which go back however the call ends; once memory is
// there again, a failed command reaches the method as before.
TEST_F(OutOfMemory, TheErrorMethodsBlocksGoBackAndItIsReachedAgain)
{
    Run("zivu.SetErrorCallback('Caught')");
    EXPECT_GT(FailEachAllocation("pcall(zivu.SetCellReal, area, 0, 1, 5)"), 0);
    EXPECT_TRUE(LeaksNothing());
    Run(R"(
        local before = caught
        zivu.SetCellReal(area, 0, 1, 5)
        equal(caught, before + 1)
        zivu.SetCellReal(area, 1, 1, 5)
        equal(zivu.GetCellReal(area, 1, 1), 5)
    )");
}

} // namespace
