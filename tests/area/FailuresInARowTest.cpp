// When memory has run out, allocations fail one after another: the command's, what it puts back, its alert's. A command
// that meets two or three failures in a row is still done whole or refused, and the script hears which: it is never
// told that a command succeeded that changed nothing, or only part of what it was to change.
#include "tests/area/WindowWithoutMemory.h"
#include "wire/Selectors.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    const char* setup;
    const char* run;
    /// The most failures in a row to try.
    int inARow = 3;
};

const Case kCases[] = {
    {"ControlInAnEmptyCell", "", "zivu.SetCellControl(area, 2, 2, 3, '<>flag', '', 'Flag')"},
    {"ControlOverAValue", "", "zivu.SetCellControl(area, 1, 2, 1, '<>count', 'Rate', 'Go')"},
    {"ControlOverAControl", "zivu.SetCellControl(area, 2, 2, 3, '<>flag', '', 'Flag')",
     "zivu.SetCellControl(area, 2, 2, 4, '<>fruits', '', 'Fruit')"},
    {"NoControl", "zivu.SetCellControl(area, 2, 2, 3, '<>flag', '', 'Flag')",
     "zivu.SetCellControl(area, 2, 2, 0, '', '', '')"},
    // The cells that an array replaced are put back with two tries; a third failure in a row leaves them as the
    // command left them, and says so.
    {"ArrayToCells", "", "zivu.ArrayToCells(area, 1, 1, 3, 1, {5, '=A1*2', 'text'})"},
    {"ArrayDownOverValues", "", "zivu.ArrayToCells(area, 1, 1, 2, 1, {'=A2', 'x', 7, 8})"},
};

class FailuresInARow : public test::WindowWithoutMemory, public testing::WithParamInterface<Case> {
protected:
    FailuresInARow()
    {
        Run(R"lua(
            qx.set("<>fruits", {"apple", "pear"})
            document = zivu.AreaToBlob(area)
            function reset(setup)
                zivu.BlobToArea(area, document)
                setup()
            end
        )lua");
    }
};

/// What the host is shown: the alerts are counted in fixed room, as a host's own would need no memory of the plug-in's.
int gAlerts = 0;
wire::String255 gAlert{};

TEST_P(FailuresInARow, AreReportedOrTheCommandIsDoneWhole)
{
    const std::string setup = std::string("setup = function() ") + GetParam().setup + " end";
    Run(setup);
    StopClock();
    Run("reset(setup); before = state()");
    Run(GetParam().run);
    StopClock();
    Run("after = state(); assert(after ~= before, 'the command changes nothing')");

    for (const std::vector<int64_t>& then : {std::vector<int64_t>{0}, {1}, {0, 0}, {1, 0}, {0, 2}}) {
        if (HasFailure())
            break;
        if (static_cast<int>(then.size()) + 1 > GetParam().inARow)
            continue;
        SCOPED_TRACE("then " + testing::PrintToString(then));
        int refused = 0;
        bool anyFailed = false;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            StopClock();
            Run("reset(setup)");
            gAlerts = 0;
            auto shown = bench->host.Register(wire::kAlert, [](wire::EngineBlock& block) {
                gAlert = *wire::ToPointer<wire::String255>(block.param1);
                ++gAlerts;
            });
            bool failed = false;
            bool raised = false;
            {
                const test::FailingAllocations failing({attempt, then[0], then.size() > 1 ? then[1] : INT64_MAX});
                try {
                    script->RunText(GetParam().run);
                } catch (const workbench::ScriptError&) {
                    raised = true;
                } catch (const std::bad_alloc&) {
                    // The workbench's own steps may run out of memory too.
                    raised = true;
                }
                failed = failing.HasFailed();
                anyFailed = anyFailed || failed;
            }
            bench->host.Register(wire::kAlert, std::move(shown));
            Run("code = zivu.GetLastError(0)");
            StopClock();
            if (gAlerts == 0 && !raised) {
                Run("equal(code, 0)");
                Run("expect(state(), after, 'a command that the host was told had succeeded did not do its work')");
            } else {
                ++refused;
                // The language's call may fail before the command runs, as it takes its arguments.
                if (gAlerts > 0) {
                    EXPECT_EQ(gAlerts, 1);
                    EXPECT_TRUE(gAlert.As<std::string>().starts_with("Error: ")) << gAlert.As<std::string>();
                }
                // Error 91 says that what the command changed could not all be put back.
                Run("if code ~= 91 then expect(state(), before, 'a refused command changed the document') end");
            }
            if (!failed)
                break;
        }
        EXPECT_TRUE(refused > 0 || !anyFailed || HasFailure());
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, FailuresInARow, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
