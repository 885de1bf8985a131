// A script's day with a sheet: finding and replacing with formulas following, sorting on several keys, a border, a
// named cell in a formula, and a picture of a range placed back on the sheet.
#include "tests/support/workbench/LuaTest.h"

namespace {

// Each test gets a fixture of its own and so begins on a new offscreen sheet. The scripts reach it
// through the Lua global area, which has to stay global to be seen from a later Run.
struct SheetScriptTest : LuaTest {
    SheetScriptTest() { Run("area = zivu.NewOffscreenArea()"); }
};

// The steps build on one another: the searches read the sheet as first filled, and the
// replacements then change it in place. A step moved or dropped changes what the later ones find.
TEST_F(SheetScriptTest, FindAndReplaceByTextAndValueAndFormulasFollow)
{
    // Cells are given as column, row, so A2 is (1, 2). The first flag of a search picks values (1)
    // or formula text (0), the second the whole cell (1) or a part of it (0). The start cell
    // itself is searched: "10" in part from (1, 3) stops at once on the 100 there. Formulas are
    // matched without their equals sign, so "A2*2" is a whole match. Once A2 becomes A3 the
    // formula gives 100 * 2 = 200, and 14 when A3 becomes 7.
    Run(R"lua(
        zivu.SetCellString(area, 1, 1, "pear")
        zivu.SetCellFormula(area, 2, 1, "=A1")
        zivu.SetCellReal(area, 1, 2, 10)
        zivu.SetCellReal(area, 1, 3, 100)
        zivu.SetCellFormula(area, 2, 2, "=A2*2")
        zivu.SetCellString(area, 3, 7, "pear tree")

        -- By value: whole or in part, from a start cell, around the sheet.
        equal({zivu.FindOne(area, "10", 1, 1, 1, 1)}, {1, 2})
        equal({zivu.FindOne(area, "10", 1, 0, 1, 3)}, {1, 3})
        equal({zivu.FindOne(area, "PEAR", 1, 1, 3, 1)}, {1, 1})
        equal({zivu.FindOne(area, "PEAR", 1, 1, 2, 1)}, {2, 1})
        equal({zivu.FindOne(area, "pear", 1, 0, 2, 2)}, {3, 7})
        equal({zivu.FindOne(area, "plum", 1, 1, 1, 1)}, {0, 0})
        -- By the text of formulas.
        equal({zivu.FindOne(area, "A2*2", 0, 1, 1, 1)}, {2, 2})
        equal({zivu.FindOne(area, "A2", 0, 1, 1, 1)}, {0, 0})

        zivu.FindAll(area, "pear", 1, 0)
        equal({zivu.IsCellSelected(area, 1, 1), zivu.IsCellSelected(area, 2, 1), zivu.IsCellSelected(area, 3, 7),
               zivu.IsCellSelected(area, 1, 2)}, {1, 1, 1, 0})

        -- A value replacement passes over formulas, and those that read the cell follow it.
        zivu.ReplaceAll(area, "pear", "plum", 1, 0)
        equal({zivu.GetCellString(area, 1, 1), zivu.GetCellString(area, 2, 1)}, {"plum", "plum"})
        equal({zivu.GetCellFormula(area, 2, 1), zivu.GetCellString(area, 3, 7)}, {"=A1", "plum tree"})

        -- Started in an empty column, a replacement still sees the next column from its top.
        zivu.ReplaceOne(area, "tree", "bush", 1, 0, 2, 9)
        equal(zivu.GetCellString(area, 3, 7), "plum bush")

        -- A formula replacement rewrites the formula, and its value follows.
        zivu.ReplaceAll(area, "A2", "A3", 0, 0)
        equal({zivu.GetCellFormula(area, 2, 2), zivu.GetCellReal(area, 2, 2)}, {"=A3*2", 200})
        zivu.SetCellReal(area, 1, 3, 7)
        equal(zivu.GetCellReal(area, 2, 2), 14)
    )lua");
}

// Stored cells come first even when a linked cell lies nearer to the start, so the order of
// results is not simply the order of columns and rows.
TEST_F(SheetScriptTest, LinkedCellsAreFoundAfterEveryStoredCellWhereverTheSearchStarts)
{
    // The array fills column 1 from row 1, which puts a linked "kiwi" at (1, 2), yet a search from
    // (1, 1) answers (3, 10). Linked cells hold no formula text: "pl" finds nothing with the first
    // flag at 0, although "plum" is there. FindAll takes both kinds in one go.
    Run(R"lua(
        qx.set("fruits", {"apple", "kiwi", "plum"})
        zivu.AddLinkedArrayColumns(area, {"fruits"})
        zivu.SetCellString(area, 3, 10, "kiwi")
        equal({zivu.FindOne(area, "kiwi", 1, 1, 1, 1)}, {3, 10})
        -- The search wraps round the stored cells before it looks at the linked ones.
        equal({zivu.FindOne(area, "kiwi", 1, 1, 3, 11)}, {3, 10})
        equal({zivu.FindOne(area, "apple", 1, 1, 3, 5)}, {1, 1})
        equal({zivu.FindOne(area, "pl", 0, 0, 1, 1)}, {0, 0})
        zivu.FindAll(area, "i", 1, 0)
        equal({zivu.IsCellSelected(area, 1, 2), zivu.IsCellSelected(area, 3, 10), zivu.IsCellSelected(area, 1, 1)},
              {1, 1, 0})
    )lua");
}

// The orders pair up with the keys: 0 sorts upwards and 1 downwards, so equal names in column 1
// are ordered by falling numbers in column 2.
TEST_F(SheetScriptTest, RowsSortOnKeysOfMixedOrder)
{
    // The sum in column 3 lies outside the sorted range and stays 1 + 2 + 3 + 4 = 10. Numbers come
    // back from GetCellReal as floats, hence "a4.0". Empty key lists give 10, lists of unequal
    // length 11, and a key outside the range 60; key 5 is beyond both the 2 columns and the 4
    // rows.
    Run(R"lua(
        local rows = {{"b", 1}, {"a", 2}, {"b", 3}, {"a", 4}}
        for row, values in ipairs(rows) do
            zivu.SetCellString(area, 1, row, values[1])
            zivu.SetCellReal(area, 2, row, values[2])
        end
        zivu.SetCellFormula(area, 3, 1, "=SUM(B1:B4)")
        zivu.SortMany(area, 1, 1, 2, 4, 1, {1, 2}, {0, 1})
        local sorted = {}
        for row = 1, 4 do sorted[row] = zivu.GetCellString(area, 1, row) .. zivu.GetCellReal(area, 2, row) end
        equal(sorted, {"a4.0", "a2.0", "b3.0", "b1.0"})
        equal(zivu.GetCellReal(area, 3, 1), 10)

        fails(10, zivu.SortMany, area, 1, 1, 2, 4, 1, {}, {})
        fails(11, zivu.SortMany, area, 1, 1, 2, 4, 1, {1, 2}, {0})
        fails(60, zivu.SortMany, area, 1, 1, 2, 4, 1, {1, 3}, {0, 0})
        fails(60, zivu.SortOne, area, 1, 1, 2, 4, 0, 5, 0)
        equal(zivu.GetCellString(area, 1, 1), "a")
    )lua");
}

// Pictures are compared as strings, so equal content has to give equal bytes each time it is
// drawn.
TEST_F(SheetScriptTest, ABorderANamedCellAndAPictureOfARange)
{
    // The name loses its space when stored, and formulas must use the stored form. SetRangeBorder
    // takes no style, so the style is set before it; 15 is 1 + 2 + 4 + 8, and side 4 alone reads
    // it back. The picture lands on the current cell, (5, 6), which makes GoToCell a needed step.
    // Moved to row 20 it leaves rows 5 to 10, and their picture equals the empty one again.
    Run(R"lua(
        zivu.SetCellReal(area, 2, 3, 21)
        zivu.SetCellName(area, 2, 3, "Net Total", 0)
        equal(zivu.GetCellName(area, 2, 3), "NetTotal")
        zivu.SetCellFormula(area, 1, 1, "=NetTotal*2")
        equal(zivu.GetCellReal(area, 1, 1), 42)
        zivu.SetCellReal(area, 2, 3, 5)
        equal(zivu.GetCellReal(area, 1, 1), 10)

        local plain = zivu.CreatePicture(area, 1, 1, 3, 3, 0)
        zivu.SetBordersStyle(area, 15, 3, zivu.RGBToColor(200, 0, 0))
        equal({zivu.GetBorderStyle(area, 4)}, {3, zivu.RGBToColor(200, 0, 0)})
        zivu.SetRangeBorder(area, 1, 1, 2, 3)
        local bordered = zivu.CreatePicture(area, 1, 1, 3, 3, 0)
        assert(bordered ~= plain)

        local empty = zivu.CreatePicture(area, 4, 5, 8, 10, 0)
        zivu.GoToCell(area, 5, 6)
        equal(zivu.AddPicture(area, bordered, "", 0, 0), 1)
        assert(zivu.CreatePicture(area, 4, 5, 8, 10, 0) ~= empty)
        equal({zivu.GetPictureProperty(area, 1, 0), zivu.GetPictureProperty(area, 1, 1)}, {5, 6})
        equal(zivu.GetPicture(area, 1), bordered)
        zivu.SetPictureProperty(area, 1, 1, 20)
        equal(zivu.GetPictureProperty(area, 1, 1), 20)
        equal(zivu.CreatePicture(area, 4, 5, 8, 10, 0), empty)
    )lua");
}

TEST_F(SheetScriptTest, APictureToTheLastCellOfAnEmptySheetIsItsMarginsOnly)
{
    // With the last argument at 1 the range given makes no difference on an empty sheet, while at
    // 0 one empty cell already makes a longer picture.
    Run(R"lua(
        local none = zivu.CreatePicture(area, 1, 1, 1, 1, 1)
        equal(zivu.CreatePicture(area, 3, 3, 4, 4, 1), none)
        assert(#none < #zivu.CreatePicture(area, 1, 1, 1, 1, 0))
    )lua");
}

} // namespace
