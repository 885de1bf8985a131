// Converting SYLK sheets as whole processes, side by side with an unrelated spreadsheet program: our time and peak
// memory as a share of its own, start-up and all. Each round runs both, in turns, and checks both outputs.
#include "bench/BenchTable.h"
#include "bench/ChildProcess.h"
#include "bench/SylkSheets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>

namespace {

constexpr int32_t kSheetRows = 60'000;
constexpr int kRounds = 5;
// Goals are our share of the other program's figure: at most a fifth of its time and half of its
// peak memory.
constexpr double kTimeGoal = 0.2;
constexpr double kMemoryGoal = 0.5;
const std::string kOther = "ssconvert";

std::string ReadFile(const std::filesystem::path& path)
{
    // A file that can't be opened reads as empty text, not as an error, so a missing output is
    // left to the comparison of values.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::filesystem::path MakeFolder()
{
    // mkdtemp writes the unique ending over the six X's, so it needs the string's own buffer. Runs
    // at the same time get separate folders.
    std::string pattern = (std::filesystem::temp_directory_path() / "zivu-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("no folder for the sheets",
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

/// Why the output is wrong, or nothing when it holds the expected values.
std::optional<std::string> CheckOutput(const ChildRun& run, const std::filesystem::path& output,
                                       const OutputDialect& dialect, const SylkSheet& sheet)
{
    // The status is checked first, as the output of a failed run says nothing.
    if (run.status != 0)
        return "exit status " + std::to_string(run.status);
    return FirstDifference(sheet.expected, ReadOutput(ReadFile(output), dialect));
}

// Owns one temporary folder for all the sheets it compares. Every sheet reuses the same file names
// in it, and the destructor removes the folder with whatever the runs left there.
class SideBySide {
public:
    explicit SideBySide(BenchTable& table)
        : fTable(table)
    {
    }
    ~SideBySide() { std::filesystem::remove_all(fFolder); }

    void Compare(const SylkSheet& sheet)
    {
        const std::filesystem::path input = fFolder / "sheet.slk";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a child process opens it.
        std::ofstream(input, std::ios::binary) << sheet.text;
        const std::filesystem::path ours = fFolder / "ours.txt";
        const std::filesystem::path theirs = fFolder / "theirs.csv";

        std::vector<double> times;
        std::vector<double> memories;
        std::string wrong;
        // The first wrong round ends the loop. Its ratios are still added below, but no row uses
        // them once `wrong` is set.
        for (int round = 0; round < BenchRounds(kRounds) && wrong.empty(); ++round) {
            // Without the removal, a run that wrote nothing could pass on the output of the round
            // before.
            std::filesystem::remove(ours);
            std::filesystem::remove(theirs);
            const auto runOurs = [&] { return RunChild({fZivu, "run", fScript, input, ours}); };
            const auto runTheirs = [&] { return RunChild({kOther, "--recalc", input, theirs}); };
            // Taking turns at going first spreads what the machine does meanwhile over both.
            ChildRun first = round % 2 == 0 ? runOurs() : runTheirs();
            ChildRun second = round % 2 == 0 ? runTheirs() : runOurs();
            // Sorts the two results back by program: in round 0 ours ran first and is `first`, in
            // round 1 it ran second and is `second`.
            const ChildRun& our = round % 2 == 0 ? first : second;
            const ChildRun& their = round % 2 == 0 ? second : first;
            if (const auto fault = CheckOutput(our, ours, OurOutput(), sheet))
                wrong = "ours: " + *fault;
            else if (const auto theirFault = CheckOutput(their, theirs, TheirOutput(), sheet))
                wrong = kOther + ": " + *theirFault;
            // Dividing within the round lets slowness that hits both programs cancel out. Ours at
            // 0.6 s and the other at 4 s give 0.15, which meets the goal of 0.2.
            times.push_back(our.seconds / their.seconds);
            memories.push_back(static_cast<double>(our.peakKiB) / static_cast<double>(their.peakKiB));
        }
        const bool answered = wrong.empty();
        // After a wrong answer both rows show no figure and carry the same note.
        fTable.Add({sheet.name + ": time", answered ? Median(times) : std::nullopt, kTimeGoal, answered, wrong});
        fTable.Add(
            {sheet.name + ": peak memory", answered ? Median(memories) : std::nullopt, kMemoryGoal, answered, wrong});
    }

private:
    BenchTable& fTable;
    std::filesystem::path fFolder = MakeFolder();
    std::string fZivu = OwnFolder() + "/zivu";
    // The folder macro has to be a string literal, as it is joined to the file name at compile
    // time.
    std::string fScript = ZIVU_EXAMPLES_FOLDER "/convert.lua";
};

using MakeSheet = SylkSheet (*)(int32_t);

void CompareSheets(BenchTable& table, std::span<const MakeSheet> sheets)
{
    if (!IsOnPath(kOther)) {
        // A program that isn't installed is no wrong answer: the rows count as answered and leave
        // the exit status alone. The two-row sheet is made only for its name.
        for (const MakeSheet make : sheets)
            table.Add({make(2).name + ": time and peak memory", std::nullopt, std::nullopt, true,
                       kOther + " is not installed"});
        return;
    }
    SideBySide sideBySide(table);
    for (const MakeSheet make : sheets)
        sideBySide.Compare(make(kSheetRows));
}

} // namespace

// At 1,000,000 cells, against an office suite that reads the same cells as CSV; its peak is to stay above ours.
namespace {

constexpr int64_t kOfficeCells = 1'000'000;
// With two rounds each program goes first once, and the median is the mean of both.
constexpr int kOfficeRounds = 2;
const std::string kOffice = "soffice";

/// The rows that give a sheet of that kind about `cells` cells.
int32_t RowsFor(MakeSheet make, int64_t cells)
{
    // Counts the filled cells in a sample of 6,000 rows and scales up. A kind with 20 filled cells
    // a row gives 120,000, and 1,000,000 * 6,000 / 120,000 makes 50,000 rows. The sample must hold
    // at least one filled cell, since the count is the divisor.
    constexpr int32_t kSample = 6'000;
    int64_t sampled = 0;
    for (const SheetRow& row : make(kSample).expected)
        sampled += std::ranges::count_if(row, [](const SheetValue& value) { return !value.IsEmpty(); });
    // The product reaches 6,000,000,000, which needs the 64 bits of `cells`; dividing first would
    // lose the remainder.
    return static_cast<int32_t>(cells * kSample / sampled);
}

// Like SideBySide, but each program gets its own input: ours the SYLK text, the office suite the
// same sheet as CSV.
class AgainstOffice {
public:
    explicit AgainstOffice(BenchTable& table)
        : fTable(table)
    {
        // Its first start makes a profile, which the rounds then share.
        std::ofstream(fFolder / "warm.csv", std::ios::binary) << "1\r\n";
        // The members are set before this body runs, so Command can already name the profile
        // inside fFolder. The result is ignored, as this run is not measured.
        RunChild(Command(fFolder / "warm.csv"));
    }
    ~AgainstOffice() { std::filesystem::remove_all(fFolder); }

    void Compare(const SylkSheet& sheet)
    {
        const std::filesystem::path sylk = fFolder / "sheet.slk";
        const std::filesystem::path csv = fFolder / "sheet.csv";
        std::ofstream(sylk, std::ios::binary) << sheet.text;
        std::ofstream(csv, std::ios::binary) << sheet.csv;
        const std::filesystem::path ours = fFolder / "ours.txt";
        // The suite names its output after the input, so the result is also called sheet.csv. The
        // folder of its own keeps it from landing on the input.
        const std::filesystem::path theirs = fFolder / "out" / "sheet.csv";
        // The suite's output is compared with this copy, ours with the sheet's own values; that is
        // why CheckOutput serves only our run below.
        const std::vector<SheetRow> expected = BooleansAsNumbers(sheet.expected);

        std::vector<double> times;
        std::vector<double> memories;
        std::string wrong;
        for (int round = 0; round < BenchRounds(kOfficeRounds) && wrong.empty(); ++round) {
            std::filesystem::remove(ours);
            std::filesystem::remove(theirs);
            const auto runOurs = [&] { return RunChild({fZivu, "run", fScript, sylk, ours}); };
            const auto runTheirs = [&] { return RunChild(Command(csv)); };
            ChildRun first = round % 2 == 0 ? runOurs() : runTheirs();
            ChildRun second = round % 2 == 0 ? runTheirs() : runOurs();
            const ChildRun& our = round % 2 == 0 ? first : second;
            const ChildRun& their = round % 2 == 0 ? second : first;
            if (const auto fault = CheckOutput(our, ours, OurOutput(), sheet))
                wrong = "ours: " + *fault;
            else if (their.status != 0)
                wrong = kOffice + ": exit status " + std::to_string(their.status);
            else if (const auto theirFault = FirstDifference(expected, ReadOutput(ReadFile(theirs), OfficeOutput())))
                wrong = kOffice + ": " + *theirFault;
            times.push_back(our.seconds / their.seconds);
            memories.push_back(static_cast<double>(our.peakKiB) / static_cast<double>(their.peakKiB));
            // The figures themselves, for the notes on performance.
            std::cerr << sheet.name << ": ours " << our.seconds << " s, " << our.peakKiB << " KiB; " << kOffice << " "
                      << their.seconds << " s, " << their.peakKiB << " KiB\n";
        }
        const bool answered = wrong.empty();
        const std::string what =
            sheet.name + ", " + std::to_string(sheet.expected.size()) + " rows, against " + kOffice;
        // A goal of 1.0 means that our peak may at most equal the suite's. The time has no goal,
        // so its verdict stays empty.
        fTable.Add({what + ": peak memory", answered ? Median(memories) : std::nullopt, 1.0, answered, wrong});
        fTable.Add({what + ": time", answered ? Median(times) : std::nullopt, std::nullopt, answered, wrong});
    }

private:
    // The profile inside fFolder keeps these runs apart from the user's own settings and from an
    // instance that is already open.
    std::vector<std::string> Command(const std::filesystem::path& input) const
    {
        // Fields apart by commas, texts between double quotes, UTF-8, both ways; TRUE and FALSE read as booleans.
        return {kOffice,        "-env:UserInstallation=file://" + (fFolder / "profile").string(),
                "--headless",   "--infilter=CSV:44,34,76,1,,1033,false,true",
                "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                "--outdir",     fFolder / "out",
                input};
    }

    BenchTable& fTable;
    std::filesystem::path fFolder = MakeFolder();
    std::string fZivu = OwnFolder() + "/zivu";
    std::string fScript = ZIVU_EXAMPLES_FOLDER "/convert.lua";
};

} // namespace

BENCH_CASE(ConvertSylkAgainstOffice)
{
    // Four cells far apart make no sheet of 1,000,000 cells, and the totals of a whole column on every sixtieth row
    // would read 16,000 times 1,000,000 cells.
    const MakeSheet sheets[] = {
        NumbersSheet, ChainSheet,           InvoiceSheet, RunningSumSheet, FixedCellSheet,
        WideSheet,    NestedFunctionsSheet, FarUpSheet,   TextsSheet,      BooleansAndErrorsSheet};
    if (!IsOnPath(kOffice)) {
        table.Add({"sheets of 1,000,000 cells: peak memory", std::nullopt, std::nullopt, true,
                   kOffice + " is not installed"});
        return;
    }
    // Made only after the check above, because its constructor already starts the suite.
    AgainstOffice office(table);
    // Each maker runs twice here, once for the sample in RowsFor and once at the full size.
    for (const MakeSheet make : sheets)
        office.Compare(make(RowsFor(make, kOfficeCells)));
}

// These four also open the list of the office case; here both programs read the same SYLK file, at
// 60,000 rows.
BENCH_CASE(ConvertSylkSideBySide)
{
    const MakeSheet sheets[] = {NumbersSheet, ChainSheet, InvoiceSheet, RunningSumSheet};
    CompareSheets(table, sheets);
}

// Includes ColumnTotalsSheet and CornersSheet, which the office case leaves out.
BENCH_CASE(ConvertSylkShapes)
{
    const MakeSheet sheets[] = {ColumnTotalsSheet,    ExtremesSheet, FixedCellSheet, WideSheet,
                                NestedFunctionsSheet, FarUpSheet,    CornersSheet};
    CompareSheets(table, sheets);
}

BENCH_CASE(ConvertSylkTexts)
{
    const MakeSheet sheets[] = {TextsSheet, BooleansAndErrorsSheet};
    CompareSheets(table, sheets);
}

// The longest list: 18 sheets, two programs and five rounds make 180 measured processes and 36
// rows, unless ZIVU_BENCH_ROUNDS changes the rounds.
BENCH_CASE(ConvertSylkOthers)
{
    const MakeSheet sheets[] = {MixedColumnSheet,   TinyRealsSheet,     LongNumbersSheet, MixedReferencesSheet,
                                MovingWindowsSheet, FixedWindowSheet,   TextChoicesSheet, TextComparisonsSheet,
                                LogicSheet,         BlanksSheet,        ErrorChainSheet,  RoundingSheet,
                                ShortColumnsSheet,  LongColumnSheet,    FarRowsSheet,     RowTotalsSheet,
                                PowersSheet,        RunningBalanceSheet};
    CompareSheets(table, sheets);
}

// Six sheets give 12 rows. A pattern such as "Everyday" picks this case alone, while "ConvertSylk"
// runs all six cases of this file.
BENCH_CASE(ConvertSylkEveryday)
{
    const MakeSheet sheets[] = {LedgerSheet,   LongTextsSheet,        SparseBlocksSheet,
                                ChainsUpSheet, ErrorsDownChainsSheet, BooleanConstantsSheet};
    CompareSheets(table, sheets);
}
