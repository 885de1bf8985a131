// A document read in place of the area's own, with each allocation failing in turn, is read whole or refused; a
// refused one gives back the area's document byte for byte, and nothing that the reading made stays behind.
#include "host/VEngine.h"
#include "host/requests/VEngineReport.h"
#include "model/tbTabulon.h"
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
#include "tests/support/Paths.h"
#include "tests/support/area/AreaTest.h"

#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using test::LeaksNothing;

constexpr std::string_view kReportDefinition = "quick report 1\ncolumn 1 1 break-value\ncolumn 1 2\nstatistic 2 1 1\n";

/// How a reader is run: by a script, or as the area runs its report or opens its template.
enum class Road { kScript, kReport, kTemplate };

/// A reader, as a script runs it over the area's own document.
struct Reader {
    const char* name;
    const char* run;
    /// The area's report runs as its menu command does once the person has made it; its template is opened as when
    /// a new record's document starts.
    Road road = Road::kScript;
};

const Reader kReaders[] = {
    {"NativeDocument", "zivu.BlobToArea(area, incoming)"},
    {"NativeDocumentOfAField", "zivu.FieldToArea(area, documents, 1)"},
    {"NativeDocumentOfAFile", "zivu.OpenDocument(area, nativeFile, 0)"},
    {"SylkData", "zivu.InsertSylkData(area, sylk)"},
    {"SylkFile", "zivu.OpenDocument(area, sylkFile, 0)"},
    {"TextFile", "zivu.OpenDocument(area, textFile, 0)"},
    {"EarlierDocumentOfAFile", "zivu.OpenDocument(area, earlierFile, 0)"},
    // The person chooses the report's table as the file is opened.
    {"ReportFile", "qx.form.choose('ListTables', 'Sales') qx.form.click('bOK') zivu.OpenDocument(area, reportFile, 0)"},
    // The host's quick report that the person has made, run again: it replaces the document.
    {"Report", nullptr, Road::kReport},
    {"Template", nullptr, Road::kTemplate},
};

void PrintTo(const Reader& reader, std::ostream* out)
{
    *out << reader.name;
}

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
            withPanes = true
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
                if withPanes then
                    zivu.AddPaneRow(area, 1, 40 + seed, 0)
                    zivu.AddPaneColumn(area, 1, 100 + seed, 0)
                end
                zivu.SelectRange(area, 1, 1, 2, seed, 0)
            end
            fill(3, 12)
            incoming = zivu.AreaToBlob(area)
            reportDefinition = [[)lua"
            + std::string(kReportDefinition) + R"lua(]]
            sylk = "ID;P\r\nC;Y1;X1;K5\r\nC;Y2;X2;K\"s\"\r\nC;Y1;X2;K3;EA1*2\r\nF;W2 2 20\r\nE\r\n"
            qx.select("Documents")
            qx.record("Documents", 1)
            zivu.AreaToField(area, documents, 1)
            nativeFile = qx.path(folder .. "/incoming.zivu")
            sylkFile = qx.path(folder .. "/incoming.slk")
            text = "Region\tAmount\rEast\t10\rWest\t5\r\t\"a \"\"quoted\"\" text\"\r"
            textFile = qx.path(folder .. "/incoming.txt")
            earlierFile = qx.path(folder .. "/incoming.numa")
            reportFile = qx.path(folder .. "/incoming.qrp")
            qx.select("Sales")
        )lua");
    }

    /// A document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    /// The area's own document has every section too, and others than those that are read. Reads once, whole, and
    /// keeps the document before the reading and after it.
    void ReadOnce(bool withPanes = true)
    {
        if (!withPanes)
            Run(R"lua(
                withPanes = false
                zivu.BlobToArea(area, empty)
                fill(3, 12)
                incoming = zivu.AreaToBlob(area)
                zivu.AreaToField(area, documents, 1)
            )lua");
        // Nothing here writes the earlier product's documents.
        test::WriteFile(folder / "incoming.numa",
                        test::ReadFile(test::SourcePath("tests/fuzz/inputs/earlier/whole-document")));
        // The template that the area starts from is the incoming document, saved as the person saves one.
        if (GetParam().road == Road::kTemplate) {
            Run("zivu.BlobToArea(area, incoming)");
            AreaOf("area").GetTabulon()->SaveAsTemplate();
        }
        Run(R"lua(
            local file = io.open(folder .. "/incoming.zivu", "wb") file:write(incoming) file:close()
            file = io.open(folder .. "/incoming.slk", "wb") file:write(sylk) file:close()
            file = io.open(folder .. "/incoming.txt", "wb") file:write(text) file:close()
            file = io.open(folder .. "/incoming.qrp", "wb") file:write(reportDefinition) file:close()
            zivu.BlobToArea(area, empty)
            fill(4, 9)
            -- Other panes than those that are read: three rows of panes, and one column.
            if withPanes then
                zivu.RemovePaneColumn(area, 2)
                zivu.AddPaneRow(area, 2, 30, 0)
            end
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
        StopClock();
        // What the reading changed of the area beside its document, such as the menu bar that an earlier document
        // hides, stays: the area's own document is taken again as it is then.
        Run("zivu.BlobToArea(area, own); before = state()");
    }

    /// What the reading needs of the test, made before allocations fail: the report that the person made, and room
    /// for what the reader tells.
    void Prepare()
    {
        failure.clear();
        failure.reserve(200);
        sheet = AreaOf("area").GetTabulon();
        if (GetParam().road == Road::kReport) {
            auto report = std::make_unique<VEngineReport>(gEngine->GetTableFromName(VText("Sales"), true));
            ASSERT_TRUE(
                report->FromReportDefinition(kReportDefinition.data(), static_cast<int32_t>(kReportDefinition.size())));
            sheet->SetReport(std::move(report));
        }
        prepared = true;
    }

    /// False when the reader fails, which `failure` then tells.
    bool Read()
    {
        if (!std::exchange(prepared, false))
            Prepare();
        try {
            if (GetParam().road != Road::kScript)
                return RunOwnRoad();
            script->RunText(GetParam().run);
            return true;
        } catch (const workbench::ScriptError& error) {
            // The copy may find no memory either.
            try {
                failure = error.what();
            } catch (const std::bad_alloc&) {
            }
            return false;
        } catch (const std::bad_alloc&) {
            // The workbench's own steps may run out of memory too.
            return false;
        }
    }

    /// As the menu command or the new record runs it, with its failure told as a command's.
    bool RunOwnRoad()
    {
        TBLanguageErrorKind error = TBLanguageErrorKind::kNone;
        try {
            if (GetParam().road == Road::kReport)
                sheet->InsertReport();
            else
                sheet->OpenTemplate();
        } catch (TBLanguageErrorKind thrown) {
            error = thrown;
        } catch (const std::bad_alloc&) {
            error = TBLanguageErrorKind::kOutOfMemory;
        }
        if (error == TBLanguageErrorKind::kNone)
            return true;
        // In the room given before, as the alert is made without memory.
        std::array<char, 16> code{};
        std::snprintf(code.data(), code.size(), "Error: %d ", static_cast<int>(error));
        failure.assign(code.data());
        return false;
    }

    std::string failure;
    bool prepared = false;
    tbTabulon* sheet = nullptr;

    bool Checks(const std::string& source)
    {
        try {
            script->RunText(source);
            return true;
        } catch (const workbench::ScriptError& error) {
            ADD_FAILURE() << error.what();
            return false;
        }
    }
};

TEST_P(ReadInPlaceWithoutMemory, ReadsWholeOrGivesTheDocumentBack)
{
    ReadOnce();
    if (HasFatalFailure())
        return;

    int64_t refusals = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        StopClock();
        Run("zivu.BlobToArea(area, own)");
        bool read = false;
        bool failed = false;
        Prepare();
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

// Putting the document back meets a failure of its own, at each allocation in turn, after one of the reading. The
// documents have one pane: a split whose own putting back fails leaves the panes unsound.
TEST_P(ReadInPlaceWithoutMemory, GivesTheDocumentBackThroughASecondFailure)
{
    ReadOnce(false);
    if (HasFatalFailure())
        return;
    constexpr int64_t kFirstStride = 9;
    constexpr int64_t kSecondStride = 7;
    int64_t twice = 0;
    bool sound = true;
    for (int64_t first = 0; sound; first += kFirstStride) {
        int failures = 0;
        for (int64_t second = 0; sound; second += second < 3 ? 1 : kSecondStride) {
            StopClock();
            Run("zivu.BlobToArea(area, own)");
            bool read = false;
            Prepare();
            {
                const test::FailingAllocations failing(first, second);
                read = Read();
                failures = failing.CountFailed();
            }
            twice += failures == 2;
            StopClock();
            // A refused document leaves a sheet that the next command works in: the range commands refused every
            // range of a sheet left without columns. The command changes nothing, since a report is laid where the
            // current cell is.
            sound = Checks(std::string("local now = state()\n")
                           + (read ? "if now ~= before then expect(now, after, 'the document was read in part') end"
                                   : "expect(now, before, 'a refused document did not give the area back')")
                           + "\nzivu.GetRangeProperty(area, 1, 1, 2, 2, 22)");
            // A refused document is the area's own again, and is read over as it was the first time.
            StopClock();
            if (read)
                Run("zivu.BlobToArea(area, own)");
            sound = sound && Read();
            StopClock();
            sound = sound && Checks("expect(state(), after, 'the reading after it')");
            if (!sound)
                ADD_FAILURE() << "allocations " << first << " and " << second << " after it";
            if (failures < 2)
                break;
        }
        if (failures == 0)
            break;
    }
    EXPECT_GT(twice, 0);
    EXPECT_TRUE(LeaksNothing());
}

// Texts and handles take their memory from the heap straight: here its allocations fail in turn too, once in the
// reading and then in the putting back, or three times more there, so that no reading of the copy succeeds. The
// document comes back whole, or the failure says that it didn't, and the sheet is still one to work in.
TEST_P(ReadInPlaceWithoutMemory, GivesTheDocumentBackWholeOrSaysItCouldNotWhenTheHeapFails)
{
    ReadOnce(false);
    if (HasFatalFailure())
        return;
    // The area's own holds texts enough for a failure in the putting back to meet one.
    StopClock();
    Run(R"lua(
        zivu.BlobToArea(area, own)
        for row = 20, 220 do zivu.SetCellString(area, 3, row, "own " .. row) end
        own = zivu.AreaToBlob(area)
        before = state()
    )lua");
    ASSERT_TRUE(Read());
    StopClock();
    Run("after = state()");
    constexpr int64_t kFirstStride = 89;
    const std::vector<int64_t> thens = {0, 1, 2, 5, 40, 300, 700, 1500, 3000};
    int64_t again = 0;
    int64_t notWhole = 0;
    bool sound = true;
    for (int64_t first = 0; sound; first += kFirstStride) {
        int failures = 0;
        for (size_t pattern = 0; sound && pattern < 2 * thens.size(); ++pattern) {
            const int64_t then = thens[pattern % thens.size()];
            const bool thrice = pattern >= thens.size();
            StopClock();
            Run("zivu.BlobToArea(area, own)");
            bool read = false;
            Prepare();
            {
                const test::FailingAllocations failing = thrice ? test::FailingAllocations({first, then, then, then})
                                                                : test::FailingAllocations(first, then);
                const test::FailingHeap heapToo;
                read = Read();
                failures = failing.CountFailed();
            }
            again += failures >= 2;
            const bool saysNotWhole = failure.starts_with("Error: 91 ");
            notWhole += saysNotWhole;
            StopClock();
            std::string check = "local now = state()\n";
            if (read)
                check += "if now ~= before then expect(now, after, 'the document was read in part') end";
            else if (!saysNotWhole)
                check += "expect(now, before, 'a refused document did not give the area back')";
            sound = Checks(check + "\nzivu.GetRangeProperty(area, 1, 1, 2, 2, 22)");
            StopClock();
            if (read || saysNotWhole)
                Run("zivu.BlobToArea(area, own)");
            sound = sound && Read();
            StopClock();
            sound = sound && Checks("expect(state(), after, 'the reading after it')");
            if (!sound)
                ADD_FAILURE() << "allocations " << first << ", then " << then << (thrice ? " three times" : "") << "; "
                              << failure;
            if (failures == 0)
                break;
        }
        if (failures == 0)
            break;
    }
    EXPECT_GT(again, 0);
    // Nothing between the reading and the putting back takes memory, so that the later failures meet the putting back.
    EXPECT_GT(notWhole, 0);
    EXPECT_TRUE(LeaksNothing());
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadInPlaceWithoutMemory, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });

} // namespace
