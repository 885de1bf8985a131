// Runs every benchmark and prints the one table. `zivu_bench [PATTERN]` runs only those whose names match.
//
// Cases of the table come first. Google Benchmark's functions each join as one row for each size after the first:
// its time over the first size's, the median of the rounds.
#include "bench/BenchTable.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <regex>
#include <span>

namespace {

constexpr int kRepetitions = 3;

// Gathers raw timings while the library runs and prints nothing itself; AddRows turns them into
// table rows, so it has to come after the run.
class GrowthReporter : public benchmark::BenchmarkReporter {
public:
    explicit GrowthReporter(BenchTable& table)
        : fTable(table)
    {
    }

    // Returning false here would make the library skip the run.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions on, the library also reports mean, median and deviation as runs;
            // counted as rounds, they would distort the ratios.
            if (run.run_type != Run::RT_Iteration)
                continue;
            Family& family = fFamilies[run.run_name.function_name];
            // Zero marks a family not seen before. The map sorts by name, so this number is what
            // keeps the running order.
            if (family.order == 0)
                family.order = ++fFamilyCount;
            auto size = std::ranges::find(family.sizes, run.run_name.args, &Size::args);
            // A new size goes to the end, so the front stays the size that ran first, which
            // AddFamily divides by.
            if (size == family.sizes.end())
                size = family.sizes.insert(size, Size{run.run_name.args, {}, false});
            size->times.push_back(run.GetAdjustedRealTime());
            // One failed round marks the size for good.
            size->failed |= run.error_occurred;
        }
    }

    /// Adds the rows, in the order in which the functions ran.
    void AddRows()
    {
        std::vector<std::pair<int, const std::string*>> order;
        for (const auto& [name, family] : fFamilies)
            order.emplace_back(family.order, &name);
        // The order numbers are distinct, so the name pointers never decide the sorting.
        std::ranges::sort(order);
        for (const auto& [_, name] : order)
            AddFamily(*name, fFamilies[*name]);
    }

private:
    struct Size {
        std::string args;
        std::vector<double> times;
        bool failed;
    };
    struct Family {
        int order = 0;
        std::vector<Size> sizes;
    };

    void AddFamily(const std::string& name, const Family& family)
    {
        // A single size has nothing to be compared with and gives no row.
        if (family.sizes.size() < 2)
            return;
        const Size& first = family.sizes.front();
        // The times themselves, for the notes on performance.
        for (const Size& size : family.sizes)
            std::cerr << name << " " << size.args << ": " << Median(size.times).value_or(0)
                      << " in its unit, median of " << size.times.size() << "\n";
        for (const Size& size : std::span(family.sizes).subspan(1)) {
            std::vector<double> ratios;
            // Rounds are paired by position: 10, 11 and 12 ms against 21, 22 and 27 ms give 2.1,
            // 2.0 and 2.25, so the row shows 2.10.
            for (std::size_t round = 0; round < std::min(first.times.size(), size.times.size()); ++round)
                ratios.push_back(size.times[round] / first.times[round]);
            const bool answered = !first.failed && !size.failed;
            fTable.Add({name + ": " + size.args + " over " + first.args, Median(ratios), std::nullopt, answered,
                        answered ? "" : "the function reported an error"});
        }
    }

    BenchTable& fTable;
    std::map<std::string, Family> fFamilies;
    int fFamilyCount = 0;
};

void RunGoogleBenchmarks(const std::string& pattern, BenchTable& table)
{
    // The filter "." matches every name, as an empty pattern does for the cases.
    std::string filter = "--benchmark_filter=" + (pattern.empty() ? "." : pattern);
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(BenchRounds(kRepetitions));
    std::string name = "zivu_bench";
    // The library takes writable char pointers, so these point into the three named strings above,
    // which live until the function ends.
    std::vector<char*> arguments = {name.data(), filter.data(), repetitions.data()};
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    GrowthReporter reporter(table);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.AddRows();
    benchmark::Shutdown();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string pattern = argc > 1 ? argv[1] : "";
    const std::regex matcher(pattern);
    BenchTable table;
    for (const BenchCaseEntry& entry : BenchCases()) {
        if (pattern.empty() || std::regex_search(entry.name, matcher)) {
            // Progress goes to the error stream, which leaves only the table on standard output.
            std::cerr << entry.name << "...\n";
            entry.run(table);
        }
    }
    RunGoogleBenchmarks(pattern, table);
    table.Print(std::cout);
    // Only a wrong answer makes the exit status 1; a missed goal still gives 0.
    return table.AllAnswered() ? 0 : 1;
}
