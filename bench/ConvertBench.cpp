// Converting SYLK sheets as whole processes, side by side with an unrelated spreadsheet program: our time and peak
// memory as a share of its own, start-up and all. Each round runs both, in turns, and checks both outputs.
#include "bench/BenchTable.h"
#include "bench/ChildProcess.h"
#include "bench/SylkSheets.h"

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

namespace {

constexpr int32_t kSheetRows = 60'000;
constexpr int kRounds = 5;
constexpr double kTimeGoal = 0.2;
constexpr double kMemoryGoal = 0.5;
const std::string kOther = "ssconvert";

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Why the output is wrong, or nothing when it holds the expected values.
std::optional<std::string> CheckOutput(const ChildRun& run, const std::filesystem::path& output,
                                       const OutputDialect& dialect, const SylkSheet& sheet)
{
    if (run.status != 0)
        return "exit status " + std::to_string(run.status);
    return FirstDifference(sheet.expected, ReadOutput(ReadFile(output), dialect));
}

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
        std::ofstream(input, std::ios::binary) << sheet.text;
        const std::filesystem::path ours = fFolder / "ours.txt";
        const std::filesystem::path theirs = fFolder / "theirs.csv";

        std::vector<double> times;
        std::vector<double> memories;
        std::string wrong;
        for (int round = 0; round < BenchRounds(kRounds) && wrong.empty(); ++round) {
            std::filesystem::remove(ours);
            std::filesystem::remove(theirs);
            const auto runOurs = [&] { return RunChild({fZivu, "run", fScript, input, ours}); };
            const auto runTheirs = [&] { return RunChild({kOther, "--recalc", input, theirs}); };
            // Taking turns at going first spreads what the machine does meanwhile over both.
            ChildRun first = round % 2 == 0 ? runOurs() : runTheirs();
            ChildRun second = round % 2 == 0 ? runTheirs() : runOurs();
            const ChildRun& our = round % 2 == 0 ? first : second;
            const ChildRun& their = round % 2 == 0 ? second : first;
            if (const auto fault = CheckOutput(our, ours, OurOutput(), sheet))
                wrong = "ours: " + *fault;
            else if (const auto theirFault = CheckOutput(their, theirs, TheirOutput(), sheet))
                wrong = kOther + ": " + *theirFault;
            times.push_back(our.seconds / their.seconds);
            memories.push_back(static_cast<double>(our.peakKiB) / static_cast<double>(their.peakKiB));
        }
        const bool answered = wrong.empty();
        fTable.Add({sheet.name + ": time", answered ? Median(times) : std::nullopt, kTimeGoal, answered, wrong});
        fTable.Add(
            {sheet.name + ": peak memory", answered ? Median(memories) : std::nullopt, kMemoryGoal, answered, wrong});
    }

private:
    static std::filesystem::path MakeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zivu-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("no folder for the sheets",
                                                    std::error_code(errno, std::generic_category()));
        return pattern;
    }

    BenchTable& fTable;
    std::filesystem::path fFolder = MakeFolder();
    std::string fZivu = OwnFolder() + "/zivu";
    std::string fScript = ZIVU_EXAMPLES_FOLDER "/convert.lua";
};

using MakeSheet = SylkSheet (*)(int32_t);

void CompareSheets(BenchTable& table, std::span<const MakeSheet> sheets)
{
    if (!IsOnPath(kOther)) {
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

BENCH_CASE(ConvertSylkSideBySide)
{
    const MakeSheet sheets[] = {NumbersSheet, ChainSheet, InvoiceSheet, RunningSumSheet};
    CompareSheets(table, sheets);
}

BENCH_CASE(ConvertSylkShapes)
{
    const MakeSheet sheets[] = {ColumnTotalsSheet,    FixedCellSheet, WideSheet,
                                NestedFunctionsSheet, FarUpSheet,     CornersSheet};
    CompareSheets(table, sheets);
}

BENCH_CASE(ConvertSylkTexts)
{
    const MakeSheet sheets[] = {TextsSheet, BooleansAndErrorsSheet};
    CompareSheets(table, sheets);
}
