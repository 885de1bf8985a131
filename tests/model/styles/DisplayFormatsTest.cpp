/*
 * Formats values through a tbFormat tied to the fixture's sheet and compares the written text, and
 * for numbers the returned sign too. Tests set an ID or flag on the shared `format`, then call
 * Written, which leaves the sign of the latest call in `sign`. Further tests try the shorter forms
 * of numbers that lack room, the tables of the command reference against the real output, and a
 * cell's text as the sheet gives it.
 */
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "model/styles/ShorterNumbers.h"
#include "model/styles/tbStyle.h"
#include "platform/intl/IntlResources.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"
#include "tests/support/Paths.h"
#include "tests/support/model/SheetTest.h"

#include <sstream>

namespace test {
namespace {

class DisplayFormatsTest : public SheetTest {
protected:
    std::string Written(const VValue& value)
    {
        // Starts with leftover text, so that a value expected to show nothing passes only if
        // MakeValueString really empties the output.
        VText text = "stale";
        sign = format.MakeValueString(&sheet, value, text);
        return text.ToUTF8();
    }
    // The pattern is stored in the sheet and known to `format` by its ID alone, which is why
    // MakeValueString is also handed the sheet.
    uint16_t Custom(const char* pattern) { return sheet.AddCustomFormat(VText(pattern)); }

    tbFormat format;
    int32_t sign = 0;
};

TEST_F(DisplayFormatsTest, NumbersAreRoundedAndLaidIntoTheirPattern)
{
    // An ID without a pattern, such as 999, writes the number as the unset ID does. Halves round
    // away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. A percent sign in the pattern
    // scales by 100, so 0.12345678 becomes 12.35%, but a quoted one is plain text and 0.1496 stays
    // 0.1%.
    const struct {
        uint16_t format;
        double number;
        const char* text;
    } cases[] = {
        {kIDUnset, 1234.5, "1234.5"},
        {999, 1234.5, "1234.5"},
        {200, 0, "0"},
        {tbFormat::kTwoDecimals, 0.125, "0.13"},
        {tbFormat::kTwoDecimals, -0.125, "-0.13"},
        {tbFormat::kTwoDecimals, -0.001, "0.00"},
        {tbFormat::kThousands, 1234567.5, "1,234,568"},
        {tbFormat::kPercent, 0.256, "26%"},
        {tbFormat::kCurrency, 1234.5, "$1,234.50"},
        {tbFormat::kSignInWords, -3, "Negative"},
        {Custom("0.00%"), 0.12345678, "12.35%"},
        {Custom("0.0\"%\""), 0.1496, "0.1%"},
    };
    for (const auto& [id, number, text] : cases) {
        format.SetNumericFormat(id);
        EXPECT_EQ(Written(VReal(number)), text);
        // The sign belongs to the number before rounding: -0.001 is written as 0.00, without a
        // minus, and still reports -1.
        EXPECT_EQ(sign, (number > 0) - (number < 0)) << text;
    }

    format.SetNumericFormat(tbFormat::kTwoDecimals);
    EXPECT_EQ(Written(VLong(7)), "7.00");
    // Only the start is compared, since a double this large has digits after the first ones that
    // are not round. It must be written out in digits and not as 1E+308.
    EXPECT_TRUE(Written(VReal(1e308)).starts_with("1000"));
}

TEST_F(DisplayFormatsTest, ANumberGivesUpDigitsToFitAndKeepsAsManyAsItCan)
{
    // Characters stand for the room here: the first form that is short enough.
    const auto fitted = [](double number, size_t room) {
        // The forms have to come with the most digits first, because the first one that fits is
        // taken. If none fits, the cell is filled with the # sign instead.
        for (const ShorterNumber& form : ListShorterNumbers(number)) {
            if (form.text.ToUTF8().size() <= room)
                return form.text.ToUTF8();
        }
        return std::string("#");
    };
    // Rounding may carry into a new digit or exponent: 9.96 in two characters is 10, and 9.99e99
    // in six is 1E+100. A number may round up to 1 but not down to 0, so 0.5 fits in one character
    // while 0.3 gives # even in two. Zero itself has no one-character form in the list. 12345678.9
    // needs ten characters, so in nine it loses its decimal and becomes 12345679.
    const struct {
        double number;
        size_t room;
        const char* shown;
    } cases[] = {
        {200.0 / 3, 10, "66.6666667"},
        {200.0 / 3, 2, "67"},
        {200.0 / 3, 1, "#"},
        {-200.0 / 3, 6, "-66.67"},
        {2.0 / 3, 4, "0.67"},
        {9.96, 2, "10"},
        {0.5, 1, "1"},
        {1 / 7e6, 8, "1.429E-7"},
        {1 / 7e6, 4, "1E-7"},
        {0.00123456, 6, "0.0012"},
        {123456789012345, 8, "1.23E+14"},
        {123456789012345, 5, "1E+14"},
        {123456789012345, 4, "#"},
        {12345678.9, 9, "12345679"},
        {-1.5e-300, 8, "-2E-300"},
        {9.99e99, 6, "1E+100"},
        {0.3, 2, "#"},
        {0, 1, "#"},
    };
    for (const auto& [number, room, shown] : cases)
        EXPECT_EQ(fitted(number, room), shown) << number << " in " << room;
}

TEST_F(DisplayFormatsTest, BuiltInPatternsFollowTheSystemsSeparators)
{
    // The first character separates decimals and the second groups thousands, so 1234.567 comes
    // out as 1.234,57. _InitIntl follows so that the system takes up the new separators before the
    // format is used.
    platform::SetNumberFormat({',', '.'});
    gSystem->_InitIntl();
    format.SetNumericFormat(tbFormat::kMoney);
    EXPECT_EQ(Written(VReal(1234.567)), "1.234,57");
    platform::SetNumberFormat({});
}

TEST_F(DisplayFormatsTest, TextsBooleansAndForcedText)
{
    format.SetStringFormat(Custom("<#>"));
    // The first semicolon divides the text for true from the text for false. Later ones belong to
    // the latter, hence "no;really".
    format.SetBooleanFormat(Custom("yes;no;really"));
    EXPECT_EQ(Written(VText("word")), "<word>");
    EXPECT_EQ(Written(VBoolean(true)), "yes");
    EXPECT_EQ(Written(VBoolean(false)), "no;really");
    // A pattern without a semicolon has no text for false, so it is not used even for true, and
    // the standard word appears.
    format.SetBooleanFormat(Custom("only"));
    EXPECT_EQ(Written(VBoolean(true)), "True");

    // Forced text sends a number through the string pattern, and the sign is then 1 even for
    // -12.5. An empty value stays empty and does not become "<>".
    format.SetTextFormatForcing(kFlagOn);
    EXPECT_EQ(Written(VReal(-12.5)), "<-12.5>");
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(Written(VEmpty()), "");
}

TEST_F(DisplayFormatsTest, EachDateAndTimeCodeHasItsForms)
{
    // DateBlock takes day, month, year, so this is March 7, 2025. The time is 50400 + 300 + 9 =
    // 50709 seconds, or 14:05:09.
    const VDate date(DateBlock{7, 3, 2025});
    const int32_t time = 14 * 3600 + 5 * 60 + 9;
    // Each code is tried on a date, on a date with time, and on a time. Codes for dates still
    // write a bare time as 14:05:09, while 18 and 22 write nothing for a date.
    const struct {
        uint16_t code;
        const char *date, *both, *time;
    } cases[] = {
        {kIDUnset, "3/7/2025", "3/7/25 at 14:05:09", "14:05:09"},
        {4, "03/07/2025", "03/07/2025", "14:05:09"},
        {7, "Friday", "Friday", "14:05:09"},
        {9, "March", "March", "14:05:09"},
        {11, "2025", "2025", "14:05:09"},
        {13, "Fri, Mar 7, 2025", "Fri, Mar 7, 2025 at 2:05 PM", "14:05:09"},
        {14, "3/7/25", "3/7/25 14:05:09", "14:05:09"},
        {18, "", "", "14:05"},
        {22, "", "", "14:05:09"},
    };
    for (const auto& expected : cases) {
        format.SetDateTimeFormat(expected.code);
        EXPECT_EQ(Written(date), expected.date);
        // A date with its time travels as one number of seconds since year 0, so the two parts are
        // simply added.
        EXPECT_EQ(Written(VLong8(date.GetSecondsSinceYear0() + time)), expected.both);
        EXPECT_EQ(Written(VHour(time)), expected.time);
        // The empty date shows nothing in any form.
        EXPECT_EQ(Written(VDate()), "") << expected.code;
    }

    // The flag makes a plain number count as seconds of a time: 50709 reads 14:05:09.
    format.SetTimeFlag(true);
    EXPECT_EQ(Written(VReal(time)), "14:05:09");
}

/// The cells of the rows of the table that follows `heading` in a page of the command reference.
std::vector<std::vector<std::string>> ReadTable(const std::string& page, const std::string& heading)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(ReadFile(SourcePath("docs/commands/" + page)));
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        // The heading row only switches reading on and is not returned. The ruler below it is
        // skipped, and the first line without a leading bar ends the table. If the heading is not
        // found the result is empty.
        if (line.starts_with(heading))
            inside = true;
        else if (inside && !line.starts_with("|"))
            break;
        else if (inside && !line.starts_with("|---")) {
            std::vector<std::string>& cells = rows.emplace_back();
            // Cells end at a space and a bar. In "| 1 | | 2 |" the first ends at 3 and the next
            // search starts at 5, where it matches at once. The first non-blank character is then
            // the bar at 6, past the end, so the cell is empty.
            for (size_t start = 1, end; (end = line.find(" |", start)) != std::string::npos; start = end + 2) {
                const size_t first = line.find_first_not_of(' ', start);
                cells.push_back(first < end ? line.substr(first, end - first) : "");
            }
        }
    }
    return rows;
}

TEST_F(DisplayFormatsTest, TheReferenceShowsWhatTheBuiltInFormatsWrite)
{
    const VDate date(DateBlock{7, 3, 2025});
    const int32_t time = 14 * 3600 + 5 * 60 + 9;
    const auto dateTimes = ReadTable("styles.md", "| property 9 | a date |");
    // Without the exact count, a renamed heading would give no rows and the loop would pass
    // without checking anything.
    ASSERT_EQ(dateTimes.size(), 22u);
    for (const std::vector<std::string>& row : dateTimes) {
        const uint16_t code = row[0] == "none" ? kIDUnset : static_cast<uint16_t>(std::stoi(row[0]));
        format.SetDateTimeFormat(code);
        EXPECT_EQ(Written(date), row[1]) << row[0];
        EXPECT_EQ(Written(VLong8(date.GetSecondsSinceYear0() + time)), row[2]) << row[0];
        // The page leaves the time blank for date codes. Up to code 16 a blank stands for the
        // standard 14:05:09, but above that it means that nothing is written.
        EXPECT_EQ(Written(VHour(time)), row[3].empty() && code <= 16 ? "14:05:09" : row[3]) << row[0];
    }

    const auto numbers = ReadTable("styles.md", "| property 7 | | property 7 |");
    ASSERT_EQ(numbers.size(), 9u);
    for (const std::vector<std::string>& row : numbers) {
        // The table sets two lists side by side, with IDs in columns 0 and 2 and each pattern, in
        // backquotes, in the column to its right.
        for (const size_t column : {0u, 2u}) {
            VStr<255> pattern;
            pattern.FromStrListResource(*gResFile, kBuiltInFormatList, static_cast<int16_t>(std::stoi(row[column])));
            EXPECT_EQ("`" + pattern.ToUTF8() + "`", row[column + 1]) << row[column];
        }
    }
    format.SetNumericFormat(17);
    // The word does not follow the sign of the exact number: 0.125 is above zero and still reads
    // Zero.
    EXPECT_EQ(Written(VReal(0.125)), "Zero");
}

TEST_F(DisplayFormatsTest, ACellShowsItsValueInItsResolvedFormat)
{
    tbStyle style;
    style.GetFormat().SetNumericFormat(tbFormat::kPercent);
    // The style covers column 1 from row 1 down without end, so row 6 has the format too but no
    // value. `text` still holds 50% by then and must be emptied.
    sheet.AddRangeStyle({1, 1, 1, kOpenBound}, style);
    sheet.SetCellValue(1, 5, std::make_unique<VReal>(0.5));

    VText text;
    sheet.GetCellString(text, 1, 5);
    EXPECT_EQ(text.ToUTF8(), "50%");
    sheet.GetCellString(text, 1, 6);
    EXPECT_EQ(text.ToUTF8(), "");
}

} // namespace
} // namespace test
