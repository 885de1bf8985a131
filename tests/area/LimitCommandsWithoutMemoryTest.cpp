// The commands that keep a document, a copy or print settings in a BLOB or a host's field, with each allocation of
// the process failing in turn, those of the C library too, once and then twice in a row. Each does its work or fails
// for want of memory with that error's text; nothing ends the process, and with memory back each works again.
#include "tests/area/WindowWithoutMemory.h"

#include <string>

namespace {

class LimitCommandsWithoutMemory : public AreaTest {
protected:
    LimitCommandsWithoutMemory()
    {
        platform::SetTime({2026, 3, 14, 9, 30, 0});
        Run(R"(
            area = zivu.NewOffscreenArea()
            for row = 1, 4 do
                zivu.SetCellString(area, 1, row, "pear " .. row)
                for column = 2, 3 do zivu.SetCellReal(area, column, row, row * column + 0.25) end
            end
            zivu.SetCellFormula(area, 4, 1, "=B1*2")
            zivu.SetPrintHeader(area, 1, "Page #p of #P")
            blob = zivu.PrintSettingsToBlob(area)
            qx.sql[[CREATE TABLE Documents (Body BLOB);
                    INSERT INTO Documents VALUES (NULL)]]
            documents = qx.table("Documents")
            qx.select("Documents")
            qx.record("Documents", 1)
            commands = {
                PrintSettingsToBlob = function() zivu.PrintSettingsToBlob(area) end,
                BlobToPrintSettings = function() zivu.BlobToPrintSettings(area, blob) end,
                AreaToBlob = function() zivu.AreaToBlob(area) end,
                CopyToBlob = function() zivu.CopyToBlob(area) end,
                AreaToField = function() zivu.AreaToField(area, documents, 1) end,
            }
            function attempt(name)
                local done, failure = pcall(commands[name])
                outcome = done and "done" or failure
            end
        )");
    }
};

TEST_F(LimitCommandsWithoutMemory, EachDoesItsWorkOrFailsForWantOfMemory)
{
    for (const char* name : {"PrintSettingsToBlob", "BlobToPrintSettings", "AreaToBlob", "CopyToBlob", "AreaToField"}) {
        for (const int64_t then : {int64_t{-1}, int64_t{0}}) {
            int64_t failures = 0;
            for (int64_t attempt = 0; !HasFailure(); attempt += attempt < 400 ? 1 : 13) {
                SCOPED_TRACE(std::string(name) + ", allocation " + std::to_string(attempt) + ", then "
                             + std::to_string(then));
                Run("outcome = 'the script'");
                bool failed = false;
                {
                    const test::FailingAllocations failing(attempt, then < 0 ? INT64_MAX : then);
                    const test::FailingHeap heap;
                    try {
                        script->RunText(std::string("attempt('") + name + "')");
                    } catch (const workbench::ScriptError&) {
                    } catch (const std::bad_alloc&) {
                    }
                    failed = failing.HasFailed();
                }
                failures += failed;
                Run("assert(outcome == 'done' or outcome == 'the script' or outcome:find('^Error: 18 %S') or "
                    "outcome:find('not enough memory'), outcome)");
                if (!failed)
                    break;
            }
            EXPECT_GT(failures, 0) << name;
            Run(std::string("attempt('") + name + "') assert(outcome == 'done', outcome)");
        }
    }
}

} // namespace
