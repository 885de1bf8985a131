// The commands that insert and delete rows, columns and cells.
#include "tests/support/area/AreaTest.h"

#include "model/tbTabulon.h"

namespace {

class StructureCommands : public AreaTest {
protected:
    StructureCommands() { Run("area = zivu.NewOffscreenArea()"); }
};

TEST_F(StructureCommands, InsertionsStopBeforeTheGridRunsOutOfNumbers)
{
    Run(R"(
        local columns = 2048
        fails(64, zivu.InsertColumns, area, 1, 0)
        fails(64, zivu.InsertColumns, area, 1, 0x0FFFFFFF)
        while columns + 0x0FFFFFFE <= 0x7FFFFFFE do
            zivu.InsertColumns(area, 1, 0x0FFFFFFE)
            columns = columns + 0x0FFFFFFE
        end
        fails(64, zivu.InsertColumns, area, 1, 0x7FFFFFFF - columns)
        zivu.InsertColumns(area, 1, 0x7FFFFFFE - columns)
        fails(64, zivu.InsertColumns, area, 1, 1)
        fails(64, zivu.InsertRows, area, 1, 0x0FFFFFFF)
        zivu.InsertRows(area, 65535, 2)
        equal(zivu.GetRowTitle(area, 65537), "65537")
    )");
}

TEST_F(StructureCommands, ShiftsTakeARealCellAndACountOfOneOrMore)
{
    Run(R"(
        for _, case in ipairs{
            {5, "InsertCells", 1, 1, 1, 2}, {5, "DeleteCells", 1, 1, 1, 0}, {5, "DeleteCells", 1, 1, 1, 1},
            {60, "InsertCells", 1, 1, 0, 0}, {61, "InsertCells", 1, 1, -1, 1}, {60, "DeleteCells", 1, 1, 0, 2},
            {61, "DeleteCells", 1, 1, 0, 3}, {60, "InsertCells", 0x7FFFFFFF, 1, 1, 1},
            {61, "DeleteCells", 1, 0x7FFFFFFF, 1, 2}, {60, "InsertCells", 1, 1, 2048, 0},
            {61, "DeleteCells", 1, 65535, 1, 3},
        } do
            fails(case[1], zivu[case[2]], area, table.unpack(case, 3))
        end
    )");
}

TEST_F(StructureCommands, OneUndoTakesBackAWholeShift)
{
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 1)
        zivu.SetCellReal(area, 2, 1, 2)
        zivu.SetCellName(area, 2, 1, "Second", 0)
        zivu.SetBordersStyle(area, 63, 1, 0)
        zivu.SetRangeBorder(area, 2, 1, 2, 1)
        before = zivu.CreatePicture(area, 1, 1, 4, 1, 0)
        zivu.InsertCells(area, 1, 1, 2, 0)
        equal({zivu.GetCellReal(area, 4, 1), zivu.GetCellName(area, 4, 1)}, {2, "Second"})
    )");
    AreaOf("area").GetTabulon()->DoUndo();
    Run(R"(
        equal({zivu.GetCellReal(area, 2, 1), zivu.GetCellName(area, 2, 1), zivu.GetCellReal(area, 4, 1)},
              {2, "Second", 0})
        assert(zivu.CreatePicture(area, 1, 1, 4, 1, 0) == before)
        zivu.DeleteCells(area, 1, 1, 1, 2)
        equal({zivu.GetCellReal(area, 1, 1), zivu.GetCellName(area, 1, 1)}, {2, "Second"})
    )");
    AreaOf("area").GetTabulon()->DoUndo();
    Run(R"(
        equal({zivu.GetCellReal(area, 1, 1), zivu.GetCellName(area, 2, 1)}, {1, "Second"})
        assert(zivu.CreatePicture(area, 1, 1, 4, 1, 0) == before)
    )");
}

} // namespace
