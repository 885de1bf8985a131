// A save or an export that fails part-way, for want of memory or of room on the disk, or at a limit on file sizes,
// leaves the file that it was to replace with its old bytes and no scratch file beside it, keeps the document's file
// attached, and says why.
#include "model/tbTabulon.h"
#include "platform/files/Fork.h"
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <filesystem>
#include <new>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using platform::FileOperation;

struct Write {
    const char* name;
    const char* target;
    /// Lua, with `target` the file's host path.
    const char* command;
};

const Write kWrites[] = {
    {"Native", "doc.qtb", "zivu.SaveDocument(area, target, 0, 1, 0)"},
    {"Template", "doc.qtt", "zivu.SaveDocument(area, target, 1, 1, 0)"},
    {"Text", "doc.txt", "zivu.ExportDocument(area, target, 1, 1)"},
    {"Sylk", "doc.slk", "zivu.ExportDocument(area, target, 1, 2)"},
    {"Html", "doc.html", "zivu.ExportDocument(area, target, 1, 3)"},
    {"TextAsADocument", "doc.text", "zivu.SaveDocument(area, target, 0, 1, 1)"},
};

void PrintTo(const Write& write, std::ostream* out)
{
    *out << write.name;
}

class FilesWithoutMemory : public AreaTest, public testing::WithParamInterface<Write> {
protected:
    FilesWithoutMemory()
    {
        StopClock();
        Run(R"lua(
            area = zivu.NewOffscreenArea()
            for row = 1, 30 do
                zivu.SetCellReal(area, 1, row, row * 1.5)
                zivu.SetCellFormula(area, 2, row, "=A" .. row .. "*2")
                zivu.SetCellString(area, 3, row, "text " .. row)
            end
            zivu.SetCellName(area, 1, 1, "First")
            zivu.SetCellText(area, 4, 1, string.rep("a long note ", 60))
            zivu.SetRangeBorder(area, 1, 1, 3, 30)
        )lua");
        std::filesystem::create_directory(Folder());
        Run(std::string("target = qx.path(folder .. '/documents/") + GetParam().target + "')");
        Run(std::string("function attempt() local done, message = pcall(function() ") + GetParam().command
            + " end); failure = done and '' or tostring(message) end");
        test::WriteFile(Folder() + "/" + GetParam().target, kOld);
    }
    ~FilesWithoutMemory() override { platform::ClearFileFailures(); }

    /// A native document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    /// Runs the write; the text of its error, empty when it succeeded. An error that the stand-in's own want of
    /// memory raised around the command doesn't start with "Error: ".
    std::string Attempt()
    {
        StopClock();
        try {
            script->RunText("failure = 'the script'; attempt()");
        } catch (const workbench::ScriptError&) {
        } catch (const std::bad_alloc&) {
        }
        return Failure();
    }

    std::string Failure()
    {
        Run("qx.set('Failure', failure)");
        return workbench::ToText(bench->data.variables.Get("Failure"));
    }

    /// Where the documents go, by themselves.
    std::string Folder() const { return folder / "documents"; }

    std::string Target() const { return test::ReadFile(Folder() + "/" + GetParam().target); }

    /// What else is in the folder: a scratch file that a write left behind.
    std::vector<std::string> Others() const
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(Folder())) {
            if (item.path().filename() != GetParam().target)
                names.push_back(item.path().filename().string());
        }
        return names;
    }

    static constexpr std::string_view kOld = "the bytes of the file before the save";
};

// Each allocation of the write fails in turn, until it meets none.
TEST_P(FilesWithoutMemory, LeaveTheOldFileAndSayThatMemoryLacked)
{
    ASSERT_EQ(Attempt(), "");
    const std::string whole = Target();
    ASSERT_NE(whole, kOld);
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        test::WriteFile(Folder() + "/" + GetParam().target, kOld);
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText("failure = 'the script'; attempt()");
            } catch (const workbench::ScriptError&) {
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        const std::string failure = Failure();
        EXPECT_EQ(Others(), std::vector<std::string>());
        if (failure.empty()) {
            EXPECT_TRUE(Target() == whole);
        } else if (failure.starts_with("Error: ")) {
            EXPECT_TRUE(Target() == kOld) << failure;
            EXPECT_TRUE(failure.starts_with("Error: 18")) << failure;
        } else {
            EXPECT_TRUE(Target() == kOld || Target() == whole) << failure;
        }
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    // The document's file is still attached and open, and takes the next save.
    test::WriteFile(Folder() + "/" + GetParam().target, kOld);
    ASSERT_EQ(Attempt(), "");
    EXPECT_TRUE(Target() == whole);
}

// The disk fills at each write in turn.
TEST_P(FilesWithoutMemory, LeaveTheOldFileWhenTheDiskIsFull)
{
    ASSERT_EQ(Attempt(), "");
    const std::string whole = Target();
    int failures = 0;
    for (const FileOperation operation : {FileOperation::kWrite, FileOperation::kFlush, FileOperation::kClose}) {
        for (int successes = 0;; ++successes) {
            SCOPED_TRACE(std::to_string(successes) + " operations of kind " + std::to_string(int(operation)));
            ASSERT_LT(successes, 100);
            test::WriteFile(Folder() + "/" + GetParam().target, kOld);
            platform::FailFileOperation(operation, platform::dskFulErr, successes);
            const std::string failure = Attempt();
            platform::ClearFileFailures();
            EXPECT_EQ(Others(), std::vector<std::string>());
            if (failure.empty()) {
                EXPECT_TRUE(Target() == whole);
                break;
            }
            ++failures;
            EXPECT_TRUE(Target() == kOld) << failure;
            EXPECT_TRUE(failure.starts_with("Error: 19")) << failure;
        }
    }
    EXPECT_GT(failures, 0);
}

// A limit on the size of the process's files is met as a full disk, and the host lives on.
TEST_P(FilesWithoutMemory, LeaveTheOldFileAtALimitOnFileSizes)
{
    ASSERT_EQ(Attempt(), "");
    const std::string whole = Target();
    test::WriteFile(Folder() + "/" + GetParam().target, kOld);
    const auto limited = [&] {
        const rlimit limit{whole.size() / 2, whole.size() / 2};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string failure = Attempt();
        EXPECT_TRUE(failure.starts_with("Error: 19")) << failure;
        EXPECT_TRUE(Target() == kOld);
        EXPECT_EQ(Others(), std::vector<std::string>());
        std::exit(HasFailure() ? 1 : 0);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(limited(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Writes, FilesWithoutMemory, testing::ValuesIn(kWrites),
                         [](const testing::TestParamInfo<Write>& info) { return std::string(info.param.name); });

} // namespace
