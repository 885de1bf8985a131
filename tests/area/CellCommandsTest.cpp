// The cell commands that look around the sheet.
#include "tests/support/area/AreaTest.h"

namespace {

class CellCommands : public AreaTest {
protected:
    // The area is a global of the script, so that the scripts which the tests run later can use
    // it.
    CellCommands() { Run("area = zivu.NewOffscreenArea()"); }
};

TEST_F(CellCommands, TheNextFreeCellIsFoundAroundTheWholeSheet)
{
    // A search that leaves the sheet goes on at the other side, one row or column further: left or
    // up from 1, 1 comes to the last cell, 2048, 65535, and right from there starts again in row
    // 1, where columns 1 to 3 are filled, and ends at 4, 1. A cell that holds 0 counts as filled,
    // and searching doesn't move the active cell.
    Run(R"(
        for column = 1, 3 do zivu.SetCellReal(area, column, 1, column) end
        zivu.SetCellReal(area, 1, 2, 4)
        zivu.GoToCell(area, 1, 1)
        local right, down, left, up = 0, 1, 2, 3
        equal({zivu.GetNextFreeCell(area, right)}, {4, 1})
        equal({zivu.GetNextFreeCell(area, down)}, {1, 3})
        equal({zivu.GetNextFreeCell(area, left)}, {2048, 65535})
        equal({zivu.GetNextFreeCell(area, up)}, {2048, 65535})
        equal({zivu.GetActiveCell(area)}, {1, 1})

        zivu.GoToCell(area, 2048, 65535)
        zivu.SetCellReal(area, 1, 1, 0)
        equal({zivu.GetNextFreeCell(area, right)}, {4, 1})
        equal({zivu.GetNextFreeCell(area, down)}, {1, 3})
        fails(5, zivu.GetNextFreeCell, area, 4)
        fails(5, zivu.GetNextFreeCell, area, -1)
    )");
}

TEST_F(CellCommands, AFullSheetHasNoFreeCell)
{
    // Deleting 2046 of 2048 columns and 65533 of 65535 rows leaves two of each, so four values
    // fill the sheet. The answer 0, 0 stands for no free cell.
    Run(R"(
        zivu.DeleteColumns(area, 3, 2046)
        zivu.DeleteRows(area, 3, 65533)
        for column = 1, 2 do for row = 1, 2 do zivu.SetCellReal(area, column, row, 1) end end
        equal({zivu.GetNextFreeCell(area, 0)}, {0, 0})
        zivu.SetCellString(area, 2, 1, "")
        for direction = 0, 3 do equal({zivu.GetNextFreeCell(area, direction)}, {2, 1}) end
    )");
}

namespace {

TEST_F(CellCommands, TheFirstExampleRunsAsFarAsItsExport)
{
    // The local area hides the one from the fixture. Selecting a range makes its top left cell, 2,
    // 3, the active one.
    Run(R"(
        local area = zivu.NewOffscreenArea()
        zivu.SetCellReal(area, 1, 1, 21)
        zivu.SetCellFormula(area, 1, 2, "=A1*2")
        equal(zivu.GetCellReal(area, 1, 2), 42.0)
        zivu.SelectRange(area, 2, 3, 4, 5, 0)
        local column, row = zivu.GetActiveCell(area)
        equal({column, row}, {2, 3})
        zivu.SkipCell(area)
        fails(14, zivu.SkipCell, area + 1)
    )");
}

} // namespace

// A number that isn't finite would show and be stored as a word; the cell keeps what it held.
TEST_F(CellCommands, NumbersThatArentFiniteAreRefused)
{
    // The array starts with a good 7, yet cell 1, 1 must still hold 5 afterwards: the numbers are
    // checked before the first one is written. 1e308 is close to the largest double but finite, so
    // it is accepted.
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 5)
        for _, number in ipairs{0/0, 1/0, -1/0} do
            fails(66, zivu.SetCellReal, area, 1, 1, number)
            fails(66, zivu.ArrayToCells, area, 1, 1, 1, 0, {kind = "real", 7, number})
        end
        equal({zivu.GetCellReal(area, 1, 1), zivu.GetCellValueKind(area, 1, 2)}, {5, 0})
        zivu.ArrayToCells(area, 1, 1, 1, 0, {kind = "real", 7, 1e308})
        equal(zivu.GetCellReal(area, 1, 2), 1e308)
    )");
}

// A string parameter holds 255 characters: cut, a path would name another file.
TEST_F(CellCommands, AStringLongerThanTheHostKeepsIsRefused)
{
    // The length is tested at both sides of the limit: 256 fails and leaves the cell without text,
    // 255 is stored whole.
    Run(R"(
        local ok, message = pcall(zivu.SetCellString, area, 1, 1, ("x"):rep(256))
        assert(not ok and message:find("at most 255 characters"), message)
        equal(zivu.GetCellString(area, 1, 1), "")
        zivu.SetCellString(area, 1, 1, ("x"):rep(255))
        equal(#zivu.GetCellString(area, 1, 1), 255)
    )");
}

} // namespace
