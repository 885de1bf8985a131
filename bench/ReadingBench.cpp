// What reading a document costs against what it holds. A text of five values among long runs of TABs and of empty
// rows is read a block at a time, so its time follows its length and its memory the values; a long SYLK record is read
// a piece at a time, so its memory follows the fields that it keeps; a host's array of texts goes into cells an
// element at a time, so its memory follows the cells; a host's quick report is read into the sheet at its current
// cell, so both follow its rows. Each case notes the time and the highest resident memory that the process reached
// during it, above what it held before.
#include "area/tbPackage.h"
#include "bench/BenchTable.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "host/VEngine.h"
#include "host/requests/VEngineReport.h"
#include "model/cells/tbCellValue.h"
#include "model/tbTabulon.h"
#include "persistence/DocumentKinds.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/persistence/GeneratedText.h"
#include "wire/Commands.h"
#include "workbench/data/Array.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The process's resident memory in kibibytes: the highest since the last Reset, or now.
struct Resident {
    static long Read(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field))
                return std::stol(line.substr(field.size()));
        }
        return 0;
    }
    /// The highest becomes what is resident now.
    static void Reset() { std::ofstream("/proc/self/clear_refs") << "5"; }
    static double PeakMegabytesAbove(long before) { return double(Read("VmHWM:") - before) / 1024; }
};

struct Reading : test::AreaTest {
    void TestBody() override {}
    void Run(std::string_view source) { script->RunText(source); }
    using AreaTest::AreaOf;
};

/// The median of the rounds: seconds and peak megabytes.
struct Figures {
    double seconds = 0;
    double peak = 0;
    bool answered = true;
};

Figures Median(std::vector<Figures> rounds)
{
    std::vector<double> seconds, peaks;
    bool answered = true;
    for (const Figures& round : rounds) {
        seconds.push_back(round.seconds);
        peaks.push_back(round.peak);
        answered = answered && round.answered;
    }
    return {*::Median(seconds), *::Median(peaks), answered};
}

template <class Case>
Figures Measure(Case&& once)
{
    std::vector<Figures> rounds;
    for (int round = 0; round < BenchRounds(3); ++round) {
        // What the heap kept of the round before goes back, so that the peak counts what this one took.
        malloc_trim(0);
        Resident::Reset();
        const long before = Resident::Read("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        const bool answered = once();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        rounds.push_back({taken.count(), Resident::PeakMegabytesAbove(before), answered});
    }
    return Median(rounds);
}

/// Both sizes, the time's growth as the figure.
void AddRow(BenchTable& table, std::string what, double goal, const std::string& smaller, const Figures& small,
            const std::string& larger, const Figures& large)
{
    char note[200];
    std::snprintf(note, sizeof note, "%s: %.0f ms, %.1f MB at the peak; %s: %.0f ms, %.1f MB", smaller.c_str(),
                  small.seconds * 1000, small.peak, larger.c_str(), large.seconds * 1000, large.peak);
    table.Add({std::move(what), large.seconds / small.seconds, goal, small.answered && large.answered, note});
}

} // namespace

// Five values, one at the start of each row, each followed by three twentieths of the bytes in TABs and a twentieth in
// empty rows.
BENCH_CASE(ReadTextOfFiveValues)
{
    Reading fixture;
    fixture.Run("area = zivu.NewOffscreenArea()");
    tbTabulon& sheet = *fixture.AreaOf("area").GetTabulon();
    const auto read = [&](int64_t bytes) {
        return Measure([&] {
            std::vector<std::pair<std::string, int64_t>> runs;
            for (const char* value : {"1", "2", "3", "4", "5"})
                runs.insert(runs.end(), {{value, 1}, {"\t", bytes * 3 / 20}, {"\r", bytes / 20}});
            test::GeneratedText text(std::move(runs));
            text.OpenReading();
            sheet.ClearView();
            sheet.ReadTextDocument(&text, kMacTextKind);
            int32_t column = 0;
            int32_t row = 0;
            sheet.GetLastValuedCell(column, row);
            return row == static_cast<int32_t>(4 * (bytes / 20) + 1);
        });
    };
    const Figures small = read(100'000'000);
    const Figures large = read(800'000'000);
    AddRow(table, "reading a text of five values and runs of TABs and empty rows, 800 MB against 100 MB", 12, "100 MB",
           small, "800 MB", large);
}

// A SYLK file of one format record of millions of place fields and a cell after it: the record is read a piece at a
// time, so the peak stays that of a piece and the time follows its length.
BENCH_CASE(ReadSylkOfALongFormatRecord)
{
    Reading fixture;
    fixture.Run("area = zivu.NewOffscreenArea()");
    tbTabulon& sheet = *fixture.AreaOf("area").GetTabulon();
    const auto read = [&](int64_t fields) {
        return Measure([&] {
            test::GeneratedText text({{"ID;P\rF;X1", 1}, {";Y1", fields}, {";SD\rC;X1;Y2;K7\rE\r", 1}});
            text.OpenReading();
            sheet.ClearView();
            sheet.ReadSylkDocument(&text, 0, 0, true, false);
            double seven = 0;
            return sheet.GetCellReal(seven, 1, 2) && seven == 7;
        });
    };
    const Figures small = read(10'000'000);
    const Figures large = read(20'000'000);
    AddRow(table, "reading SYLK of one format record of 20 million fields against 10 million", 3, "30 MB", small,
           "60 MB", large);
}

// A report with one break row for each record of its table, read in place of the document at A1.
BENCH_CASE(InsertReportOfRows)
{
    const auto insert = [](int32_t records) {
        Reading fixture;
        fixture.Run("area = zivu.NewOffscreenArea()\n"
                    "qx.sql[[CREATE TABLE Sales (Who VARCHAR(20), Amount REAL)]]\n"
                    "qx.sql[[WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                    + std::to_string(records)
                    + ") INSERT INTO Sales SELECT 'who ' || i, i * 1.5 FROM n]]\n"
                      "qx.select('Sales')");
        tbTabulon& sheet = *fixture.AreaOf("area").GetTabulon();
        constexpr std::string_view kDefinition =
            "quick report 1\ncolumn 1 1 break-value\ncolumn 1 2\nstatistic 2 1 1\n";
        return Measure([&] {
            auto report = std::make_unique<VEngineReport>(gEngine->GetTableFromName(VText("Sales"), true));
            report->FromReportDefinition(kDefinition.data(), static_cast<int32_t>(kDefinition.size()));
            sheet.SetReport(std::move(report));
            sheet.ClearView();
            sheet.SetCurrentCell(1, 1, false, RedrawMode::kNone);
            sheet.InsertReport();
            int32_t column = 0;
            int32_t row = 0;
            sheet.GetLastValuedCell(column, row);
            return row > records;
        });
    };
    const Figures small = insert(100'000);
    const Figures large = insert(200'000);
    AddRow(table, "a quick report read into the sheet, 200,000 records against 100,000", 3, "100,000", small, "200,000",
           large);
}

// A host array of long texts pasted down a column of a new area: each text goes from the host's array into its cell,
// so the peak follows what the cells keep, once.
BENCH_CASE(PasteAnArrayOfLongTexts)
{
    Reading fixture;
    const auto paste = [&](int32_t count) {
        wire::VariableBlock values = workbench::Array::Make(wire::TypeKind::kTextArray, count);
        const workbench::Value text = std::string(30'000, 'y');
        for (int32_t index = 1; index <= count; ++index)
            workbench::Array(values).Set(index, text);
        const Figures figures = Measure([&] {
            fixture.Run("area = zivu.NewOffscreenArea()");
            AreaRef area = fixture.AreaOf("area").GetAreaRef();
            int16_t down = 1;
            int16_t convert = 0;
            int32_t column = 1;
            int32_t row = 1;
            void* parameters[] = {&area, &down, &column, &row, &convert, &values};
            tbPackage::Get().DoLanguageCommand(wire::CommandNumber("ArrayToCells"), parameters, nullptr);
            return fixture.AreaOf("area").GetTabulon()->GetCellData(1, count) != nullptr;
        });
        workbench::Array(values).Dispose();
        return figures;
    };
    const Figures small = paste(1'000);
    const Figures large = paste(2'000);
    AddRow(table, "an array of 2,000 texts of 30,000 characters pasted into cells against 1,000", 2.5, "30 MB", small,
           "60 MB", large);
}

// A SYLK text of a cell in the first row and one far down, pasted at A1 of a sheet whose rows grow to what their cells
// need: the rows between the two are one run, measured once, so the time follows the cells and not the rows.
BENCH_CASE(PasteSylkThatReachesFarDown)
{
    const auto paste = [](int32_t far) {
        Reading fixture;
        fixture.Run("area = zivu.NewOffscreenArea(); zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)");
        tbTabulon& sheet = *fixture.AreaOf("area").GetTabulon();
        sheet.SetAutoRowsHeight(true);
        const std::string text = "ID;PQxVIEW\rC;X1;Y1;K1\rC;X1;Y" + std::to_string(far) + ";K\"two\x1b =lines\"\rE\r";
        const VHandle handle = gMemory->NewHandle(text.data(), static_cast<int32_t>(text.size()));
        const Figures figures = Measure([&] {
            const bool failed = sheet.PasteSylkDocument(handle, 1, 1, true);
            return !failed && sheet.GetRowHeight(far, false) > sheet.GetRowHeight(2, false);
        });
        gMemory->DisposeHandle(handle);
        return figures;
    };
    const Figures small = paste(65'535);
    const Figures large = paste(5'000'000);
    AddRow(table, "a SYLK paste whose last cell lies in row 5,000,000 against row 65,535", 3, "65,535", small,
           "5,000,000", large);
}

// A SYLK text of one cell of a long text in a handle, read into an area: the handle's bytes are read where they lie,
// so the text is held once more only by its cell.
BENCH_CASE(ReadSylkOfOneLongText)
{
    Reading fixture;
    fixture.Run("area = zivu.NewOffscreenArea()");
    tbTabulon& sheet = *fixture.AreaOf("area").GetTabulon();
    const auto read = [&](int64_t characters) {
        const std::string text =
            "ID;PQxVIEW\rC;X1;Y1;K\"" + std::string(static_cast<size_t>(characters), 'x') + "\"\rE\r";
        VHandle handle = gMemory->NewHandle(text.data(), static_cast<int32_t>(text.size()));
        const Figures figures = Measure([&] {
            VHandleStream stream(&handle);
            stream.OpenReading();
            sheet.ReadSylkDocument(&stream, 0, 0, true, false);
            stream.CloseReading();
            // Read where it is kept, without a copy.
            const auto* cell = dynamic_cast<const tbCellValue*>(sheet.GetCellData(1, 1));
            const std::optional<TextChars> kept = cell ? cell->GetText() : std::nullopt;
            const bool whole = kept && kept->GetLength() == characters;
            sheet.ClearView();
            return whole;
        });
        gMemory->DisposeHandle(handle);
        return figures;
    };
    const Figures small = read(30'000'000);
    const Figures large = read(120'000'000);
    AddRow(table, "reading SYLK of one text of 120 million characters against 30 million", 6, "30 MB", small, "120 MB",
           large);
}
