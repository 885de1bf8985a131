// Series of values between the cells and the host: arrays, and the fields of a selection.
#include "area/tbPackage.h"
#include "core/values/VArrayNumbers.h"
#include "host/VEngine.h"
#include "host/requests/VEngineReport.h"
#include "model/UserCommands.h"
#include "model/cells/tbCellData.h"
#include "platform/memory/Room.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/workbench/ScriptedUser.h"
#include "wire/Commands.h"
#include "workbench/data/Array.h"
#include "workbench/forms/FormScript.h"

#include <chrono>
#include <functional>
#include <string>

namespace {

using namespace test;

// Moves series of values between the host and the cells, by script commands for arrays, fields and
// reports and by direct calls on the view. The fixture makes two host tables, one without records,
// and an offscreen area whose view the C++ checks read through `sheet`. Besides the values, the
// tests check what happens when a series does not fit in the sheet, in the room set for
// allocations or in memory: the cells must then be as before. Tests that set the room put it back
// at their end, because it is not part of the fixture.
class ArrayCommands : public AreaTest {
protected:
    ArrayCommands()
    {
        // The records are chosen for conversion: a text that reads as a formula, a text that reads
        // as a number, and a missing time. The order of creation matters, because tests below use
        // the tables' numbers: Visits is 1, Empty is 2, and a table that a test adds is 3.
        Run(R"lua(
            qx.sql[[CREATE TABLE Visits (Who VARCHAR(20), Hours REAL, Began TIME);
                    CREATE TABLE Empty (Who VARCHAR(20));
                    INSERT INTO Visits VALUES ('=Quit()', 1.5, '09:30:00'), ('Bo', 2, '11:00:00'), ('12', 3, NULL)]]
            visits = qx.table("Visits")
            empty = qx.table("Empty")
            qx.select("Visits")
            qx.select("Empty")
            area = zivu.NewOffscreenArea()
        )lua");
        sheet = AreaOf("area").GetTabulon();
    }

    // The view of `area`, fetched once. Loading another document into the area with BlobToArea
    // leaves it usable, and tests below rely on that.
    tbTabulon* sheet;
};

TEST_F(ArrayCommands, AnArrayGoesAlongARowOrDownAColumnInsideTheSheet)
{
    const int32_t columns = sheet->GetCellColCount();
    // Five elements starting at columns - 4 end exactly in the last column; one column further
    // they would end at columns + 1. With 100 columns, 96 fits and 97 does not.
    Run("tooFar = " + std::to_string(columns - 3) + "; fits = " + std::to_string(columns - 4)
        + "; last = " + std::to_string(columns));
    // The second argument is 0 for along a row and 1 for down a column. The one before the array
    // is 1 to convert texts as if typed, so "=1+2" gives 3, and 0 to keep them as they are. Error
    // 60 is for columns and 61 for rows; starting at 0x7FFFFFFF must be refused too, although
    // adding a count to it would overflow 32 bits.
    Run(R"lua(
        fails(60, zivu.ArrayToCells, area, 0, tooFar, 1, 1, {1.0, 2.0, 3.0, 4.0, 5.0})
        zivu.ArrayToCells(area, 0, fits, 1, 1, {1.0, 2.0, 3.0, 4.0, 5.0})
        equal(zivu.GetCellReal(area, last, 1), 5)
        fails(61, zivu.ArrayToCells, area, 1, 1, 0x7FFFFFFF, 1, {1.0})
        fails(60, zivu.ArrayToCells, area, 1, 0x7FFFFFFF, 1, 1, {1.0})
        zivu.ArrayToCells(area, 1, 2, 2, 1, {"=1+2", "12", "x"})
        equal(zivu.GetCellReal(area, 2, 2), 3)
        equal(zivu.GetCellValueKind(area, 2, 3), zivu.GetCellValueKind(area, last, 1))
        zivu.ArrayToCells(area, 1, 3, 2, 0, {"=1+2", "12"})
        equal(zivu.GetCellString(area, 3, 2), "=1+2")
    )lua");
}

TEST_F(ArrayCommands, ArraysOfEachKindGoToCellsAndBack)
{
    // Each case pairs the values with an array that only tells the type to read back as; its own
    // elements and count must be replaced. `kind` picks the array type on the way in and is
    // removed before comparing, as the array that comes back has no such entry.
    Run(R"lua(
        local day = {year = 2026, month = 12, day = 28}
        local cases = {
            {{true, false, true}, {false}},
            {{day, {year = 2027, month = 1, day = 2}}, {{year = 2000, month = 1, day = 1}}},
            {{kind = "integer", 3, -4}, {kind = "integer", 0}},
            {{kind = "longint", 70000, 5}, {kind = "longint", 0}},
            {{"x", "y"}, {kind = "string", ""}},
            {{kind = "text", "long text", "t"}, {kind = "text", ""}},
        }
        for row, case in ipairs(cases) do
            local values, into = case[1], case[2]
            zivu.ArrayToCells(area, 0, 1, row, 0, values)
            local back = zivu.CellsToArray(area, 0, 1, row, into, #values)
            values.kind = nil
            equal(back, values)
        end
    )lua");
}

TEST_F(ArrayCommands, CellsFillAnArrayOfTheirCount)
{
    // Row 2 has no cell, so its element becomes 0 and does not keep the 9 that was there, and the
    // five elements shrink to three. Read into strings, the number 2 becomes "2" and a missing
    // cell becomes an empty text. A count of 0 gives error 10 and an array of pictures error 12.
    Run(R"lua(
        zivu.SetCellReal(area, 1, 1, 2)
        zivu.SetCellReal(area, 1, 3, 5)
        local values = zivu.CellsToArray(area, 1, 1, 1, {9.0, 9.0, 9.0, 9.0, 9.0}, 3)
        equal(values, {2, 0, 5})
        fails(10, zivu.CellsToArray, area, 1, 1, 1, {1.0}, 0)
        fails(61, zivu.CellsToArray, area, 1, 1, 0x7FFFFFFF, {1.0}, 1)
        equal(zivu.CellsToArray(area, 0, 1, 1, {"a"}, 2), {"2", ""})
        fails(12, zivu.CellsToArray, area, 0, 1, 1, {kind = "picture"}, 1)
    )lua");
}

// Linked rows give their values too, along a row and down a column, and a series to the end of the largest sheet
// costs what the sheet holds: elements without a cell keep the type's default.
TEST_F(ArrayCommands, CellsToAnArrayReadWhatTheSeriesHolds)
{
    // The linked column supplies rows 1 to 3 and the document supplies row 5, so one series has to
    // join both sources. Along row 2 it is the linked 2.5, then the cell's 7, then nothing.
    // `largest` has only three valued cells, in the first, the thousandth and the last row.
    Run(R"lua(
        qx.set("scores", {1.5, 2.5, 3.5})
        zivu.AddLinkedArrayColumns(area, {"scores"})
        zivu.SetCellReal(area, 2, 2, 7)
        zivu.SetCellReal(area, 1, 5, 9)
        equal(zivu.CellsToArray(area, 1, 1, 1, {0.0}, 6), {1.5, 2.5, 3.5, 0, 9, 0})
        equal(zivu.CellsToArray(area, 0, 1, 2, {0.0}, 3), {2.5, 7, 0})
        largest = zivu.NewOffscreenArea()
        zivu.SetDocumentProperty(largest, 1, 0x0FFFFFFF)
        zivu.SetCellReal(largest, 1, 1, 2)
        zivu.SetCellReal(largest, 1, 1000, 0)
        zivu.SetCellReal(largest, 1, 0x0FFFFFFF, 5)
    )lua");
    // The host's own array: a script would make a table of every element.
    wire::VariableBlock booleans = workbench::Array::Make(wire::TypeKind::kBooleanArray, 0);
    // The series has 268,435,455 elements but only three cells. The elements alone cannot tell
    // whether every row was looked up, so the time is bounded as well.
    const auto started = std::chrono::steady_clock::now();
    tbPackage::Get().tbCellsToArray(AreaOf("largest").GetAreaRef(), 1, 1, 1, booleans, 0x0FFFFFFF);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    workbench::Array array(booleans);
    EXPECT_EQ(array.Count(), 0x0FFFFFFF);
    // As booleans 2 and 5 give true. Row 2 has no cell and row 1000 holds 0, and both must give
    // false.
    const std::vector<bool> elements{workbench::ToBoolean(array.Get(1)), workbench::ToBoolean(array.Get(2)),
                                     workbench::ToBoolean(array.Get(1000)),
                                     workbench::ToBoolean(array.Get(0x0FFFFFFF))};
    EXPECT_EQ(elements, std::vector<bool>({true, false, false, true}));
    // The test made the block outside any script, so it also has to release it.
    workbench::ClearBlock(booleans);
}

TEST_F(ArrayCommands, FieldsOfTheSelectionGoIntoCells)
{
    // The flag before the tables works the other way round from ArrayToCells: 0 converts texts as
    // typed input and 1 keeps them as texts, which is why cell (3, 6) has the same kind as a plain
    // text. 79 is an empty selection, 76 an unknown table and 77 an unknown field. FieldsToCells
    // takes parallel lists: empty ones give 10, unequal lengths 11 and a list of the wrong type 7.
    Run(R"lua(
        fails(79, zivu.FieldToCells, area, 1, 1, 1, 0, empty, empty, 1)
        fails(76, zivu.FieldToCells, area, 1, 1, 1, 0, 99, visits, 1)
        fails(77, zivu.FieldToCells, area, 1, 1, 1, 0, visits, visits, 9)
        zivu.FieldToCells(area, 1, 1, 1, 0, visits, visits, 3)
        equal(zivu.GetCellTime(area, 1, 1), 9 * 3600 + 30 * 60)
        zivu.FieldToCells(area, 0, 1, 5, 0, visits, visits, 1)
        equal(zivu.GetCellReal(area, 3, 5), 12)
        zivu.FieldToCells(area, 0, 1, 6, 1, visits, visits, 1)
        zivu.SetCellString(area, 9, 9, "text")
        equal(zivu.GetCellValueKind(area, 3, 6), zivu.GetCellValueKind(area, 9, 9))

        fails(7, zivu.FieldsToCells, area, 1, {2, 3}, {1, 1}, {0, 0}, visits, {"a"}, {1, 2})
        fails(10, zivu.FieldsToCells, area, 1, {}, {}, {}, visits, {}, {})
        fails(11, zivu.FieldsToCells, area, 1, {2, 3}, {1}, {0, 0}, visits, {visits, visits}, {1, 2})
        fails(78, zivu.FieldsToCells, area, 1, {2, 3}, {1, 1}, {0, 0}, visits, {visits, visits}, {1, 9})
        zivu.FieldsToCells(area, 1, {2, 3}, {1, 1}, {0, 0}, visits, {visits, visits}, {1, 2})
        equal(zivu.GetCellReal(area, 3, 2), 2)
        equal(zivu.GetCellString(area, 2, 2), "Bo")
    )lua");
    // Converted as typed input, a text that reads as a formula becomes one on this road.
    EXPECT_TRUE(sheet->GetCellData(2, 1)->IsAFormula());
}

// Each allocation of a paste of an array fails in turn: the cells are then as they were, or all pasted. Before, the
// cells above the failure kept what had been pasted, and a series of 16,777,216 formulas that ran out of memory left
// 36.9 MB of them in the document.
TEST_F(ArrayCommands, AnAllocationThatFailsLeavesTheCellsAsTheyWereOrAllPasted)
{
    // The paste covers rows 1 to 7 of column 2: six hold values, the seventh is new. state() also
    // reads row 8 and column 3, so a write outside the series shows, and it takes formula and text
    // together, since either could change alone. `document` is what each attempt starts from.
    Run(R"lua(
        for row = 1, 6 do
            zivu.SetCellReal(area, 2, row, row * 11)
            zivu.SetCellText(area, 3, row, "was " .. row)
        end
        function state()
            local cells = {}
            for row = 1, 8 do
                for column = 2, 3 do
                    cells[#cells + 1] = zivu.GetCellFormula(area, column, row) .. "|" .. zivu.GetCellString(area, column, row)
                end
            end
            return table.concat(cells, ";")
        end
        document = zivu.AreaToBlob(area)
        before = state()
    )lua");
    // Formulas with and without an error, plain texts and a number are mixed, so that the failures
    // fall in the different ways a cell is made.
    const std::vector<workbench::Value> elements{"=C1+1", "kept", "12", "=B9", "x", "=1/0", "last"};
    wire::VariableBlock values = workbench::Array::Make(wire::TypeKind::kTextArray, elements);
    tbPackage& package = tbPackage::Get();
    AreaRef area = AreaOf("area").GetAreaRef();
    int16_t down = 1;
    int16_t convert = 1;
    int32_t column = 2;
    int32_t row = 1;
    // The command takes the addresses of its parameters in the order of the script call. Calling
    // it directly keeps the script's own allocations out of those made to fail.
    void* parameters[] = {&area, &down, &column, &row, &convert, &values};
    package.DoLanguageCommand(wire::CommandNumber("ArrayToCells"), parameters, nullptr);
    // One undisturbed paste records the only other state that is allowed, and then the document is
    // put back.
    Run("pasted = state(); zivu.BlobToArea(area, document)");

    int64_t failures = 0;
    // Each round moves the failing allocation one further on, until a paste finishes without
    // reaching it. Stopping at the first failed check keeps one fault from being reported for
    // every later round.
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        bool failed = false;
        {
            // The scope ends before the checks, which need memory themselves.
            const test::FailingAllocations failing(attempt);
            try {
                package.DoLanguageCommand(wire::CommandNumber("ArrayToCells"), parameters, nullptr);
            } catch (const std::bad_alloc&) {
                // Telling the host about the failure needed memory too; the entry point stops that.
            }
            // Has to be read while `failing` still exists; it alone tells a paste that met the
            // failure from one that ran through, as the exception may have been dealt with inside
            // the command.
            failed = failing.HasFailed();
        }
        // Reloading the document gives the next attempt the same start, whether this one pasted or
        // not.
        Run(R"lua(
            local now = state()
            assert(now == before or now == pasted, "the cells are neither as they were nor pasted: " .. now)
            zivu.BlobToArea(area, document)
        )lua");
        if (!failed)
            break;
        ++failures;
    }
    // Without this, a loop that ended in its first round would pass while testing nothing.
    EXPECT_GT(failures, 20);
    workbench::Array(values).Dispose();
}

TEST_F(ArrayCommands, ASeriesThatWouldNotFitIsRefusedBeforeAnythingChanges)
{
    // 32 MB shared by 300,000 elements leaves about 111 bytes for each, too little for their
    // cells.
    platform::SetRoomToAllocate(32 << 20);
    // The sheet is first made 400,000 rows long, so the refusal is for room (18) and not for
    // running past the last row (61). Cell (1, 2) lies inside the series and must keep its 22. The
    // two-element paste then passes under the same room, so the size was the reason.
    Run(R"lua(
        zivu.SetDocumentProperty(area, 1, 400000)
        zivu.SetCellReal(area, 1, 2, 22)
        local values = {}
        for i = 1, 300000 do values[i] = i end
        fails(18, zivu.ArrayToCells, area, 1, 1, 1, 1, values)
        equal({zivu.GetCellValueKind(area, 1, 1), zivu.GetCellReal(area, 1, 2)}, {0, 22})
        zivu.ArrayToCells(area, 1, 1, 1, 1, {5, 6})
        equal(zivu.GetCellReal(area, 1, 2), 6)
    )lua");
    // The room is set for the whole process and would otherwise still bind the tests that follow.
    platform::SetRoomToAllocate(-1);
}

// Every road that takes a host array or the fields of a selection into cells counts what the cells would keep of
// each text, beside the cells themselves. Before, only the cells were counted, at 192 bytes each, and 100 texts of
// 30,000 characters were laid under a room of 2 MB.
TEST_F(ArrayCommands, LongTextsAreRefusedByWhatTheirCellsWouldKeep)
{
    // hex(zeroblob(15000)) is 30,000 zeros, which become 30,000 letters x in each of 100 records.
    // That is 3,000,000 characters, and the 10,000 strings have 2,550,000, so both exceed 2 MB
    // (2,097,152 bytes) even at one byte each.
    Run(R"lua(
        qx.sql[[CREATE TABLE Notes (Body TEXT);
                WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)
                INSERT INTO Notes SELECT replace(hex(zeroblob(15000)), '0', 'x') FROM n]]
        notes = qx.table("Notes")
        qx.select("Notes")
        zivu.SetCellReal(area, 1, 2, 22)
        texts = {kind = "text"}
        for i = 1, 100 do texts[i] = string.rep("y", 30000) end
        -- 255 characters each: 10,000 of them fit in 2 MB as cells, not with their characters.
        strings = {kind = "string"}
        for i = 1, 10000 do strings[i] = string.rep("s", 255) end
        function unchanged()
            equal({zivu.GetCellValueKind(area, 1, 1), zivu.GetCellReal(area, 1, 2), zivu.GetCellValueKind(area, 2, 1)},
                  {0, 22, 0})
        end
    )lua");
    // Set only after the tables and arrays exist, so that the limit meets the pastes and not their
    // preparation.
    platform::SetRoomToAllocate(2 << 20);
    Run(R"lua(
        fails(18, zivu.ArrayToCells, area, 1, 1, 1, 1, texts)
        fails(18, zivu.ArrayToCells, area, 1, 1, 1, 0, strings)
        fails(18, zivu.FieldToCells, area, 1, 1, 1, 0, notes, notes, 1)
        fails(18, zivu.FieldsToCells, area, 1, {1, 2}, {1, 1}, {0, 0}, notes, {notes, notes}, {1, 1})
        unchanged()
    )lua");
    const int16_t notes = gEngine->GetTableFromName(VText("Notes"), true);
    VArrayWord tables(1);
    VArrayWord fields(1);
    tables.FromWord(notes, 1);
    fields.FromWord(1, 1);
    // ImportFields has no position argument and starts at the current cell, so this aims it at the
    // cells that unchanged() reads.
    sheet->SetCurrentCell(1, 1, false, RedrawMode::kNone);
    // Called directly and not as a command, the refusal arrives as an exception in place of an
    // error number.
    EXPECT_THROW(sheet->ImportFields(notes, tables, fields), TBLanguageErrorKind);
    Run("unchanged()");

    // With the room, they come whole.
    platform::SetRoomToAllocate(16 << 20);
    // Row 101 must be empty: all 100 texts came, and nothing after them.
    Run(R"lua(
        zivu.ArrayToCells(area, 1, 1, 1, 1, texts)
        equal({#zivu.GetCellText(area, 1, 100), zivu.GetCellText(area, 1, 101)}, {30000, ""})
        zivu.FieldToCells(area, 1, 2, 1, 0, notes, notes, 1)
        equal(zivu.GetCellText(area, 2, 100), string.rep("x", 30000))
    )lua");
    platform::SetRoomToAllocate(-1);
}

// A host array of texts goes into its cells an element at a time. Before, the whole array was copied first, as
// UTF-16, and the copy lived as long as the paste: 300 texts of 30,000 characters held 27 MB to keep 9 MB.
TEST_F(ArrayCommands, TextsGoIntoTheirCellsWithoutACopyOfTheWholeArray)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "the allocations are seen only under the address sanitizer";
    constexpr int32_t kCount = 300;
    constexpr size_t kLength = 30'000;
    for (const wire::TypeKind type : {wire::TypeKind::kTextArray, wire::TypeKind::kPictureArray}) {
        SCOPED_TRACE(static_cast<int>(type));
        std::vector<workbench::Value> elements;
        for (int32_t index = 1; index <= kCount; ++index) {
            // The letter changes from one element to the next, so a text laid in the wrong row is
            // noticed. The last one, 300, has 300 % 26 = 14, the letter o.
            std::string bytes(kLength, static_cast<char>('a' + index % 26));
            if (type == wire::TypeKind::kTextArray)
                elements.emplace_back(std::move(bytes));
            else
                elements.emplace_back(workbench::Picture{std::move(bytes)});
        }
        wire::VariableBlock values = workbench::Array::Make(type, elements);
        elements.clear();
        // Loads an empty document, so that the second type does not start with the cells of the
        // first.
        Run("zivu.BlobToArea(area, zivu.AreaToBlob(zivu.NewOffscreenArea()))");
        AreaRef area = AreaOf("area").GetAreaRef();
        int16_t down = 1;
        int16_t convert = 0;
        int32_t column = 1;
        int32_t row = 1;
        void* parameters[] = {&area, &down, &column, &row, &convert, &values};
        int64_t held = 0;
        {
            const test::AllocationWatch watch;
            tbPackage::Get().DoLanguageCommand(wire::CommandNumber("ArrayToCells"), parameters, nullptr);
            // Read inside the scope, before the watch ends and before the checks allocate
            // anything.
            held = watch.GetMostHeld();
        }
        // The texts take 9,000,000 bytes at one byte a character, and the bound is 13,500,000.
        // Cells and bookkeeping fit in the difference, but a UTF-16 copy of the whole array,
        // 18,000,000 bytes, does not.
        EXPECT_LT(held, int64_t{kCount} * int64_t{kLength} * 3 / 2);
        EXPECT_TRUE(sheet->GetCellData(1, kCount));
        if (type == wire::TypeKind::kTextArray) {
            VText text;
            sheet->GetCellString(text, 1, kCount);
            EXPECT_EQ(text.ToBytes(), std::string(kLength, static_cast<char>('a' + kCount % 26)));
        }
        workbench::Array(values).Dispose();
    }
}

TEST_F(ArrayCommands, ImportedFieldsStayTextsAndStopAtTheSheetsEnd)
{
    // Visits was the first table created by the fixture, hence number 1.
    const int16_t visits = 1;
    VArrayWord tables(3);
    VArrayWord fields(3);
    for (const int16_t field : {1, 2, 3}) {
        // The value comes first and the position second, with positions counted from 1.
        tables.FromWord(visits, field);
        fields.FromWord(field, field);
    }
    // Three fields of three records start one cell short of the corner, so only two by two fit.
    // Unlike ArrayToCells, which refuses such a series, the import lays what fits and drops the
    // rest.
    sheet->SetCurrentCell(sheet->GetCellColCount() - 1, sheet->GetCellRowCount() - 1, false, RedrawMode::kNone);
    sheet->ImportFields(visits, tables, fields);
    const int32_t column = sheet->GetCellColCount() - 1;
    const int32_t row = sheet->GetCellRowCount() - 1;
    ASSERT_TRUE(sheet->GetCellData(column, row));
    EXPECT_FALSE(sheet->GetCellData(column, row)->IsAFormula());
    EXPECT_TRUE(sheet->GetCellData(column + 1, row + 1));

    // The same import again with space for all of it, to check the values one by one.
    sheet->SetCurrentCell(1, 1, false, RedrawMode::kNone);
    sheet->ImportFields(visits, tables, fields);
    VText text;
    sheet->GetCellString(text, 1, 1);
    EXPECT_EQ(text.ToUTF8(), "=Quit()");
    double number = 0;
    // Cell (1, 3) got the text '12', which can still be read as a number.
    EXPECT_TRUE(sheet->GetCellReal(number, 1, 3));
    EXPECT_EQ(number, 12);
    const std::unique_ptr<VValue> began = sheet->GetCellValue(3, 1);
    ASSERT_TRUE(began);
    EXPECT_EQ(began->GetValueKind(), kValueHour);
    // A time is held as seconds since midnight: 09:30 is 34,200.
    EXPECT_EQ(began->GetHour(), 9 * 3600 + 30 * 60);
}

TEST_F(ArrayCommands, AQuickReportIsPastedWithItsTotals)
{
    // The 1 after the field number in ReportOne inserts rows: two regions push "keep" from row 1
    // to row 3. In ReportMany, 0 asks for a sum and -1 for none, so row 3 has 30 in column 5 and
    // nothing in column 6. Summing the text field Rep is refused with 82, as is the unknown
    // statistic 5. On the largest sheet an insertion would lose the value in the last row, so it
    // is refused with 64 before anything moves.
    Run(R"lua(
        qx.sql[[CREATE TABLE Sales (Region VARCHAR(10), Amount REAL, Rep VARCHAR(10));
                INSERT INTO Sales VALUES ('East', 10, 'a'), ('West', 5, 'b'), ('East', 20, 'c')]]
        sales = qx.table("Sales")
        qx.select("Sales")
        zivu.SetCellString(area, 1, 1, "keep")
        zivu.ReportOne(area, 1, 1, sales, sales, 1, 0, sales, 2, 1, 0, "")
        equal(zivu.GetCellString(area, 1, 1), "East")
        equal(zivu.GetCellReal(area, 2, 1), 30)
        equal(zivu.GetCellString(area, 1, 2), "West")
        equal(zivu.GetCellReal(area, 2, 2), 5)
        equal(zivu.GetCellString(area, 1, 3), "keep")

        zivu.ReportMany(area, 4, 1, sales, sales, 1, {0, -1}, {sales, sales}, {2, 3}, 0, 1, "")
        equal(zivu.GetCellString(area, 4, 2), "East")
        equal(zivu.GetCellString(area, 6, 2), "c")
        equal(zivu.GetCellReal(area, 5, 3), 30)
        equal(zivu.GetCellString(area, 6, 3), "")
        equal(zivu.GetCellReal(area, 5, 5), 5)

        fails(82, zivu.ReportMany, area, 1, 1, sales, sales, 1, {0, 0}, {sales, sales}, {2, 3}, 0, 0, "")
        fails(82, zivu.ReportOne, area, 1, 1, sales, sales, 1, 5, sales, 2, 0, 0, "")
        fails(78, zivu.ReportOne, area, 1, 1, sales, sales, 9, 0, sales, 2, 0, 0, "")
        fails(77, zivu.ReportMany, area, 1, 1, sales, sales, 9, {0}, {sales}, {2}, 0, 0, "")
        fails(76, zivu.ReportOne, area, 1, 1, 99, sales, 1, 0, sales, 2, 0, 0, "")
        fails(61, zivu.ReportOne, area, 1, 0x7FFFFFFF, sales, sales, 1, 0, sales, 2, 0, 0, "")

        -- Rows inserted for a report would push the last ones off the largest sheet.
        local largest = 0x0FFFFFFF
        zivu.SetDocumentProperty(area, 1, largest)
        zivu.SetCellReal(area, 1, largest, 9)
        zivu.SelectRange(area, 1, 1, 6, 6, 0)
        local before = zivu.CopyToBlob(area)
        fails(64, zivu.ReportOne, area, 1, 1, sales, sales, 1, 0, sales, 2, 1, 0, "")
        zivu.SelectRange(area, 1, 1, 6, 6, 0)
        equal({zivu.GetDocumentProperty(area, 1), zivu.GetCellReal(area, 1, largest), zivu.CopyToBlob(area) == before},
              {largest, 9, true})
    )lua");
    // Replaces the host's own report with one that fails with error 1, which has to reach the
    // script as the same number.
    bench->host.Register(wire::kRunReport, [](wire::EngineBlock& block) { block.error = 1; });
    Run(R"lua(fails(1, zivu.ReportOne, area, 1, 1, sales, sales, 1, 0, sales, 2, 0, 0, ""))lua");
}

// A report's text is read from the handle that the host put it in, by the language's commands and by a report attached
// to the area. Before, it came through a UTF-16 copy, twice its size, and two copies of its bytes.
TEST_F(ArrayCommands, AReportsTextIsReadWhereTheHostPutIt)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "the allocations are seen only under the address sanitizer";
    constexpr int32_t kRecords = 30'000;
    Run("records = " + std::to_string(kRecords));
    Run(R"lua(
        qx.sql([[CREATE TABLE Sales (Who VARCHAR(20), Amount REAL);
                 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ]] .. records .. [[)
                 INSERT INTO Sales SELECT 'who ' || i, i * 1.5 FROM n]])
        sales = qx.table("Sales")
        qx.select("Sales")
    )lua");
    const int16_t sales = gEngine->GetTableFromName(VText("Sales"), true);
    const std::string table = std::to_string(sales);
    // The same break on field 1 and statistic on field 2 as the test's other report, written in
    // the host's text form with the number that this table got.
    const std::string definition =
        "quick report 1\ncolumn " + table + " 1 break-value\ncolumn " + table + " 2\nstatistic 2 1 1\n";
    // Builds a new report at each call, because SetReport takes over the one it is given, while
    // another is needed to measure the text.
    const auto attached = [&] {
        auto report = std::make_unique<VEngineReport>(sales);
        report->FromReportDefinition(definition.data(), static_cast<int32_t>(definition.size()));
        return report;
    };
    // What ReportOne asks for: the totals of each break value alone.
    const auto totals = [&] {
        auto report = std::make_unique<VEngineReport>(sales);
        report->AddField(sales, 1, true, true);
        // With these rows hidden the text is as short as the one the command gets. A longer text
        // here would loosen the bound below and could let a copy pass.
        for (const int32_t hidden : {-2, -1, -3})
            report->SetRowVisible(hidden, false);
        report->AddField(sales, 2, false, false);
        report->AddStatistics(2, 1, 0);
        return report;
    };
    // Each road pairs a report that only measures the text with the paste that is watched.
    const struct Road {
        std::function<std::unique_ptr<VEngineReport>()> report;
        std::function<void()> paste;
    } roads[] = {
        {totals, [&] { Run("zivu.ReportOne(area, 1, 1, sales, sales, 1, 0, sales, 2, 0, 0, '')"); }},
        {attached,
         [&] {
             sheet->SetReport(attached());
             sheet->SetCurrentCell(1, 1, false, RedrawMode::kNone);
             sheet->InsertReport();
         }},
    };
    for (const Road& road : roads) {
        VText text;
        // Run outside the watch, so that this copy of the text is not counted.
        ASSERT_TRUE(road.report()->Run(text));
        const auto size = static_cast<size_t>(text.GetLength());
        Run("zivu.BlobToArea(area, zivu.AreaToBlob(zivu.NewOffscreenArea()))");
        size_t largest = 0;
        {
            const test::AllocationWatch watch;
            road.paste();
            largest = watch.GetLargest();
        }
        // The largest single allocation is measured, since the cells of 30,000 records would swamp
        // any total. The text is plain ASCII, one byte a character: for 600,000 characters the
        // bound is 900,000, which one plain copy passes and a UTF-16 copy of 1,200,000 does not.
        EXPECT_LT(largest, size * 3 / 2) << size;
        int32_t column = 0;
        int32_t row = 0;
        sheet->GetLastValuedCell(column, row);
        // Every record has its own name and so its own break value, which gives at least one row
        // for each; a paste cut short would otherwise pass the bound easily.
        EXPECT_GE(row, kRecords);
    }
}

} // namespace

namespace {

TEST_F(ArrayCommands, TheReportThatTheHostsEditorMakesIsPastedAtTheCurrentCell)
{
    Run(R"lua(
        qx.sql[[CREATE TABLE Sales (Region VARCHAR(10), Amount REAL);
                INSERT INTO Sales VALUES ('East', 10), ('West', 5), ('East', 20)]]
        sales = qx.table("Sales")
        qx.select("Sales")
    )lua");
    test::ScriptedUser user;
    // What the user's editor hands back. Table 3 is Sales, created after the fixture's two. The
    // break column shows a region once, so the second East record has an empty text in the
    // expected rows, and the statistic adds the row after each region and the last one.
    user.answers.push_back("quick report 1\ncolumn 3 1 break-value\ncolumn 3 2\nstatistic 2 1 1\n");
    workbench::Responder* const former = bench->host.SetResponder(&user);
    // The answers to the form are queued before the command runs, because the command waits for
    // them.
    workbench::FormScript().Choose("ListTables", "Sales").Click("bOK");
    // The report has to start here, with its headings in row 3 of columns 2 and 3.
    sheet->SetCurrentCell(2, 3, false, RedrawMode::kNone);
    AreaOf("area").DoCommand(nullptr, kUserGenerateReport, 0);
    // `user` is a local object, so the host must stop pointing at it before the test returns.
    bench->host.SetResponder(former);
    EXPECT_EQ(user.shown, std::vector<std::string>{""}); // the editor starts from no report
    // By region, each followed by its sum, then the sum of all.
    Run(R"lua(
        local regions, amounts = {}, {}
        for row = 3, 9 do
            regions[#regions + 1] = zivu.GetCellString(area, 2, row)
            amounts[#amounts + 1] = row == 3 and zivu.GetCellString(area, 3, row) or zivu.GetCellReal(area, 3, row)
        end
        equal(regions, {"Region", "East", "", "East", "West", "West", "Total"})
        equal(amounts, {"Amount", 10, 20, 30, 5, 5, 35})
    )lua");
}

} // namespace
