// The commands for borders, floating pictures and cell names.
#include "tests/support/workbench/LuaTest.h"

namespace {

// Gives each test an area of its own in the Lua global "area", which all its scripts use.
struct SheetExtrasTest : LuaTest {
    SheetExtrasTest() { Run("area = zivu.NewOffscreenArea()"); }
};

// Choosing edges and drawing them are separate steps. SetBordersStyle only records a style and
// colour for the edges in its mask; SetRangeBorder then puts the recorded edges on a range.
TEST_F(SheetExtrasTest, ABorderIsChosenEdgeByEdgeAndThenApplied)
{
    // Each edge is one bit from 1 to 32. The loop gives every bit its own style and colour, and
    // mask 5 then overwrites bits 1 and 4, so edge 2 still has {2, 0x101}. Masks 0 and 64 fail,
    // and the getter takes a single bit, so 3 fails too. Mask 64 with style 15 gives 37 rather
    // than 36: the style is checked first. A range may run past the sheet's end, but not backwards
    // from 3 to 2. Equal pictures show that style 0 on all edges takes the lines off again.
    Run(R"(
        for bit = 0, 5 do zivu.SetBordersStyle(area, 1 << bit, bit + 1, 0x100 + bit) end
        zivu.SetBordersStyle(area, 5, 14, -1)
        fails(36, zivu.SetBordersStyle, area, 0, 1, 0)
        fails(36, zivu.SetBordersStyle, area, 64, 1, 0)
        fails(37, zivu.SetBordersStyle, area, 64, 15, 0)
        fails(36, zivu.GetBorderStyle, area, 3)
        for edge, expected in pairs{[1] = {14, -1}, [2] = {2, 0x101}, [4] = {14, -1}, [8] = {4, 0x103},
                                    [16] = {5, 0x104}, [32] = {6, 0x105}} do
            equal({zivu.GetBorderStyle(area, edge)}, expected)
        end

        fails(60, zivu.SetRangeBorder, area, 3, 1, 2, 1)
        local plain = zivu.CreatePicture(area, 1, 1, 3, 3, 0)
        zivu.SetRangeBorder(area, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF)
        assert(zivu.CreatePicture(area, 1, 1, 3, 3, 0) ~= plain)
        zivu.SetBordersStyle(area, 63, 0, 0)
        zivu.SetRangeBorder(area, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF)
        assert(zivu.CreatePicture(area, 1, 1, 3, 3, 0) == plain)
    )");
}

TEST_F(SheetExtrasTest, APictureOfTheFarCornerOfTheLargestSheetShowsItsCellsAndBorders)
{
    // The size is read back after it is set, and the far block is placed by what the sheet
    // reports. The same two-by-two block is filled there and at column 4, row 4, so both pictures
    // must match exactly. The comparison with the empty cells at A1 rules out that they match only
    // because both are blank.
    Run(R"(
        zivu.SetDocumentProperty(area, 0, 0x0FFFFFFF)
        zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)
        local last = zivu.GetDocumentProperty(area, 1)
        local function fill(column, row)
            zivu.SetCellText(area, column, row, "far")
            zivu.SetCellReal(area, column + 1, row + 1, 42)
            zivu.SetRangeBorder(area, column, row, column + 1, row + 1)
        end
        fill(last - 1, last - 1)
        fill(4, 4)
        local far = zivu.CreatePicture(area, last - 1, last - 1, last, last, 0)
        assert(far ~= zivu.CreatePicture(area, 1, 1, 2, 2, 0), "the far cells show")
        equal(far, zivu.CreatePicture(area, 4, 4, 5, 5, 0))
    )");
}

// Pictures are numbered from 1 in the order they are added, and start at the selected cell, here
// column 3 and row 4. Removing one moves the later ones down: after picture 1 goes, the large one
// answers to number 1 and number 2 fails.
TEST_F(SheetExtrasTest, APictureOfARangeIsPlacedAndItsPropertiesComeBack)
{
    // In the values table the entries without a key count from 1, so property 1 is 8, property 2
    // is -9 and property 3 is 10. Each row of bad settings holds the expected error, the picture,
    // the property and the value. The properties are compared only after these refusals, which
    // shows that a refused setting changes nothing. A column range that is out of order fails with
    // 60 and a row range with 61.
    Run(R"(
        zivu.SetCellReal(area, 2, 2, 5)
        local small, large = zivu.CreatePicture(area, 1, 1, 1, 1, 0), zivu.CreatePicture(area, 1, 1, 1, 1, 1)
        assert(large == zivu.CreatePicture(area, 1, 1, 2, 2, 0))
        fails(60, zivu.CreatePicture, area, 1, 1, 0x7FFFFFFF, 1, 0)
        fails(61, zivu.CreatePicture, area, 1, 2, 1, 1, 0)

        zivu.SelectRange(area, 3, 4, 3, 4, 0)
        equal({zivu.AddPicture(area, small), zivu.AddPicture(area, large)}, {1, 2})
        local function get(property, number) return zivu.GetPictureProperty(area, number or 1, property) end
        equal({get(0), get(1), get(9), get(6)}, {3, 4, 5, get(4)})
        assert(get(4, 2) > get(4) and get(5, 2) > get(5))

        local values = {[0] = 7, 8, -9, 10, [6] = 200, [7] = 100, [8] = 1, [9] = 3, [10] = 0, [11] = 1}
        for property, value in pairs(values) do zivu.SetPictureProperty(area, 1, property, value) end
        for _, bad in ipairs{{28, 1, 4, 1}, {28, 9, 12, 1}, {53, 3, 0, 1}, {45, 1, 9, 0}, {45, 1, 9, 7},
                             {45, 1, 9, 0x10001}, {60, 1, 0, 0x7FFFFFFF}, {61, 1, 1, 0x7FFFFFFF}, {61, 1, 1, 0}} do
            fails(bad[1], zivu.SetPictureProperty, area, table.unpack(bad, 2))
        end
        for property, value in pairs(values) do equal(get(property), value) end
        fails(28, get, -1)

        fails(13, zivu.AddPicture, area, "")
        fails(5, zivu.RemovePicture, area, 3)
        zivu.RemovePicture(area, 1)
        assert(zivu.GetPicture(area, 1) == large)
        fails(53, zivu.GetPicture, area, 2)
    )");
}

// A picture can have three sources, and the field goes before the expression, and the expression
// before the picture passed in. Photo is shown although Count is given as well, and an image given
// with Count fails to read back, because Count is a number.
TEST_F(SheetExtrasTest, APictureShowsAFieldOrAnExpression)
{
    // The raw string needs its own delimiter, since the SQL text contains a parenthesis followed
    // by a quote, which would end the plain form.
    Run(R"lua(
        local image = zivu.CreatePicture(area, 1, 1, 2, 2, 0)
        qx.sql("CREATE TABLE People (Name TEXT, Photo PICTURE); INSERT INTO People (Name) VALUES ('Ada')")
        qx.select("People")
        qx.record("People", 1)
        qx.setfield("[People]Photo", {picture = image})
        qx.set("Logo", {picture = image})
        qx.set("Count", 3)

        fails(78, zivu.AddPicture, area, "", "", qx.field("[People]Name"))
        fails(75, zivu.AddPicture, area, image, "", 1, 0)
        assert(zivu.GetPicture(area, zivu.AddPicture(area, "", "Count", qx.field("[People]Photo"))) == image)
        assert(zivu.GetPicture(area, zivu.AddPicture(area, "", "Logo")) == image)
        fails(13, zivu.GetPicture, area, zivu.AddPicture(area, image, "Count"))
    )lua");
}

// The last argument decides between adding a name, with 0, and replacing all the names of the
// cell, with 1. A blank name with 1 therefore removes them, while with 0 it is an error.
TEST_F(SheetExtrasTest, NamesAreCheckedWithoutTheirSpacesBeforeAnythingChanges)
{
    // "Net Total" and "NetTotal" count as one name, so giving both to the same cell adds one
    // entry, but another cell may not take it. B12 and abc1 are refused because they read as cell
    // addresses. The refused calls with 1 must not have removed Rate already, which the list then
    // confirms. The lists run parallel, ordered by name: columns, rows, names.
    Run(R"(
        equal({zivu.GetCellNames(area)}, {{}, {}, {}})
        zivu.SetCellName(area, 2, 3, "Net Total", 0)
        zivu.SetCellName(area, 2, 3, "NetTotal", 0)
        zivu.SetCellName(area, 2, 3, "Amount", 0)
        zivu.SetCellName(area, 4, 4, "Rate", 0)
        fails(70, zivu.SetCellName, area, 4, 4, "Net Total", 1)
        fails(69, zivu.SetCellName, area, 4, 4, "B12", 1)
        fails(69, zivu.SetCellName, area, 4, 4, "abc1", 0)
        fails(69, zivu.SetCellName, area, 4, 4, "  ", 0)
        fails(60, zivu.SetCellName, area, 0, 4, "Other", 0)
        equal({zivu.GetCellNames(area)}, {{2, 2, 4}, {3, 3, 4}, {"Amount", "NetTotal", "Rate"}})
        equal({zivu.GetCellName(area, 2, 3), zivu.GetCellName(area, 1, 1)}, {"Amount", ""})

        zivu.SetCellName(area, 2, 3, "Price", 1)
        zivu.SetCellName(area, 4, 4, " ", 1)
        equal({zivu.GetCellNames(area)}, {{2}, {3}, {"Price"}})
    )");
}

} // namespace
