// What replacing a cell's names leaves for undo.
#include "tests/support/area/AreaTest.h"

namespace {

using CellNameUndoTest = AreaTest;

TEST_F(CellNameUndoTest, OneUndoBringsAllReplacedNamesBack)
{
    Run(R"(
        area = qx.window{}
        zivu.SetCellName(area, 2, 3, "Amount", 0)
        zivu.SetCellName(area, 2, 3, "Total", 0)
        zivu.SetCellName(area, 2, 3, "Price", 1)
    )");
    tbTabulon& sheet = *AreaOf("area").GetTabulon();
    sheet.DoUndo();
    Run(R"(equal({zivu.GetCellNames(area)}, {{2, 2}, {3, 3}, {"Amount", "Total"}}))");
    sheet.DoRedo();
    Run(R"(equal({zivu.GetCellNames(area)}, {{2}, {3}, {"Price"}}))");
}

} // namespace
