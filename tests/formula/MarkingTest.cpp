/*
 * Checks which formulas get marked when something they read changes. Each test places formulas,
 * then enters a value or reports changed rows, columns or a range, and looks at IsMarked. Marks
 * must pass from a formula to its readers, however long the chain, and leave unrelated formulas
 * alone.
 */
#include "tests/support/formula/FormulaCellTest.h"

namespace {

using MarkingTest = FormulaCellTest;

TEST_F(MarkingTest, AChangeReachesItsReadersAndNoOthers)
{
    // The texts go into H1 downwards, so =H1+H4 lands in H3 and =H3 in H4: they read each other,
    // and marking must still end. Random is marked without reading any cell.
    const std::pair<const char*, bool> cases[] = {
        {"=B2", true},     {"=Sum(C5:A1)", true},    {"=H1+H4", true}, {"=H3", true},
        {"=Random", true}, {"=Sum($B{N}:A1)", true}, {"=B3", false},   {"=Sum(C1:D9)", false},
        {"=$B{1}", false}, {"=B2+", false},
    };
    std::vector<tbCellFormula*> formulas;
    for (const auto& [text, isReached] : cases)
        formulas.push_back(&Place(text, {8, int32_t(formulas.size()) + 1}));
    Enter("B2", "1");
    for (size_t i = 0; i < formulas.size(); ++i)
        EXPECT_EQ(formulas[i]->IsMarked(), cases[i].second) << cases[i].first;
}

TEST_F(MarkingTest, RowsColumnsAndLinkedColumnsTrigger)
{
    const auto& inRow = Place("=Sum(A4:A6)", {8, 1});
    const auto& inColumn = Place("=C1", {8, 2});
    // The ends are given high to low, yet column 5 between them must count.
    const auto& linked = Place("=Sum($F{N}:$D{1})", {8, 3});
    sheet.SetTargetsOfColumnsDirty(2, 3);
    EXPECT_TRUE(inColumn.IsMarked());
    EXPECT_FALSE(inRow.IsMarked() || linked.IsMarked());
    sheet.SetTargetsOfLinkedColumnsDirty(5, 5);
    EXPECT_TRUE(linked.IsMarked());
    EXPECT_FALSE(inRow.IsMarked());
    sheet.SetTargetsOfRowsDirty(6, 9);
    EXPECT_TRUE(inRow.IsMarked());
}

TEST_F(MarkingTest, RecordsGoWithTheirFormulaAndFollowItsReferences)
{
    Place("=A1+A1+Random", {2, 1});
    // Replaces a formula that read A1 twice and used Random. Had any of its records stayed,
    // entering A1 below would mark the new one.
    tbCellFormula& formula = Place("=A5", {2, 1});
    formula.InsertRows(sheet, 2, 1, 3, 3);
    Enter("A1", "1");
    Enter("A5", "1");
    EXPECT_FALSE(formula.IsMarked());
    Enter("A6", "1");
    EXPECT_TRUE(formula.IsMarked());
}

TEST_F(MarkingTest, ARangeReachesWhatReadsItsFormulasFromOutside)
{
    const auto& second = Place("=A1", {1, 2});
    const auto& third = Place("=A2", {1, 3});
    const auto& outside = Place("=A3", {2, 1});
    const auto& beyond = Place("=B1*2", {3, 1});
    const auto& apart = Place("=D1", {3, 2});
    sheet.SetTargetsOfRangeDirty(tbRange{1, 1, 1, 3});
    EXPECT_TRUE(second.IsMarked() && third.IsMarked() && outside.IsMarked() && beyond.IsMarked());
    EXPECT_FALSE(apart.IsMarked());
}

TEST_F(MarkingTest, ManualRecomputationDefersTheMarks)
{
    const auto& reader = Place("=A1", {2, 1});
    const auto& next = Place("=B1", {3, 1});
    sheet.SetComputeNow(false);
    Enter("A1", "1");
    EXPECT_FALSE(reader.IsMarked());
    sheet.SetComputeNow(true);
    EXPECT_TRUE(reader.IsMarked() && next.IsMarked());
}

TEST_F(MarkingTest, AChainOfAnyLengthIsMarked)
{
    constexpr int32_t kLength = 65535;
    sheet.SetCellRowCount(kLength, true);
    const tbCellFormula* last = nullptr;
    // Each row reads the one above, so a single entry in A1 must travel through 65534 formulas.
    for (int32_t row = 2; row <= kLength; ++row)
        last = &Place("=C[0]R[-1]", {1, row});
    Enter("A1", "1");
    EXPECT_TRUE(last->IsMarked());
}

} // namespace
