// A command that does its work and then tells the host so in a variable, the OK of the file commands, is never
// reported as failed once the work is done, whatever runs out of memory: it fails with OK 0 and nothing done, or
// succeeds with OK 1.
#include "platform/files/Fork.h"
#include "platform/time/Clock.h"
#include "tests/area/WindowWithoutMemory.h"
#include "tests/support/area/AreaTest.h"

#include <filesystem>
#include <string>

namespace {

struct Command {
    const char* name;
    /// Lua, with `target` the host path of the file that it writes or reads.
    const char* run;
    /// Lua: what the command changes, the file or the document.
    const char* state;
    /// A command of the interface, whose dialog sets OK when it closes: without its memory a dialog closes as if it
    /// were cancelled, with OK 0.
    bool mayBeDeclined = false;
};

const Command kCommands[] = {
    {"SaveDocument", "zivu.SaveDocument(area, target, 0, 1, 0)", "return readFile()"},
    {"SaveTemplate", "zivu.SaveDocument(area, target, 1, 1, 0)", "return readFile()"},
    {"SaveText", "zivu.SaveDocument(area, target, 0, 1, 1)", "return readFile()"},
    {"ExportDocument", "zivu.ExportDocument(area, target, 1, 2)", "return readFile()"},
    {"SaveThroughTheDialog", "qx.answerfile(folder .. '/documents/target') zivu.SaveDocument(area, '', 0, 0, 0)",
     "return readFile()"},
    {"ExportThroughTheDialog", "qx.answerfile(folder .. '/documents/target', 2) zivu.ExportDocument(area, '', 0, 1)",
     "return readFile()"},
    {"OpenDocument", "zivu.OpenDocument(area, other, 0)", "return documentState()"},
    {"OpenThroughTheDialog", "qx.answerfile(folder .. '/documents/other') zivu.OpenDocument(area, '', 0)",
     "return documentState()"},
    {"OpenTemplate", "zivu.OpenDocument(area, other, 1)", "return documentState()"},
    // A command of the interface that a language call runs, through its dialog.
    {"ClearThroughItsDialog",
     "zivu.SelectRange(area, 1, 1, 2, 3, 0) qx.form.click('bOK') zivu.ExecuteCommand(area, 235)",
     "return documentState()", true},
};

void PrintTo(const Command& command, std::ostream* out)
{
    *out << command.name;
}

class HostStatusWithoutMemory : public AreaTest, public testing::WithParamInterface<Command> {
protected:
    HostStatusWithoutMemory()
    {
        StopClock();
        std::filesystem::create_directory(folder / "documents");
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            for row = 1, 12 do
                zivu.SetCellReal(area, 1, row, row * 1.5)
                zivu.SetCellFormula(area, 2, row, "=A" .. row .. "*2")
            end
            target = qx.path(folder .. "/documents/target")
            other = qx.path(folder .. "/documents/other")
            zivu.SaveDocument(area, other, 0, 1, 0)
            zivu.SetCellString(area, 3, 3, "since")
            document = zivu.AreaToBlob(area)
            -- The document without its selection, which a command may change before its work.
            function documentState()
                zivu.SelectRange(area, 1, 1, 1, 1, 0)
                return zivu.AreaToBlob(area)
            end
            function readFile()
                local file = io.open(folder .. "/documents/target", "rb")
                local bytes = file:read("a")
                file:close()
                return bytes
            end
        )lua");
        Run(std::string("function state() ") + GetParam().state + " end");
        Run(std::string("function attempt() local done, message = pcall(function() ") + GetParam().run
            + " end); failure = done and '' or tostring(message) end");
    }

    /// A native document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    void Reset()
    {
        StopClock();
        test::WriteFile(folder / "documents/target", "the bytes of the file before the command");
        Run("zivu.BlobToArea(area, document); qx.set('OK', 7)");
    }

    /// The text of the command's error, empty when it succeeded. An error that the stand-in's own want of memory
    /// raised around the command doesn't start with "Error: ".
    std::string Failure()
    {
        Run("qx.set('Failure', failure)");
        return workbench::ToText(bench->data.variables.Get("Failure"));
    }

    std::string Ok() { return workbench::ToText(bench->data.variables.Get("OK")); }
};

// Each allocation of the command fails in turn, until it meets none.
TEST_P(HostStatusWithoutMemory, ReportsWhatItDid)
{
    // A dialog starts with the choices of its last run: the first run makes them the same each time.
    Reset();
    Run("attempt()");
    Reset();
    Run("before = state(); attempt(); after = state(); assert(after ~= before, 'the command changes nothing')");
    ASSERT_EQ(Failure(), "");
    ASSERT_EQ(Ok(), "1");
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        Reset();
        const bool failed = test::RunScriptFailing(*script, attempt, "failure = 'the script'; attempt()");
        failures += failed;
        StopClock();
        const std::string failure = Failure();
        SCOPED_TRACE(failure + ", OK " + Ok());
        if (failure.empty() && GetParam().mayBeDeclined && Ok() == "0") {
            Run("assert(state() == before, 'the command said that it was declined, and did its work')");
        } else if (failure.empty()) {
            Run("assert(state() == after, 'the command succeeded, and did not do its work')");
            EXPECT_EQ(Ok(), "1");
        } else if (failure.starts_with("Error: ")) {
            Run("assert(state() == before, 'the command was reported as failed, and did its work')");
            // A dialog's OK says whether it was accepted, before the work that failed.
            if (!GetParam().mayBeDeclined) {
                EXPECT_EQ(Ok(), "0");
            }
        } else {
            Run("local now = state() assert(now == before or now == after, 'the command was left half done')");
        }
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
}

// The host runs out of memory as it writes a variable for the command, each write in turn: the command fails before
// it has done anything, or it has done its work and says so, whatever the host could keep of that.
TEST_P(HostStatusWithoutMemory, IsNotReportedAsFailedWhenTheHostCantTakeItsStatus)
{
    Reset();
    Run("attempt()");
    Reset();
    Run("before = state(); attempt(); after = state()");
    int32_t refusals = 0;
    for (int32_t writes = 0; !HasFailure(); ++writes) {
        SCOPED_TRACE("write " + std::to_string(writes));
        Reset();
        bench->data.variables.FailWrite(writes);
        Run("attempt()");
        const bool refused = !bench->data.variables.WillFailWrite();
        bench->data.variables.FailWrite(-1);
        refusals += refused;
        StopClock();
        const std::string failure = Failure();
        SCOPED_TRACE(failure + ", OK " + Ok());
        if (failure.empty() && GetParam().mayBeDeclined && Ok() == "0")
            Run("assert(state() == before, 'the command said that it was declined, and did its work')");
        else if (failure.empty())
            Run("assert(state() == after, 'the command succeeded, and did not do its work')");
        else
            Run("assert(state() == before, 'the command was reported as failed, and did its work')");
        if (!refused)
            break;
    }
    EXPECT_GT(refusals, 0);
}

// A disk that is full from the first write: a file that wasn't written leaves OK at 0, whatever road the command takes
// and however it tells why.
TEST_P(HostStatusWithoutMemory, SaysWhetherTheDiskTookTheFile)
{
    Reset();
    Run("before = state()");
    platform::FailFileOperation(platform::FileOperation::kWrite, platform::dskFulErr, 0);
    Run("attempt()");
    platform::ClearFileFailures();
    Run("qx.set('Done', state() ~= before and 1 or 0)");
    EXPECT_EQ(Ok(), workbench::ToText(bench->data.variables.Get("Done"))) << Failure();
}

INSTANTIATE_TEST_SUITE_P(Commands, HostStatusWithoutMemory, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
