// A person who saves from the keyboard while memory runs out is told that memory lacked, not that the file could not
// be written.
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <filesystem>
#include <new>
#include <string>

namespace {

struct Save {
    const char* name;
    /// Lua: the keys within `qx.play`.
    const char* keys;
};

const Save kSaves[] = {
    {"Save", "qx.key('ctrl+s')"},
    {"SaveAs", "qx.answerfile(folder .. '/documents/target') qx.key('ctrl+shift+s')"},
};

void PrintTo(const Save& save, std::ostream* out)
{
    *out << save.name;
}

class SaveAlertsWithoutMemory : public AreaTest, public testing::WithParamInterface<Save> {
protected:
    SaveAlertsWithoutMemory()
    {
        StopClock();
        std::filesystem::create_directory(folder / "documents");
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            for row = 1, 12 do
                zivu.SetCellReal(area, 1, row, row * 1.5)
                zivu.SetCellString(area, 2, row, "text " .. row)
            end
            -- Written at once, it needs a block of its own.
            zivu.SetCellText(area, 4, 1, string.rep("a long note ", 60))
            zivu.SaveDocument(area, qx.path(folder .. "/documents/target"), 0, 1, 0)
            qx.alerts()
        )lua");
        whole = Target();
    }

    /// A native document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    std::string Target() const { return test::ReadFile(folder / "documents/target"); }

    static constexpr std::string_view kOld = "the bytes of the file before the save";
    std::string whole;
};

// Each allocation from the key on fails in turn, until the save meets none.
TEST_P(SaveAlertsWithoutMemory, TellThatMemoryLacked)
{
    const std::string play = std::string("qx.play(function() ") + GetParam().keys + " end)";
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        test::WriteFile(folder / "documents/target", kOld);
        StopClock();
        // The window is painted before, so that the first allocations are the key's.
        Run("qx.play(function() end)");
        bool failed = false;
        // The stand-in raises the alert of an error that ends a step of the play.
        std::string raised;
        {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText(play);
            } catch (const workbench::ScriptError& error) {
                raised = error.what();
            } catch (const std::bad_alloc&) {
                raised = "the stand-in's own";
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        Run("told = table.concat(qx.alerts(), '|')");
        Run("qx.set('Told', told)");
        const std::string told = workbench::ToText(bench->data.variables.Get("Told")) + raised;
        const std::string target = Target();
        if (target == whole) {
            // An idle event around the key may tell of its own want of memory.
            EXPECT_EQ(told.find("could not be written"), std::string::npos) << told;
        } else {
            EXPECT_EQ(target, kOld);
            // Without an error of the plug-in's, the stand-in lost the key before the save began.
            EXPECT_TRUE(told.find("not enough memory") != std::string::npos
                        || told.find("Error: ") == std::string::npos)
                << told;
            EXPECT_EQ(told.find("could not be written"), std::string::npos) << told;
        }
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    EXPECT_EQ(Target(), whole);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveAlertsWithoutMemory, testing::ValuesIn(kSaves),
                         [](const testing::TestParamInfo<Save>& info) { return std::string(info.param.name); });

} // namespace
