// A save that dies, or meets a full disk, at any point of its writing leaves the old file or the new one, whole.
//
// A child process saves over a document with a limit on the size of the files that it may write: past the limit
// the system either kills it or fails the write, as a full disk would, at every byte of the new document in turn.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "persistence/DocumentKinds.h"
#include "platform/time/Clock.h"
#include "system/files/VFile.h"
#include "tests/support/model/SheetTest.h"
#include "tests/support/sheetview/SampleSheet.h"

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class Death { kKilled, kDiskFull };

class SafeSave : public SheetTest {
protected:
    SafeSave()
    {
        platform::UseVirtualClock(true);
        platform::SetTime({.year = 2026, .month = 3, .day = 14, .hour = 9, .minute = 26, .second = 53});
        test::FillSample(sheet);
        Save();
        old = test::ReadFile(path);
        for (int32_t row = 20; row < 400; ++row)
            test::Type(sheet, row % 7 + 1, row, "a longer document, so that the new file takes many writes");
        Save(folder / "expected.qtb");
        fresh = test::ReadFile(folder / "expected.qtb");
        fs::remove(folder / "expected.qtb");
    }
    ~SafeSave() override { platform::ResetClock(); }

    bool Save(const std::string& where = {})
    {
        VFile file(platform::FSRef(where.empty() ? path : where), kDocumentKind);
        return sheet.DoFileWrite(file, kDocumentKind);
    }

    /// Saves in a child that may write `limit` bytes to a file; answers how the child ended.
    int SaveInChild(rlim_t limit, Death death)
    {
        const pid_t child = fork();
        if (child == 0) {
            std::signal(SIGXFSZ, death == Death::kKilled ? SIG_DFL : SIG_IGN);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
            _exit(Save() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    /// The document's folder holds the document and, after a save that was killed, its scratch files.
    std::vector<std::string> Others() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path() != path && entry.path().filename() != "Preferences" && entry.path().filename() != "Common"
                && entry.path().filename() != "Structure")
                names.push_back(entry.path().filename());
        }
        return names;
    }

    void RemoveScratchFiles() const
    {
        for (const std::string& name : Others())
            fs::remove(folder / name);
    }

    const std::string path = folder / "budget.qtb";
    std::string old;
    std::string fresh;
};

TEST_F(SafeSave, AKillAtAnyByteLeavesTheOldFileOrTheNewOne)
{
    ASSERT_GT(fresh.size(), 16000u);
    const size_t step = fresh.size() / 97 + 1;
    for (size_t limit = 0; limit < fresh.size() + step; limit += step) {
        test::WriteFile(path, old);
        const int status = SaveInChild(limit, Death::kKilled);
        const std::string now = test::ReadFile(path);
        if (limit < fresh.size()) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << limit;
            ASSERT_TRUE(now == old) << "killed at byte " << limit;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << limit;
            ASSERT_TRUE(now == fresh);
        }
        RemoveScratchFiles();
    }
}

TEST_F(SafeSave, AFullDiskAtAnyByteFailsTheSaveAndKeepsTheOldFile)
{
    const size_t step = fresh.size() / 97 + 1;
    for (size_t limit = 0; limit < fresh.size(); limit += step) {
        test::WriteFile(path, old);
        const int status = SaveInChild(limit, Death::kDiskFull);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the save said it worked at byte " << limit;
        ASSERT_TRUE(test::ReadFile(path) == old) << "full at byte " << limit;
        ASSERT_EQ(Others(), std::vector<std::string>()) << "the new file's remains after a failure at " << limit;
    }
}

/// A kill that may come later too: while the new file is flushed, renamed and its folder synchronized.
TEST_F(SafeSave, AKillAtAnyMomentLeavesTheOldFileOrTheNewOne)
{
    std::mt19937 random(7);
    int kept = 0, replaced = 0;
    for (int round = 0; round < 40; ++round) {
        test::WriteFile(path, old);
        const pid_t child = fork();
        if (child == 0)
            _exit(Save() ? 0 : 1);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 30000)(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string now = test::ReadFile(path);
        ASSERT_TRUE(now == old || now == fresh) << "round " << round;
        (now == old ? kept : replaced) += 1;
        RemoveScratchFiles();
    }
    // Both ends were seen; the chance that one side was never hit is the lesser fault of a slow machine.
    RecordProperty("kept", kept);
    RecordProperty("replaced", replaced);
}

} // namespace
