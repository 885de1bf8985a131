// The commands that insert and delete rows, columns and cells.
#include "tests/support/area/AreaTest.h"

#include "model/styles/tbRangeStyleList.h"
#include "model/tbTabulon.h"

#include <ctime>

namespace {

class StructureCommands : public AreaTest {
protected:
    StructureCommands() { Run("area = zivu.NewOffscreenArea()"); }
};

// A sheet grows to the largest that it can be, and no further: its last cells and their names would fall off.
TEST_F(StructureCommands, InsertionsStopAtTheLargestSheet)
{
    Run(R"(
        fails(64, zivu.InsertColumns, area, 1, 0)
        fails(64, zivu.InsertColumns, area, 1, 0x0FFFFFFF)
        zivu.SetCellReal(area, 2048, 1, 5)
        zivu.InsertColumns(area, 1, 0x0FFFFFFF - 2048)
        fails(64, zivu.InsertColumns, area, 1, 1)
        equal(zivu.GetCellReal(area, 0x0FFFFFFF, 1), 5)

        local last = 0x0FFFFFFF
        zivu.SetDocumentProperty(area, 1, last)
        zivu.SetCellReal(area, 1, last, 7)
        zivu.SetCellName(area, 1, last, "Last", 0)
        fails(64, zivu.InsertRows, area, 1, 1)
        fails(64, zivu.InsertRows, area, last, 1)
        zivu.SelectRows(area, 3, 4, 0)
        fails(64, zivu.ExecuteCommand, area, 156)
        equal({zivu.GetDocumentProperty(area, 1), zivu.GetCellReal(area, 1, last), zivu.GetCellName(area, 1, last)},
              {last, 7, "Last"})

        zivu.DeleteRows(area, 1, 2)
        zivu.InsertRows(area, 1, 2)
        equal({zivu.GetCellReal(area, 1, last), zivu.GetCellName(area, 1, last)}, {7, "Last"})
    )");
}

// New columns take the look of the column that moves right, a range for each of its styled cells across them all, as
// new rows take the look of the row that moves down: it costs that column's cells, not those times the new columns.
TEST_F(StructureCommands, NewLinesTakeTheLookBesideThemAtTheCostOfItsCells)
{
    constexpr int kStyled = 2000;
    Run("for r = 1, " + std::to_string(kStyled) + " do zivu.SetCellProperty(area, 2, r, 1, 1) end");
    const tbRangeStyleList& styles = AreaOf("area").GetTabulon()->GetRangeStyleList();
    const int32_t before = styles.GetCount();
    const std::clock_t start = std::clock();
    Run(R"(
        zivu.InsertColumns(area, 2, 500)
        equal({zivu.GetCellProperty(area, 2, 1, 1), zivu.GetCellProperty(area, 501, 2000, 1),
               zivu.GetCellProperty(area, 502, 2000, 1), zivu.GetCellProperty(area, 1, 1, 1),
               zivu.GetCellProperty(area, 300, 2001, 1)}, {1, 1, 1, 0, 0})
    )");
    EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC);
    EXPECT_LE(styles.GetCount() - before, kStyled);
    Run(R"(
        for c = 1, 50 do zivu.SetCellProperty(area, c, 3, 2, 1) end
        zivu.InsertRows(area, 3, 100000)
        equal({zivu.GetCellProperty(area, 7, 3, 2), zivu.GetCellProperty(area, 50, 100002, 2),
               zivu.GetCellProperty(area, 51, 100002, 2)}, {1, 1, 0})
    )");
}

// A title keeps what comes before a zero character, as every copy of a text does, and is not refused for want of
// memory because the copy is shorter; a document that holds such a title reads.
TEST_F(StructureCommands, ATitleWithAZeroCharacterKeepsWhatComesBeforeIt)
{
    Run(R"(
        zivu.SetRowTitle(area, 2, "x\0y")
        zivu.SetColumnTitle(area, 3, "\0z")
        equal({zivu.GetRowTitle(area, 2), zivu.GetColumnTitle(area, 3)}, {"x", ""})
        local copy = zivu.NewOffscreenArea()
        zivu.BlobToArea(copy, zivu.AreaToBlob(area))
        equal(zivu.GetRowTitle(copy, 2), "x")
    )");
}

// A cell that a shift pushes off the sheet is gone: what read it shows an invalid reference, and doesn't read the
// cell that took its place.
TEST_F(StructureCommands, ACellPushedOffTheSheetLeavesAnInvalidReference)
{
    Run(R"(
        zivu.SetCellReal(area, 1, 65535, 7)
        zivu.SetCellReal(area, 1, 65534, 6)
        zivu.SetCellString(area, 2, 1, "=A65535")
        zivu.SetCellString(area, 2, 2, "=A65534")
        zivu.InsertCells(area, 1, 3, 1, 1)
        equal({zivu.GetCellFormula(area, 2, 1), zivu.GetCellFormula(area, 2, 2), zivu.GetCellReal(area, 1, 65535)},
              {"=#REF!", "=A65535", 6})

        zivu.SetCellReal(area, 2048, 9, 5)
        zivu.SetCellString(area, 3, 10, "=" .. zivu.GetColumnTitle(area, 2048) .. "9")
        zivu.InsertCells(area, 1, 9, 2, 0)
        equal(zivu.GetCellFormula(area, 3, 10), "=#REF!")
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
