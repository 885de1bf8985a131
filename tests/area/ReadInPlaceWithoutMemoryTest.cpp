// A document read in place of the area's own, with each allocation failing in turn, is read whole or refused; a
// refused one gives back the area's document byte for byte, and nothing that the reading made stays behind.
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <string>

namespace {

using test::LeaksNothing;

/// A reader, as a script runs it over the area's own document.
struct Reader {
    const char* name;
    const char* run;
};

const Reader kReaders[] = {
    {"NativeDocument", "zivu.BlobToArea(area, incoming)"},
    {"NativeDocumentOfAField", "zivu.FieldToArea(area, documents, 1)"},
    {"NativeDocumentOfAFile", "zivu.OpenDocument(area, nativeFile, 0)"},
    {"SylkData", "zivu.InsertSylkData(area, sylk)"},
    {"SylkFile", "zivu.OpenDocument(area, sylkFile, 0)"},
};

class ReadInPlaceWithoutMemory : public AreaTest, public testing::WithParamInterface<Reader> {
protected:
    ReadInPlaceWithoutMemory()
    {
        StopClock();
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            qx.sql[[CREATE TABLE Sales (Region VARCHAR(10), Amount REAL);
                    INSERT INTO Sales VALUES ('East', 10), ('West', 5);
                    CREATE TABLE Documents (Body BLOB);
                    INSERT INTO Documents VALUES (NULL)]]
            sales = qx.table("Sales")
            documents = qx.table("Documents")
            empty = zivu.AreaToBlob(area)
            -- A document that holds something of every section: lines, titles, cells of each kind, names, styles of
            -- its own and from a style sheet, formats, fonts, filters, borders, a picture, controls, print settings
            -- and a print session, page breaks, panes of rows and columns, and what it prefers.
            function fill(seed, rows)
                for row = 1, rows do
                    zivu.SetCellReal(area, 1, row, (row * seed) % 7)
                    zivu.SetCellString(area, 2, row, "t" .. seed .. (row % 3))
                end
                zivu.SetCellFormula(area, 3, 2, "=A2+A" .. (seed + 2))
                zivu.SetCellName(area, 3, 2, "sum" .. seed)
                zivu.SetCellVariable(area, 4, 1, "<>rate" .. seed)
                zivu.SetCellField(area, 4, 2, sales, seed % 2 + 1)
                local heading = zivu.AddStyleSheet(area, "heading" .. seed)
                zivu.SetStyleSheetProperty(area, heading, 20, 10 + seed)
                zivu.SetRangeProperty(area, 1, 1, 2, 1, 4, heading)
                zivu.SetRangeProperty(area, 1, 3, 2, 4, 22, 1)
                zivu.SetRangeProperty(area, 1, 5, 1, 6, 7, zivu.AddCustomFormat(area, seed .. "0.00 kg"))
                zivu.SetCellProperty(area, 2, 7, 19, zivu.AddFontName(area, "Liberation Serif"))
                zivu.SetCellProperty(area, 2, 8, 5, zivu.AddInputFilter(area, "&9"))
                zivu.SetBordersStyle(area, 63, seed % 3 + 1, 0)
                zivu.SetRangeBorder(area, 1, 1, 2, seed + 1)
                zivu.SetColumnsWidth(area, 2, 2, 60 + seed)
                zivu.SetRowsHeight(area, seed, seed, 30)
                zivu.SetRowTitle(area, 2, "row" .. seed)
                zivu.SetColumnTitle(area, 2, "column" .. seed)
                zivu.SelectCell(area, 5, seed, 0)
                zivu.AddPicture(area, zivu.CreatePicture(area, 1, 1, 2, 2, 0), "", 0, 0)
                zivu.SetCellControl(area, 6, seed, 3, "<>flag" .. seed, "", "Flag")
                zivu.SetCellControl(area, 7, 2, 3, "<>other", "", "Other")
                zivu.SetPrintHeader(area, 1, "Page #p of " .. seed)
                zivu.SetPrintProperty(area, 19, seed % 2, "")
                zivu.PrintSettingsToBlob(area)
                zivu.SelectCell(area, 1, seed + 3, 0)
                zivu.ExecuteCommand(area, 212)
                zivu.SelectCell(area, seed, 1, 0)
                zivu.ExecuteCommand(area, 211)
                zivu.AddPaneRow(area, 1, 40 + seed, 0)
                zivu.AddPaneColumn(area, 1, 100 + seed, 0)
                zivu.SelectRange(area, 1, 1, 2, seed, 0)
            end
            fill(3, 12)
            incoming = zivu.AreaToBlob(area)
            sylk = "ID;P\r\nC;Y1;X1;K5\r\nC;Y2;X2;K\"s\"\r\nC;Y1;X2;K3;EA1*2\r\nF;W2 2 20\r\nE\r\n"
            qx.select("Documents")
            qx.record("Documents", 1)
            zivu.AreaToField(area, documents, 1)
            nativeFile = qx.path(folder .. "/incoming.zivu")
            sylkFile = qx.path(folder .. "/incoming.slk")
        )lua");
    }

    /// A document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    /// False when the reader fails.
    bool Read()
    {
        try {
            script->RunText(GetParam().run);
            return true;
        } catch (const workbench::ScriptError&) {
            return false;
        }
    }
};

// The area's own document has every section too, and others than those that are read.
TEST_P(ReadInPlaceWithoutMemory, ReadsWholeOrGivesTheDocumentBack)
{
    Run(R"lua(
        local file = io.open(folder .. "/incoming.zivu", "wb") file:write(incoming) file:close()
        file = io.open(folder .. "/incoming.slk", "wb") file:write(sylk) file:close()
        zivu.BlobToArea(area, empty)
        fill(4, 9)
        -- Other panes than those that are read: three rows of panes, and one column.
        zivu.RemovePaneColumn(area, 2)
        zivu.AddPaneRow(area, 2, 30, 0)
        own = zivu.AreaToBlob(area)
        function state()
            zivu.ExecuteCommand(area, 120)
            return zivu.AreaToBlob(area)
        end
        function expect(now, expected, what)
            if now == expected then return end
            local at = 1
            while now:byte(at) == expected:byte(at) do at = at + 1 end
            error(what .. " at byte " .. at .. " of " .. #now .. " and " .. #expected, 2)
        end
    )lua");
    StopClock();
    Run("zivu.BlobToArea(area, own); before = state()");
    ASSERT_TRUE(Read());
    StopClock();
    Run("after = state(); assert(after ~= before, 'the reading changed nothing')");

    int64_t refusals = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        StopClock();
        Run("zivu.BlobToArea(area, own)");
        bool read = false;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            read = Read();
            failed = failing.HasFailed();
        }
        StopClock();
        refusals += !read;
        Run(std::string("local now = state()\n")
            + (read ? "if now ~= before then expect(now, after, 'the document was read in part') end"
                    : "expect(now, before, 'a refused document did not give the area back')"));
        if (!failed)
            break;
    }
    EXPECT_GT(refusals, 0);
    StopClock();
    Run("zivu.BlobToArea(area, own)");
    EXPECT_TRUE(Read());
    StopClock();
    Run("expect(state(), after, 'the reading does something else now')");
    EXPECT_TRUE(LeaksNothing());
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadInPlaceWithoutMemory, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });

} // namespace
