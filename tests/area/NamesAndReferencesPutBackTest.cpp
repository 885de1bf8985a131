// A command that names cells and runs out of memory puts back what it changed. When that runs out too, the command
// says 91 only if the document is not as it was; when it is, the failure says 18, that memory ran out. The undo records
// of names, and of the references that a change of lines invalidated, tell without memory whether a replay would change
// anything. A deletion that invalidates references is swept with the lines.
#include "formula/rewriting/tbUndoInvalidateRefsInFormula.h"
#include "model/names/tbUndoNamesOfCell.h"
#include "model/tbTabulon.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"

#include <new>
#include <string>

namespace {

struct Command {
    const char* name;
    const char* setup;
    const char* run;
};

const Command kCommands[] = {
    {"GiveAName", "zivu.SetCellName(area, 2, 3, 'Amount', 0)", "zivu.SetCellName(area, 2, 4, 'Price', 0)"},
    {"ReplaceTheNames", "zivu.SetCellName(area, 2, 3, 'Amount', 0); zivu.SetCellName(area, 2, 3, 'Total', 0)",
     "zivu.SetCellName(area, 2, 3, 'Price', 1)"},
    {"RemoveTheNames", "zivu.SetCellName(area, 2, 3, 'Amount', 0); zivu.SetCellName(area, 2, 3, 'Total', 0)",
     "zivu.SetCellName(area, 2, 3, '', 1)"},
};

class NamesPutBack : public test::WindowWithoutMemory, public testing::WithParamInterface<Command> {
protected:
    NamesPutBack()
    {
        Run(R"lua(
            document = zivu.AreaToBlob(area)
            function reset()
                zivu.BlobToArea(area, document)
                zivu.SetCellReal(area, 6, 2, 99)
            end
        )lua");
    }

    void StartAttempt()
    {
        StopClock();
        Run(std::string("reset(); ") + GetParam().setup);
    }

    void RunCommand()
    {
        try {
            script->RunText(GetParam().run);
        } catch (const workbench::ScriptError&) {
        } catch (const std::bad_alloc&) {
        }
    }
};

TEST_P(NamesPutBack, SaysThatTheAreaChangedOnlyWhenItDid)
{
    StartAttempt();
    Run("before = state()");
    StartAttempt();
    RunCommand();
    ASSERT_EQ(sheet->GetLastError(), TBLanguageErrorKind::kNone);
    StopClock();
    Run("after = state(); assert(after ~= before, 'the command changes nothing')");

    int asItWas = 0;
    int changed = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        int failures = 0;
        for (const int64_t then : {0, 1, 3}) {
            SCOPED_TRACE("allocation " + std::to_string(attempt) + ", then " + std::to_string(then) + " twice");
            StartAttempt();
            {
                const test::FailingAllocations failing({attempt, then, then});
                RunCommand();
                failures = failing.CountFailed();
            }
            StopClock();
            const auto code = static_cast<int32_t>(sheet->GetLastError());
            Run("now = state()");
            if (code == 91) {
                try {
                    script->RunText("assert(now ~= before)");
                    ++changed;
                } catch (const workbench::ScriptError&) {
                    ++asItWas;
                }
            } else if (code == 18) {
                Run("if now ~= after then expect(now, before, 'a failure for want of memory changed the document') "
                    "end");
            } else {
                EXPECT_EQ(code, 0);
            }
        }
        if (failures == 0)
            break;
    }
    EXPECT_EQ(asItWas, 0) << "91 with the document as it was; " << changed << " with it changed";
}

using RecordsWithoutMemory = test::WindowWithoutMemory;

/// What each record would lay, and whether the document holds it, told while every allocation fails.
TEST_F(RecordsWithoutMemory, TellWhetherTheirReplayWouldChangeAnything)
{
    const auto tell = [&](const tbUndo& record) {
        const test::NoMemoryLeft none(0);
        return record.WouldChangeNothing(*sheet);
    };
    Run("zivu.SetCellName(area, 2, 3, 'Amount', 0); zivu.SetCellName(area, 2, 3, 'Total', 0)");
    const tbUndoNamesOfCell names(*sheet, {2, 3});
    const tbUndoNamesOfCell added(*sheet, {2, 4}, VText("Price"));
    const tbUndoNamesOfCell nothingAdded(*sheet, {2, 4}, VText());
    EXPECT_TRUE(tell(names));
    EXPECT_TRUE(tell(added));
    EXPECT_TRUE(tell(nothingAdded));
    // The same names, one written in another case, which a replay would write back.
    Run("zivu.SetCellName(area, 2, 3, 'amount', 1); zivu.SetCellName(area, 2, 3, 'Total', 0)");
    EXPECT_FALSE(tell(names));
    Run("zivu.SetCellName(area, 2, 3, 'Amount', 1)");
    EXPECT_FALSE(tell(names));
    // A name that another cell has now is one that a replay doesn't give.
    Run("zivu.SetCellName(area, 5, 5, 'Total', 0)");
    EXPECT_TRUE(tell(names));
    Run("zivu.SetCellName(area, 2, 4, 'Price', 0)");
    EXPECT_FALSE(tell(added));
    EXPECT_TRUE(tell(nothingAdded));

    Run("zivu.SetCellFormula(area, 3, 1, '=A5+1')");
    const tbCell formulaCell{3, 1};
    const auto& formula = static_cast<const tbCellFormula&>(*sheet->GetCellData(3, 1));
    tbUndoInvalidateRefsInFormula lending(*sheet, formulaCell, formula.SaveReferences(formulaCell));
    const tbUndoInvalidateRefsInFormula nowhere(*sheet, {9, 9}, formula.SaveReferences(formulaCell));
    EXPECT_FALSE(tell(lending));
    EXPECT_TRUE(tell(nowhere));
    lending.DoUndo(*sheet);
    EXPECT_TRUE(tell(lending));
}

INSTANTIATE_TEST_SUITE_P(Commands, NamesPutBack, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
