// A command that runs out of memory puts back what it changed; when that runs out too, twice, as often as it tries,
// the command's failure says that the area may not be as it was (error 91), no undo is left to be replayed over what
// it left, and the document still saves and reads. A failure that says only that memory ran out (error 18) leaves the
// document as it was, with the undo of the change before it, or done whole when the failure came after the work.
#include "model/tbTabulon.h"
#include "platform/events/InputScript.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"

#include <new>
#include <string>
#include <vector>

namespace {

/// A command as a script runs it after its setup. One that makes thousands of allocations has every `stride`-th fail
/// first. `mayBeShort` when what it puts back takes memory, so that a second failure can leave the area changed.
/// `tellsShort` when its failure says that the area is not as it was only when it is not. `keepsSelection` when a
/// failure that leaves the area as it was leaves the selection and the current cell too.
struct Command {
    const char* name;
    const char* setup;
    const char* run;
    int64_t stride = 1;
    bool mayBeShort = true;
    bool tellsShort = true;
    bool keepsSelection = true;
};

const Command kCommands[] = {
    {"PasteFromABlob",
     "zivu.SelectRange(area, 1, 1, 3, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 4, 4, 4, 4, 0)",
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)"},
    {"PasteTiled",
     "zivu.SelectRange(area, 1, 1, 1, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 4, 4, 15, 30, 0)",
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)", 7},
    // The cells are kept aside twice, by the command and by the pasting, and the command lays back what the pasting
    // can't: three failures can't stop both.
    {"ArrayToCells", "", "zivu.ArrayToCells(area, 1, 2, 2, 4, {1, 'two', '=A1', 4, 5, 6})", 1, false},
    // The host's report comes as SYLK text, pasted at the cell. Its group's undo may fail where the cells kept aside
    // are then laid back whole: what the group could not take back is asked again after that.
    {"ReportOne", "", "zivu.ReportOne(area, 1, 3, sales, sales, 1, 0, sales, 2, 0, 0, '')"},
    {"Style", "", "zivu.SetRangeProperty(area, 1, 1, 3, 8, 20, 14)"},
    {"BoldFromTheMenu", "zivu.SelectRange(area, 1, 1, 3, 8, 0)", "zivu.ExecuteCommand(area, 196)"},
    // The borders are exchanged with their copy, which needs no memory.
    {"Border", "zivu.SetBordersStyle(area, 15, 3, 255)", "zivu.SetRangeBorder(area, 2, 2, 4, 6)", 1, false},
    {"Clear", "zivu.SelectRange(area, 1, 2, 3, 5, 0)", "zivu.Clear(area, 1, 1, 1, 1)"},
    {"FillDown", "zivu.SelectRange(area, 1, 2, 3, 14, 0)", "zivu.ExecuteCommand(area, 134)"},
    {"Sort", "", "zivu.SortOne(area, 1, 1, 3, 12, 1, 1, 0)"},
    {"ReplaceAll", "", "zivu.ReplaceAll(area, 't1', 'u1', 1, 0)"},
    // A move and a deletion that can't take back part of their own change say so, also when the rest of what they
    // put back covers it.
    {"MoveCells", "zivu.SelectRange(area, 1, 1, 3, 4, 0); zivu.SelectRange(area, 5, 6, 5, 6, 1)",
     "zivu.ExecuteCommand(area, 124)"},
    {"InsertRows", "", "zivu.InsertRows(area, 3, 2)"},
    {"DeleteRows", "", "zivu.DeleteRows(area, 2, 3)"},
    // Every row that holds a cell, a name, a border or a range style. Every failure of it leaves the area as it was.
    {"DeleteRowsOfEveryCell", "", "zivu.DeleteRows(area, 1, 12)", 1, false},
    // The column that the formulas read, with a cell whose font is taller than its row, which laying the cell back
    // leaves as it was. Each cell that is laid back becomes the current one, and the selection that the deletion
    // kept is laid back after them, also when no memory is left to select it.
    {"DeleteColumnsThatFormulasRead", "", "zivu.DeleteColumns(area, 1, 1)"},
    // Lines hidden or sized together are one run, and so is what puts them back.
    {"HideRows", "zivu.SelectRows(area, 2, 9, 0)", "zivu.ExecuteCommand(area, 181)", 1, false},
    {"HideColumns", "zivu.SelectColumns(area, 2, 4, 0)", "zivu.ExecuteCommand(area, 179)", 1, false},
    {"RowHeights", "", "zivu.SetRangeProperty(area, 1, 2, 3, 9, 101, 30)", 1, false},
};

/// The changes of lines and of cells over a sheet whose columns 5 and 6 show two host arrays from row 14, with a text
/// beside them, one below and a formula that reads them, and a picture anchored in column 5. The columns that go take
/// the linked range with them, or one of its columns, or move it; the rows move it or pass it by.
const Command kLinkedArrayCommands[] = {
    {"DeleteTheLinkedArrayColumns", "", "zivu.DeleteColumns(area, 4, 3)"},
    {"DeleteLinkedArrayColumnsFromTheMenu", "zivu.SelectColumns(area, 6, 7, 0)", "zivu.ExecuteCommand(area, 136)"},
    {"DeleteColumnsBeforeTheLinkedArrays", "", "zivu.DeleteColumns(area, 1, 2)"},
    {"InsertColumnsBeforeTheLinkedArrays", "", "zivu.InsertColumns(area, 2, 2)"},
    {"InsertRowsAboveTheLinkedArrays", "", "zivu.InsertRows(area, 3, 2)"},
    {"DeleteRowsAboveTheLinkedArrays", "", "zivu.DeleteRows(area, 1, 12)", 1, false},
    {"DeleteRowsBelowTheLinkedArrays", "", "zivu.DeleteRows(area, 19, 3)", 1, false},
    {"InsertCellsShiftingDown", "", "zivu.InsertCells(area, 4, 3, 2, 1)"},
    {"InsertCellsShiftingRight", "", "zivu.InsertCells(area, 1, 2, 2, 0)"},
    {"DeleteCellsShiftingUp", "", "zivu.DeleteCells(area, 4, 2, 2, 3)"},
    {"DeleteCellsShiftingLeft", "", "zivu.DeleteCells(area, 1, 20, 2, 2)"},
};

struct Case {
    Command command;
    bool undo;
    bool linkedArrays;
};

class PutBackFailingTwice : public test::WindowWithoutMemory, public testing::WithParamInterface<Case> {
protected:
    PutBackFailingTwice()
    {
        Run(test::kSeveralKindsOfCells);
        if (GetParam().linkedArrays) {
            Run(R"lua(
                qx.set("names", {"p", "q", "r", "s", "t"})
                qx.set("scores", {1.0, 2.0, 3.0, 4.0, 5.0})
                zivu.InsertLinkedArrayColumns(area, 5, 14, {"names", "scores"})
                zivu.SetCellString(area, 4, 15, "beside")
                zivu.SetCellString(area, 5, 20, "below")
                zivu.SetCellFormula(area, 4, 21, "=SUM(F14:F18)")
                zivu.SelectCell(area, 5, 2, 0)
                zivu.AddPicture(area, zivu.CreatePicture(area, 1, 1, 2, 2, 0), "", 0, 0)
                zivu.SelectCell(area, 2, 3, 0)
            )lua");
        }
        Run(R"lua(
            document = zivu.AreaToBlob(area)
            qx.sql[[CREATE TABLE Sales (Region VARCHAR(10), Amount REAL, Rep VARCHAR(10));
                    INSERT INTO Sales VALUES ('East', 10, 'a'), ('West', 5, 'b'), ('East', 20, 'c')]]
            sales = qx.table("Sales")
            qx.select("Sales")
        )lua");
        Run(std::string("undo = ") + (GetParam().undo ? "true" : "false") + R"lua(
            -- Each attempt starts with a change of its own in the undo list, and then undo is switched off when the
            -- case asks for that.
            function reset()
                zivu.BlobToArea(area, document)
                zivu.SetCellReal(area, 6, 2, 99)
                if not undo then zivu.SetAreaProperty(area, 39, 0) end
                assert(zivu.GetAreaProperty(area, 39) == (undo and 1 or 0), 'undo is not as the case asks')
            end
            -- The current cell and the selected ranges, which state() leaves out: it selects a cell of its own.
            function selection()
                local lefts, tops, rights, bottoms = zivu.GetSelectedRanges(area)
                return {cell = {zivu.GetActiveCell(area)}, lefts = lefts, tops = tops, rights = rights,
                        bottoms = bottoms}
            end
            function expectSelected(kept)
                equal({zivu.GetActiveCell(area)}, kept.cell)
                for k = 1, #kept.lefts do
                    local range = {kept.lefts[k], kept.tops[k], kept.rights[k], kept.bottoms[k]}
                    assert(zivu.IsRangeSelected(area, table.unpack(range)) == 1, 'a range is no longer selected')
                end
            end
            -- What its undo gives back.
            reset()
            zivu.ExecuteCommand(area, 1)
            original = state()
        )lua");
    }

    void StartAttempt()
    {
        StopClock();
        platform::ClearScript();
        Run(std::string("reset(); ") + GetParam().command.setup + "\nselected = selection()");
    }

    /// The workbench's own steps may fail too, before the command or after it: the area's last error tells.
    void RunCommand()
    {
        try {
            script->RunText(GetParam().command.run);
        } catch (const workbench::ScriptError&) {
        } catch (const std::bad_alloc&) {
        }
    }

    /// The area's, which the next command clears.
    int32_t LastError() const { return static_cast<int32_t>(sheet->GetLastError()); }
};

TEST_P(PutBackFailingTwice, SaysWhenTheAreaIsNotAsItWas)
{
    const Command& command = GetParam().command;
    StartAttempt();
    Run("before = state()");
    StartAttempt();
    RunCommand();
    ASSERT_EQ(LastError(), 0);
    StopClock();
    Run("after = state(); assert(after ~= before, 'the command changes nothing')");

    int64_t notWhole = 0;
    int64_t refused = 0;
    for (int64_t attempt = 0; !HasFailure(); attempt += command.stride) {
        int failures = 0;
        for (const int64_t then : {0, 1, 3}) {
            SCOPED_TRACE("allocation " + std::to_string(attempt) + ", then " + std::to_string(then) + " twice");
            StartAttempt();
            {
                const test::FailingAllocations failing({attempt, then, then});
                RunCommand();
                failures = failing.CountFailed();
            }
            platform::ClearScript();
            StopClock();
            const int32_t code = LastError();
            const tbUndoMgr& undo = sheet->GetUndoManager();
            if (code == 91) {
                ++notWhole;
                EXPECT_FALSE(undo.CanUndo() || undo.CanRedo()) << "an undo is left over a changed area";
                if (command.tellsShort)
                    Run("assert(state() ~= before, 'the area is as it was, and the failure says that it is not')");
                Run("local now = state(); local saved = zivu.AreaToBlob(area); zivu.BlobToArea(area, saved); "
                    "expect(state(), now, 'the document read again')");
            } else if (code == 18) {
                ++refused;
                // A failure after the command's work was done whole, such as a repaint's, leaves it done.
                Run(std::string("local same, moved = pcall(expectSelected, selected); now = state(); if now ~= after "
                                "then expect(now, before, 'a failure for want of memory changed the document')")
                    + (command.keepsSelection ? "; assert(same, moved)" : "") + " end");
                // The undo of the change before the command, when the failure left it, gives back what was there
                // before that.
                if (undo.CanUndo())
                    Run("if now == before then zivu.ExecuteCommand(area, 1); expect(state(), original, 'the undo after "
                        "the failure') end");
            } else {
                // The command is done, or the workbench failed around it.
                EXPECT_EQ(code, 0);
                Run("local now = state() if now ~= after then expect(now, before, 'the command was left half done') "
                    "end");
            }
        }
        if (failures == 0)
            break;
    }
    EXPECT_GT(refused, 0);
    if (command.mayBeShort) {
        EXPECT_GT(notWhole, 0);
    }
}

template <size_t count>
std::vector<Case> AllCases(const Command (&commands)[count], bool linkedArrays)
{
    std::vector<Case> cases;
    for (const Command& command : commands) {
        cases.push_back({command, true, linkedArrays});
        cases.push_back({command, false, linkedArrays});
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.command.name) + (info.param.undo ? "" : "WithoutUndo");
}

INSTANTIATE_TEST_SUITE_P(Commands, PutBackFailingTwice, testing::ValuesIn(AllCases(kCommands, false)), CaseName);
INSTANTIATE_TEST_SUITE_P(OverLinkedArrays, PutBackFailingTwice, testing::ValuesIn(AllCases(kLinkedArrayCommands, true)),
                         CaseName);

} // namespace
