// The platform's paths while each allocation fails in turn, those of the heap and of operator new alike: an answer is
// the whole one, or the want of memory is thrown. A want of memory is never taken for a path that names nothing, a
// folder that holds nothing, or a link that leads nowhere.
#include "platform/files/Files.h"
#include "platform/files/Fork.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
#include "tests/support/Paths.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace platform;

class PathsWithoutMemory : public testing::Test {
protected:
    PathsWithoutMemory()
    {
        fs::create_directories(fFolder / "Deeper folder of its own");
        test::WriteFile(fFolder / "Quarterly figures 2026.qtb", "the old figures");
        fs::create_symlink("Quarterly figures 2026.qtb", fFolder / "Linked quarterly budget.qtb");
    }

    /// Runs `step` with each allocation failing in turn, until it meets none; `check` sees each whole answer, and
    /// `reset` runs before each step.
    template <class Answer>
    void EachAllocationFails(
        const std::function<Answer()>& step, const std::function<void(const Answer&)>& check,
        const std::function<void()>& reset = [] {})
    {
        reset();
        check(step());
        int64_t failures = 0;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            reset();
            std::optional<Answer> answer;
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                const test::FailingHeap heapToo;
                try {
                    answer = step();
                } catch (const std::bad_alloc&) {
                }
                failed = failing.HasFailed();
            }
            failures += failed;
            if (answer)
                check(*answer);
            if (!failed)
                break;
        }
        EXPECT_GT(failures, 0);
    }

    test::TemporaryFolder fFolder;
};

TEST_F(PathsWithoutMemory, AnOrdinaryPathBecomesAWholeColonPath)
{
    const std::u16string expected = NativePathToColon(fFolder / "Quarterly figures 2026.qtb");
    ASSERT_FALSE(expected.empty());
    for (const char* steps : {"/./", "/Deeper folder of its own/../", "/./Deeper folder of its own/./../"}) {
        SCOPED_TRACE(steps);
        const std::string path = fFolder.Path() + steps + "Quarterly figures 2026.qtb";
        EachAllocationFails<std::u16string>([&] { return NativePathToColon(path); },
                                            [&](const std::u16string& colon) { EXPECT_TRUE(colon == expected); });
    }
}

TEST_F(PathsWithoutMemory, AColonPathStartsInTheWorkingFolder)
{
    const std::string before = fs::current_path();
    ASSERT_EQ(chdir(fFolder.Path().c_str()), 0);
    const std::string expected = fs::canonical(fFolder / "Quarterly figures 2026.qtb");
    EachAllocationFails<std::optional<std::string>>(
        [] { return ColonPathToNative(u":Deeper folder of its own::Quarterly figures 2026.qtb"); },
        [&](const std::optional<std::string>& native) { EXPECT_EQ(native, expected); });
    ASSERT_EQ(chdir(before.c_str()), 0);
}

TEST_F(PathsWithoutMemory, AFolderIsListedWhole)
{
    FSRef folder;
    ASSERT_EQ(FSPathMakeRef(fFolder.Path(), folder), noErr);
    const size_t count = ListFolder(folder).size();
    ASSERT_EQ(count, 3u);
    EachAllocationFails<std::vector<FSRef>>([&] { return ListFolder(folder); },
                                            [&](const std::vector<FSRef>& items) { EXPECT_EQ(items.size(), count); });
}

// The new file takes the place of the one that the link leads to, and the link stays.
TEST_F(PathsWithoutMemory, AReplacementOverALinkReplacesWhatItLeadsTo)
{
    const FSRef link(fFolder / "Linked quarterly budget.qtb");
    const FSRef scratch(fFolder / ".scratch of the new figures");
    const auto reset = [&] {
        test::WriteFile(fFolder / "Quarterly figures 2026.qtb", "the old figures");
        test::WriteFile(scratch.NativePath(), "the new figures");
    };
    const auto check = [&](const OSErr& error) {
        EXPECT_EQ(error, noErr);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link.NativePath())));
        EXPECT_EQ(test::ReadFile(fFolder / "Quarterly figures 2026.qtb"), "the new figures");
    };
    const auto replace = [&] { return FSReplaceObject(scratch, link); };
    EachAllocationFails<OSErr>(replace, check, reset);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link.NativePath())));
}

} // namespace
