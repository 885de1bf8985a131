#include "workbench/format/Dates.h"
#include "workbench/format/Numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace workbench;

TEST(FormattingTest, PlainRealsHaveFifteenDigitsAndNoExponentWhileTheyFit)
{
    const std::pair<double, std::string> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {-42, "-42"},
        {0.1 + 0.2, "0.3"},
        {-1.0 / 3, "-0.333333333333333"},
        {1234.5, "1234.5"},
        {1e-7, "0.0000001"},
        {0.9999999999999999, "1"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {-1.5e100, "-1.5E+100"},
        {2e-100, "2E-100"},
        {HUGE_VAL, "INF"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatReal(value), text);
    EXPECT_EQ(ParseReal("-1.5E+100"), -1.5e100);
    EXPECT_EQ(ParseReal("$1,234.05"), 1234.05);
}

TEST(FormattingTest, RealsOfFifteenDigitsShowTheirShortestDigits)
{
    // The standard library's shortest digits that read back, in plain notation, are the oracle: decimals of every
    // count and size, of both signs, and values of random bits.
    constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::mt19937_64 random(29);
    int checked = 0;
    for (int round = 0; round < 300'000; ++round) {
        const auto digits = int64_t(random() % 2'000'000'000'000'001) - 1'000'000'000'000'000;
        const double value = round % 5 == 0 ? std::bit_cast<double>(random())
                                            : double(digits % int64_t(kPowersOfTen[random() % 16]))
                                                  / kPowersOfTen[random() % std::size(kPowersOfTen)];
        char shortest[400];
        const std::string_view expected(
            shortest, std::to_chars(shortest, std::end(shortest), value, std::chars_format::fixed).ptr);
        const std::string_view significant =
            expected.substr(std::min(expected.find_first_of("123456789"), expected.size()));
        const auto count = std::ranges::count_if(significant, [](char c) { return c >= '0' && c <= '9'; });
        if (!std::isfinite(value) || std::abs(value) >= 1e15 || count > 15 || expected.size() > 80)
            continue;
        ASSERT_EQ(FormatReal(value), expected == "-0" ? "0" : expected) << round;
        ++checked;
    }
    EXPECT_GT(checked, 200'000);
}

TEST(FormattingTest, NumbersAreLaidIntoPatterns)
{
    const struct {
        const char *number, *pattern, *expected;
    } cases[] = {
        {"1234567.891", "#,##0.00", "1,234,567.89"},
        {"1.005", "0.00", "1.01"},
        {"999.996", "#,##0.00", "1,000.00"},
        {"0.5", "#.##", ".5"},
        {"3", "0.##", "3"},
        {"7", "000", "007"},
        {"12", "^^^0", "  12"},
        {"12", "**,**0", "****12"},
        {"0.125", "0%", "13%"},
        {"0.004", "0.0%", "0.4%"},
        {"0.04", "0", "0"},
        {"-5", "$0.00", "-$5.00"},
        {"-0.001", "0.00", "0.00"},
        {"-5", "0;(0);nil", "(5)"},
        {"0", "0;(0);nil", "nil"},
        {"5551234", "###-####", "555-1234"},
        {"12", "\"No. 0:\" 0", "No. 0: 12"},
        {"1.5E+3", "0", "1500"},
        {"12.5", ".00", "12.50"},
        {"NaN", "0.00", "NaN"},
    };
    for (const auto& [number, pattern, expected] : cases)
        EXPECT_EQ(ApplyNumericPattern(number, pattern), expected) << number << " in " << pattern;
    EXPECT_EQ(ApplyStringPattern("AB12345", "##-###"), "AB-12345");
}

TEST(FormattingTest, EveryDateAndTimeFormatHasItsShape)
{
    const char* dates[] = {"3/7/2025", "3/7/25",        "Fri, Mar 7, 2025", "Friday, March 7, 2025",
                           "03/07/25", "March 7, 2025", "Mar 7, 2025",      "03/07/2025"};
    for (int16_t format = 0; format < std::ssize(dates); ++format)
        EXPECT_EQ(FormatDate({7, 3, 2025}, DateFormat(format)), dates[format]);
    EXPECT_EQ(FormatDate({7, 3, 1925}, DateFormat::kShort), "3/7/1925");

    const char* times[] = {"14:01:09",          "14:01:09", "14:01", "14 hours 1 minute 9 seconds",
                           "14 hours 1 minute", "2:01 PM"};
    for (int16_t format = 0; format < std::ssize(times); ++format)
        EXPECT_EQ(FormatTime(50469, TimeFormat(format)), times[format]);
    EXPECT_EQ(FormatTime(INT32_MIN), "-596523:14:08");
}

TEST(FormattingTest, DatesAndTimesReadBack)
{
    for (const char* text : {"2/29/2024", "2/29/24", "2024-02-29"})
        EXPECT_EQ(ParseDate(text), (wire::DateBlock{29, 2, 2024})) << text;
    EXPECT_FALSE(ParseDate("2/29/2025"));
    EXPECT_EQ(ParseTime("12:30 am"), 1800);
    EXPECT_EQ(ParseTime("-1:00:05"), -3605);
}
