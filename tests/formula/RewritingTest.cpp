/*
 * Checks how a formula rewrites its references when rows or columns come and go or a block moves.
 * Most tests parse a text at one cell, call the rewriting method directly with the cell where the
 * formula stands afterwards, and compare the text read back from there. The sheet's own lines are
 * not changed in those, so the results come from the formula alone. The last test goes through the
 * sheet's undo as well.
 */
#include "tests/support/formula/FormulaCellTest.h"

namespace {

using RewritingTest = FormulaCellTest;
using LineChange = void (tbCellFormula::*)(tbTabulon&, int32_t, int32_t, int32_t, int32_t);

// The constants give the table below one column for the operation. They take the first and last
// line of the change, not a first line and a count.
constexpr LineChange kInsertRows = &tbCellFormula::InsertRows;
constexpr LineChange kInsertCols = &tbCellFormula::InsertCols;
constexpr LineChange kDelRows = &tbCellFormula::DelRows;
constexpr LineChange kDelCols = &tbCellFormula::DelCols;

TEST_F(RewritingTest, ReferencesFollowRowsAndColumns)
{
    const struct {
        const char* text;
        // The formula is parsed at from and stands at to once the change is done. They differ when
        // the change moves the formula itself: rows 3 to 4 inserted above row 10 put it in row 12.
        tbCell from, to;
        LineChange change;
        int32_t first, last;
        const char* expected;
        // Whether the formula must compute again. Cells that just moved keep their values, so
        // following them leaves it unmarked; a range that lost lines, a lost reference, or Row and
        // Column, whose results depend on position, mark it.
        bool isMarked;
    } cases[] = {
        {"=A5+$A$3+A2", {1, 1}, {1, 1}, kInsertRows, 3, 4, "=A7+$A$5+A2", false},
        {"=A5+A2", {1, 10}, {1, 12}, kInsertRows, 3, 4, "=A7+A2", false},
        {"=A1+$C1+$B{N}", {4, 1}, {5, 1}, kInsertCols, 2, 2, "=A1+$D1+$C{N}", false},
        {"=A9+A$9+A1", {2, 6}, {2, 4}, kDelRows, 3, 4, "=A7+A$7+A1", false},
        {"=Sum(A5:A10)", {1, 1}, {1, 1}, kDelRows, 7, 8, "=Sum(A5:A8)", true},
        {"=Sum(A5:A10)", {1, 1}, {1, 1}, kDelRows, 3, 6, "=Sum(A3:A6)", true},
        {"=Sum(A5:A10)", {1, 20}, {1, 15}, kDelRows, 8, 12, "=Sum(A5:A7)", true},
        {"=Sum(A5:A10)", {1, 1}, {1, 1}, kDelRows, 5, 10, "=Sum(#REF!:#REF!)", true},
        {"=Sum($A$5:$A$10)", {1, 1}, {1, 1}, kDelRows, 3, 6, "=Sum(#REF!:$A$6)", true},
        {"=B1+Sum(A1:B1;A1:C1)", {1, 2}, {1, 2}, kDelCols, 2, 2, "=#REF!+Sum(A1:#REF!;A1:B1)", true},
        {"=Other.A5", {1, 1}, {1, 1}, kDelRows, 5, 5, "=Other.A5", false},
        {"=Row()", {1, 5}, {1, 6}, kInsertRows, 1, 1, "=Row()", true},
        {"=Column(C1)", {1, 1}, {1, 1}, kInsertCols, 2, 2, "=Column(D1)", true},
    };
    for (const auto& c : cases) {
        const auto formula = Parse(c.text, c.from);
        ((*formula).*c.change)(sheet, c.to.fColumn, c.to.fRow, c.first, c.last);
        EXPECT_EQ(TextOf(*formula, c.to), c.expected);
        EXPECT_EQ(formula->IsMarked(), c.isMarked) << c.expected;
    }
}

// Formulas whose references read the same from their cells share their tokens, and so does a copy.
TEST_F(RewritingTest, FormulasThatShareTheirTokensAreRewrittenApart)
{
    // Seen from their own cells both read one column to the left and two rows down, so the two
    // texts differ while the relative references are the same.
    const auto upper = Parse("=A3+1", {2, 1});
    const auto lower = Parse("=A4+1", {2, 2});
    const auto copy = std::make_unique<tbCellFormula>(*lower);
    upper->InsertRows(sheet, 2, 1, 2, 2);
    EXPECT_EQ(TextOf(*upper, {2, 1}), "=A4+1");
    EXPECT_EQ(TextOf(*lower, {2, 2}), "=A4+1");
    lower->InsertRows(sheet, 2, 3, 2, 2);
    EXPECT_EQ(TextOf(*lower, {2, 3}), "=A5+1");
    copy->DelRows(sheet, 2, 2, 4, 4);
    EXPECT_EQ(TextOf(*copy, {2, 2}), "=#REF!+1");
    EXPECT_EQ(TextOf(*lower, {2, 3}), "=A5+1");
    EXPECT_EQ(TextOf(*upper, {2, 1}), "=A4+1");
}

TEST_F(RewritingTest, ReferencesFollowAMovedBlock)
{
    const auto moved = [&](const char* text, tbCell from, tbCell to, tbRange source, tbRange destination,
                           tbRange band = {}) {
        const auto formula = Parse(text, from);
        formula->MoveCells(sheet, to.fColumn, to.fRow, source, destination, band);
        return TextOf(*formula, to);
    };
    const int32_t last = sheet.GetCellRowCount();
    EXPECT_EQ(moved("=A1+$A$2+A3", {2, 5}, {2, 5}, {1, 1, 1, 2}, {3, 1, 3, 2}), "=C1+$C$2+A3");
    EXPECT_EQ(moved("=A1+B7", {1, 2}, {3, 2}, {1, 1, 1, 2}, {3, 1, 3, 2}), "=C1+B7");
    // The block moves up by one onto A1, which the band names as overwritten. The reference to A1
    // is therefore lost, while A2 follows its cell to A1.
    EXPECT_EQ(moved("=A1+A2", {2, 5}, {2, 5}, {1, 2, 1, 9}, {1, 1, 1, 8}, {1, 1, 1, 1}), "=#REF!+A1");
    // A1 moves to the last row and stays valid. A2 would land one row below the sheet and becomes
    // #REF!.
    EXPECT_EQ(moved("=A1+A2", {2, 5}, {2, 5}, {1, 1, 1, 2}, {1, last, 1, last + 1}),
              "=A" + std::to_string(last) + "+#REF!");
}

TEST_F(RewritingTest, UndoBringsBackTheReferencesAsTheyWere)
{
    const char* text = "=Sum(A5:A10)+B9";
    tbCellFormula& formula = Place(text, {1, 1});
    formula.DelRows(sheet, 1, 1, 8, 12);
    ASSERT_EQ(TextOf(formula, {1, 1}), "=Sum(A5:A7)+#REF!");

    sheet.DoUndo();
    // This drops the action that was just undone.
    Enter("H1", "1");
    // Inserting five rows at row 8 could not restore this text by shifting alone: A5:A7 lies above
    // them and #REF! names no cell. The old references have to come from what was kept at the
    // deletion.
    formula.InsertRows(sheet, 1, 1, 8, 12);
    EXPECT_EQ(TextOf(formula, {1, 1}), text);
    EXPECT_FALSE(formula.HasInvalidReferences());
}

} // namespace
