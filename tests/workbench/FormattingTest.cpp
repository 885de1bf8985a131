/*
 * Checks how numbers, dates and times are turned into text and read back. Fixed cases pin down the
 * shapes, and for reals the output is also compared with std::to_chars over many generated values.
 * RoundedToFifteen builds the reference text for the rounding test from the library's conversion,
 * without calling the code under test. The generators have fixed seeds, so that a failure can be
 * met again.
 */
#include "workbench/format/Dates.h"
#include "workbench/format/Numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace workbench;

TEST(FormattingTest, PlainRealsHaveFifteenDigitsAndNoExponentWhileTheyFit)
{
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is stored as
    // 0.30000000000000004 and shows as 0.3. Digits beyond the fifteenth become zeros before the
    // point, and a carry may run through the whole number, as 0.9999999999999999 shows. Minus zero
    // loses its sign.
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
        // The range is from -10^15 to 10^15. The remainder by a random power of ten below then
        // varies the count of digits, up to 15.
        const auto digits = int64_t(random() % 2'000'000'000'000'001) - 1'000'000'000'000'000;
        // Every fifth value is made of random bits and may be infinite or no number. The others
        // divide two numbers that a double holds exactly, as it does powers of ten up to 10^22, so
        // the quotient is the double nearest to the decimal.
        const double value = round % 5 == 0 ? std::bit_cast<double>(random())
                                            : double(digits % int64_t(kPowersOfTen[random() % 16]))
                                                  / kPowersOfTen[random() % std::size(kPowersOfTen)];
        // The longest plain notation of a double takes some 330 characters, for the tiniest
        // values, so 400 are enough.
        char shortest[400];
        const std::string_view expected(
            shortest, std::to_chars(shortest, std::end(shortest), value, std::chars_format::fixed).ptr);
        // Zeros before the first other digit don't count: 0.00123 has three significant digits.
        // For zero nothing is found, and the minimum turns npos into the length, which gives an
        // empty view where npos itself would make substr throw.
        const std::string_view significant =
            expected.substr(std::min(expected.find_first_of("123456789"), expected.size()));
        const auto count = std::ranges::count_if(significant, [](char c) { return c >= '0' && c <= '9'; });
        // Left out are the values for which shortest digits are the wrong yardstick: those that
        // need rounding to 15 digits and those too long for plain notation.
        if (!std::isfinite(value) || std::abs(value) >= 1e15 || count > 15 || expected.size() > 80)
            continue;
        ASSERT_EQ(FormatReal(value), expected == "-0" ? "0" : expected) << round;
        ++checked;
    }
    // About 240,000 rounds use the quotients, so this bound fails if the filter above starts to
    // drop most of them.
    EXPECT_GT(checked, 200'000);
}

/// The value rounded to 15 significant digits by the standard library's exact conversion, without the zeros at the
/// end, in plain notation while that takes at most 80 characters.
std::string RoundedToFifteen(double value)
{
    char buffer[40];
    // A precision of 14 gives one digit before the point and 14 after it, 15 in all.
    const std::string_view text(buffer,
                                std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific, 14).ptr);
    const size_t exponentAt = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, exponentAt)) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    // At least one digit is kept. For -1234.5 the digits shrink from 123450000000000 to 12345.
    digits.erase(std::max<size_t>(digits.find_last_not_of('0') + 1, 1));
    // The point's place counts the digits before it: 1234.5 has the exponent 3, so the point is at
    // 4. Zero or less means that the number starts with "0.".
    const int point = std::stoi(std::string(text.substr(exponentAt + 1))) + 1;
    const int length = int(digits.size());
    std::string plain = value < 0 ? "-" : "";
    // With the point at 4, 12345 becomes "1234" and then ".5". For 1e20 the one digit is followed
    // by 20 zeros. For 1e-7 the point is at -6, which gives "0", then "." with six zeros and the
    // 1.
    plain += point > 0 ? digits.substr(0, size_t(std::min(point, length)))
                             + std::string(size_t(std::max(point - length, 0)), '0')
                       : "0";
    if (point < length)
        plain += "." + std::string(size_t(std::max(-point, 0)), '0') + digits.substr(size_t(std::max(point, 0)));
    // The sign counts towards the 80 characters: 1e79 just fits in plain notation, while -1e79
    // takes 81 and gets an exponent.
    if (plain.size() <= 80)
        return plain;
    // A plus sign is written for exponents from zero up; for the others std::to_string brings the
    // minus.
    return (value < 0 ? "-" : "") + digits.substr(0, 1) + (length > 1 ? "." + digits.substr(1) : "")
           + (point > 0 ? "E+" : "E") + std::to_string(point - 1);
}

TEST(FormattingTest, RealsAreRoundedToFifteenDigitsAsTheExactConversionRoundsThem)
{
    // Values of random bits, subnormal ones, reals of 15 and 17 digits, 15 digits followed by a 5 (a half, or as near
    // as a double comes) and their neighbours, and the edges of the range.
    std::vector<double> values = {1e-44,
                                  -1e-44,
                                  1e200,
                                  -2e200,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1.7976931348623157e308,
                                  1e15,
                                  1e16,
                                  0.1,
                                  1.2345678901234549,
                                  1.234567890123455,
                                  1.2345678901234551,
                                  999999999999999.5,
                                  1e-5,
                                  1e22,
                                  1e23};
    std::mt19937_64 random(15);
    for (int round = 0; round < 40'000; ++round) {
        char text[48];
        const auto digits = (unsigned long long)(100'000'000'000'000 + random() % 900'000'000'000'000);
        const int exponent = int(random() % 640) - 330;
        // The 5 becomes the sixteenth digit, exactly half a unit of the fifteenth. The nearest
        // double mostly lies a little above or below that half, and the rounding has to follow the
        // double, not the decimal text.
        std::snprintf(text, sizeof text, "%llu5e%d", digits, exponent);
        const double half = std::strtod(text, nullptr);
        // The neighbours on both sides catch a rounding that decides the half from too few digits.
        values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, HUGE_VAL)});
        std::snprintf(text, sizeof text, "%llue%d", (unsigned long long)(random() % 100'000'000'000'000'000), exponent);
        values.push_back(std::strtod(text, nullptr));
        values.push_back(std::bit_cast<double>(random()));
        // The mask clears the exponent bits and keeps the sign and the fraction, which leaves
        // subnormal values or zero.
        values.push_back(std::bit_cast<double>(random() & 0x800f'ffff'ffff'ffff));
        values.push_back(double(int64_t(random() % 2'000'001) - 1'000'000) / double(random() % 997 + 1));
    }
    for (const double value : values) {
        // Large exponents above overflow to infinity, which has no digits to compare. Whole
        // numbers below 1e15 have at most 15 digits, so there is nothing to round in them.
        if (!std::isfinite(value) || value == 0 || (std::abs(value) < 1e15 && value == std::trunc(value)))
            continue;
        for (const double each : {value, -value})
            ASSERT_EQ(FormatReal(each), RoundedToFifteen(each)) << std::hexfloat << each;
    }
    EXPECT_EQ(FormatReal(1e-44), "0." + std::string(43, '0') + "1");
    EXPECT_EQ(FormatReal(1e200), "1E+200");
    EXPECT_EQ(FormatReal(-5e-324), "-4.94065645841247E-324");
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
    // A string fills its pattern from the left: AB, the dash, then 123, and the 45 left over is
    // added at the end.
    EXPECT_EQ(ApplyStringPattern("AB12345", "##-###"), "AB-12345");
}

TEST(FormattingTest, EveryDateAndTimeFormatHasItsShape)
{
    // The index is the format's number, so these texts have to stay in the order of the
    // enumeration.
    const char* dates[] = {"3/7/2025", "3/7/25",        "Fri, Mar 7, 2025", "Friday, March 7, 2025",
                           "03/07/25", "March 7, 2025", "Mar 7, 2025",      "03/07/2025"};
    for (int16_t format = 0; format < std::ssize(dates); ++format)
        EXPECT_EQ(FormatDate({7, 3, 2025}, DateFormat(format)), dates[format]);
    EXPECT_EQ(FormatDate({7, 3, 1925}, DateFormat::kShort), "3/7/1925");

    const char* times[] = {"14:01:09",          "14:01:09", "14:01", "14 hours 1 minute 9 seconds",
                           "14 hours 1 minute", "2:01 PM"};
    // 50469 seconds are 14 * 3600 + 1 * 60 + 9, which is 14:01:09.
    for (int16_t format = 0; format < std::ssize(times); ++format)
        EXPECT_EQ(FormatTime(50469, TimeFormat(format)), times[format]);
    // The smallest 32-bit value has no positive counterpart in 32 bits, so taking its sign off
    // needs a wider type: 2147483648 seconds are 596523 hours, 14 minutes and 8 seconds.
    EXPECT_EQ(FormatTime(INT32_MIN), "-596523:14:08");
}

TEST(FormattingTest, DatesAndTimesReadBack)
{
    for (const char* text : {"2/29/2024", "2/29/24", "2024-02-29"})
        EXPECT_EQ(ParseDate(text), (wire::DateBlock{29, 2, 2024})) << text;
    // 2025 has no 29 February, and such a date gives no value rather than rolling over to 1 March.
    EXPECT_FALSE(ParseDate("2/29/2025"));
    // Twelve at night is hour 0, so this is 30 minutes or 1800 seconds. Below, the minus covers
    // the whole time: -(3600 + 5).
    EXPECT_EQ(ParseTime("12:30 am"), 1800);
    EXPECT_EQ(ParseTime("-1:00:05"), -3605);
}
