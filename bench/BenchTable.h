// The one table that the benchmarks print. A case measures something as a ratio within one run, the median of
// several rounds, checks the answer that it measured, and adds one row for each figure.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct BenchRow {
    /// What is compared with what, in a few words.
    std::string what;
    /// The median of the rounds' ratios; nothing when the case couldn't measure.
    std::optional<double> figure;
    /// The highest figure that meets the goal, if the case has one.
    std::optional<double> goal;
    /// Whether every round gave the right answer.
    bool answered = true;
    /// Why there is no figure, or what was wrong with the answer.
    std::string note;
};

class BenchTable {
public:
    void Add(BenchRow row) { fRows.push_back(std::move(row)); }

    /// A Markdown table, one line for each row.
    void Print(std::ostream& out) const;
    bool AllAnswered() const;
    bool AllGoalsMet() const;

private:
    std::vector<BenchRow> fRows;
};

/// A case fills the table with its rows. Define one at file scope:
///     BENCH_CASE(ConvertSheets) { table.Add(...); }
using BenchCase = std::function<void(BenchTable& table)>;

struct BenchCaseEntry {
    std::string name;
    BenchCase run;
};

std::vector<BenchCaseEntry>& BenchCases();

struct BenchCaseRegistration {
    BenchCaseRegistration(std::string name, BenchCase run)
    {
        BenchCases().push_back({std::move(name), std::move(run)});
    }
};

#define BENCH_CASE(name)                                                                                               \
    static void name(BenchTable& table);                                                                               \
    static const BenchCaseRegistration name##Registration(#name, name);                                                \
    static void name(BenchTable& table)

/// The middle value, or the mean of the two middle ones; nothing for no values.
std::optional<double> Median(std::vector<double> values);

/// How many rounds a case runs: ZIVU_BENCH_ROUNDS, or the case's own number.
int BenchRounds(int usual);
