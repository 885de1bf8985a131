// Formulas stay right through changes of the sheet's structure.
#include "tests/support/formula/FormulaCellTest.h"

#include "model/cells/tbCellDataIterator.h"

#include <map>
#include <random>

namespace {

class RecomputationTest : public FormulaCellTest {
protected:
    using Texts = std::map<std::pair<int32_t, int32_t>, std::string>;

    /// What each formula shows, and its text.
    Texts ReadFormulas()
    {
        Texts texts;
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
    sheet.DelRows(8, 5, false, false);
    EXPECT_EQ(Source("B1"), "=#REF!+Sum(A5:A7)");
    EXPECT_EQ(Shown("B2"), "E");
    sheet.DoUndo();
    EXPECT_EQ(Source("B1"), "=A9+Sum(A5:A10)");
    EXPECT_EQ(Shown("B2"), "N");
    Enter("A9", "4");
    EXPECT_EQ(Number("B1"), 8);
}

TEST_F(RecomputationTest, AfterRandomChangesEveryValueIsAsFromScratch)
{
    std::mt19937 random(11);
    const auto pick = [&](int32_t most) { return int32_t(random() % most) + 1; };
    const auto dollar = [&] { return std::string(pick(4) == 1, '$'); };
    const auto cell = [&] { return dollar() + char('A' + pick(6) - 1) + dollar() + std::to_string(pick(12)); };

    for (int step = 0; step < 1500; ++step) {
        const int32_t column = pick(6);
        const int32_t row = pick(12);
        const std::string entries[] = {std::to_string(pick(99)), std::to_string(pick(99)), "=" + cell() + "+1",
                                       "=Row()"};
        switch (pick(20)) {
        case 1: sheet.InsertRows(row, pick(2), false); break;
        case 2: sheet.DelRows(row, pick(2), false, false); break;
        case 3: sheet.InsertCols(column, 1, false); break;
        case 4: sheet.DelCols(column, 1, false, false); break;
        case 5:
            sheet.MoveCellsData({column, row, column + 1, row + 2}, pick(6), pick(12), TBCellMoveMode::kMove);
            break;
        case 8: sheet.MoveCells({column, row + 2, column, kOpenBound}, column, row, TBCellMoveMode::kShiftUp); break;
        case 9:
            sheet.MoveCells({column, row, column + 1, kOpenBound}, column, row + 1, TBCellMoveMode::kShiftDown);
            break;
        case 10: sheet.SortCols({column, row, column + 1, row + 4}, {{{column}}}); break;
        case 11: sheet.MoveCells({column, row, 50, row}, column + 1, row, TBCellMoveMode::kShiftRight); break;
        case 6:
        case 7:
            // Out of every range's reach: a sum that is part of a cycle depends on where the reading starts.
            sheet.SetCellValue(100, row, std::make_unique<VText>(("=Sum(" + cell() + ":" + cell() + ")").c_str()));
            break;
        default: sheet.SetCellValue(column, row, std::make_unique<VText>(entries[pick(4) - 1].c_str()));
        }
        if (pick(3) > 1)
            continue;
        const Texts kept = ReadFormulas();
        sheet.ComputeNow(true);
        ASSERT_EQ(kept, ReadFormulas()) << step;
    }
}

} // namespace
