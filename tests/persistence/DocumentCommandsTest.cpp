// Whole documents through BLOBs, fields, files and templates, as the host's language moves them.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "host/VEngine.h"
#include "model/SheetTypes.h"
#include "platform/dialogs/DialogScript.h"
#include "platform/files/Fork.h"
#include "system/files/VFile.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/core/AllocationWatch.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::FileOperation;

// Every test starts from the same two offscreen areas, held in Lua globals. "area" has 21 in
// column 1, row 1, =A1*2 (so 42) in column 2, row 1, and "kept" in column 1, row 2; "other" is
// empty and mostly serves as the destination. Cells are given as column, then row. Tests alternate
// between scripts run through Run and direct calls on the view behind an area. Globals last from
// one Run to the next, while a Lua local ends with its script, so whatever a later Run needs must
// be global.
class DocumentCommands : public AreaTest {
protected:
    DocumentCommands()
    {
        // The helpers read and write in binary mode, so that \r, \n and zero bytes reach the
        // checks untouched. slurp returns nil for a file that can't be opened, and tests use that
        // to show that a refused save left no file behind; spill stops the script if it can't
        // create its file.
        Run(R"(
            area, other = zivu.NewOffscreenArea(), zivu.NewOffscreenArea()
            zivu.SetCellReal(area, 1, 1, 21)
            zivu.SetCellFormula(area, 2, 1, "=A1*2")
            zivu.SetCellString(area, 1, 2, "kept")
            function file(name) return qx.path(folder .. "/" .. name) end
            function slurp(name)
                local stream = io.open(folder .. "/" .. name, "rb")
                if not stream then return nil end
                local bytes = stream:read("a")
                stream:close()
                return bytes
            end
            function spill(name, bytes)
                local stream = assert(io.open(folder .. "/" .. name, "wb"))
                stream:write(bytes)
                stream:close()
            end
        )");
    }
    // Armed failures are kept by the platform layer, not by the fixture. A test that arms one and
    // ends without clearing it, or that an ASSERT leaves early, would otherwise pass the failure
    // on to the next test.
    ~DocumentCommands() override { platform::ClearFileFailures(); }

    // The global is looked up at each call. A script may delete an area and put a new one in the
    // same variable, so a reference taken before that must not be used after it; call this again
    // instead.
    tbTabulon& View(const std::string& global) { return *AreaOf(global).GetTabulon(); }

    /// The document in that byte order, behind those bytes.
    void SpillDocument(const std::string& global, const std::string& name, CpuKind target, std::string_view prefix = {})
    {
        // This fixture owns the handle: the stream writes into it, the lock reads from it, and it
        // is disposed at the end. The document takes this road, not AreaToBlob, because here the
        // byte order can be chosen.
        VHandle handle;
        VHandleStream stream(&handle);
        stream.OpenWriting();
        stream.PutBytes(prefix.data(), static_cast<int32_t>(prefix.size()));
        // The order is chosen after the prefix and before the document, so that it applies to the
        // document's values alone.
        stream.SetCpuKind(kCpuUnchanged, target);
        View(global).WriteTabulDocument(&stream);
        stream.CloseWriting(true);
        {
            // The block ends the lock before the handle is disposed; the pointer from GetData must
            // not be used beyond it. The size is passed along because a document holds zero bytes,
            // at which a plain C string would end.
            const VHandleLock bytes(handle);
            test::WriteFile(folder / name, std::string_view(bytes.GetData(), bytes.GetSize()));
        }
        gMemory->DisposeHandle(handle);
    }
};

TEST_F(DocumentCommands, ABlobCarriesTheWholeDocumentInEitherByteOrder)
{
    // The mark is set first so that the check after the script means something: putting a document
    // in a BLOB is not a save, and must leave the document marked as modified.
    View("area").SetDirtyDocument(true);
    Run(R"(
        equal(zivu.GetCellReal(area, 2, 1), 42)
        blob = zivu.AreaToBlob(area)
        zivu.BlobToArea(other, blob)
        equal(zivu.GetCellReal(other, 2, 1), 42)
        equal(zivu.AreaToBlob(other), blob)
    )");
    EXPECT_TRUE(View("area").IsDirtyDocument());

    // In the other byte order the four-byte signature TABR reads RBAT, which is how the script
    // knows that the file really is swapped. Written out again, the area that read it gives the
    // same bytes as the unswapped BLOB, so the order of the source doesn't stay with the document.
    SpillDocument("area", "swapped", kCpuIntel);
    // The 1 in column 5, row 5 is set after the good load and just before the two refused ones. It
    // would be gone if a BLOB that isn't a document, or nil, emptied the area before code 20 came
    // back.
    Run(R"(
        local swapped = slurp("swapped")
        equal(swapped:sub(1, 4), "RBAT")
        third = zivu.NewOffscreenArea()
        zivu.BlobToArea(third, swapped)
        equal(zivu.AreaToBlob(third), blob)

        zivu.SetCellReal(other, 5, 5, 1)
        fails(20, zivu.BlobToArea, other, "not a document at all")
        fails(20, zivu.BlobToArea, other, nil)
        equal(zivu.GetCellReal(other, 5, 5), 1)
    )");
}

TEST_F(DocumentCommands, LinkedColumnsAndControlsComeBackWithTheirDocument)
{
    // The array goes in at column 2, row 4, so "b", "c" and "a" take rows 4, 5 and 6, and "c" is
    // expected in row 5. "below" is written to row 9 after that insertion; if loading inserted the
    // linked rows again, it would be pushed down and the check of row 9 would fail.
    Run(R"(
        qx.set("names", {"b", "c", "a"})
        qx.set("Count", 3)
        third = zivu.NewOffscreenArea()
        zivu.InsertLinkedArrayColumns(third, 2, 4, {"names"})
        zivu.SetCellControl(third, 1, 1, 3, "Count", "Used", "Many")
        zivu.SetCellString(third, 1, 9, "below")
        local blob = zivu.AreaToBlob(third)
        zivu.BlobToArea(other, blob)
        equal(zivu.AreaToBlob(other), blob)
        equal(zivu.GetCellString(other, 2, 5), "c")
        equal(zivu.GetCellString(other, 1, 9), "below")
        equal({zivu.GetCellControl(other, 1, 1)}, {3, "Count", "Used", "Many"})
    )");
    // The stored sheet holds the linked rows already: a load inserts none.
    EXPECT_EQ(View("other").GetCellRowCount(), View("third").GetCellRowCount());
}

TEST_F(DocumentCommands, CellsTravelThroughABlobToTheCurrentCell)
{
    // The copied block starts at column 1, row 1 and lands on the current cell, column 3, row 4,
    // so everything moves by 2 columns and 3 rows: the formula goes from (2, 1) to (4, 4) and
    // "kept" from (1, 2) to (3, 5). The refusals differ: nil gives 20, while bytes that begin with
    // the right signature but hold nothing usable give 1.
    Run(R"(
        zivu.SelectRange(area, 1, 1, 2, 2, 0)
        local cells = zivu.CopyToBlob(area)
        zivu.GoToCell(other, 3, 4)
        zivu.PasteFromBlob(other, cells, 1, 1, 1, 1)
        equal(zivu.GetCellReal(other, 4, 4), 42)
        equal(zivu.GetCellString(other, 3, 5), "kept")
        fails(20, zivu.PasteFromBlob, other, nil, 1, 1, 1, 1)
        fails(1, zivu.PasteFromBlob, other, "TABR but nothing after it", 1, 1, 1, 1)
    )");
}

TEST_F(DocumentCommands, SylkDataReplacesTheDocumentAndForeignTextLeavesIt)
{
    // The ten inserted rows push the old cells down to rows 11 and 12, away from the places that
    // the SYLK data fills. Without that, the new values would cover part of the old document and
    // hide a load that merges where it should replace.
    Run(R"(
        zivu.InsertRows(area, 1, 10)
        zivu.InsertSylkData(area, "ID;PX\rC;X2;Y2;K5\rC;X1;Y1;K1\rE\r")
        equal(zivu.GetCellReal(area, 2, 2), 5)
        equal(zivu.GetCellReal(area, 1, 1), 1)
    )");
    // Nothing of the old document stays.
    tbTabulon& view = View("area");
    // These are the places of the 21, the formula and "kept" after the shift by ten rows. A null
    // pointer means that no cell is stored there, which says more than an empty text would.
    for (const tbCell cell : {tbCell{1, 11}, tbCell{2, 11}, tbCell{1, 12}})
        EXPECT_EQ(view.GetCellData(cell.fColumn, cell.fRow), nullptr) << cell.fColumn << "," << cell.fRow;

    // Text that isn't SYLK changes nothing, the settings included.
    view.SetCellRowCount(70000, true);
    // The row count of 70000 differs from the 65535 that a new area has, so a reader that reset
    // the settings before it refused the text would be caught. The text is refused with 22 because
    // it has cell records but no ID record in front.
    view.SetDirtyDocument(true);
    Run(R"(fails(22, zivu.InsertSylkData, area, "C;X1;Y1;K9\rE\r"))");
    EXPECT_EQ(view.GetCellRowCount(), 70000);
    EXPECT_TRUE(view.IsDirtyDocument());
}

TEST_F(DocumentCommands, ANativeDocumentKeepsEveryLookAndSylkItsValuesAndDateFormats)
{
    // SYLK carries values, formulas, names and the date and time formats of the cells that hold dates and times; the
    // rest of the look stays with the native document alone.
    Run(R"(
        function dress(sheet, lines)
            if lines then
                zivu.SetDocumentProperty(sheet, 0, lines)
                zivu.SetDocumentProperty(sheet, 1, lines)
            end
            far, farRow = zivu.GetDocumentProperty(sheet, 0), zivu.GetDocumentProperty(sheet, 1)
            -- The default style, a whole column and a whole row.
            zivu.SetStyleSheetProperty(sheet, 65535, 29, 3)
            zivu.SetRangeProperty(sheet, 3, 1, 3, farRow, 22, 1)
            zivu.SetRangeProperty(sheet, 1, 4, far, 4, 23, 1)
            zivu.SelectColumns(sheet, 8, 8, 0)
            zivu.ExecuteCommand(sheet, 179)
            zivu.SelectRows(sheet, 9, 9, 0)
            zivu.ExecuteCommand(sheet, 181)
            for property, value in pairs{[7] = 2, [20] = 18, [13] = 255, [19] = zivu.AddFontName(sheet, "Liberation Serif")} do
                zivu.SetRangeProperty(sheet, 5, 5, 5, 5, property, value)
            end
            zivu.SetRangeProperty(sheet, 6, 1, 6, farRow, 9, 5)
            zivu.SetRangeProperty(sheet, 7, 1, 7, farRow, 9, 18)
            zivu.SetColumnsWidth(sheet, far, far, 150)
            zivu.SetRowsHeight(sheet, farRow, farRow, 40)
            zivu.SetCellReal(sheet, far, farRow, 5.25)
            zivu.SetCellReal(sheet, 5, 5, 1.5)
            zivu.SetCellString(sheet, 3, farRow, "bold")
            zivu.SetCellDate(sheet, 6, farRow, {year = 2024, month = 2, day = 29})
            zivu.SetCellTime(sheet, 7, farRow, 3600 * 13 + 61)
            zivu.SetCellFormula(sheet, 1, 1, "=" .. zivu.GetColumnTitle(sheet, far) .. farRow .. "*2")
            zivu.SetCellName(sheet, 3, farRow, "Corner", 1)
        end
        function values(sheet)
            return {zivu.GetCellReal(sheet, far, farRow), zivu.GetCellReal(sheet, 5, 5), zivu.GetCellReal(sheet, 1, 1),
                    zivu.GetCellFormula(sheet, 1, 1), zivu.GetCellString(sheet, 3, farRow),
                    zivu.GetCellDate(sheet, 6, farRow), zivu.GetCellTime(sheet, 7, farRow),
                    zivu.GetCellProperty(sheet, 6, farRow, 9), zivu.GetCellProperty(sheet, 7, farRow, 9),
                    zivu.GetCellName(sheet, 3, farRow)}
        end
        function look(sheet)
            local seen = values(sheet)
            for _, place in ipairs{{3, farRow, 22}, {far, 4, 23}, {far, 1, 29}, {5, 5, 7}, {5, 5, 20}, {5, 5, 13},
                                   {5, 5, 19}} do
                seen[#seen + 1] = zivu.GetCellProperty(sheet, table.unpack(place))
            end
            for _, size in ipairs{zivu.GetColumnWidth(sheet, far), zivu.GetRowHeight(sheet, farRow),
                                  zivu.GetColumnWidth(sheet, 8), zivu.GetRowHeight(sheet, 9)} do
                seen[#seen + 1] = size
            end
            return seen
        end
    )");
    // "nil" leaves the sheet at its normal size of 2048 columns and 65535 rows; the other value
    // asks for 268,435,455 of both. The second round puts cells, sizes and formats at line numbers
    // that don't fit in 16 bits.
    for (const char* lines : {"nil", "0x0FFFFFFF"}) {
        // Names the size in any failure message, since both rounds run the same script.
        SCOPED_TRACE(lines);
        // dress must run first: it sets the globals far and farRow, which values and look use to
        // find the cells in all three areas. The formula in the first cell points at the far
        // corner, so it gives 5.25 * 2 = 10.5 only if that reference survives. The native copy is
        // compared by look, which includes values; the SYLK copy by values alone.
        Run("local sheet = qx.window{width = 420, height = 240}; dress(sheet, " + std::string(lines) + R"()
            local native, sylk = zivu.NewOffscreenArea(), zivu.NewOffscreenArea()
            zivu.BlobToArea(native, zivu.AreaToBlob(sheet))
            equal(look(native), look(sheet))
            zivu.SaveDocument(sheet, file("look.slk"), 0, 1, 2)
            zivu.OpenDocument(sylk, file("look.slk"), 0)
            equal(values(sylk), values(sheet))
        )");
    }
}

TEST_F(DocumentCommands, SylkDataThatNoSheetCanHoldIsRefusedBeforeAnythingChanges)
{
    // The sum is made in 64 bits, so that one more than the limit can't overflow the type of the
    // constant.
    const std::string beyond = std::to_string(int64_t{kMostSheetLines} + 1);
    const struct Case {
        std::string records;
        int code;
    } cases[] = {
        {"C;X1;Y" + beyond + ";K1", 61},
        {"C;X" + beyond + ";Y1;K1", 60},
        // A place past what any number of the sheet holds.
        {"C;X1;Y1;K2\\rC;Y99999999999;K1", 61},
        // Formats of whole rows and columns, and of one cell.
        {"F;SD;R" + beyond, 61},
        {"F;SD;C" + beyond, 60},
        {"F;SD;X" + beyond + ";Y1", 60},
    };
    // Each bad record is followed by a good one that sets the first cell to 3, and one case also
    // sets it to 2 beforehand. The 21 expected afterwards therefore shows that neither the records
    // before the bad one nor those after it were applied. Code 61 stands for too many rows and 60
    // for too many columns.
    for (const Case& test : cases) {
        // The doubled backslash leaves \r for Lua to turn into the carriage return that ends a
        // SYLK record; a real one here would break the quoted Lua string.
        Run("fails(" + std::to_string(test.code) + ", zivu.InsertSylkData, area, 'ID;PX\\r" + test.records
            + "\\rC;X1;Y1;K3\\rE\\r')");
        // One area serves all the cases, so this also proves that every case starts from an
        // unchanged document. The size is checked too, because a reader could enlarge the sheet
        // before it finds that the place is out of reach.
        Run(R"(
            equal(zivu.GetCellReal(area, 1, 1), 21)
            equal(zivu.GetCellString(area, 1, 2), "kept")
            equal({zivu.GetDocumentProperty(area, 0), zivu.GetDocumentProperty(area, 1)}, {2048, 65535})
        )");
    }
    // What the largest sheet holds still comes in, and the sheet grows to it.
    const std::string last = std::to_string(kMostSheetLines);
    // The limit itself is allowed; together with the cases above, this fixes the boundary exactly,
    // between kMostSheetLines and one more.
    Run("zivu.InsertSylkData(area, 'ID;PX\\rC;X" + last + ";Y" + last + ";K7\\rE\\r')");
    Run("equal(zivu.GetCellReal(area, " + last + ", " + last + "), 7)");
}

TEST_F(DocumentCommands, AReportThatWouldReachPastTheLargestSheetIsRefused)
{
    const std::string last = std::to_string(kMostSheetLines);
    // The report writes one row for each name: Ann with 3 + 4 = 7 in row 1 and Bo with 5 in row 2,
    // hence the 5 expected in column 2, row 2. Started in the last row, it would need one row
    // beyond the sheet and fails with 61. The 9 beside it and the empty first cell of that row
    // show that not even the first line, which would have fitted, was written.
    Run(R"(
        qx.sql[[CREATE TABLE Sales (Who VARCHAR(20), Amount REAL);
                INSERT INTO Sales VALUES ('Ann', 3), ('Ann', 4), ('Bo', 5)]]
        qx.select("Sales")
        sales, who = qx.field("[Sales]Who")
        local _, amount = qx.field("[Sales]Amount")
        zivu.SetDocumentProperty(area, 1, )"
        + last + R"()
        report = function(row) return zivu.ReportOne(area, 1, row, sales, sales, who, 1, sales, amount, 0, 0, "") end
        report(1)
        equal({zivu.GetCellString(area, 1, 1), zivu.GetCellReal(area, 2, 2)}, {"Ann", 5})
        zivu.SetCellReal(area, 4, )"
        + last + R"(, 9)
        fails(61, report, )"
        + last + R"()
        equal(zivu.GetCellReal(area, 4, )"
        + last + R"(), 9)
        equal(zivu.GetCellString(area, 1, )"
        + last + R"(), "")
    )");
}

// The field is written and read through the current record. The last part fills 1000 rows with
// texts of 100 characters, 100,000 in all, so the document is certain to pass 65,536 bytes.
TEST_F(DocumentCommands, AFieldHoldsTheDocumentBehindAnyPrefix)
{
    SpillDocument("area", "prefixed", kCpuNative, "\0\6xyzw");
    // The first call fails with 80 because no record is current yet; after that, 76 is for a table
    // that doesn't exist and 78 for a field that is missing or isn't a BLOB. A header starts with
    // its own length in two bytes, high byte first, and counts them: \0\6 and the four letters
    // make 6, so the document starts at the seventh byte. The older document is made by replacing
    // its eighth byte alone, which keeps the length the same.
    Run(R"(
        qx.sql[[CREATE TABLE Budgets (Name TEXT, Sheet_ BLOB); INSERT INTO Budgets VALUES ('a', NULL)]]
        table, field = qx.field("[Budgets]Sheet_")
        local _, name = qx.field("[Budgets]Name")
        fails(80, zivu.AreaToField, area, table, field)
        qx.select("Budgets", {1})
        qx.record("Budgets", 1)
        fails(76, zivu.AreaToField, area, 9, field)
        fails(78, zivu.AreaToField, area, table, name)
        fails(78, zivu.FieldToArea, area, table, 77)
        zivu.AreaToField(area, table, field)
        local stored = qx.getfield("[Budgets]Sheet_")
        equal(stored, zivu.AreaToBlob(area))

        zivu.FieldToArea(other, table, field)
        equal(zivu.GetCellReal(other, 2, 1), 42)

        -- Another program keeps a header before the document, and says how long it is. The document reads the
        -- same wherever it lies, whether it was written there or put there afterwards.
        for _, prefixed in ipairs{slurp("prefixed"), "\0\6xyzw" .. zivu.AreaToBlob(area)} do
            zivu.SetCellString(other, 1, 2, "")
            qx.setfield("[Budgets]Sheet_", prefixed)
            zivu.FieldToArea(other, table, field)
            equal(zivu.GetCellString(other, 1, 2), "kept")
        end
        qx.setfield("[Budgets]Sheet_", "\0\0not a document")
        fails(20, zivu.FieldToArea, other, table, field)

        -- An older version asks for a conversion before it is saved over.
        qx.setfield("[Budgets]Sheet_", stored:sub(1, 7) .. "\8" .. stored:sub(9))
        zivu.FieldToArea(other, table, field)
    )");
    // The flag belongs to the package object that Get returns, not to the area, so it tells about
    // the latest document read.
    EXPECT_TRUE(tbPackage::Get().NeedToConvertDoc());
    // Reading the same old document again must not clear the flag: asking once doesn't convert
    // what is stored in the field.
    Run(R"(zivu.FieldToArea(other, table, field))");
    EXPECT_TRUE(tbPackage::Get().NeedToConvertDoc());
    // Once the field holds a document written by the present code, reading it takes the flag back.
    Run(R"(qx.setfield("[Budgets]Sheet_", zivu.AreaToBlob(area)); zivu.FieldToArea(other, table, field))");
    EXPECT_FALSE(tbPackage::Get().NeedToConvertDoc());

    // Neither a size nor the bytes are cut at 64 KB.
    Run(R"(
        for row = 1, 1000 do zivu.SetCellString(area, 3, row, string.rep("wide ", 20)) end
        zivu.AreaToField(area, table, field)
        local stored = qx.getfield("[Budgets]Sheet_")
        assert(#stored > 0x10000)
        equal(stored, zivu.AreaToBlob(area))
        zivu.FieldToArea(other, table, field)
        equal(zivu.GetCellString(other, 3, 1000), string.rep("wide ", 20))
    )");
}

TEST_F(DocumentCommands, AnAreaOnAFormFollowsItsRecord)
{
    // Both records start with a NULL field. In the first loop, record 2 is loaded while the area
    // still shows the 10 of record 1, so the check for an empty cell proves that a record without
    // a document clears the area. The second loop reads both back after both were saved, which
    // would expose one record's value written into the other. No alert may appear for the NULL
    // fields.
    Run(R"(
        qx.sql[[CREATE TABLE Budgets (Sheet_ BLOB); INSERT INTO Budgets VALUES (NULL), (NULL)]]
        sheet = qx.window{{name = "Sheet", table = 1, left = 0, top = 0, width = 600, height = 400}}
        for record, value in ipairs{10, 20} do
            qx.select("Budgets", {1, 2})
            qx.record("Budgets", record)
            qx.loadrecord(sheet)
            equal(zivu.GetCellValueKind(sheet, 1, 1), 0)
            zivu.SetCellReal(sheet, 1, 1, value)
            qx.saverecord(sheet)
            qx.save("Budgets")
        end
        for record, value in ipairs{10, 20} do
            qx.record("Budgets", record)
            qx.loadrecord(sheet)
            equal(zivu.GetCellReal(sheet, 1, 1), value)
        end
        equal(qx.alerts(), {})
    )");
}

TEST_F(DocumentCommands, ADocumentThatAnotherAreaKeepsComesInUntitled)
{
    // Two areas that both kept the file would each save over the other's work.
    Run(R"(
        zivu.SaveDocument(area, file("shared.qtb"), 0, 0, 0)
        zivu.OpenDocument(other, file("shared.qtb"), 0)
        equal(zivu.GetCellReal(other, 2, 1), 42)
        zivu.SetCellReal(other, 1, 1, 5)
        fails(16, zivu.SaveDocument, other, file("shared.qtb"), 0, 1, 0)
    )");
    // A null current file is what untitled means: the content came in, but a save has no file to
    // go to. The refused save just above gives 16, even though it asked to replace the file.
    EXPECT_EQ(View("other").GetCurrentFile(), nullptr);
    ASSERT_NE(View("area").GetCurrentFile(), nullptr);

    // The area that keeps it opens it again, and so does another once it has let it go.
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 1)
        zivu.OpenDocument(area, file("shared.qtb"), 0)
        equal(zivu.GetCellReal(area, 1, 1), 21)
        zivu.SaveDocument(area, file("elsewhere.qtb"), 0, 0, 0)
        zivu.OpenDocument(other, file("shared.qtb"), 0)
    )");
    // Saving under another name moved the first area to elsewhere.qtb and released shared.qtb, so
    // this time both areas have a file of their own.
    EXPECT_NE(View("area").GetCurrentFile(), nullptr);
    EXPECT_NE(View("other").GetCurrentFile(), nullptr);
}

TEST_F(DocumentCommands, ReplacingOrDeletingCellsCostsMemoryInStepWithThem)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer's allocator";
    // Each road lets go of every cell of a sheet, keeping what it needs to take them back; twice the cells may cost
    // twice the memory, and a little more, but not the four times that a list grown one entry at a time costs.
    Run(R"(
        -- Fresh areas of so many rows: the other one, and this one too when asked.
        function fill(rows, both)
            for _, name in ipairs(both and {"other", "area"} or {"other"}) do
                zivu.DeleteOffscreenArea(_G[name])
                _G[name] = zivu.NewOffscreenArea()
                for row = 1, rows do
                    for column = 1, 4 do zivu.SetCellReal(_G[name], column, row, row * 10 + column) end
                end
            end
        end
    )");
    // Each road is a pair of scripts, one that sets up and one that is measured, with a Lua
    // expression for the value expected afterwards. The expressions use the global rows: for 1000
    // rows the last cell of a copied document holds 1000 * 10 + 4 = 10004, and a deleted one reads
    // 0.
    const struct {
        const char* road;
        const char* prepare;
        const char* measure;
        const char* last; ///< What the last cell holds then.
    } roads[] = {
        {"opening a document over one", "fill(rows, true); zivu.SaveDocument(area, file('big'), 0, 1, 0)",
         "zivu.OpenDocument(other, file('big'), 0)", "rows * 10 + 4"},
        {"a BLOB over a document", "fill(rows, true); blob = zivu.AreaToBlob(area)", "zivu.BlobToArea(other, blob)",
         "rows * 10 + 4"},
        {"deleting the columns", "fill(rows)", "zivu.DeleteColumns(other, 1, 4)", "0"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        std::array<size_t, 2> bytes{};
        // Dividing by 1000 as integers turns the two row counts into the indexes 0 and 1.
        for (const int32_t rows : {500, 1000}) {
            Run("rows = " + std::to_string(rows) + "; " + road.prepare);
            // Created after the preparation, so that filling the areas isn't counted; its total is
            // read before the check that follows.
            const test::AllocationWatch watch;
            Run(road.measure);
            bytes[rows / 1000] = watch.GetTotal();
            // Shows that the measured script did its work; one that did nothing would cost little
            // memory and pass the comparison.
            Run(std::string("equal(zivu.GetCellReal(other, 4, rows), ") + road.last + ")");
        }
        // Growth in step gives a ratio near 2, and a list copied at every added entry gives near
        // 4. A ratio is compared, not a number of bytes, so the limit doesn't depend on the size
        // of a cell.
        EXPECT_LT(double(bytes[1]) / double(bytes[0]), 2.5) << bytes[0] << " then " << bytes[1];
    }
}

TEST_F(DocumentCommands, TextWithoutATypeComesInInTheCharacterSetOfItsBytes)
{
    // Nothing but the bytes tells the sets apart. C3 A9 is valid UTF-8 for é; a lone E9 is not,
    // and is é in the Windows set; 8E is é in the Mac set. In the last Mac case, 8F has no
    // character in the Windows set, which settles it, so C9 becomes an ellipsis. In each case,
    // entry 1 is a label, entry 2 the bytes, and entries 3 and up the texts expected in columns 1
    // and up.
    Run(R"(
        local cases = {
            {"UTF-8", "caf\xC3\xA9\tna\xC3\xAFve\t\xE2\x82\xAC 5\r\n", "café", "naïve", "€ 5"},
            {"UTF-8 with its mark", "\xEF\xBB\xBFcaf\xC3\xA9\n", "café"},
            {"Windows", "caf\xE9\tna\xEFve\tStra\xDFe\tdon\x92t\r\n", "café", "naïve", "Straße", "don’t"},
            {"Mac", "caf\x8E\tna\x95ve\tStra\xA7e\r", "café", "naïve", "Straße"},
            {"Mac, by a byte that Windows lacks", "\xC9t\x8F\r", "…tè"},
            {"ASCII", "plain\r", "plain"},
        }
        for _, case in ipairs(cases) do
            spill("foreign.txt", case[2])
            zivu.OpenDocument(other, file("foreign.txt"), 0)
            for column = 3, #case do
                equal(case[1] .. ": " .. zivu.GetCellText(other, column - 2, 1), case[1] .. ": " .. case[column])
            end
        end
        spill("scripts", "\xCE\xB1\xCE\xB2\xCE\xB3\t\xD0\xB4\xD0\xB0\r")
        zivu.OpenDocument(other, file("scripts"), 0)
    )");
    // Beyond what the host's texts can carry.
    for (const auto& [column, text] : {std::pair{1, u"αβγ"}, {2, u"да"}}) {
        // The cell's text is compared as UTF-16, straight from the view, so that nothing is lost
        // in a conversion on the way to the script.
        VText read;
        View("other").GetCellValue(column, 1)->ToString(read);
        EXPECT_EQ(read.ToUTF16(), text);
    }
    // The two characters are the bytes C3 and A9 in the Mac set, the very pair that is é in UTF-8.
    // Guessing by the bytes would therefore choose wrongly, and the test passes only if the file's
    // type is heeded before its content.
    Run(R"(
        -- A file of the type of text is Mac text, as the product writes it: these bytes would be é in UTF-8.
        local typed = zivu.NewOffscreenArea()
        zivu.SetCellText(typed, 1, 1, "√©")
        zivu.ExportDocument(typed, file("typed.txt"), 1, 1)
        equal(slurp("typed.txt"), "\xC3\xA9\t\r")
        zivu.OpenDocument(other, file("typed.txt"), 0)
        equal(zivu.GetCellText(other, 1, 1), "√©")
    )");
}

TEST_F(DocumentCommands, SavingReplacesOnlyWhenAskedAndKeepsTheKind)
{
    // After the path, SaveDocument takes the template flag, the permission to replace and the
    // kind; ExportDocument takes the permission and the kind. Refusals: 26 for a file that exists
    // without permission to replace it, 27 for a dialog that was cancelled, 23 for a kind out of
    // range. A save accepts kinds 0 to 3, an export 1 to 3. OK follows each outcome, and the bytes
    // on disk are compared to show that a refused save wrote nothing.
    Run(R"(
        zivu.SaveDocument(area, file("doc.qtb"), 0, 0, 0)
        equal(qx.get("OK"), 1)
        local first = slurp("doc.qtb")
        equal(first:sub(1, 4), "TABR")
        zivu.SetCellReal(area, 1, 1, 1)
        fails(26, zivu.SaveDocument, area, file("doc.qtb"), 0, 0, 0)
        equal(qx.get("OK"), 0)
        equal(slurp("doc.qtb"), first)
        zivu.SaveDocument(area, file("doc.qtb"), 0, 1, 0)
        assert(slurp("doc.qtb") ~= first)

        -- A template is native whatever the kind asked for.
        zivu.SaveDocument(area, file("plan.txt"), 1, 0, 1)
        equal(slurp("plan.txt"):sub(1, 4), "TABR")
        zivu.OpenDocument(other, file("plan.txt"), 0)
        equal(zivu.GetCellReal(other, 2, 1), 2)

        -- Without a path, the user chooses the file; the choice comes back in Document and OK.
        qx.answerfile(folder .. "/chosen.qtb")
        zivu.SaveDocument(other, "", 0, 0, 0)
        equal({qx.get("OK"), qx.get("Document")}, {1, file("chosen.qtb")})
        equal(slurp("chosen.qtb"):sub(1, 4), "TABR")
        qx.answerfile(nil)
        fails(27, zivu.OpenDocument, other, "", 0)
        equal({qx.get("OK"), qx.get("Document")}, {0, ""})

        fails(23, zivu.SaveDocument, area, file("x"), 0, 0, 4)
        fails(23, zivu.ExportDocument, area, file("x"), 0, 0)
        fails(23, zivu.ExportDocument, area, file("x"), 0, 4)
        equal(slurp("x"), nil)
    )");
    // A native save attaches its file, a template save doesn't.
    VText attached;
    // The area last wrote plan.txt, as a template, yet it must still be attached to doc.qtb from
    // the save before.
    ASSERT_NE(View("area").GetCurrentFile(), nullptr);
    View("area").GetCurrentFile()->GetFullPath(attached);
    EXPECT_NE(attached.ToUTF8().find("doc.qtb"), std::string::npos);
    // This area opened a file and then saved through the dialog, so a native save attaches a file
    // that way too.
    EXPECT_NE(View("other").GetCurrentFile(), nullptr);
}

TEST_F(DocumentCommands, ASaveOfAnyKindReplacesTheAreasOwnFileButNotOneThatAnotherAreaKeeps)
{
    // Over the area's own file, every kind is written, and the area keeps that file as its document's.
    Run(R"(
        local saves = {
            {zivu.SaveDocument, 1, "\t"}, {zivu.SaveDocument, 2, "ID"}, {zivu.SaveDocument, 3, "<"},
            {zivu.ExportDocument, 1, "\t"}, {zivu.ExportDocument, 2, "ID"}, {zivu.ExportDocument, 3, "<"},
        }
        for number, save in ipairs(saves) do
            zivu.SaveDocument(area, file("own.qtb"), 0, 1, 0)
            if save[1] == zivu.SaveDocument then
                save[1](area, file("own.qtb"), 0, 1, save[2])
            else
                save[1](area, file("own.qtb"), 1, save[2])
            end
            equal(qx.get("OK"), 1)
            assert(slurp("own.qtb"):find(save[3], 1, true), number)
            assert(slurp("own.qtb"):sub(1, 4) ~= "TABR", number)
        end
        zivu.SaveDocument(area, file("own.qtb"), 0, 1, 0)
        equal(slurp("own.qtb"):sub(1, 4), "TABR")
    )");
    // The last save in the script is native and follows six saves of other kinds over the same
    // file, so the area must have kept or regained its file through all of them.
    VText attached;
    ASSERT_NE(View("area").GetCurrentFile(), nullptr);
    View("area").GetCurrentFile()->GetFullPath(attached);
    EXPECT_NE(attached.ToUTF8().find("own.qtb"), std::string::npos);
    // It keeps the file open, as before: another area that opens it comes in untitled.
    Run(R"(zivu.OpenDocument(other, file("own.qtb"), 0))");
    // If any of those saves had let the file go, this area would have been able to attach itself
    // to it.
    EXPECT_EQ(View("other").GetCurrentFile(), nullptr);

    // Over a file that another area keeps, no kind is written, and the refusal says why.
    Run(R"(
        local kept = slurp("own.qtb")
        for kind = 0, 3 do
            fails(16, zivu.SaveDocument, other, file("own.qtb"), 0, 1, kind)
            equal(qx.get("OK"), 0)
        end
        fails(16, zivu.SaveDocument, other, file("own.qtb"), 1, 1, 0)
        for kind = 1, 3 do
            fails(16, zivu.ExportDocument, other, file("own.qtb"), 1, kind)
        end
        equal(slurp("own.qtb"), kept)
        qx.answerfile(folder .. "/own.qtb", 1)
    )");
    // The same refusal on the road of the menu: the dialog's answer names the other area's file,
    // and the call returns false and shows an alert where the commands give code 16.
    EXPECT_FALSE(View("other").DoFileSaveAs(true, false));
    Run(R"(
        local alerts = qx.alerts()
        equal(#alerts, 1)
        assert(alerts[1]:find("in use", 1, true), alerts[1])
    )");
    EXPECT_EQ(View("other").GetCurrentFile(), nullptr);
}

TEST_F(DocumentCommands, ATemplateSavedThroughTheDialogIsWrittenWhereTheUserChose)
{
    // An empty path makes the command ask for the file even with the template flag set. The chosen
    // path must come back in Document, and the file must begin with the native signature.
    Run(R"(
        qx.answerfile(folder .. "/chosen.qtt")
        zivu.SaveDocument(area, "", 1, 0, 0)
        equal({qx.get("OK"), qx.get("Document")}, {1, file("chosen.qtt")})
        equal(slurp("chosen.qtt"):sub(1, 4), "TABR")
    )");
}

TEST_F(DocumentCommands, TheDialogsOpenSaveAndExportAsTheUserChooses)
{
    tbTabulon& view = View("other");
    // Another area that keeps the file open for writing keeps this one from opening it.
    Run(R"(
        zivu.SaveDocument(area, file("doc.qtb"), 0, 0, 0)
        qx.answerfile(folder .. "/doc.qtb")
    )");
    // The open succeeds although the file is in use: the document is read, but comes in without a
    // file.
    ASSERT_TRUE(view.DoFileOpen());
    EXPECT_EQ(view.GetCurrentFile(), nullptr);
    // The person learns why: the file is in use, not that it couldn't be written.
    Run(R"(
        local alerts = qx.alerts()
        equal(#alerts, 1)
        assert(alerts[1]:find("in use", 1, true), alerts[1])
        zivu.DeleteOffscreenArea(area)
        area = zivu.NewOffscreenArea()
        qx.answerfile(folder .. "/doc.qtb")
    )");
    // The same answer is given again, but the script has deleted the area that kept the file, so
    // now the document is attached and gives the area its title.
    ASSERT_TRUE(view.DoFileOpen());
    VText title;
    AreaOf("other").GetDocumentTitle(title);
    EXPECT_EQ(title.ToUTF8(), "doc.qtb");
    ASSERT_NE(view.GetCurrentFile(), nullptr);
    EXPECT_FALSE(view.IsDirtyDocument());

    // Saving goes to the open file; exporting asks, and leaves that file attached.
    Run(R"(zivu.SetCellReal(other, 1, 1, 5))");
    // The mark is set by hand so that the check after the save can only pass if the save cleared
    // it.
    view.SetDirtyDocument(true);
    // No dialog answer is waiting here, since the area has a file and saves to it. The script that
    // follows reads the 5 back through the other area, and so from the disk.
    ASSERT_TRUE(view.DoFileSave());
    EXPECT_FALSE(view.IsDirtyDocument());
    Run(R"(
        zivu.OpenDocument(area, file("doc.qtb"), 0)
        equal(zivu.GetCellReal(area, 1, 1), 5)
        qx.answerfile(folder .. "/doc.slk", 2)
    )");
    // The pointer is remembered to show that the export, and later a cancelled open, leave the
    // same file object in place, not merely a file of the same name.
    const VFile* attached = view.GetCurrentFile();
    ASSERT_TRUE(view.DoFileSaveAs(true, false));
    EXPECT_EQ(view.GetCurrentFile(), attached);
    Run(R"(
        equal(slurp("doc.slk"):sub(1, 2), "ID")
        qx.answerfile(nil)
    )");
    // A cancelled dialog returns false and changes nothing.
    EXPECT_FALSE(view.DoFileOpen());
    EXPECT_EQ(view.GetCurrentFile(), attached);
}

TEST_F(DocumentCommands, ANewDocumentHasANewTitleAndAReadOneIsSavedUnderItsName)
{
    tbTabulon& view = View("other");
    tbPlugIn& area = AreaOf("other");
    const auto title = [&] {
        VText now;
        area.GetDocumentTitle(now);
        return now.ToUTF8();
    };
    // Finds out which name a first save would propose: the dialog is answered with a cancel, so
    // the save returns false, writes nothing and leaves the document as it was for the next step.
    // This works only while the area has no native file, as otherwise the save wouldn't ask.
    const auto offered = [&] {
        Run("qx.answerfile(nil)");
        EXPECT_FALSE(view.DoFileSave());
        return std::string(VText(platform::GetLastFileDialog().proposedName).ToUTF8());
    };

    Run(R"(
        spill("prices.slk", "ID;PX\rC;X1;Y1;K9\rE\r")
        qx.answerfile(folder .. "/prices.slk")
    )");
    ASSERT_TRUE(view.DoFileOpen());
    EXPECT_EQ(title(), "prices.slk");
    // The name comes from the file that was read, but with the native extension, because a plain
    // save writes a native document: prices.slk is offered as prices.qtb.
    EXPECT_EQ(offered(), "prices.qtb");

    // Turns off the question about unsaved changes, which would otherwise stand between the test
    // and the new document.
    view.SetConfirmModifs(false);
    ASSERT_TRUE(view.DoFileNew(area.GetSelector()));
    const std::string fresh = title();
    EXPECT_NE(fresh, "prices.slk");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The number after it is left open, because it depends on how many documents came before.
    EXPECT_EQ(fresh.rfind("Untitled ", 0), 0u) << fresh;
    EXPECT_EQ(offered(), fresh + ".qtb");
    // Each new document has a name of its own.
    ASSERT_TRUE(view.DoFileNew(area.GetSelector()));
    EXPECT_NE(title(), fresh);

    // The language's saves and opens name the document after its file as the menu's do.
    Run(R"(zivu.SaveDocument(other, file("saved.qtb"), 0, 0, 0))");
    EXPECT_EQ(title(), "saved.qtb");
    Run(R"(zivu.OpenDocument(other, file("prices.slk"), 0))");
    EXPECT_EQ(title(), "prices.slk");
    Run(R"(
        zivu.ExportDocument(other, file("prices.txt"), 1, 2)
        fails(27, zivu.OpenDocument, other, file("missing.qtb"), 0)
    )");
    // Neither an export nor an open that failed may rename the document.
    EXPECT_EQ(title(), "prices.slk");
}

TEST_F(DocumentCommands, AFailedSaveKeepsTheOldFileAndTheModifiedMark)
{
    // The first save holds a text of 250 characters, which is then replaced by a short one. The
    // next good save is therefore smaller than the file it replaces, and bytes left over from the
    // old file would show at the end.
    Run(R"(
        zivu.SetCellString(area, 3, 3, string.rep("long text ", 25))
        zivu.SaveDocument(area, file("doc.qtb"), 0, 1, 0)
        zivu.SetCellString(area, 3, 3, "short")
    )");
    tbTabulon& view = View("area");
    view.SetDirtyDocument(true);
    const std::string original = test::ReadFile(folder / "doc.qtb");
    int failures = 0;
    // For each kind of operation, the inner loop lets 0, 1, 2 and more of them succeed before one
    // fails, so the save is broken at each step in turn. The loop ends when the save needs no more
    // operations than were allowed and so gets through.
    for (const FileOperation operation : {FileOperation::kWrite, FileOperation::kFlush, FileOperation::kClose}) {
        const std::string old = test::ReadFile(folder / "doc.qtb");
        for (int successes = 0;; ++successes) {
            // Keeps the loop from running forever if a save never succeeds.
            ASSERT_LT(successes, 100);
            platform::FailFileOperation(operation, platform::dskFulErr, successes);
            const bool saved = view.DoFileSave();
            // Cleared at once, before the file is read back and before the next attempt, so that
            // the failure hits nothing but the save under test.
            platform::ClearFileFailures();
            if (saved)
                break;
            ++failures;
            // Compared as a plain truth value, so that a mismatch doesn't print two whole binary
            // documents.
            ASSERT_TRUE(test::ReadFile(folder / "doc.qtb") == old)
                << successes << " operations of kind " << int(operation) << " before the failure";
            ASSERT_TRUE(view.IsDirtyDocument());
            // Restores the state that the last successful save undid.
            view.SetDirtyDocument(true);
        }
        // Each round ends with a save that worked; the next starts from its file.
        EXPECT_FALSE(view.IsDirtyDocument());
        view.SetDirtyDocument(true);
    }
    // Makes sure that failures were really met; without this, saves that never reached an armed
    // operation would pass the test unnoticed.
    EXPECT_GE(failures, 3);
    // One alert for each failed save, and none for those that worked.
    Run("equal(#qx.alerts(), " + std::to_string(failures) + ")");

    // The saved file ends where the document does, however long the old one was.
    Run(R"(equal(slurp("doc.qtb"), zivu.AreaToBlob(area)))");
    EXPECT_LT(test::ReadFile(folder / "doc.qtb").size(), original.size());

    // The command says so, and leaves OK at 0.
    platform::FailFileOperation(FileOperation::kWrite, platform::dskFulErr, 0);
    // No save succeeds before this failure, and it also stops the export that follows, so that
    // doc.html must not exist at all. Both commands give 19.
    Run(R"(
        fails(19, zivu.SaveDocument, area, file("doc.qtb"), 0, 1, 0)
        equal(qx.get("OK"), 0)
        fails(19, zivu.ExportDocument, area, file("doc.html"), 1, 3)
        equal(slurp("doc.html"), nil)
    )");
    EXPECT_TRUE(view.IsDirtyDocument());
}

TEST_F(DocumentCommands, ASaveTakesAwayWhatAKilledSaveLeft)
{
    Run(R"(zivu.SaveDocument(area, file("doc.qtb"), 0, 0, 0))");
    // Collects the names that start with a dot, which is how the scratch files of a save are named
    // in this folder.
    const auto hidden = [&] {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
            if (item.path().filename().string().starts_with('.'))
                names.push_back(item.path().filename().string());
        }
        return names;
    };
    // A process that ends while it writes the new content leaves its scratch file.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        VError error = kNoError;
        VText path;
        View("area").GetCurrentFile()->GetFullPath(path);
        VFile target(path);
        std::unique_ptr<VFile> scratch = target.CreateReplacement(error);
        if (scratch)
            scratch->PutData("half", 4);
        // Ending this way runs no destructors: the scratch file isn't tidied up, and the test
        // framework's own cleanup doesn't run a second time in the child. The exit code tells the
        // parent whether the scratch file was created.
        _exit(scratch ? 0 : 1);
    }
    int status = 0;
    // Waiting also removes the ended child from the process table, so that its number no longer
    // stands for a live process when the save looks for leftovers.
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Another document's, and one of a process that still runs, are no business of this save.
    const std::vector<std::string> left = hidden();
    ASSERT_EQ(left.size(), 1u);
    std::string live = left.front();
    // The scratch name carries the number of its process between two hyphens. Replacing it with 1,
    // a process that always runs, makes a file that looks like a save still under way.
    live.replace(live.find("-" + std::to_string(writer) + "-"), std::to_string(writer).size() + 2, "-1-");
    std::string other = left.front();
    // The first 8 characters are ".doc.qtb", the hidden form of the document's name. This one
    // keeps the number of the dead process but belongs to another document, so it differs from the
    // true leftover in the name alone.
    other.replace(0, 8, ".budget.qtb");
    test::WriteFile(folder / live, "live");
    test::WriteFile(folder / other, "other");

    // The save must remove the child's file and its own scratch file, and leave the two made
    // above.
    ASSERT_TRUE(View("area").DoFileSave());
    std::vector<std::string> expected{live, other};
    std::vector<std::string> found = hidden();
    // A directory is listed in no fixed order, so both lists are sorted before they are compared.
    std::ranges::sort(expected);
    std::ranges::sort(found);
    EXPECT_EQ(found, expected);
}

TEST_F(DocumentCommands, ABorderOverTheWholeSheetExportsItsLastRowAndColumn)
{
    // The deletions leave 2048 - 2044 = 4 columns and 65535 - 65530 = 5 rows. The range ends at
    // the largest 32-bit number, far beyond the sheet, and so has to be taken as reaching to its
    // last column and row.
    Run(R"(
        zivu.DeleteColumns(area, 5, 2044)
        zivu.DeleteRows(area, 6, 65530)
        zivu.SetBordersStyle(area, 63, 1, 0)
        zivu.SetRangeBorder(area, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF)
        zivu.ExportDocument(area, file("all.html"), 1, 3)
    )");
    const std::string html = test::ReadFile(folder / "all.html");
    const auto count = [](const std::string& text, std::string_view part) {
        size_t found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    EXPECT_NE(html.find("cols=4>"), std::string::npos);
    // The counts follow from a sheet of 4 by 5: five table rows, five right edges for the last
    // cells of the rows, and four bottom edges for the cells of the last row. A border that
    // stopped short of the sheet's end would lose them.
    EXPECT_EQ(count(html, "<tr>"), 5u);
    EXPECT_EQ(count(html, "border-right: "), 5u);
    EXPECT_EQ(count(html, "border-bottom: "), 4u);
}

// The sheet has 2048 * 65535 = 134,215,680 cells, so 4 GB leaves about 32 bytes for each, less
// than a bordered cell takes in HTML. The time limit shows that the size is worked out beforehand,
// not found by writing until it is passed.
TEST_F(DocumentCommands, AnExportThatWouldPassFourGigabytesIsRefusedAtOnce)
{
    // A grid over every cell of the sheet is 134 million cells of their own: more than a file can hold.
    Run(R"(
        zivu.SetBordersStyle(area, 63, 1, 0)
        zivu.SetRangeBorder(area, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF)
        local started = os.clock()
        fails(17, zivu.ExportDocument, area, file("grid.html"), 1, 3)
        assert(os.clock() - started < 5, "refused at once")
        equal(slurp("grid.html"), nil)
    )");
}

// A document is read back only to 2 GB, so one that would be stored larger is refused at once, on every road that
// writes it, and the old file stays: every row of the largest sheet hidden is an entry of its own for each.
TEST_F(DocumentCommands, ADocumentThatCouldNotBeReadBackIsNotStored)
{
    // The sheet gets 268,435,455 rows, for which 2 GB leaves about 8 bytes each. The refusal comes
    // with code 17 for the area's own file, for a new file and for a BLOB; the old file keeps its
    // bytes and the new one is never made. The last save, after the rows are changed back, shows
    // that the same area can still be stored in the same file.
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 5)
        zivu.SaveDocument(area, file("doc.qtb"), 0, 1, 0)
        zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)
        zivu.SelectAll(area, 0)
        zivu.ExecuteCommand(area, 181)
        local before = slurp("doc.qtb")
        local started = os.clock()
        fails(17, zivu.SaveDocument, area, file("doc.qtb"), 0, 1, 0)
        fails(17, zivu.SaveDocument, area, file("other.qtb"), 0, 1, 0)
        fails(17, zivu.AreaToBlob, area)
        assert(os.clock() - started < 5, "refused at once")
        equal(slurp("doc.qtb"), before)
        equal(slurp("other.qtb"), nil)
        zivu.ExecuteCommand(area, 7)
        zivu.ExecuteCommand(area, 182)
        zivu.SaveDocument(area, file("doc.qtb"), 0, 1, 0)
    )");
    EXPECT_GT(test::ReadFile(folder / "doc.qtb").size(), 0u);
}

TEST_F(DocumentCommands, MissingTruncatedAndForeignFilesSayWhatIsWrong)
{
    SpillDocument("area", "swapped.bin", kCpuIntel);
    // Each file is wrong in its own way: 27 for one that doesn't exist, 24 for a higher number in
    // the eighth byte (10 in decimal), 23 for a content of no known kind, here the start of a PNG
    // image, and 25 for a native document cut after 200 bytes. OK is set to 1 before each attempt,
    // so that the 0 afterwards must come from the command. Document names the file when there is
    // one, and is empty when it is missing.
    Run(R"(
        zivu.SaveDocument(area, file("doc.qtb"), 0, 0, 0)
        local whole = slurp("doc.qtb")
        spill("cut.qtb", whole:sub(1, 200))
        spill("newer.qtb", whole:sub(1, 7) .. "\10" .. whole:sub(9))
        spill("picture.bin", "\137PNG\r\n\26\n\0\0\0\rIHDR\0\0\0\1")
        spill("doc.bin", whole)

        zivu.SetCellString(other, 9, 9, "mine")
        for _, case in ipairs{{"missing.qtb", 27}, {"newer.qtb", 24}, {"picture.bin", 23}, {"cut.qtb", 25}} do
            qx.set("OK", 1)
            fails(case[2], zivu.OpenDocument, other, file(case[1]), 0)
            equal(qx.get("OK"), 0)
            equal(zivu.GetCellString(other, 9, 9), "mine")
        end
        equal(qx.get("Document"), qx.path(folder .. "/cut.qtb"))
        fails(27, zivu.OpenDocument, other, file("missing.qtb"), 0)
        equal(qx.get("Document"), "")

        -- Without a kind of its own, a file is known by its first four bytes, in either byte order.
        zivu.OpenDocument(other, file("doc.bin"), 0)
        equal(qx.get("OK"), 1)
        equal(zivu.GetCellReal(other, 2, 1), 42)
        local fourth = zivu.NewOffscreenArea()
        zivu.OpenDocument(fourth, file("swapped.bin"), 0)
        equal(zivu.GetCellString(fourth, 1, 2), "kept")
    )");
    EXPECT_NE(View("other").GetCurrentFile(), nullptr);
    // The same file opened with the template flag: the content comes in, but the area lets go of
    // the file it had.
    Run(R"(zivu.OpenDocument(other, file("doc.bin"), 1))");
    EXPECT_EQ(View("other").GetCurrentFile(), nullptr);

    // Nor do SYLK and text need a name that says what they are; text is marked modified, as its reader does.
    Run(R"(
        spill("prices", "ID;PX\rC;Y1;X1;K7\rC;X2;EA1*6\rE\r")
        spill("notes", "hello\t12\r\nworld\t13\r\n")
        zivu.OpenDocument(other, file("prices"), 0)
        equal(zivu.GetCellReal(other, 2, 1), 42)
    )");
    // The second record gives no row and takes that of the record before it, so the formula lands
    // in column 2, row 1 and gives 7 * 6 = 42. Unlike text, SYLK data doesn't mark the document as
    // modified.
    EXPECT_FALSE(View("other").IsDirtyDocument());
    Run(R"(
        zivu.OpenDocument(other, file("notes"), 0)
        equal({zivu.GetCellString(other, 1, 2), zivu.GetCellReal(other, 2, 2)}, {"world", 13})
    )");
    EXPECT_EQ(View("other").GetCurrentFile(), nullptr);
}

TEST_F(DocumentCommands, ARefusedDocumentChangesNothingOnAnyRoad)
{
    // A damaged document of each kind, and one that is newer, reach the area through every command that reads one.
    Run(R"lua(
        zivu.SaveDocument(area, file("doc.qtb"), 0, 0, 0)
        local whole = slurp("doc.qtb")
        cut = whole:sub(1, #whole // 2)
        newer = whole:sub(1, 7) .. "\10" .. whole:sub(9)
        cutEarlier = "Qxss\0\0\0\0REC \0\0\2\118\0\15" .. string.rep("\0", 40)
        spill("cut.qtb", cut)
        spill("newer.qtb", newer)
        spill("earlier", cutEarlier)
        spill("plain.slk", "C;X1;Y1;K9\rE\r")

        zivu.SetCellString(other, 3, 3, "mine")
        zivu.SetCellFormula(other, 4, 3, "=Length(C3)")
        zivu.SetCellName(other, 3, 3, "Mine", 0)
        zivu.AddCustomFormat(other, "0.000")
        zivu.SetRangeBorder(other, 3, 3, 4, 4)
        qx.set("names", {"b", "c", "a"})
        qx.set("Count", 3)
        zivu.InsertLinkedArrayColumns(other, 6, 4, {"names"})
        zivu.SetCellControl(other, 1, 1, 3, "Count", "Used", "Many")
        zivu.SaveDocument(other, file("mine.qtb"), 0, 0, 0)
        zivu.SetCellReal(other, 5, 5, 1)
        equal(zivu.GetCellReal(other, 4, 3), 4)
        kept = zivu.AreaToBlob(other)

        qx.sql[[CREATE TABLE Budgets (Sheet_ BLOB); INSERT INTO Budgets VALUES (NULL)]]
        budgets, sheetField = qx.field("[Budgets]Sheet_")
        qx.select("Budgets", {1})
        qx.record("Budgets", 1)
    )lua");
    // The area under test holds a linked column, a control, a formula, a name, a format and
    // borders, so that a partial restore would miss something. Its last change was made after its
    // save: reading its file again could not bring back the document in kept.
    tbTabulon& view = View("other");
    view.SetDirtyDocument(true);
    const VFile* attached = view.GetCurrentFile();
    ASSERT_NE(attached, nullptr);

    // Compares the whole document with the copy in kept, then looks at what depends on live links:
    // the formula that gives the length of "mine", the row of the array and the control. The
    // modified mark, the file object and its being open are not part of those bytes and are
    // checked separately.
    const auto expectKept = [&](const std::string& road) {
        Run(R"(
            equal(zivu.AreaToBlob(other), kept)
            equal(zivu.GetCellReal(other, 4, 3), 4)
            equal(zivu.GetCellString(other, 6, 5), "c")
            equal({zivu.GetCellControl(other, 1, 1)}, {3, "Count", "Used", "Many"})
        )");
        EXPECT_TRUE(view.IsDirtyDocument()) << road;
        EXPECT_EQ(view.GetCurrentFile(), attached) << road;
        EXPECT_TRUE(attached->IsOpen()) << road;
    };
    // The same damage is sent by file, by file as a template, by BLOB and by field, and gives the
    // same code on each road: 25 for a cut document, 24 for a newer one. The prefix \0\2 in the
    // last entry is a header that consists of nothing but its own length.
    const struct {
        const char* road;
        int code;
    } commands[] = {
        {R"(zivu.OpenDocument(other, file("cut.qtb"), 0))", 25},
        {R"(zivu.OpenDocument(other, file("cut.qtb"), 1))", 25},
        {R"(zivu.OpenDocument(other, file("newer.qtb"), 0))", 24},
        {R"(zivu.OpenDocument(other, file("earlier"), 0))", 25},
        {R"(zivu.OpenDocument(other, file("plain.slk"), 0))", 22},
        {R"(zivu.BlobToArea(other, cut))", 25},
        {R"(zivu.BlobToArea(other, newer))", 24},
        {R"(zivu.BlobToArea(other, cutEarlier))", 25},
        {R"(qx.setfield("[Budgets]Sheet_", cut); zivu.FieldToArea(other, budgets, sheetField))", 25},
        {R"(qx.setfield("[Budgets]Sheet_", "\0\2" .. cutEarlier); zivu.FieldToArea(other, budgets, sheetField))", 25},
    };
    // All entries use one area, so a change made by one would also show in those after it. The
    // command is wrapped in a function because some entries first put the bytes in the field.
    for (const auto& [road, code] : commands) {
        Run("fails(" + std::to_string(code) + ", function() " + road + " end)");
        expectKept(road);
    }

    // Wherever a document is cut, the area comes back whole, or the document is read as far as it is whole.
    Run(R"lua(
        local source = zivu.AreaToBlob(other)
        local refused = 0
        for length = 8, #cut * 2 - 1, 23 do
            local ok = pcall(zivu.BlobToArea, other, source:sub(1, length))
            if ok then
                zivu.BlobToArea(other, kept)
            else
                refused = refused + 1
                equal(zivu.AreaToBlob(other), kept)
            end
        end
        assert(refused > 20)
    )lua");
    // The loop may have read some of the shortened documents successfully, and put the kept one
    // back each time; the mark and the attached file must have come through that as well.
    expectKept("every cut");

    // The File menu, whose question about the changes is answered "go on", and a template.
    view.SetConfirmModifs(false);
    Run(R"(qx.answerfile(folder .. "/cut.qtb"))");
    // From the File menu, the damage comes out as an exception, not as a false result.
    EXPECT_ANY_THROW(view.DoFileOpen());
    expectKept("the File menu");
    const std::string cut = test::ReadFile(folder / "cut.qtb");
    // The stream is laid over the bytes of the string above it, which must stay unchanged until
    // the reading is closed.
    VPtrStream stream(cut.data(), static_cast<uint32_t>(cut.size()));
    ASSERT_EQ(stream.OpenReading(), kNoError);
    EXPECT_ANY_THROW(view.DoStreamRead(&stream, FourCC("TABR")));
    stream.CloseReading();
    expectKept("a template");
}

TEST_F(DocumentCommands, AReportWhoseTableIsNotChosenChangesNothing)
{
    // The report file names its columns but not its table, so opening it asks the user for one.
    // The unsaved text and custom format make the document differ from its file, so a reload from
    // disk couldn't pass as unchanged.
    Run(R"(
        qx.sql[[CREATE TABLE Sales (Who VARCHAR(20), Amount REAL);
                INSERT INTO Sales VALUES ('Ann', 3), ('Ann', 4), ('Bo', 5)]]
        qx.select("Sales")
        spill("sales.qrp", "quick report 1\ncolumn 1 1 break-value\ncolumn 1 2\nstatistic 2 1 1\n")
        zivu.SaveDocument(other, file("mine.qtb"), 0, 0, 0)
        zivu.SetCellString(other, 3, 3, "mine")
        zivu.AddCustomFormat(other, "0.000")
        kept = zivu.AreaToBlob(other)
    )");
    tbTabulon& view = View("other");
    view.SetDirtyDocument(true);
    const VFile* attached = view.GetCurrentFile();
    ASSERT_NE(attached, nullptr);
    VText title;
    AreaOf("other").GetDocumentTitle(title);
    const std::string before = title.ToUTF8();
    // Checks the title as well as the bytes, the mark and the file, since a report that is given
    // up halfway could already have renamed the document.
    const auto expectKept = [&](const std::string& road) {
        Run(R"(equal(zivu.AreaToBlob(other), kept))");
        EXPECT_TRUE(view.IsDirtyDocument()) << road;
        EXPECT_EQ(view.GetCurrentFile(), attached) << road;
        EXPECT_TRUE(attached->IsOpen()) << road;
        VText now;
        AreaOf("other").GetDocumentTitle(now);
        EXPECT_EQ(now.ToUTF8(), before) << road;
    };

    // The chooser of the table is left without an answer: it is cancelled.
    view.SetConfirmModifs(false);
    Run(R"(qx.answerfile(folder .. "/sales.qrp"))");
    // No form answer was prepared, so the chooser is cancelled and the open returns false.
    EXPECT_FALSE(view.DoFileOpen());
    expectKept("the File menu");
    // A cancelled chooser is no error: the command returns normally and says so by OK alone. The
    // cancelled file dialog in the next step gives 27 instead.
    Run(R"(
        zivu.OpenDocument(other, file("sales.qrp"), 0)
        equal(qx.get("OK"), 0)
    )");
    expectKept("a command");
    // Nor does a file dialog that is cancelled.
    Run(R"(
        qx.answerfile(nil)
        fails(27, zivu.OpenDocument, other, "", 0)
    )");
    expectKept("a cancelled file dialog");
    // A report that the host can't run fails, and takes nothing away.
    Run(R"(
        spill("none.qrp", "quick report 1\n")
        qx.form.choose("ListTables", "Sales")
        qx.form.click("bOK")
        fails(1, zivu.OpenDocument, other, file("none.qrp"), 0)
    )");
    // Here the table was chosen, so the failure comes later, when the report runs; the document
    // must not have been cleared by then.
    expectKept("a report without columns");

    // Chosen, the table gives the report in place of the document, untitled.
    Run(R"(
        qx.answerfile(folder .. "/sales.qrp")
        qx.form.choose("ListTables", "Sales")
        qx.form.click("bOK")
    )");
    EXPECT_TRUE(view.DoFileOpen());
    // The report has no native file, so the area must let go of mine.qtb; a plain save would
    // otherwise write the report over that document.
    EXPECT_EQ(view.GetCurrentFile(), nullptr);
    // The old text is gone, and row 4 holds Ann's total of 3 + 4 = 7.
    Run(R"(
        equal(zivu.GetCellString(other, 3, 3), "")
        equal({zivu.GetCellString(other, 1, 4), zivu.GetCellReal(other, 2, 4)}, {"Ann", 7})
    )");
}

TEST_F(DocumentCommands, AnAreaStartsFromTheTemplateOfItsVariable)
{
    Run(R"(
        grid = qx.window{{name = "Grid", table = 1, left = 0, top = 0, width = 600, height = 400}}
        zivu.SetCellReal(grid, 1, 1, 7)
    )");
    tbTabulon& view = *AreaOf("grid").GetTabulon();
    // The template is written without a dialog, to a path made from the structure file's path and
    // the area's name.
    view.SaveAsTemplate();
    VText structure;
    gEngine->GetStructurePath(structure);
    // The name is appended directly to the whole path of the structure, with no separator, so the
    // template lies beside the structure file.
    VText path = structure;
    path += VText("Grid_");
    VFile saved(path);
    ASSERT_TRUE(saved.Exists());
    EXPECT_EQ(saved.GetKind(), FourCC("TABR"));

    // The cell changes to 8 and the next question is answered with no, so the second save must
    // leave the template with 7. A new window of the same name shows that, since it starts from
    // the stored template.
    Run(R"(
        zivu.SetCellReal(grid, 1, 1, 8)
        qx.answer(false)
    )");
    view.SaveAsTemplate();
    Run(R"(
        again = qx.window{{name = "Grid", table = 1, left = 0, top = 0, width = 600, height = 400}}
        equal(zivu.GetCellReal(again, 1, 1), 7)
        qx.answer(true)
    )");
    // This time the question is answered with yes, so the template is replaced and the next new
    // window starts with 8.
    view.SaveAsTemplate();
    Run(R"(
        third = qx.window{{name = "Grid", table = 1, left = 0, top = 0, width = 600, height = 400}}
        equal(zivu.GetCellReal(third, 1, 1), 8)
        equal(qx.alerts(), {})
    )");
    // An area that starts from a template must not be attached to it, or its first save would
    // overwrite the template.
    EXPECT_EQ(AreaOf("third").GetTabulon()->GetCurrentFile(), nullptr);
    // The template lies beside the structure file, and any later area named Grid there would start
    // from it, so it is removed here.
    saved.Delete();
}

} // namespace
