/*
 * Calls the cell value commands from Lua on an offscreen area and checks what they store, return
 * and refuse. Each test starts with an empty area, and its script writes cells and reads them back
 * through several getters. A getter that does not fit the kind of value returns an empty result,
 * while a bad area, position or formula makes a setter fail with a number that the script names.
 */
#include "tests/support/workbench/LuaTest.h"

namespace {

class CellValueCommands : public LuaTest {
protected:
    // Both are Lua globals, so the later scripts of a test can use them; noDate is what a getter
    // returns for a cell without a date.
    CellValueCommands() { Run("area = zivu.NewOffscreenArea(); noDate = {year = 0, month = 0, day = 0}"); }
};

TEST_F(CellValueCommands, EveryKindReadsBackThroughItsOwnGettersOnly)
{
    // The row number is also the expected kind, and row 8 stays empty, which row % 8 turns into 0.
    // The time of -3600 seconds takes 1 March 2024 back to 23:00 on 29 February, the same day as
    // in row 4. GetCellString cuts the 300 letters to 255 while GetCellText returns them all, and
    // any boolean other than 0 reads as 1. The real value of row 5 is only checked for its part
    // within the day.
    Run(R"(
        local day, long = {year = 2024, month = 2, day = 29}, ("é"):rep(300)
        local picture = "\0\16\0\0\0\0\0\2\0\2\0\17\2\255\0\255"
        zivu.SetCellReal(area, 1, 1, 1.5)
        zivu.SetCellText(area, 1, 2, long)
        zivu.SetCellTime(area, 1, 3, 3723)
        zivu.SetCellDate(area, 1, 4, day)
        zivu.SetCellDateTime(area, 1, 5, {year = 2024, month = 3, day = 1}, -3600)
        zivu.SetCellBoolean(area, 1, 6, -7)
        zivu.SetCellPicture(area, 1, 7, picture)

        for row = 1, 8 do
            local function only(values, empty) return values[row] or empty end
            equal(zivu.GetCellValueKind(area, 1, row), row % 8)
            equal(zivu.GetCellText(area, 1, row), only({[2] = long}, ""))
            equal(zivu.GetCellString(area, 1, row), only({[2] = ("é"):rep(255)}, ""))
            equal(zivu.GetCellBoolean(area, 1, row), only({[6] = 1}, 0))
            equal(zivu.GetCellPicture(area, 1, row), only({[7] = picture}, ""))
            local date, time = only({[4] = day, [5] = day}, noDate), only({[3] = 3723, [5] = 23 * 3600}, 0)
            equal({zivu.GetCellDate(area, 1, row), zivu.GetCellTime(area, 1, row)}, {date, time})
            equal({zivu.GetCellDateTime(area, 1, row)}, {date, time})
            if row ~= 5 then equal(zivu.GetCellReal(area, 1, row), only({1.5}, 0)) end
        end
        equal(zivu.GetCellReal(area, 1, 5) % 86400, 23 * 3600)

        zivu.SetCellPicture(area, 1, 7, "")
        equal(zivu.GetCellValueKind(area, 1, 7), 0)
    )");
}

TEST_F(CellValueCommands, StringsAreReadAsIfTypedAndFormulasFollowTheirCells)
{
    // A1 is 21 and B1 is 22, so the formula gives 43 * 2 = 86; with A1 at 1 it gives (1 + 2) * 2 =
    // 6. The unfinished formula in C3 is accepted without an error, and an empty string clears its
    // cell.
    Run(R"(
        zivu.SetCellString(area, 1, 1, "21")
        zivu.SetCellString(area, 2, 1, "=A1+1")
        zivu.SetCellFormula(area, 1, 2, "=Sum(A1:B1)*2")
        equal(zivu.GetCellReal(area, 1, 2), 86)
        zivu.SetCellReal(area, 1, 1, 1)
        equal(zivu.GetCellReal(area, 1, 2), 6)
        equal(zivu.GetCellFormula(area, 1, 2), "=Sum(A1:B1)*2")
        equal(zivu.GetCellFormula(area, 1, 1), "")

        zivu.SetCellFormula(area, 3, 3, "=1+(")
        zivu.SetCellString(area, 1, 1, "")
        equal(zivu.GetCellValueKind(area, 1, 1), 0)
    )");
}

TEST_F(CellValueCommands, AFailureLeavesTheCellAsItWas)
{
    // The order of the checks shows in the errors: a wrong area is reported even when the cell is
    // wrong too, and the column before the row. A formula must begin with an equals sign. The last
    // two getters differ from the others in that they return an empty result beyond the sheet
    // instead of failing.
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 7)
        fails(14, zivu.SetCellReal, area + 1000, 1, 1, 5)
        fails(14, zivu.SetCellReal, 0, 0, 0, 5)
        fails(60, zivu.SetCellReal, area, 0, 0, 5)
        fails(60, zivu.GetCellReal, area, 2049, 1)
        fails(61, zivu.SetCellString, area, 1, 65536, "x")
        fails(61, zivu.GetCellString, area, 1, 0x7FFFFFFF)
        fails(66, zivu.SetCellFormula, area, 1, 1, "1+1")
        fails(66, zivu.SetCellFormula, area, 1, 1, "")
        equal(zivu.GetCellReal(area, 1, 1), 7)

        equal(zivu.GetCellDate(area, 1, 0x7FFFFFFF), noDate)
        equal(zivu.GetCellVariable(area, 0x7FFFFFFF, 1), "")
    )");
}

TEST_F(CellValueCommands, CellsShowVariablesAndFields)
{
    // A cell tied to a variable works both ways: setting the cell to 0.25 changes the variable.
    // The two refused fields, one with an unknown number and one of type BLOB, leave the cell tied
    // to Name. Cells without a field answer {0, 0}, and those without a variable an empty string.
    Run(R"(
        qx.set("<>Rate", 0.2)
        zivu.SetCellVariable(area, 1, 1, "<>Rate")
        equal({zivu.GetCellVariable(area, 1, 1), zivu.GetCellReal(area, 1, 1)}, {"<>Rate", 0.2})
        zivu.SetCellReal(area, 1, 1, 0.25)
        equal(qx.get("<>Rate"), 0.25)

        qx.sql[[CREATE TABLE People (Name TEXT, Data BLOB); INSERT INTO People VALUES ('Ada', NULL)]]
        qx.select("People"); qx.record("People", 1)
        local people, name = qx.field("[People]Name")
        zivu.SetCellField(area, 2, 1, people, name)
        fails(75, zivu.SetCellField, area, 2, 1, people, 99)
        fails(78, zivu.SetCellField, area, 2, 1, qx.field("[People]Data"))
        equal({zivu.GetCellField(area, 2, 1)}, {people, name})
        equal(zivu.GetCellString(area, 2, 1), "Ada")
        equal({zivu.GetCellField(area, 1, 1)}, {0, 0})
        equal(zivu.GetCellVariable(area, 2, 1), "")
    )");
}

// Each character outside the set gives one question mark, even the emoji, which takes two UTF-16
// units. The files are written in Mac Roman, where ü is 9F, ß is A7 and the dash is D1. The text
// export puts a tab after every cell, also the last of a row, and the SYLK export names the row
// only with its first cell.
TEST_F(CellValueCommands, ACharacterThatTheHostLacksComesOutAsAQuestionMark)
{
    // Only a text file, the clipboard or the keyboard brings in characters beyond the host's set.
    Run(R"(
        local function write(name, bytes)
            local file = io.open(folder .. "/" .. name, "wb"); file:write(bytes); file:close()
        end
        local function read(name)
            local file = io.open(folder .. "/" .. name, "rb"); local bytes = file:read("a"); file:close()
            return bytes
        end
        write("in.txt", "Grüße — 漢字 ☃\tb😀c\r")
        zivu.OpenDocument(area, qx.path(folder .. "/in.txt"), 0)
        equal({zivu.GetCellText(area, 1, 1), zivu.GetCellString(area, 2, 1)}, {"Grüße — ?? ?", "b?c"})

        zivu.ExportDocument(area, qx.path(folder .. "/out.txt"), 1, 1)
        equal(read("out.txt"), "Gr\x9F\xA7e \xD1 ?? ?\tb?c\t\r")
        zivu.ExportDocument(area, qx.path(folder .. "/out.slk"), 1, 2)
        local sylk = read("out.slk")
        equal({sylk:find("C;X1;Y1;K\"Gr\x9F\xA7e \xD1 ?? ?\"\r", 1, true) ~= nil,
               sylk:find("C;X2;K\"b?c\"\r", 1, true) ~= nil}, {true, true})
    )");
}

} // namespace
