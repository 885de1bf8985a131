// The undo manager's lists and groups, and the actions on a real document.
#include "core/values/VScalars.h"
#include "model/borders/tbBorder.h"
#include "model/borders/tbEdge.h"
#include "model/cells/tbCellValue.h"
#include "model/cells/tbHeader.h"
#include "model/names/tbUndoNamesOfCell.h"
#include "model/styles/tbStyle.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/LineUndo.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/model/SheetTest.h"

#include <functional>
#include <random>

namespace {

// Tests the undo list with probe records that only append to a string, and with real edits to a
// sheet. A record is made before the change it covers, and a group turns several records into one
// step. Probe runs one callback for undo and redo alike, so the string shows the order of the
// replays. The random test prints the sheet as text after each edit, then walks back and forth
// through those texts, which works only if each edit is exactly one undo step.
class Probe : public tbUndoSwap {
public:
    Probe(tbTabulon&, TBUndoName name, std::function<void()> replay)
        : tbUndoSwap(name)
        , fReplay(std::move(replay))
    {
    }

private:
    void Swap(tbTabulon&) override { fReplay(); }

    std::function<void()> fReplay;
};

struct UndoTest : SheetTest {
    void Record(char mark, TBUndoName name = TBUndoName::kNone)
    {
        // The mark is captured by copy, as the record outlives this call, while the string is
        // reached through the fixture and grows on undo and on redo.
        sheet.RecordUndo<Probe>(name, [=, this] { replayed += mark; });
    }

    /// Everything that the edits below can change in the first six columns and rows.
    std::string Describe()
    {
        std::string text;
        // One index serves as row and as column number, so each text line starts with the height
        // of row n and the width of column n, although the cells after it are those of row n only.
        for (int32_t line = 1; line <= 6; ++line) {
            const tbHeader* header = sheet.FindRowHeader(line);
            text += std::to_string(sheet.GetRowHeight(line, false)) + 'x'
                    + std::to_string(sheet.GetColWidth(line, false)) + (header && header->IsPageBreak() ? "/" : "");
            for (int32_t column = 1; column <= 6; ++column) {
                VText name;
                sheet.GetCellName(column, line, name);
                tbStyle style;
                sheet.GetCellStyle(style, column, line, true);
                const std::string cell = char('A' + column - 1) + std::to_string(line);
                tbEdge top;
                tbEdge left;
                sheet.GetBorder(column, line, top, left);
                // Only the style of an edge is printed, not its colour. That is enough here, as
                // the random borders all have colour 0.
                text += '|' + Source(cell.c_str()) + name.ToUTF8() + ':' + std::to_string(style.GetFont().GetSize())
                        + '^' + std::to_string(static_cast<int>(top.GetStyle())) + '<'
                        + std::to_string(static_cast<int>(left.GetStyle()));
            }
            text += '\n';
        }
        return text;
    }

    /// Answers what it did.
    std::string EditAtRandom(std::mt19937& random)
    {
        // Gives 1 to count, both included. The engine is taken by reference, so each pick moves
        // the sequence on and a run can be repeated from its seed.
        const auto pick = [&](int32_t count) { return static_cast<int32_t>(random() % count) + 1; };
        const int32_t column = pick(6), row = pick(6);
        // Ten kinds have a case of their own; 11 to 14 fall to the default, so entering a value
        // comes up more often than any other edit.
        const int32_t kind = pick(14);
        const std::string done =
            "edit " + std::to_string(kind) + " at " + std::to_string(column) + "," + std::to_string(row);
        // H8 lies outside the six columns and rows that Describe prints, so inserts and deletes
        // can move the cell that the formula refers to without moving it into view.
        const char* const entries[] = {"", "12", "'12", "pears", "'=x", "=H8+1"};
        switch (kind) {
        // No record is made here, because naming a cell has to record its own step. The same goes
        // for the page break, the deletions, the border on the selection and the entered value.
        case 1: sheet.SetCellName(column, row, VText(("N_" + std::to_string(pick(99))).c_str())); break;
        case 2: {
            tbStyle style;
            style.GetFont().SetSize(static_cast<uint8_t>(pick(30)));
            sheet.RecordUndo<tbUndoStyle>();
            // The range may reach far past the printed cells: from column 6 with a pick of 40 it
            // ends at column 45.
            sheet.AddRangeStyle({column, row, column + pick(40) - 1, row + pick(40) - 1}, style);
            break;
        }
        case 3:
            sheet.RecordUndo<tbUndoColumnWidth>(column);
            sheet.SetColWidth(pick(200), column, RedrawMode::kNone);
            break;
        case 4: {
            const bool show = pick(2) == 1;
            // The record covers both columns, so the two calls after it are undone in one step.
            sheet.RecordUndo<tbUndoShowHideCols>(column, column + 1, show);
            sheet.SetColVisible(column, show, RedrawMode::kNone);
            sheet.SetColVisible(column + 1, show, RedrawMode::kNone);
            break;
        }
        case 5:
            // The toggle is given 0 instead of a row, so the current cell is set first.
            sheet.SetCurrentCell(column, row, false, RedrawMode::kNone);
            sheet.ToggleRowPageBreak(0);
            break;
        case 6: {
            const bool rows = pick(2) == 1;
            const int32_t count = pick(2);
            // The group lasts until the end of this block, so whatever the insertion records
            // besides the explicit record joins the same step.
            const StUndoGroup group(sheet, TBUndoName::kInsert);
            if (rows) {
                sheet.RecordUndo<tbUndoInsertRows>(row, count);
                sheet.InsertRows(row, count, true);
            } else {
                sheet.RecordUndo<tbUndoInsertCols>(column, count);
                sheet.InsertCols(column, count, true);
            }
            break;
        }
        case 7:
            // The first pick is the number of lines, the second chooses between rows and columns.
            if (const int32_t count = pick(2); pick(2) == 1)
                sheet.DelRows(row, count, true, true);
            else
                sheet.DelCols(column, count, true, true);
            break;
        case 8: {
            const TBCellMoveMode modes[] = {TBCellMoveMode::kMove, TBCellMoveMode::kShiftLeft, TBCellMoveMode::kShiftUp,
                                            TBCellMoveMode::kShiftDown, TBCellMoveMode::kShiftRight};
            const TBCellMoveMode mode = modes[pick(5) - 1];
            const int32_t right = column + pick(3) - 1, bottom = row + pick(3) - 1;
            const StUndoGroup group(sheet, TBUndoName::kMoveCells);
            // Styles, borders and names are recorded before the cells move; the group joins them
            // with what the move itself records.
            sheet.RecordUndo<tbUndoStyle>();
            sheet.RecordUndo<tbUndoBorder>();
            sheet.RecordUndo<tbUndoCellName>();
            switch (mode) {
            // For a shift to the left the source starts one column after the target: with column
            // 3, columns 4 to 20 move to 3. The other shifts are built likewise, each by one line.
            case TBCellMoveMode::kShiftLeft: sheet.MoveCells({column + 1, row, 20, bottom}, column, row, mode); break;
            case TBCellMoveMode::kShiftUp: sheet.MoveCells({column, row + 1, right, 20}, column, row, mode); break;
            case TBCellMoveMode::kShiftDown: sheet.MoveCells({column, row, right, 20}, column, row + 1, mode); break;
            case TBCellMoveMode::kShiftRight: sheet.MoveCells({column, row, 20, bottom}, column + 1, row, mode); break;
            // Only a plain move comes here. Its target is picked freely, so it can overlap the
            // source.
            default: sheet.MoveCells({column, row, right, bottom}, pick(6), pick(6), mode);
            }
            break;
        }
        case 9: {
            // A key beyond the values records nothing; the selection keeps the steps one apiece.
            const StUndoGroup group(sheet);
            sheet.RecordUndo<tbUndoSelection>(TBUndoName::kSelection);
            sheet.SortCols({1, 1, 6, 6}, {{{column, pick(2) == 1}}});
            break;
        }
        case 10: {
            sheet.SelectCellRange({column, row, column + pick(3) - 1, row + pick(3) - 1}, CellSelectionAction::kReplace,
                                  kAutoCell, kAutoCell, false);
            sheet.SetSelectedCellsBorder(tbBorder(tbEdge(static_cast<TBEdgeStyle>(pick(15) - 1), 0)), true);
            break;
        }
        default: sheet.SetCellValue(column, row, std::make_unique<VText>(entries[pick(6) - 1]));
        }
        return done;
    }

    std::string UndoText()
    {
        VText text;
        sheet.GetUndoString(text);
        return text.ToUTF8();
    }

    // Bound to the manager inside the sheet. The sheet belongs to the base class and so exists
    // before this member is initialised.
    tbUndoMgr& manager = sheet.GetUndoManager();
    std::string replayed;
};

} // namespace

// The 33 records exceed the 32 steps kept, so the oldest, '-', drops out and undoing everything
// replays only the 32 'x'.
TEST_F(UndoTest, KeepsTheNewestActionsAndForgetsRedoOnRecording)
{
    EXPECT_EQ(UndoText(), "Can't Undo");
    Record('-');
    for (size_t count = 0; count < 32; ++count)
        Record('x');
    while (manager.CanUndo())
        sheet.DoUndo();
    EXPECT_EQ(replayed, std::string(32, 'x'));

    {
        // A group that closes without a record is no action, so it must leave the redo steps
        // alone; the record of 'y' then drops them.
        const StUndoGroup empty(sheet);
    }
    EXPECT_TRUE(manager.CanRedo());
    Record('y');
    EXPECT_FALSE(manager.CanRedo());
}

TEST_F(UndoTest, NestedGroupsAreOneActionNamedAfterTheFirstMember)
{
    {
        const StUndoGroup outer(sheet);
        Record('a', TBUndoName::kInsert);
        // The inner group ends first, as locals are destroyed in reverse order. Its own name must
        // not replace that of the first member, which was recorded before it.
        const StUndoGroup inner(sheet, TBUndoName::kFill);
        Record('b');
    }
    EXPECT_EQ(UndoText(), "Undo Insert");
    sheet.DoUndo();
    sheet.DoRedo();
    // Undo replays the members backwards, giving "ba", and redo forwards, giving "ab".
    EXPECT_EQ(replayed, "baab");
}

TEST_F(UndoTest, ARunningActionCannotBeDestroyed)
{
    // Nothing is being ignored yet, so this call has nothing to end. The record after it must
    // still be accepted.
    sheet.StopIgnoring();
    // The callback tries to record, reset and redo while its own record is running. Each must do
    // nothing, since destroying the record would also destroy the closure being executed.
    sheet.RecordUndo<Probe>(TBUndoName::kNone, [&] {
        sheet.StopIgnoring();
        Record('x');
        manager.Reset();
        sheet.DoRedo();
        replayed += "survived";
    });
    sheet.DoUndo();
    EXPECT_EQ(replayed, "survived");
    // Had 'x' been recorded, there would be a step to undo; had the reset worked, there would be
    // none to redo.
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_TRUE(manager.CanRedo());
}

TEST_F(UndoTest, TheHostIsWrittenOnlyToUndoAWriteToIt)
{
    data.variables.Set("rate", 7.0);
    // Reads the host's variable directly instead of through the cell, so it shows what was really
    // written.
    const auto rate = [&] { return workbench::ToReal(data.variables.Get("rate")); };
    Enter("A1", "100");
    sheet.SetCellVariable(1, 1, VText("rate"));
    sheet.SetCellValue(1, 1, std::make_unique<VReal>(8.0));

    sheet.DoUndo();
    EXPECT_EQ(rate(), 7);
    // This undoes the binding, not a write: the cell gets its 100 back, the host keeps 7, and no
    // listener may remain.
    sheet.DoUndo();
    EXPECT_EQ(Number("A1"), 100);
    EXPECT_EQ(rate(), 7);
    EXPECT_TRUE(area.listeners.empty());

    sheet.DoRedo();
    EXPECT_TRUE(sheet.GetCellData(1, 1)->IsAVariable());
    sheet.DoRedo();
    EXPECT_EQ(rate(), 8);
}

TEST_F(UndoTest, ADeletedRowComesBackWithItsSizeAndHeader)
{
    sheet.SetRowHeight(50, 3, RedrawMode::kNone);
    sheet.SetRowVisible(3, false, RedrawMode::kNone);
    sheet.AddRowHeader(3).SetHeaderTitle(VText("Totals"));
    {
        const StUndoGroup group(sheet);
        sheet.RecordUndo<tbUndoDeleteRow>(3);
        sheet.RecordUndo<tbUndoDeleteRows>(3, 1);
        // The qualified call runs the base class's deletion without virtual dispatch, with the two
        // records made by hand just before.
        sheet.VCellView::DelRows(3, 1, true, true);
    }
    sheet.DoUndo();
    sheet.DoRedo();
    // After the redo, row 3 is the visible row that followed the deleted one. The second undo must
    // bring back the hidden row.
    EXPECT_TRUE(sheet.IsRowVisible(3));
    sheet.DoUndo();

    VText title;
    sheet.GetRowHeaderTitle(3, title);
    EXPECT_EQ(title.ToUTF8(), "Totals");
    EXPECT_FALSE(sheet.IsRowVisible(3));
    // The row is hidden, so its own size is asked for, which is still the 50 set at the start.
    EXPECT_EQ(sheet.GetRowAxis().GetOwnSize(3), 50);
}

TEST_F(UndoTest, TheUndoOfANameKeepsOnlyWhatItsCellHad)
{
    // Each name kept a copy of the whole list for its undo, so that naming a thousand more cells took three times as
    // much when a thousand had names already.
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer";
    const auto nameRows = [&](int32_t first, int32_t last) {
        // The watch lives for one call of the lambda, so each total covers the naming of one batch
        // of rows.
        const test::AllocationWatch watch;
        for (int32_t row = first; row <= last; ++row)
            sheet.SetCellName(1, row, VText(("name" + std::to_string(row)).c_str()));
        return watch.GetTotal();
    };
    const size_t first = nameRows(1, 1000);
    // The second thousand may take less than twice the memory of the first, which a copy of the
    // whole list per name would exceed.
    EXPECT_LT(nameRows(1001, 2000), 2 * first);
    EXPECT_EQ(sheet.GetCellNamesList().GetCount(), 2000);

    // Replacing a cell's names is one step too, which gives them back, also one that the cell keeps.
    const auto namesOf7 = [&] {
        std::string joined;
        for (const VText& name : sheet.GetCellNamesList().GetNamesOf(1, 7))
            joined += name.ToUTF8() + " ";
        return joined;
    };
    const auto replace = [&](const char* name) {
        const StUndoGroup group(sheet, TBUndoName::kCellName);
        // The record must precede the ignoring, which would otherwise swallow it. The deletion and
        // the new name then add no steps of their own.
        sheet.RecordUndo<tbUndoNamesOfCell>(tbCell{1, 7});
        const StIgnoreUndo ignoring(sheet);
        sheet.GetCellNamesList().DeleteCellNames(1, 7);
        sheet.SetCellName(1, 7, VText(name));
    };
    // Setting a name adds to those that the cell has, so cell 1,7 now holds "name7" and "seventh".
    sheet.SetCellName(1, 7, VText("seventh"));
    replace("seventh");
    replace("renamed");
    EXPECT_EQ(namesOf7(), "renamed ");
    sheet.DoUndo();
    EXPECT_EQ(namesOf7(), "seventh ");
    sheet.DoUndo();
    EXPECT_EQ(namesOf7(), "name7 seventh ");
    sheet.DoUndo();
    EXPECT_EQ(namesOf7(), "name7 ");
    for (int step = 0; step < 3; ++step)
        sheet.DoRedo();
    EXPECT_EQ(namesOf7(), "renamed ");
    EXPECT_EQ(sheet.GetCellNamesList().GetCount(), 2000);

    // A cell's names are found at its place as lines come and go and blocks move, and back again.
    const auto nameAt = [&](int32_t column, int32_t row) {
        VText name;
        sheet.GetCellName(column, row, name);
        return name.ToUTF8();
    };
    sheet.SetCellName(2, 5, VText("beside"));
    // Two rows go in before row 4: "name4" moves to row 6 and "beside" from row 5 to row 7, while
    // row 3 stays.
    sheet.InsertRows(4, 2, false);
    EXPECT_EQ(nameAt(1, 3), "name3");
    EXPECT_EQ(nameAt(1, 6), "name4");
    EXPECT_EQ(nameAt(2, 7), "beside");
    sheet.DelRows(1, 1, true, false);
    EXPECT_EQ(nameAt(2, 6), "beside");
    EXPECT_EQ(nameAt(1, 2), "name3");
    {
        // As the commands do it, with the names as they were kept whole.
        const StUndoGroup group(sheet, TBUndoName::kMoveCells);
        sheet.RecordUndo<tbUndoCellName>();
        sheet.MoveCells({1, 2, 2, 2}, 4, 9, TBCellMoveMode::kMove);
    }
    EXPECT_EQ(nameAt(4, 9), "name3");
    EXPECT_EQ(nameAt(1, 2), "");
    sheet.DoUndo();
    EXPECT_EQ(nameAt(1, 2), "name3");
    EXPECT_EQ(nameAt(4, 9), "");
}

TEST_F(UndoTest, RandomEditsUndoAndRedoThroughEveryState)
{
    sheet.SetAutoRowsHeight(false);
    // One engine with a fixed seed serves all eight runs. Each run starts from the sheet as the
    // last redo of the run before left it.
    std::mt19937 random(1);
    for (int run = 0; run < 8; ++run) {
        std::vector<std::string> states{Describe()};
        std::vector<std::string> edits;
        // As many edits as the manager keeps, so none drops out and the first state can be reached
        // again.
        for (size_t edit = 0; edit < tbUndoMgr::kLimit; ++edit) {
            edits.push_back(EditAtRandom(random));
            states.push_back(Describe());
        }
        // There is one more state than edits, and states[n] is the sheet before edits[n]. The
        // decrement in the condition makes the first comparison the state before the last edit.
        for (size_t state = states.size() - 1; state-- > 0;) {
            sheet.DoUndo();
            ASSERT_EQ(Describe(), states[state]) << "undoing " << edits[state] << ", run " << run;
        }
        for (size_t state = 1; state < states.size(); ++state) {
            sheet.DoRedo();
            ASSERT_EQ(Describe(), states[state]) << "redoing " << edits[state - 1] << ", run " << run;
        }
    }
}
