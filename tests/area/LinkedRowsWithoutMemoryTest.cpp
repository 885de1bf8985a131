// The rows of a linked range follow the host's records without recording undo. When that, or a dialog that binds
// columns or cells, runs out of memory part-way, the sheet is left as it was or whole, undo records the area's later
// changes again, and the rows follow the host.
#include "model/UserCommands.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "platform/events/InputScript.h"
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"
#include "workbench/forms/FormScript.h"

#include <functional>
#include <new>
#include <optional>
#include <string>

namespace {

class LinkedRowsWithoutMemory : public AreaTest {
protected:
    LinkedRowsWithoutMemory()
    {
        Run(R"lua(
            qx.sql[[CREATE TABLE Orders (Customer VARCHAR(20), Total REAL);
                    INSERT INTO Orders VALUES ('Ada', 10), ('Bob', 20), ('Cy', 30), ('Di', 40), ('Ed', 50)]]
            orders = qx.table("Orders")
            qx.select("Orders")
            area = qx.window{width = 420, height = 240}
            function state()
                zivu.ExecuteCommand(area, 120)
                zivu.SelectRange(area, 1, 1, 1, 1, 0)
                return zivu.AreaToBlob(area)
            end
        )lua");
        sheet = AreaOf("area").GetTabulon();
    }

    /// A document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    /// Runs the script with each allocation failing in turn, after `setup`, until it meets none; `check` follows each
    /// attempt.
    void Sweep(const std::string& setup, const std::string& run, const std::string& check)
    {
        int64_t failures = 0;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            StopClock();
            Run(setup);
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    script->RunText(run);
                } catch (const workbench::ScriptError&) {
                } catch (const std::bad_alloc&) {
                }
                failed = failing.HasFailed();
            }
            failures += failed;
            EXPECT_FALSE(sheet->IsIgnoring());
            StopClock();
            Run(check);
            if (!failed)
                break;
        }
        EXPECT_GT(failures, 0);
    }

    tbTabulon* sheet;
};

// Each allocation of linking two fields fails in turn, until the command no longer meets one.
TEST_F(LinkedRowsWithoutMemory, LeaveUndoRecording)
{
    Run("document = zivu.AreaToBlob(area)");
    Sweep("zivu.BlobToArea(area, document)", "zivu.AddLinkedFieldColumns(area, orders, {orders, orders}, {1, 2}, {})",
          "");
    Run("equal(zivu.GetCellString(area, 1, 5), 'Ed')");
}

// Arrays take the place of fields: refused, the fields follow the host's selection as before; done, the arrays
// follow their variable. Neither leaves a notifier behind that the host would call.
// A callback column's method is given an array of the block's size, or runs not at all, and what it leaves in the
// array belongs to the range or to the host, never to both or neither.
TEST_F(LinkedRowsWithoutMemory, ACallbackMethodGetsAnArrayOfItsBlock)
{
    Run(R"lua(
        mismatched = {}
        qx.method("Doubled", function(area, column, kind, array, first, count)
            local given = qx.get(array.variable)
            if #given ~= count then mismatched[#mismatched + 1] = #given .. " for " .. count end
            local values = {}
            for i = 1, count do values[i] = (first + i - 1) * 2.0 end
            qx.set(array.variable, values)
        end)
        document = zivu.AreaToBlob(area)
    )lua");
    Sweep(
        "zivu.BlobToArea(area, document)",
        "zivu.AddLinkedFieldColumns(area, orders, {orders, 0}, {1, 1}, {'', 'Doubled'}); zivu.GetCellReal(area, 2, 3)",
        "equal(mismatched, {})");
    Run("equal(zivu.GetCellReal(area, 2, 3), 6)");
    EXPECT_TRUE(test::LeaksNothing());
}

TEST_F(LinkedRowsWithoutMemory, TheColumnsThatStayFollowTheHost)
{
    StopClock();
    Run(R"lua(
        qx.set("scores", {1.0, 2.0, 3.0, 4.0, 5.0})
        zivu.AddLinkedFieldColumns(area, orders, {orders}, {1}, {})
        zivu.SetCellString(area, 1, 7, "below")
        document = zivu.AreaToBlob(area)
        before = state()
        zivu.AddLinkedArrayColumns(area, {"scores"})
        after = state()
    )lua");
    Sweep("zivu.BlobToArea(area, document)", "zivu.AddLinkedArrayColumns(area, {'scores'})", R"lua(
        local now = state()
        if now == before then
            qx.select("Orders", {2, 3})
            qx.wait(1)
            equal({zivu.GetCellString(area, 1, 1), zivu.GetCellString(area, 1, 4)}, {"Bob", "below"})
            qx.select("Orders")
        else
            assert(now == after, "the arrays were neither refused nor linked whole")
            qx.set("scores", {7.0, 8.0})
            qx.wait(1)
            equal({zivu.GetCellReal(area, 1, 1), zivu.GetCellString(area, 1, 4)}, {7, "below"})
            qx.set("scores", {1.0, 2.0, 3.0, 4.0, 5.0})
        end
        qx.wait(1)
    )lua");
}

// Records come into the selection: the rows below the linked ones make room for them then, or at the next idle time,
// and the host never meets an exception.
TEST_F(LinkedRowsWithoutMemory, MakeRoomForTheRecordsThatComeIn)
{
    StopClock();
    Run(R"lua(
        qx.select("Orders", {1, 2, 3})
        zivu.InsertLinkedFieldColumns(area, 1, 2, orders, {orders, orders}, {1, 2}, {})
        zivu.SetCellString(area, 1, 6, "below")
        zivu.SetCellString(area, 3, 4, "beside")
        zivu.SetRangeProperty(area, 1, 4, 3, 4, 22, 1)
        zivu.SetCellFormula(area, 4, 1, "=SUM(B2:B4)")
        document = zivu.AreaToBlob(area)
        qx.select("Orders")
        qx.wait(1)
        equal({zivu.GetCellString(area, 1, 8), zivu.GetCellReal(area, 4, 1)}, {"below", 60})
        grown = state()
    )lua");
    Sweep("qx.select('Orders', {1, 2, 3}); qx.wait(1); zivu.BlobToArea(area, document); before = state()",
          "qx.select('Orders'); qx.wait(1)", R"lua(
              local now = state()
              assert(now == before or now == grown, "the rows were left half moved")
              qx.select("Orders")
              qx.wait(1)
              assert(state() == grown, "the rows don't follow the host")
          )lua");

    // And the records leave it again: the rows go with them, and the cells below move up. The clock stops where the
    // checks stop it, since a wait moves it on.
    Run("qx.select('Orders'); qx.wait(1); zivu.BlobToArea(area, document)");
    StopClock();
    Run("qx.select('Orders', {}); qx.wait(1); emptied = state()");
    Sweep("qx.select('Orders'); qx.wait(1); zivu.BlobToArea(area, document); before = state()",
          "qx.select('Orders', {}); qx.wait(1)", R"lua(
              local now = state()
              assert(now == before or now == emptied, "the rows were left half moved")
              qx.select("Orders", {})
              qx.wait(1)
              assert(state() == emptied, "the rows don't follow the host")
              equal(zivu.GetCellString(area, 1, 3), "below")
          )lua");
}

// The dialogs that bind columns and cells apply what they hold when the user clicks OK, and every allocation from that
// click on fails in turn: the sheet is left as it was, or takes the whole change.
TEST_F(LinkedRowsWithoutMemory, DialogsBindWholeOrNot)
{
    StopClock();
    Run(R"lua(
        zivu.AddLinkedFieldColumns(area, orders, {orders}, {1}, {})
        zivu.SetCellString(area, 2, 7, "below")
        qx.set("rate", 3)
        zivu.SetCellVariable(area, 4, 2, "rate")
        document = zivu.AreaToBlob(area)
        before = state()
    )lua");
    struct Road {
        int32_t command;
        std::function<void(workbench::FormScript&)> steps;
    };
    const Road roads[] = {
        {kUserLinkFieldColumns,
         [](workbench::FormScript& form) { form.Choose("listFields", "[Orders]Total").Click("bAdd"); }},
        {kUserLinkCells,
         [](workbench::FormScript& form) {
             form.Choose("arLinkNames", 1).Click("bDelete").Click("t1").Click("r2").Enter("vCell", "C2");
             form.Choose("listFields", "[Orders]Total").Click("bAdd");
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.command);
        const std::string command = "zivu.ExecuteCommand(area, " + std::to_string(road.command) + ")";
        std::optional<test::FailingAllocations> failing;
        const auto open = [&](std::optional<int64_t> attempt) {
            StopClock();
            Run("zivu.BlobToArea(area, document)");
            workbench::FormScript form;
            road.steps(form);
            form.Do([&](workbench::Form&) {
                if (attempt)
                    failing.emplace(*attempt);
            });
            form.Click("bOK");
            try {
                script->RunText(command);
            } catch (const workbench::ScriptError&) {
            } catch (const std::bad_alloc&) {
            }
            const bool failed = failing && failing->HasFailed();
            failing.reset();
            platform::ClearScript();
            StopClock();
            return failed;
        };
        ASSERT_FALSE(open(std::nullopt));
        Run("after = state(); assert(after ~= before, 'the dialog changed nothing')");
        int64_t failures = 0;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            const bool failed = open(attempt);
            failures += failed;
            EXPECT_FALSE(sheet->IsIgnoring());
            Run("local now = state(); assert(now == before or now == after, 'the dialog was neither refused nor "
                "applied "
                "whole')");
            if (!failed)
                break;
        }
        EXPECT_GT(failures, 0);
    }
}

// The steps of the linked columns dialog are queued before each attempt while each allocation fails in turn, and
// what an attempt leaves of them stays queued for the next: a dialog that could not open, or that ran out part-way,
// leaves nothing of it behind in the host, and the sheet as it was or with the whole change.
TEST_F(LinkedRowsWithoutMemory, QueuedDialogStepsOutliveAFailedAttempt)
{
    StopClock();
    const std::string command = "zivu.ExecuteCommand(area, " + std::to_string(kUserLinkFieldColumns) + ")";
    const std::string queue = R"lua(
        qx.form.choose("listFields", "[Orders]Total")
        qx.form.click("bAdd")
        qx.form.click("bOK")
    )lua";
    Run(R"lua(
        zivu.AddLinkedFieldColumns(area, orders, {orders}, {1}, {})
        document = zivu.AreaToBlob(area)
        before = state()
    )lua");
    Run(queue + command + "; after = state(); assert(after ~= before, 'the dialog changed nothing')");
    // The host's own part of a step (painting the list that was chosen in) can fail too: the step is taken all the
    // same, and the dialog links the field that was chosen, whole, or is refused.
    Sweep("zivu.BlobToArea(area, document)" + queue, command,
          "local now = state(); assert(now == before or now == after, 'the dialog was neither refused nor applied "
          "whole')");
    platform::ClearScript();
}

// The host sorts the linked arrays together, and the looks of their rows follow. When memory runs out anywhere on the
// way, the arrays and the looks are both as they were, or both sorted: no row keeps the look of another.
TEST_F(LinkedRowsWithoutMemory, ASortOfLinkedArraysTakesTheLooksOfTheRowsAlongOrLeavesBoth)
{
    sheet->SetHeaderSort(TBHeaderSort::kOnClick);
    Run(R"lua(
        qx.set("names", {"d", "b", "e", "a", "c", "f"})
        qx.set("scores", {4.0, 2.0, 5.0, 1.0, 3.0, 6.0})
        zivu.AddLinkedArrayColumns(area, {"names", "scores"})
        zivu.SetCellString(area, 3, 5, "plain")
        zivu.SetCellString(area, 3, 9, "below")
    )lua");
    const auto styleOf = [](int16_t size) {
        tbStyle style;
        style.GetFont().SetSize(size);
        return tbStyleRef(style);
    };
    // In the linked columns, on a cell beside them, where no cell was and below the rows.
    sheet->SetOwnStyle(1, 2, styleOf(20));
    sheet->SetOwnStyle(2, 4, styleOf(14));
    sheet->SetOwnStyle(3, 1, styleOf(18));
    sheet->SetOwnStyle(3, 3, styleOf(11));
    sheet->SetOwnStyle(3, 9, styleOf(9));
    StopClock();
    Run(R"lua(
        function arrays() return table.concat(qx.get("names"), ",") .. ";" .. table.concat(qx.get("scores"), ",") end
        document = zivu.AreaToBlob(area)
        hostBefore = arrays()
        before = state()
        zivu.SortColumn(area, 2, 2)
        hostAfter = arrays()
    )lua");
    StopClock();
    Run(R"lua(
        after = state()
        assert(hostAfter ~= hostBefore and after ~= before, "the sort changes nothing")
        function reset()
            qx.set("names", {"d", "b", "e", "a", "c", "f"})
            qx.set("scores", {4.0, 2.0, 5.0, 1.0, 3.0, 6.0})
            zivu.BlobToArea(area, document)
        end
    )lua");
    Sweep("reset()", "zivu.SortColumn(area, 2, 2)", R"lua(
        local host = arrays()
        local now = state()
        if host == hostBefore then
            assert(now == before, "the host's arrays stayed, and the looks did not")
        else
            assert(host == hostAfter, "the host's arrays were left half sorted")
            assert(now == after, "the host's arrays were sorted, and the looks were not")
        end
    )lua");
}

} // namespace
