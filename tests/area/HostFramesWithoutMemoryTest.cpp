// What the host or the system calls other than the entry point: the body of a floating tool bar's process, and the
// handlers of keys and text that the host's event wait runs. A want of memory inside one ends there: the user is
// told as of a failed command, the document is whole, and the bar or the box goes on working. Nothing reaches the
// host's frames, which in a host of C would end its process.
#include "model/UserCommands.h"
#include "tests/area/WindowWithoutMemory.h"
#include "ui/docking/VToolBar.h"
#include "wire/Selectors.h"

#include <string>

namespace {

/// What the host is shown, counted in fixed room.
int gAlerts = 0;
wire::String255 gAlert{};

class HostFramesWithoutMemory : public AreaTest {
protected:
    HostFramesWithoutMemory()
    {
        StopClock();
        Run("area = qx.window{title = 'Budget', width = 900, height = 600}");
        Run(test::kComparing);
        Run("for row = 1, 6 do zivu.SetCellReal(area, 1, row, row * 3) end; document = zivu.AreaToBlob(area)");
        area = &AreaOf("area");
    }

    /// A document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    /// A click, for a script, on the middle of a command's box, or on its left where one types.
    std::string ClickBox(int16_t bar, int32_t command, bool onText = false) const
    {
        const std::optional<VRect> box = BoxPlaceOnScreen(ShownBar(*area, bar), command);
        if (!box) {
            ADD_FAILURE() << "no box for " << command;
            return {};
        }
        const int32_t x = onText ? box->GetX() + 8 : box->GetX() + box->GetWidth() / 2;
        return "qx.click(" + std::to_string(x) + ", " + std::to_string(box->GetY() + box->GetHeight() / 2) + ")";
    }

    /// Runs `reset`, then `step` while allocations fail in turn, until none does; then `settle` without a failure.
    /// Afterwards the document is as it was before the step or what the step makes of it, never in between; what is
    /// told is the memory error, once; the host's processes are all alive, and none let a failure out. With `settle`
    /// empty, the step is to leave the document as it was, and `then` is to change it once the failures are over.
    void Sweep(const std::string& reset, const std::string& step, const std::string& settle,
               const std::string& then = "")
    {
        const size_t processes = bench->data.processes.Count();
        StopClock();
        Run(reset + "; " + settle + "; before = state()");
        Run(reset + "; qx.play(function() " + step + " end); " + settle);
        StopClock();
        Run("after = state()");
        if (!settle.empty())
            Run("assert(after ~= before, 'the step changes nothing')");

        int64_t failures = 0;
        int told = 0;
        // Every allocation of the first ones, where the handlers and the bar's click begin, then every seventh: the
        // road has more than a thousand, most of them in painting.
        for (int64_t attempt = 0; !HasFailure(); attempt += attempt < 64 ? 1 : 7) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            StopClock();
            Run(reset);
            gAlerts = 0;
            auto shown = bench->host.Register(wire::kAlert, [](wire::EngineBlock& block) {
                gAlert = *wire::ToPointer<wire::String255>(block.param1);
                ++gAlerts;
            });
            const bool failed = test::RunScriptFailing(*script, attempt, "qx.play(function() " + step + " end)");
            bench->host.Register(wire::kAlert, std::move(shown));
            failures += failed;
            Run(settle);
            StopClock();

            EXPECT_EQ(bench->data.processes.Count(), processes);
            EXPECT_EQ(bench->data.processes.EscapedFailures(), 0);
            if (gAlerts > 0) {
                ++told;
                EXPECT_EQ(gAlerts, 1);
                EXPECT_TRUE(gAlert.As<std::string>().starts_with("Error: 18")) << gAlert.As<std::string>();
            }
            // What failed may be the workbench's own part of the step, or a bar's, after it had passed the command
            // on to the area: either way the document is whole, and a step that was done is not told as failed.
            Run("local now = state(); if now ~= before then expect(now, after, 'the step was done in part') end");
            if (!settle.empty())
                Run("if " + std::to_string(gAlerts)
                    + " > 0 then assert(state() ~= after, 'done, and told as failed') end");
            if (!failed)
                break;
        }
        EXPECT_GT(failures, 0);
        EXPECT_GT(told, 0);

        // The bar or the box still works.
        Run(reset + "; qx.play(function() " + step + " end); " + settle + "; " + then);
        StopClock();
        if (then.empty())
            Run("expect(state(), after, 'after the failures, the step does something else')");
        else
            Run("assert(state() ~= before, 'after the failures, the step does nothing')");
    }

    tbPlugIn* area;
};

// A click on the face button of a floating bar is served by the bar's own process; the face is set in the area's,
// which answers the bar even when the face can't be set, so that the bar doesn't wait for good. What shows the face
// afterwards, the area's update and idle time, asks for itself again when memory lacks: before, the user was told of a
// failed command although the face was set.
TEST_F(HostFramesWithoutMemory, AClickOnAFloatingBarThatFailsIsToldAndTheBarStillWorks)
{
    FloatBar(*area, kStyleBarID, 12);
    Sweep("zivu.BlobToArea(area, document); zivu.SelectCell(area, 1, 2, 0)", ClickBox(kStyleBarID, kUserFontBold),
          "qx.wait(10)");
}

// Keys typed into a box of a tool bar pass through the handler that its editor puts on the window, which the host's
// event wait runs, and come back to the editor through the system's handling of text.
TEST_F(HostFramesWithoutMemory, AKeyTypedIntoABoxThatFailsIsToldAndTheBoxStillTakesKeys)
{
    Sweep("zivu.BlobToArea(area, document); zivu.SelectCell(area, 1, 2, 0); qx.play(function() "
              + ClickBox(kStyleBarID, kUserFontSize, true)
              + " for i = 1, 4 do qx.key('backspace'); qx.key('delete') end end)",
          "qx.type('3')", "", "qx.play(function() qx.type('0'); qx.key('return') end)");
}

} // namespace
