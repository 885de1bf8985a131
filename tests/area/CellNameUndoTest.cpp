// What replacing a cell's names leaves for undo.
#include "tests/support/area/AreaTest.h"
#include "tests/support/core/AllocationWatch.h"

namespace {

using CellNameUndoTest = AreaTest;

TEST_F(CellNameUndoTest, OneUndoBringsAllReplacedNamesBack)
{
    // Mode 0 adds a name to those the cell has, while mode 1 puts the new one in place of them
    // all, so the third call drops two names in one action.
    Run(R"(
        area = qx.window{}
        zivu.SetCellName(area, 2, 3, "Amount", 0)
        zivu.SetCellName(area, 2, 3, "Total", 0)
        zivu.SetCellName(area, 2, 3, "Price", 1)
    )");
    tbTabulon& sheet = *AreaOf("area").GetTabulon();
    sheet.DoUndo();
    // The lists run in parallel: columns, rows and names, with one entry for each name, so a cell
    // with two names appears twice.
    Run(R"(equal({zivu.GetCellNames(area)}, {{2, 2}, {3, 3}, {"Amount", "Total"}}))");
    sheet.DoRedo();
    Run(R"(equal({zivu.GetCellNames(area)}, {{2}, {3}, {"Price"}}))");
}

TEST_F(CellNameUndoTest, RenamingAndRemovingCostWhatTheCellHas)
{
    // Each replacement kept a copy of the whole list for its undo: five hundred of them among two thousand names took
    // twice what they took among a thousand.
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer";
    Run(R"(
        area = qx.window{}
        function name(first, last, word, mode)
            for row = first, last do zivu.SetCellName(area, 1, row, word == "" and "" or word .. row, mode) end
        end
        name(1, 1000, "name", 0)
    )");
    const auto measured = [&](const char* script) {
        const test::AllocationWatch watch;
        Run(script);
        return watch.GetTotal();
    };
    // The costs to compare with: 500 renamed and 250 removed while the sheet has about a thousand
    // names.
    const size_t renamed = measured(R"(name(1, 500, "other", 1))");
    const size_t removed = measured(R"(name(1, 250, "", 1))");
    Run(R"(name(1001, 2000, "name", 0))");
    // Now 1750 names are there. The same work may cost at most half as much again; a cost that
    // grew with the list would exceed that.
    EXPECT_LT(measured(R"(name(501, 1000, "other", 1))"), renamed * 3 / 2);
    EXPECT_LT(measured(R"(name(501, 750, "", 1))"), removed * 3 / 2);
    Run(R"(
        local names = {zivu.GetCellNames(area)}
        equal(#names[3], 1500)
        equal(zivu.GetCellName(area, 1, 251), "other251")
        equal(zivu.GetCellName(area, 1, 1001), "name1001")
    )");
    tbTabulon& sheet = *AreaOf("area").GetTabulon();
    // Each removal is an action of its own, so one undo brings back the last, row 750.
    sheet.DoUndo();
    Run(R"(equal(zivu.GetCellName(area, 1, 750), "other750"))");
}

} // namespace
