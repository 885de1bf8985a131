// Deleting rows and columns, and undoing and redoing that, while memory fails twice: once in the change, and once more
// while what it had done is put back. The lines come back whole, with their sizes, titles and page breaks, or the
// change is done whole; never a line with its size and without its title.
#include "core/strings/VString.h"
#include "model/cells/tbHeader.h"
#include "model/tbTabulon.h"
#include "model/undo/LineUndo.h"
#include "model/undo/tbUndoMgr.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"

#include <memory>
#include <new>
#include <string>

namespace {

// One case of the suite. The setup script runs with memory available and brings the sheet to the
// state from which run starts, for example a deletion that run then undoes. Only run meets failing
// allocations.
struct Command {
    const char* name;
    const char* setup;
    const char* run;
    bool withUndo;
};

const Command kCommands[] = {
    {"DeleteRows", "", "zivu.DeleteRows(area, 2, 3)", true},
    {"DeleteRowsWithoutUndo", "", "zivu.DeleteRows(area, 2, 3)", false},
    {"DeleteColumns", "", "zivu.DeleteColumns(area, 2, 2)", true},
    {"DeleteColumnsWithoutUndo", "", "zivu.DeleteColumns(area, 2, 2)", false},
    {"UndoDeleteRows", "zivu.DeleteRows(area, 2, 3)", "zivu.ExecuteCommand(area, 1)", true},
    {"UndoDeleteColumns", "zivu.DeleteColumns(area, 2, 2)", "zivu.ExecuteCommand(area, 1)", true},
    {"RedoDeleteRows", "zivu.DeleteRows(area, 2, 3); zivu.ExecuteCommand(area, 1)", "zivu.ExecuteCommand(area, 2)",
     true},
    {"InsertRowsWithoutUndo", "", "zivu.InsertRows(area, 3, 2)", false},
    {"UndoInsertRows", "zivu.SelectRows(area, 3, 4, 0); zivu.ExecuteCommand(area, 156)", "zivu.ExecuteCommand(area, 1)",
     true},
    {"UndoInsertColumns", "zivu.SelectColumns(area, 2, 3, 0); zivu.ExecuteCommand(area, 155)",
     "zivu.ExecuteCommand(area, 1)", true},
    {"UndoHideRows", "zivu.SelectRows(area, 2, 4, 0); zivu.ExecuteCommand(area, 181)", "zivu.ExecuteCommand(area, 1)",
     true},
    {"MoveCells", "zivu.SelectRange(area, 1, 1, 3, 4, 0); zivu.SelectRange(area, 5, 6, 5, 6, 1)",
     "zivu.ExecuteCommand(area, 124)", true},
    {"MoveCellsWithoutUndo", "zivu.SelectRange(area, 1, 1, 3, 4, 0); zivu.SelectRange(area, 5, 6, 5, 6, 1)",
     "zivu.ExecuteCommand(area, 124)", false},
    {"UndoMoveCells",
     "zivu.SelectRange(area, 1, 2, 2, 4, 0); zivu.SelectRange(area, 1, 1, 1, 1, 1); zivu.ExecuteCommand(area, 124)",
     "zivu.ExecuteCommand(area, 1)", true},
    {"UndoPageBreak", "zivu.SelectCell(area, 1, 6, 0); zivu.ExecuteCommand(area, 212)", "zivu.ExecuteCommand(area, 1)",
     true},
};

class LinesWithoutMemory : public test::WindowWithoutMemory, public testing::WithParamInterface<Command> {
protected:
    // Puts sizes, titles and commands 211 and 212 on rows 3 and 4 and on column 2, which the
    // deletions of rows 2 to 4 and columns 2 to 3 take away. The values row * 7 % 5 are 2, 4, 1,
    // 3, 0, 2, 4, 1, so neighbours differ and a row that comes back in the wrong place shows. The
    // sum over A1:A8 spans the deleted rows.
    LinesWithoutMemory()
    {
        Run(R"lua(
            for row = 1, 8 do
                zivu.SetCellReal(area, 1, row, row * 7 % 5)
                zivu.SetCellString(area, 2, row, "t" .. row)
            end
            zivu.SetCellFormula(area, 3, 6, "=SUM(A1:A8)")
            zivu.SetRowsHeight(area, 3, 3, 30)
            zivu.SetRowTitle(area, 3, "third")
            zivu.SetRowsHeight(area, 4, 4, 24)
            zivu.SetColumnsWidth(area, 2, 2, 90)
            zivu.SetColumnTitle(area, 2, "second")
            zivu.SelectCell(area, 2, 4, 0)
            zivu.ExecuteCommand(area, 211)
            zivu.ExecuteCommand(area, 212)
            zivu.SelectCell(area, 1, 1, 0)
            document = zivu.AreaToBlob(area)
        )lua");
    }

    // Gives every attempt the same start, whatever the one before left behind. The setup comes
    // last because it must run under the chosen undo setting: a setup that deletes rows has to
    // leave something for command 1 to take back.
    void StartAttempt()
    {
        StopClock();
        Run("zivu.BlobToArea(area, document)");
        Run(std::string("zivu.SetAreaProperty(area, 39, ") + (GetParam().withUndo ? "1" : "0") + ")");
        Run(GetParam().setup);
    }

    // Tells whether the command ended without a script error. Only ScriptError is caught, so a
    // std::bad_alloc that gets out of the script fails the test.
    bool RunCommand()
    {
        try {
            script->RunText(GetParam().run);
            return true;
        } catch (const workbench::ScriptError&) {
            return false;
        }
    }
};

TEST_P(LinesWithoutMemory, AreGivenBackWholeOrChangedWhole)
{
    // A run with enough memory first records the two permitted results. Both start from a fresh
    // attempt, so before includes the setup's changes and after differs from it by the command
    // alone.
    StartAttempt();
    Run("before = state()");
    StartAttempt();
    ASSERT_TRUE(RunCommand());
    Run("after = state(); assert(after ~= before, 'the command changes nothing')");
    int64_t failures = 0;
    for (int64_t first = 0; !HasFailure(); ++first) {
        bool failed = false;
        // For each first failure, the second is tried at four distances after it. The flag keeps
        // the result of the last distance, and when that run had no failure the outer sweep stops.
        for (int64_t second = 0; second < 4 && !HasFailure(); ++second) {
            SCOPED_TRACE("allocations " + std::to_string(first) + " and " + std::to_string(second) + " after it");
            StartAttempt();
            {
                // The result of RunCommand is ignored on purpose: a command may report an error or
                // succeed in spite of a failure, and the state alone decides.
                const test::FailingAllocations failing(first, second);
                RunCommand();
                failed = failing.HasFailed();
            }
            failures += failed;
            StopClock();
            Run("local now = state() if now ~= after then expect(now, before, 'the lines were left half done') end");
        }
        if (!failed)
            break;
    }
    // Guards against a sweep that ends before it has tested anything. One first position adds at
    // most 4, so passing 10 takes failures at three positions or more.
    EXPECT_GT(failures, 10);
}

INSTANTIATE_TEST_SUITE_P(Commands, LinesWithoutMemory, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

using LineRecordsWithoutMemory = test::WindowWithoutMemory;

// The record of a deleted line gives the line that comes back its size, its title and its page break, all of them or,
// when memory fails, none: the record can then be replayed again.
TEST_F(LineRecordsWithoutMemory, GiveALineAllOrNothing)
{
    Run(R"lua(
        zivu.SetRowsHeight(area, 3, 3, 30)
        zivu.SetRowTitle(area, 3, "third")
        zivu.SetColumnsWidth(area, 3, 3, 90)
        zivu.SetColumnTitle(area, 3, "third")
        zivu.SelectCell(area, 3, 3, 0)
        zivu.ExecuteCommand(area, 211)
        zivu.ExecuteCommand(area, 212)
    )lua");
    // What a header gives its line, compared as one value, so that a line with its size back but
    // not its title equals neither the kept state nor the bare one.
    struct Line {
        int32_t size;
        int32_t titleLength; ///< -1 without a title.
        bool pageBreak;
        bool operator==(const Line&) const = default;
    };
    for (const bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "a row" : "a column");
        const auto line = [&] {
            const tbHeader* header =
                rows ? sheet->FindRowHeader(3) : static_cast<const tbHeader*>(sheet->FindColHeader(3));
            const VString* title = header ? header->GetHeaderTitle() : nullptr;
            return Line{rows ? sheet->GetRowHeight(3, false) : sheet->GetColWidth(3, false),
                        title ? static_cast<int32_t>(title->GetLength()) : -1, header && header->IsPageBreak()};
        };
        const Line kept = line();
        std::unique_ptr<tbUndo> record;
        {
            const StIgnoreUndo ignoring(*sheet);
            // The record has to be made before the deletion, while row or column 3 still has the
            // size, title and page break that it must give back. The line inserted afterwards has
            // none of them.
            record = rows ? std::unique_ptr<tbUndo>(std::make_unique<tbUndoDeleteRow>(*sheet, 3))
                          : std::make_unique<tbUndoDeleteColumn>(*sheet, 3);
            rows ? sheet->DelRows(3, 1, true, true) : sheet->DelCols(3, 1, true, true);
            rows ? sheet->InsertBareRows(3, 1, true) : sheet->InsertCols(3, 1, true);
        }
        const Line bare = line();
        // Without a difference between the two states, the checks in the loop could not tell a
        // line given back from one left alone.
        ASSERT_NE(bare, kept);
        int64_t failures = 0;
        // Fails one allocation further on at each turn and replays the same record. The loop ends
        // with the first replay that meets no failure, and that replay must have given the line
        // everything.
        for (int64_t attempt = 0;; ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    record->DoUndo(*sheet);
                } catch (const std::bad_alloc&) {
                }
                failed = failing.HasFailed();
            }
            if (!failed)
                break;
            ++failures;
            const Line now = line();
            // A failure may still leave the line complete. The record is then set back with
            // DoRedo, and the line is deleted and inserted again, so that the next turn starts
            // from a bare line like the others.
            if (now == kept) {
                // The memory that failed was not the record's own.
                record->DoRedo(*sheet);
                const StIgnoreUndo ignoring(*sheet);
                rows ? sheet->DelRows(3, 1, true, true) : sheet->DelCols(3, 1, true, true);
                rows ? sheet->InsertBareRows(3, 1, true) : sheet->InsertCols(3, 1, true);
                continue;
            }
            ASSERT_EQ(now, bare);
        }
        EXPECT_GT(failures, 1);
        EXPECT_EQ(line(), kept);
    }
}

} // namespace
