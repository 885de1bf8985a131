// A click on a scroll bar, a header or a cell when memory runs out: whatever the click painted, and whatever it didn't,
// the window shows at the next idle time what a whole repaint would.
#include "platform/events/InputScript.h"
#include "platform/windows/Screen.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <new>
#include <string>

namespace {

class ClicksWithoutMemory : public AreaTest {
protected:
    ClicksWithoutMemory()
    {
        Run(R"lua(
            qx.screen(640, 400)
            area = qx.window{width = 420, height = 240}
            for row = 1, 400 do zivu.SetCellReal(area, 1, row, row * 3) end
            for column = 1, 60 do zivu.SetCellString(area, column, 2, "x") end
            qx.wait(10)
            function compare()
                qx.wait(10)
                qx.snapshot(folder .. "/after.png")
                -- A screen of another size makes every window paint itself whole.
                qx.screen(641, 400)
                qx.screen(640, 400)
                qx.wait(10)
                qx.snapshot(folder .. "/whole.png")
            end
        )lua");
    }
    /// The screen is the process's: the next test finds it as this one did.
    ~ClicksWithoutMemory() override { platform::SetScreenSize(fScreen.right, fScreen.bottom); }

    const platform::Rect fScreen = platform::GetScreenBounds();
};

// Scroll bars were seen to stay unpainted after memory came back, until something else painted them.
TEST_F(ClicksWithoutMemory, LeaveTheWindowAsAWholeRepaintShowsItAtTheNextIdleTime)
{
    // On the vertical bar the page below, the arrow below and a drag of the thumb; the page to the right on the
    // horizontal one; the header of column B, and a cell.
    const char* clicks[] = {"qx.click(413, 190)", "qx.click(413, 218)", "qx.drag(413, 140, 413, 170)",
                            "qx.click(200, 233)", "qx.click(221, 123)", "qx.click(329, 180)"};
    for (const char* click : clicks) {
        int64_t failures = 0;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE(std::string(click) + ", allocation " + std::to_string(attempt));
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    script->RunText(click);
                } catch (const workbench::ScriptError&) {
                } catch (const std::bad_alloc&) {
                }
                failed = failing.HasFailed();
            }
            failures += failed;
            // What the click didn't take of its input is dropped.
            platform::ClearScript();
            Run("compare()");
            EXPECT_TRUE(test::ReadFile(folder / "after.png") == test::ReadFile(folder / "whole.png"));
            if (!failed)
                break;
        }
        EXPECT_GT(failures, 0) << click;
    }
}

} // namespace
