/*
 * Keeps the list of registered cases, formats the table's rows as aligned Markdown, and supplies
 * the median and the round count that the benchmarks share. Print passes each row through Figure,
 * Goal and Verdict, which turn missing values into a dash or an empty field.
 */
#include "bench/BenchTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <ostream>

namespace {

std::string Figure(const std::optional<double>& figure)
{
    if (!figure)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *figure);
    return text;
}

std::string Goal(const std::optional<double>& goal)
{
    return goal ? "at most " + Figure(goal) : "";
}

std::string Verdict(const BenchRow& row)
{
    // A wrong answer outranks the figure, however good that is.
    if (!row.answered)
        return "wrong answer";
    if (!row.figure || !row.goal)
        return "";
    // The unrounded figure is compared: 0.204 against a goal of 0.2 prints as 0.20 and is still
    // missed.
    return *row.figure <= *row.goal ? "met" : "missed";
}

} // namespace

std::vector<BenchCaseEntry>& BenchCases()
{
    // Registrations run during static initialization, in no fixed order across source files; a
    // local static exists from the first call on.
    static std::vector<BenchCaseEntry> cases;
    return cases;
}

void BenchTable::Print(std::ostream& out) const
{
    std::size_t width = 4;
    for (const BenchRow& row : fRows)
        width = std::max(width, row.what.size());
    const auto line = [&](const std::string& what, const std::string& figure, const std::string& goal,
                          const std::string& verdict, const std::string& note) {
        out << "| " << std::left << std::setw(static_cast<int>(width)) << what << " | " << std::right << std::setw(5)
            << figure << " | " << std::left << std::setw(13) << goal << " | " << std::setw(12) << verdict << " | "
            << note << "\n";
    };
    line("what", "ratio", "goal", "verdict", "note");
    out << "|" << std::string(width + 2, '-') << "|------:|---------------|--------------|------\n";
    for (const BenchRow& row : fRows)
        line(row.what, Figure(row.figure), Goal(row.goal), Verdict(row), row.note);
}

bool BenchTable::AllAnswered() const
{
    return std::ranges::all_of(fRows, &BenchRow::answered);
}

bool BenchTable::AllGoalsMet() const
{
    // A goal without a figure counts as not met.
    return std::ranges::all_of(
        fRows, [](const BenchRow& row) { return !row.goal || (row.figure && *row.figure <= *row.goal); });
}

std::optional<double> Median(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    // For 4, 1, 3, 2 this is index 2, which gets the 3; the largest value before it is 2, so the
    // median is 2.5.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    if (values.size() % 2 == 1)
        return *middle;
    const double below = *std::max_element(values.begin(), middle);
    return (below + *middle) / 2;
}

int BenchRounds(int usual)
{
    if (const char* rounds = std::getenv("ZIVU_BENCH_ROUNDS")) {
        // Text that isn't a number gives 0 and so falls back to the usual count.
        const int asked = std::atoi(rounds);
        if (asked > 0)
            return asked;
    }
    return usual;
}
