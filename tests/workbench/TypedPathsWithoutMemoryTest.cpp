// What a person types in the file dialog is read as a path while each allocation fails in turn: the answer is whole,
// or the want of memory is thrown, and the process lives on.
#include "tests/area/FailingAllocations.h"
#include "tests/support/Paths.h"
#include "workbench/faces/FileFace.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <new>

namespace {

struct Typed {
    const char* typed;
    /// Below the folder of the test.
    const char* resolved;
};

// Long names, since a short one fits inside the text that holds it and asks for no memory of its own.
const Typed kTyped[] = {
    {"../Quarterly figures 2026.qtb", "/Quarterly figures 2026.qtb"},
    {"./Quarterly figures 2026.qtb", "/sub/Quarterly figures 2026.qtb"},
    {"Deeper folder/../../Quarterly figures 2026.qtb", "/Quarterly figures 2026.qtb"},
    {"Deeper folder of its own/", "/sub/Deeper folder of its own/"},
};

TEST(TypedPathsWithoutMemory, ResolveWhollyOrThrow)
{
    const test::TemporaryFolder folder;
    std::filesystem::create_directory(folder / "sub");
    for (const auto& [typed, resolved] : kTyped) {
        SCOPED_TRACE(typed);
        const std::string expected = folder.Path() + resolved;
        ASSERT_EQ(workbench::ResolveTypedPath(folder / "sub", typed), expected);
        const std::string saving = workbench::FindSavingProblem(expected);
        int64_t failures = 0;
        for (int64_t attempt = 0;; ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            std::string path, problem;
            bool whole = false;
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    path = workbench::ResolveTypedPath(folder / "sub", typed);
                    problem = workbench::FindSavingProblem(path);
                    whole = true;
                } catch (const std::bad_alloc&) {
                }
                failed = failing.HasFailed();
            }
            failures += failed;
            if (whole) {
                EXPECT_EQ(path, expected);
                EXPECT_EQ(problem, saving);
            }
            if (!failed)
                break;
        }
        EXPECT_GT(failures, 0);
    }
}

} // namespace
