// Formulas stay right through changes of the sheet's structure.
#include "tests/support/formula/FormulaCellTest.h"

#include "model/cells/tbCellDataIterator.h"

#include "tests/area/FailingAllocations.h"

#include <algorithm>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <span>
#include <tuple>

namespace {

/// What the formulas of the areas show, and their texts, from what they keep or from nothing. A cycle gives what its
/// first reading makes of it, so a sheet that holds one is not to be compared.
std::map<std::tuple<tbTabulon*, int32_t, int32_t>, std::string> ReadAreas(std::span<tbTabulon* const> views,
                                                                          bool fromScratch, bool& hasCycle)
{
    std::map<std::tuple<tbTabulon*, int32_t, int32_t>, std::string> texts;
    // Every view loses its values before the second loop reads any of them. A formula in one view
    // can read a cell in another, so dropping and reading in one loop would let an early reading
    // take a kept value from a view not yet dropped.
    for (tbTabulon* view : views) {
        for (tbCellDataIterator cells(*view); tbCellData* cell = cells.Next();) {
            if (fromScratch && cell->IsAFormula())
                static_cast<tbCellFormula*>(cell)->DropValue(); // A kept failure too.
        }
    }
    for (tbTabulon* view : views) {
        for (tbCellDataIterator cells(*view); tbCellData* cell = cells.Next();) {
            if (!cell->IsAFormula())
                continue;
            VText shown;
            VText source;
            view->GetCellString(shown, cells.GetColumn(), cells.GetRow());
            cell->GetEditString(source, *view, cells.GetColumn(), cells.GetRow());
            // The flag is set here but not cleared, so a caller can gather one answer over several
            // readings. It has to start as false.
            hasCycle |= shown.ToUTF8().find("Circular") != std::string::npos;
            // Value and text are compared together: a reference rewritten wrongly shows up even
            // when it happens to give the right number, and a stale number shows up under the
            // right text.
            texts[{view, cells.GetColumn(), cells.GetRow()}] = shown.ToUTF8() + " " + source.ToUTF8();
        }
    }
    return texts;
}

// Fixture for comparing what formulas keep with what they compute anew. Its tests read the
// formulas after some changes, force a fresh computation, read again and expect equal maps, so no
// expected values have to be worked out for random sheets.
class RecomputationTest : public FormulaCellTest {
protected:
    using Texts = std::map<std::pair<int32_t, int32_t>, std::string>;

    /// What each formula shows, and its text.
    Texts ReadFormulas()
    {
        Texts texts;
        // Plain values are left out, since they have nothing to compute. A formula that a change
        // moved appears under its new cell, and a lost or extra formula makes the maps differ by
        // their keys.
        for (tbCellDataIterator cells(sheet); tbCellData* cell = cells.Next();) {
            if (cell->IsAFormula()) {
                VText shown;
                sheet.GetCellString(shown, cells.GetColumn(), cells.GetRow());
                texts[{cells.GetColumn(), cells.GetRow()}] =
                    shown.ToUTF8() + " "
                    + TextOf(static_cast<tbCellFormula&>(*cell), {cells.GetColumn(), cells.GetRow()});
            }
        }
        return texts;
    }
};

TEST_F(RecomputationTest, UndoOfADeletionRestoresTheTextAndItsUpdating)
{
    Enter("A9", "1");
    Enter("B1", "=A9+Sum(A5:A10)");
    Enter("B2", "=Kind(B1)");
    // Rows 8 to 12 go. A9 is among them, so the single reference becomes #REF!, while the range
    // loses rows 8 to 10 and closes up to A5:A7. B2 turns to "E" because it reads B1, which now
    // holds an error.
    sheet.DelRows(8, 5, false, false);
    EXPECT_EQ(Source("B1"), "=#REF!+Sum(A5:A7)");
    EXPECT_EQ(Shown("B2"), "E");
    sheet.DoUndo();
    EXPECT_EQ(Source("B1"), "=A9+Sum(A5:A10)");
    EXPECT_EQ(Shown("B2"), "N");
    Enter("A9", "4");
    // A9 counts twice, once by itself and once in the sum: 4 + 4. A formula that got its text back
    // but no longer followed A9 would still show 2.
    EXPECT_EQ(Number("B1"), 8);
}

TEST_F(RecomputationTest, AfterRandomChangesEveryValueIsAsFromScratch)
{
    std::mt19937 random(11);
    // Gives 1 to most, both included. The fixed seed makes a failing step come back in the next
    // run.
    const auto pick = [&](int32_t most) { return int32_t(random() % most) + 1; };
    // The string is built from a count and a character: the comparison gives a count of 1 in one
    // case of four, else 0, so about a quarter of the columns and rows are absolute.
    const auto dollar = [&] { return std::string(pick(4) == 1, '$'); };
    const auto cell = [&] { return dollar() + char('A' + pick(6) - 1) + dollar() + std::to_string(pick(12)); };

    for (int step = 0; step < 1500; ++step) {
        const int32_t column = pick(6);
        const int32_t row = pick(12);
        const std::string entries[] = {std::to_string(pick(99)), std::to_string(pick(99)), "=" + cell() + "+1",
                                       "=Row()"};
        // Eleven of the twenty choices change the structure or enter a sum, and the other nine
        // fall to the default and enter a number or a small formula, which keeps the sheet filled
        // while lines are deleted.
        switch (pick(20)) {
        case 1: sheet.InsertRows(row, pick(2), false); break;
        case 2: sheet.DelRows(row, pick(2), false, false); break;
        case 3: sheet.InsertCols(column, 1, false); break;
        case 4: sheet.DelCols(column, 1, false, false); break;
        case 5:
            sheet.MoveCellsData({column, row, column + 1, row + 2}, pick(6), pick(12), TBCellMoveMode::kMove);
            break;
        // The column closes up by two cells: with row 3, what stood from row 5 down moves to row
        // 3, and the former rows 3 and 4 are overwritten.
        case 8: sheet.MoveCells({column, row + 2, column, kOpenBound}, column, row, TBCellMoveMode::kShiftUp); break;
        case 9:
            sheet.MoveCells({column, row, column + 1, kOpenBound}, column, row + 1, TBCellMoveMode::kShiftDown);
            break;
        case 10: sheet.SortCols({column, row, column + 1, row + 4}, {{{column}}}); break;
        // The source ends at column 50, short of column 100, where the sums are entered.
        case 11: sheet.MoveCells({column, row, 50, row}, column + 1, row, TBCellMoveMode::kShiftRight); break;
        case 6:
        case 7:
            // Out of every range's reach: a sum that is part of a cycle depends on where the reading starts.
            sheet.SetCellValue(100, row, std::make_unique<VText>(("=Sum(" + cell() + ":" + cell() + ")").c_str()));
            break;
        default: sheet.SetCellValue(column, row, std::make_unique<VText>(entries[pick(4) - 1].c_str()));
        }
        // Two steps of three go on without a comparison, so several changes pile up and a formula
        // has to stay right through their combination, not just through a single one.
        if (pick(3) > 1)
            continue;
        // The kept results must be read before ComputeNow, or both sides of the comparison would
        // be fresh ones.
        const Texts kept = ReadFormulas();
        sheet.ComputeNow(true);
        ASSERT_EQ(kept, ReadFormulas()) << step;
    }
}

TEST_F(RecomputationTest, OnASheetThatGrowsAndShrinksEveryValueIsAsFromScratch)
{
    // The references reach past the edges of a small sheet, where they fail and keep that failure, until the sheet's
    // lines or the formulas change.
    std::mt19937 random(27);
    const auto pick = [&](int32_t most) { return int32_t(random() % most) + 1; };
    // Offsets run from -2 to 2, so a formula in the first or last two lines may point off the
    // sheet, and one with both offsets 0 names its own cell.
    const auto offset = [&] { return std::to_string(pick(5) - 3); };
    const auto near = [&] { return "C[" + offset() + "]R[" + offset() + "]"; };
    sheet.SetCellColCount(5, true);
    sheet.SetCellRowCount(8, true);
    for (int step = 0; step < 1500; ++step) {
        // Deletions can leave the sheet without columns or rows. The lower bound of 1 keeps pick
        // from taking a remainder by zero.
        const int32_t column = pick(std::max(sheet.GetCellColCount(), 1));
        const int32_t row = pick(std::max(sheet.GetCellRowCount(), 1));
        const std::string entries[] = {std::to_string(pick(9)), "=" + near() + "*2", "=" + near() + "+" + near(),
                                       "=Sum(" + near() + ":" + near() + ")"};
        switch (pick(16)) {
        // The sheet gets 1 to 11 rows here and 1 to 7 columns in the next case, around the 8 and 5
        // it starts with, so references fall off the edge and come back within it.
        case 1: sheet.SetCellRowCount(pick(11), true); break;
        case 2: sheet.SetCellColCount(pick(7), true); break;
        case 3: sheet.InsertRows(row, pick(2), false); break;
        case 4: sheet.DelRows(row, 1, false, false); break;
        case 5: sheet.InsertCols(column, 1, false); break;
        case 6: sheet.DelCols(column, 1, false, false); break;
        case 7: sheet.DoUndo(); break;
        default: sheet.SetCellValue(column, row, std::make_unique<VText>(entries[pick(4) - 1].c_str()));
        }
        if (pick(3) > 1)
            continue;
        const Texts kept = ReadFormulas();
        // Marking the whole sheet makes the second reading compute again. It has to follow the
        // first reading, which is the one under test.
        sheet.SetRangeDirty(sheet.GetSheetRange());
        // What a cycle gives depends on where the reading starts.
        if (std::none_of(kept.begin(), kept.end(),
                         [](const auto& each) { return each.second.find("Circular") != std::string::npos; })) {
            ASSERT_EQ(kept, ReadFormulas()) << step;
        }
    }
}

TEST_F(RecomputationTest, AResultOfAnotherKindThanTheLastOneIsReadRight)
{
    // A marked formula keeps its last result to fill in again; a number may come after a boolean, a text or an error.
    Enter("B1", "=A1*2");
    // B2 gives a boolean or an error, B1 a number or an error, and B3 changes between number,
    // boolean and error with A1. B4 turns the kind of B3 into a letter that can be compared.
    Enter("B2", "=A1>2");
    Enter("B3", "=If(A1>2;A1;A1>0)");
    Enter("B4", "=Kind(B3)");
    // Each entry gives B3 another kind than the one before. With 1 the condition fails and A1>0
    // gives a boolean, 3 passes and comes back as a number, x makes the comparison an error, 5
    // returns to a number and -1 to a boolean.
    const std::pair<const char*, const char*> cases[] = {{"1", "B"}, {"3", "N"}, {"x", "E"}, {"5", "N"}, {"-1", "B"}};
    for (const auto& [entry, kind] : cases) {
        Enter("A1", entry);
        const Texts kept = ReadFormulas();
        EXPECT_EQ(Shown("B4"), kind) << entry;
        sheet.ComputeNow(true);
        EXPECT_EQ(kept, ReadFormulas()) << entry;
    }
    // The last entry was -1, so B1 is -1 * 2, although it held an error two entries before.
    EXPECT_EQ(Number("B1"), -2);
}

TEST_F(RecomputationTest, AcrossAreasWithNamesAndUndoToo)
{
    package.Name(area, "Main");
    test::PlainArea& other = package.NewArea();
    package.Name(other, "Other");
    tbTabulon* const views[] = {&sheet, other.sheet};
    // Null while no area named Later is open. That area stays out of views: it holds plain
    // numbers, and what matters is how the formulas in the two views react to it.
    test::PlainArea* later = nullptr;

    const auto read = [&](bool fromScratch, bool& hasCycle) { return ReadAreas(views, fromScratch, hasCycle); };

    std::mt19937 random(5);
    const auto pick = [&](int32_t most) { return int32_t(random() % most) + 1; };
    const auto dollar = [&] { return std::string(pick(4) == 1, '$'); };
    const auto cell = [&] { return dollar() + char('A' + pick(5) - 1) + dollar() + std::to_string(pick(10)); };
    // Steps with a cycle are skipped, so the comparisons are counted. The check after the loop
    // keeps the test from passing when hardly any took place.
    int compared = 0;
    for (int step = 0; step < 2400; ++step) {
        tbTabulon& view = *views[pick(2) - 1];
        const int32_t column = pick(5);
        const int32_t row = pick(10);
        // The entries mix references within an area, references to an area by name, a cell name
        // used alone or behind an area's name, and an address given as text to Cell. Names may
        // have no target yet: Tot until some cell is given it, Later until that area opens.
        const std::string entries[] = {
            std::to_string(pick(99)),
            "=" + cell() + "+1",
            "=Sum(" + cell() + ":" + cell() + ")",
            "=Other." + cell() + "*2",
            "=Main." + cell() + "-1",
            "=If(" + cell() + ">50;" + cell() + ";" + cell() + ")",
            "=Cell(\"" + cell() + "\")",
            "=Tot+1",
            "=Main.Tot+Other.Tot",
            "=Sum(Other." + cell() + ":" + cell() + ")",
            "=Count(" + cell() + ":" + cell() + ")",
            "=Later." + cell() + "+1",
        };
        const int32_t action = pick(24);
        switch (action) {
        case 1: view.InsertRows(row, pick(2), false); break;
        case 2: view.DelRows(row, pick(2), false, false); break;
        case 3: view.InsertCols(column, 1, false); break;
        case 4: view.DelCols(column, 1, false, false); break;
        case 5: view.MoveCellsData({column, row, column + 1, row + 2}, pick(5), pick(10), TBCellMoveMode::kMove); break;
        case 6: view.MoveCells({column, row + 2, column, kOpenBound}, column, row, TBCellMoveMode::kShiftUp); break;
        case 7: view.SetCellName(column, row, VText("Tot")); break;
        case 8: view.DoUndo(); break;
        case 9: view.DoRedo(); break;
        // Changes made from here on meet formulas that don't compute automatically, until a
        // comparison or an opening or closing of Later turns it on again.
        case 10: view.SetComputeNow(false); break;
        case 11: {
            // An area that the formulas name opens, or closes, after they have been shown.
            bool hasCycle = false;
            // Computing is turned on and everything is read before the area opens or closes. The
            // comparison below leaves the setting alone for this action, so a difference can come
            // from the opening or closing itself.
            for (tbTabulon* each : views)
                each->SetComputeNow(true);
            read(false, hasCycle);
            // The pointer is cleared as it is handed over, so the next time this case comes up it
            // opens a new area instead of closing one that is gone.
            if (later) {
                package.DeleteArea(*std::exchange(later, nullptr));
                break;
            }
            later = &package.NewArea();
            // One number goes into each of rows 1 to 10, in a random column from A to E, which is
            // the block that the formulas' references start from. The area gets its name after it
            // is filled.
            for (int32_t laterRow = 1; laterRow <= 10; ++laterRow)
                later->sheet->SetCellValue(pick(5), laterRow, std::make_unique<VReal>(pick(99)));
            package.Name(*later, "Later");
            break;
        }
        default: view.SetCellValue(column, row, std::make_unique<VText>(entries[pick(std::size(entries)) - 1].c_str()));
        }
        // What an area's opening or closing alone changes, where turning automatic computing on would mark them all.
        if (action != 11 && pick(3) > 1)
            continue;
        for (tbTabulon* each : views) {
            if (action != 11)
                each->SetComputeNow(true);
        }
        bool hasCycle = false;
        // The order matters: the second reading drops the values that the first one is there to
        // check. Both write to the same flag, so a cycle seen in either skips the comparison.
        const auto kept = read(false, hasCycle);
        const auto fresh = read(true, hasCycle);
        if (hasCycle)
            continue;
        ++compared;
        ASSERT_EQ(kept, fresh) << step;
    }
    EXPECT_GT(compared, 100);
}

// Formulas that follow every change, by a name of their own area or of another, still do after a change in which an
// allocation failed, whether the change was refused or done: each allocation of the change fails in turn, and then a
// cell that they read by name changes.
TEST_F(RecomputationTest, FormulasThatFollowEveryChangeStillDoAfterAChangeWithoutMemory)
{
    package.Name(area, "Main");
    test::PlainArea& other = package.NewArea();
    package.Name(other, "Other");
    tbTabulon* const views[] = {&sheet, other.sheet};
    test::PlainArea* third = nullptr;
    const auto enter = [](tbTabulon& view, int32_t column, int32_t row, const char* text) {
        view.SetCellValue(column, row, std::make_unique<VText>(text));
    };
    // An area that the formulas of both read by name, and whose formulas read theirs.
    const auto addThird = [&] {
        // Tot is named in the new area before the formulas that read it are entered. References
        // run both ways between the areas but form no cycle, since Third's own Tot is a plain 5.
        third = &package.NewArea();
        package.Name(*third, "Third");
        enter(*third->sheet, 1, 1, "5");
        third->sheet->SetCellName(1, 1, VText("Tot"));
        enter(*third->sheet, 2, 2, "=Main.Tot*4+Other.Tot");
        enter(sheet, 2, 9, "=Third.Tot+1");
        enter(*other.sheet, 2, 5, "=Third.Tot*2");
    };
    // Brings both areas to the same starting state for each round, whatever the last change did or
    // left half done. A third area still open is closed first.
    const auto fill = [&] {
        if (third)
            package.DeleteArea(*std::exchange(third, nullptr));
        for (tbTabulon* view : views) {
            view->ClearView();
            view->SetCellColCount(20, true);
            view->SetCellRowCount(40, true);
            enter(*view, 1, 1, "3");
            view->SetCellName(1, 1, VText("Tot"));
            for (int32_t row = 2; row <= 5; ++row)
                enter(*view, 1, row, std::to_string(row).c_str());
        }
        enter(sheet, 2, 6, "=Tot+1");
        enter(sheet, 2, 7, "=Other.Tot*2");
        enter(sheet, 2, 8, "=Tot+A5");
        enter(sheet, 3, 12, "=Cell(\"A3\")*2");
        enter(*other.sheet, 2, 3, "=Main.Tot*3");
        enter(*other.sheet, 2, 4, "=Main.Tot+Tot");
        bool hasCycle = false;
        // The values read here are not looked at. Reading makes the formulas compute and keep
        // results, and without a kept result there would be nothing to go stale in the change that
        // follows.
        ReadAreas(views, false, hasCycle);
    };
    // One change to be tried under failing allocations. Its setup runs before the failures begin,
    // so what it allocates can't fail; by default it does nothing.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<void()> setup = [] {};
    };
    const Change changes[] = {
        {"rows inserted above them", [&] { sheet.InsertRows(2, 2, false); }},
        {"rows deleted above them", [&] { sheet.DelRows(3, 2, false, false); }},
        {"cells shifted down",
         [&] {
             sheet.MoveCells({2, 5, 3, kOpenBound}, 2, 6, TBCellMoveMode::kShiftDown);
         }},
        {"the undo of a deletion", [&] { sheet.DoUndo(); }, [&] { sheet.DelRows(3, 2, false, false); }},
        {"a formula entered", [&] { enter(sheet, 4, 9, "=Tot*5+Other.Tot"); }},
        {"a value entered", [&] { enter(sheet, 1, 3, "8"); }},
        {"their reading",
         [&] {
             bool hasCycle = false;
             ReadAreas(views, true, hasCycle);
         }},
        {"an area that they read closed", [&] { package.DeleteArea(*std::exchange(third, nullptr)); }, addThird},
    };

    int failures = 0;
    for (const Change& change : changes) {
        // Has no upper bound of its own: a change that makes three allocations fails in rounds 0,
        // 1 and 2, and round 3 runs through without a failure and ends the loop.
        for (int64_t fail = 0;; ++fail) {
            fill();
            change.setup();
            bool failed = false;
            try {
                // Lives just as long as the try block, so that the edits and readings below run
                // after it is gone.
                const test::FailingAllocations failing(fail);
                change.apply();
                // A change may catch the failure itself and carry on. Asking here counts that
                // round too, so the loop doesn't stop before the later allocations have had their
                // turn.
                failed = failing.HasFailed();
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            failures += failed;
            // Both cells named Tot change after the failure. A formula that lost its link to one
            // of them would go on showing the value from before, and the reading from scratch
            // gives it away.
            enter(sheet, 1, 1, "11");
            enter(*other.sheet, 1, 1, "13");
            bool hasCycle = false;
            const auto kept = ReadAreas(views, false, hasCycle);
            if (kept != ReadAreas(views, true, hasCycle)) {
                ADD_FAILURE() << "the formulas keep what they no longer compute after " << change.what
                              << ", allocation " << fail;
                // Leaves the remaining allocations of this change and goes on with the next
                // change, so one run reports each change that goes wrong.
                break;
            }
            if (!failed)
                break;
        }
    }
    // Without this, a run in which no allocation was made to fail would pass without having tested
    // anything.
    EXPECT_GT(failures, 0);
}

} // namespace
