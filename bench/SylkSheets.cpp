/*
 * Writes test sheets as SYLK and CSV text, and reads a program's output back to compare it with
 * the values those sheets should give. Each sheet function feeds cells to a SheetText and, beside
 * it, works out in C++ what every formula must yield, so a formula and its expected value have to
 * change together. Cells follow from the row number or from constants, with nothing random, so a
 * row count gives the same sheet every time. ReadOutput splits a program's output into rows by its
 * dialect, and FirstDifference names the first field that disagrees with the expected rows.
 */
#include "bench/SylkSheets.h"

#include "bench/SylkSheetText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using sylk::Finished;
using sylk::RowOffset;
using sylk::SheetText;

// Rows count from 1 in the text and from 0 in the expected vector, here as in the sheets below.
// With no rows the text holds just its opening and closing records and nothing is expected.
SylkSheet NumbersSheet(int32_t rows)
{
    constexpr int32_t kColumns = 10;
    SylkSheet sheet{"ten numbers to a row", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        SheetRow& values = sheet.expected.emplace_back();
        for (int32_t column = 1; column <= kColumns; ++column) {
            // Hundredths from -1000 to 1000, spread over the sheet.
            const int64_t hundredths = (int64_t{row} * 7919 + int64_t{column} * 104'729) % 200'001 - 100'000;
            // Row 1, column 1 gives 7919 + 104729 = 112648 hundredths, less 100000 is 12648, so
            // 126.48. Such values have at most six digits, so the fifteen that SheetText writes
            // keep them whole. The sum is taken in 64 bits because row * 7919 alone would pass 32
            // bits after some 271,000 rows.
            const double value = static_cast<double>(hundredths) / 100;
            text.Number(column, row, value);
            values.push_back(value);
        }
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet ChainSheet(int32_t rows)
{
    SylkSheet sheet{"a chain: each row adds 1 to the row above", {}, {}, {}};
    SheetText text;
    // The chain needs a plain number to start from, so row 1 is written whatever `rows` is. From
    // there each row depends on the one before, which makes the value of a row its own number: row
    // 3 is 1 + 1 + 1.
    text.Number(1, 1, 1);
    sheet.expected.push_back({1.0});
    for (int32_t row = 2; row <= rows; ++row) {
        text.Formula(1, row, "R[-1]C+1");
        sheet.expected.push_back({static_cast<double>(row)});
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet InvoiceSheet(int32_t rows)
{
    SylkSheet sheet{"quantity times price on each row, and one total", {}, {}, {}};
    SheetText text;
    double total = 0;
    for (int32_t row = 1; row <= rows; ++row) {
        const double quantity = row % 17 + 1;
        // Prices are whole quarters from 0.25 to 100 and quantities whole numbers from 1 to 17.
        // Products and their total are therefore exact in a double, and the order in which a
        // program adds them does not change the total.
        const double price = (row * 31 % 400) / 4.0 + 0.25;
        text.Number(1, row, quantity);
        text.Number(2, row, price);
        text.Formula(3, row, "RC[-2]*RC[-1]");
        sheet.expected.push_back({quantity, price, quantity * price});
        total += quantity * price;
    }
    // The total stands on a row of its own below the data, so the sheet has rows + 1 rows. Columns
    // 1 and 2 stay empty there; the two empty values keep the total in the third field, as leading
    // empty fields survive ReadOutput.
    text.Formula(3, rows + 1, "SUM(R1C3:R" + std::to_string(rows) + "C3)");
    sheet.expected.push_back({std::nullopt, std::nullopt, total});
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet ExtremesSheet(int32_t rows)
{
    constexpr int32_t kEvery = 100;
    SylkSheet sheet{"products, and the largest and smallest so far on every hundredth row", {}, {}, {}};
    SheetText text;
    double largest = 0;
    double smallest = 0;
    for (int32_t row = 1; row <= rows; ++row) {
        const double quantity = row % 23 + 1;
        const double price = (row * 37 % 500) / 4.0 + 0.5;
        const double product = quantity * price;
        // Row 1 sets both extremes. Products are always above 0, so a smallest value that started
        // at 0 would never move.
        largest = row == 1 ? product : std::max(largest, product);
        smallest = row == 1 ? product : std::min(smallest, product);
        text.Number(1, row, quantity);
        text.Number(2, row, price);
        text.Formula(3, row, "RC[-2]*RC[-1]");
        SheetRow& values = sheet.expected.emplace_back(SheetRow{quantity, price, product});
        if (row % kEvery == 0) {
            // The range starts at a fixed row and ends at the cell's own, so it grows down the
            // sheet: row 200 reads C1:C200 in A1 form. The running extremes above match it because
            // they already include this row.
            text.Formula(4, row, "MAX(R1C3:RC3)");
            text.Formula(5, row, "MIN(R1C3:RC3)");
            // Just these rows have five fields; the others end after the product, as ReadOutput
            // drops empty fields at the end of a row.
            values.push_back(largest);
            values.push_back(smallest);
        }
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet RunningSumSheet(int32_t rows)
{
    constexpr int32_t kSpan = 20;
    SylkSheet sheet{"on each row, the sum of the last twenty rows", {}, {}, {}};
    SheetText text;
    std::vector<double> numbers;
    for (int32_t row = 1; row <= rows; ++row) {
        const double number = row * 13 % 41 - 20;
        numbers.push_back(number);
        // How many rows above take part: none on row 1, 4 on row 5, and 19 from row 20 on. Without
        // the second bound the window would reach above the first row.
        const int32_t back = std::min(kSpan - 1, row - 1);
        double sum = 0;
        // Row `row` lies at index row - 1, so `above` counts back from there. The numbers are
        // whole, from -20 to 20, so adding each window afresh gives an exact sum.
        for (int32_t above = 0; above <= back; ++above)
            sum += numbers[static_cast<std::size_t>(row - 1 - above)];
        text.Number(1, row, number);
        // Row 25 gets SUM(R[-19]C[-1]:RC[-1]), which is A6:A25. On row 1 the window is a single
        // cell and is written as one reference instead of a range.
        text.Formula(2, row, back == 0 ? "SUM(RC[-1])" : "SUM(" + RowOffset(-back) + "C[-1]:RC[-1])");
        sheet.expected.push_back({number, sum});
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet ColumnTotalsSheet(int32_t rows)
{
    constexpr int32_t kEvery = 60;
    SylkSheet sheet{"the total of a whole column on every sixtieth row", {}, {}, {}};
    SheetText text;
    // The total is worked out before any cell is written, because the first formula, on row 60,
    // already sums the rows below it down to the last.
    double total = 0;
    for (int32_t row = 1; row <= rows; ++row)
        total += row % 13;
    // Absolute references make this formula read the same in each cell that holds it, so one
    // string serves them all.
    const std::string formula = "SUM(R1C1:R" + std::to_string(rows) + "C1)";
    for (int32_t row = 1; row <= rows; ++row) {
        text.Number(1, row, row % 13);
        SheetRow& values = sheet.expected.emplace_back(SheetRow{static_cast<double>(row % 13)});
        if (row % kEvery == 0) {
            text.Formula(2, row, formula);
            values.push_back(total);
        }
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet FixedCellSheet(int32_t rows)
{
    constexpr double kFixed = 3;
    SylkSheet sheet{"every row times and plus one fixed cell", {}, {}, {}};
    SheetText text;
    text.Number(1, 1, kFixed);
    sheet.expected.push_back({kFixed});
    for (int32_t row = 2; row <= rows; ++row) {
        const double number = row % 97;
        text.Number(1, row, number);
        // Both R1C1 references stay on the first cell while RC[-1] moves with the row. Row 2 gives
        // 3 * 2 + 3 = 9.
        text.Formula(2, row, "R1C1*RC[-1]+R1C1");
        sheet.expected.push_back({number, kFixed * number + kFixed});
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet WideSheet(int32_t rows)
{
    constexpr int32_t kColumns = 200;
    SylkSheet sheet{"200 columns of numbers", {}, {}, {}};
    SheetText text;
    // Twenty times fewer rows for twenty times the columns of NumbersSheet, so both have the same
    // number of cells when `rows` is a multiple of 20: 1000 gives 50 rows of 200, or 10,000 cells.
    // Fewer than 20 rows give an empty sheet.
    for (int32_t row = 1; row <= rows / 20; ++row) {
        SheetRow& values = sheet.expected.emplace_back();
        for (int32_t column = 1; column <= kColumns; ++column) {
            const double number = (int64_t{row} * 7919 + int64_t{column} * 104'729) % 2001 - 1000;
            text.Number(column, row, number);
            values.push_back(number);
        }
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet NestedFunctionsSheet(int32_t rows)
{
    SylkSheet sheet{"nested IF, AND, OR, MIN, MAX, SQRT, AVERAGE, COUNT and EXP", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        // Whole numbers from -100 to 100, so both branches of each condition below are reached
        // once the sheet is long enough. Row 1 has a = 37 - 100 = -63; then b = -50 - 63 = -113, c
        // = (-63 - 113 + 63) / 3, about -37.67, and d = 3.
        const double a = row * 37 % 201 - 100;
        const double b = a > 0 ? std::sqrt(a) * 2 : std::max(a, -50.0) + std::min(a, 10.0);
        const double c = (a + b + std::fabs(a)) / 3;
        const double d = a > -10 && a < 10 ? 1 : (a < -90 || a > 90 ? 2 : 3);
        // The 4 is what COUNT finds in columns 1 to 4, which hold numbers on every row. A text or
        // an error in one of them would change it.
        const double e = 4 + std::exp(std::fabs(a) / 100);
        text.Number(1, row, a);
        text.Formula(2, row, "IF(RC[-1]>0,SQRT(RC[-1])*2,MAX(RC[-1],-50)+MIN(RC[-1],10))");
        text.Formula(3, row, "AVERAGE(RC[-2]:RC[-1],ABS(RC[-2]))");
        text.Formula(4, row, "IF(AND(RC[-3]>-10,RC[-3]<10),1,IF(OR(RC[-3]<-90,RC[-3]>90),2,3))");
        text.Formula(5, row, "COUNT(RC[-4]:RC[-1])+EXP(ABS(RC[-4])/100)");
        sheet.expected.push_back({a, b, c, d, e});
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet FarUpSheet(int32_t rows)
{
    SylkSheet sheet{"on each row, the first row plus the one above", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        const double number = row % 101;
        text.Number(1, row, number);
        SheetRow& values = sheet.expected.emplace_back(SheetRow{number});
        if (row > 1) {
            // The first term always points to row 1, yet its offset differs from row to row: row 5
            // has R[-4]C[-1], row 6 R[-5]C[-1]. Unlike R1C1, this gives each row a formula text of
            // its own.
            text.Formula(2, row, "R[" + std::to_string(1 - row) + "]C[-1]+R[-1]C[-1]");
            // The 1 is the number in row 1, 1 % 101. Row 5 expects 1 + 4 = 5.
            values.push_back(1 + (row - 1) % 101);
        }
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet CornersSheet(int32_t rows)
{
    constexpr int32_t kColumns = 200;
    SylkSheet sheet{"four cells far apart, in 200 columns", {}, {}, {}};
    SheetText text;
    text.Number(1, 1, 1);
    text.Number(kColumns, 1, 2);
    // `rows` must be at least 2. With 1, this cell would come after column 200 of the same row,
    // and SheetText throws when cells are out of order.
    text.Number(1, rows, 3);
    text.Formula(kColumns, rows, "R1C1+R1C" + std::to_string(kColumns) + "+R" + std::to_string(rows) + "C1");
    // The rows between the first and the last stay without fields. They match the blank lines of
    // an output, which ReadOutput also reads as rows with no fields. The last cell expects 1 + 2 +
    // 3 = 6.
    sheet.expected.resize(static_cast<size_t>(rows));
    sheet.expected.front().resize(kColumns);
    sheet.expected.front().front() = 1;
    sheet.expected.front().back() = 2;
    sheet.expected.back().resize(kColumns);
    sheet.expected.back().front() = 3;
    sheet.expected.back().back() = 6;
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet TextsSheet(int32_t rows)
{
    static const std::string kWords[] = {"north", "a", "harbour", "of", "quiet", "lanterns", "and", "ferries"};
    SylkSheet sheet{"texts of many lengths, with quotes and doubled semicolons", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        const std::string& word = kWords[row % 8];
        // From 12 to 400 characters, so that some records are longer than a line buffer.
        const std::size_t length = 12 + static_cast<std::size_t>(row) * 37 % 389;
        std::string sentence;
        // Words are added until the text is at least as long as wanted and the surplus is then
        // cut, so the last word may be broken off. Starting from the row's own word makes
        // neighbouring rows differ from their first letters.
        for (int32_t next = row; sentence.size() < length; ++next)
            sentence += kWords[next % 8] + ' ';
        sentence.resize(length);
        // A cut that falls right after a word leaves a space at the end, which becomes a full
        // stop, so that no sentence ends in a space. The text is never empty here, as the length
        // is at least 12.
        if (sentence.back() == ' ')
            sentence.back() = '.';
        const std::string quoted = "say \"" + word + "\" to row " + std::to_string(row);
        // Holds one semicolon alone and two together, to tell them apart once SheetText has
        // doubled each: row 1 is "a; quiet;; item 1", written with two and then four semicolons.
        const std::string listed = word + "; " + kWords[(row + 3) % 8] + ";; item " + std::to_string(row % 97);
        text.Text(1, row, word);
        text.Text(2, row, sentence);
        text.Text(3, row, quoted);
        text.Text(4, row, listed);
        text.Number(5, row, row);
        sheet.expected.push_back({SheetValue::Text(word), SheetValue::Text(sentence), SheetValue::Text(quoted),
                                  SheetValue::Text(listed), static_cast<double>(row)});
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

SylkSheet BooleansAndErrorsSheet(int32_t rows)
{
    SylkSheet sheet{"booleans, comparisons and divisions by zero", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        const bool flag = row % 3 != 0;
        const int32_t number = row % 7;
        text.Boolean(1, row, flag);
        text.Number(2, row, number);
        text.Formula(3, row, "RC[-1]>3");
        text.Formula(4, row, "1/RC[-2]");
        // Reads the boolean of column 1 and the comparison of column 3, and passes over column 4,
        // so the error there on every seventh row does not spread to this field.
        text.Formula(5, row, "AND(RC[-4],RC[-2])");
        sheet.expected.push_back({SheetValue::Boolean(flag), static_cast<double>(number),
                                  SheetValue::Boolean(number > 3),
                                  number == 0 ? SheetValue::Error("#DIV/0!") : SheetValue(1.0 / number),
                                  SheetValue::Boolean(flag && number > 3)});
    }
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

// Sheets that the bench did not try before, of the same kinds.

SylkSheet MixedColumnSheet(int32_t rows)
{
    SylkSheet sheet{"numbers and texts in one column, doubled beside, and its total", {}, {}, {}};
    SheetText text;
    double total = 0;
    for (int32_t row = 1; row <= rows; ++row) {
        // Every third row is a text without a formula beside it, so its expected row has one
        // field. It adds nothing to `total`, because SUM over a range skips texts.
        if (row % 3 == 0) {
            const std::string item = "item " + std::to_string(row);
            text.Text(1, row, item);
            sheet.expected.push_back({SheetValue::Text(item)});
            continue;
        }
        const double number = row % 251 - 125.5;
        total += number;
        text.Number(1, row, number);
        text.Formula(2, row, "RC[-1]*2");
        sheet.expected.push_back({number, number * 2});
    }
    text.Formula(2, rows + 1, "SUM(R1C1:R" + std::to_string(rows) + "C1)");
    sheet.expected.push_back({std::nullopt, total});
    return Finished(std::move(sheet), text);
}

SylkSheet TinyRealsSheet(int32_t rows)
{
    SylkSheet sheet{"negative and tiny reals, scaled and added", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        // Signs alternate and the power of ten runs from -5 down to -44, in turns of 40 rows. Row
        // 1 gives 2 * 10^-6, row 2 gives -3 * 10^-7.
        const double tiny = (row % 2 == 0 ? -1 : 1) * (row % 997 + 1) * std::pow(10.0, -(row % 40) - 5);
        const double negative = -(row % 1009) / 7.0;
        text.Number(1, row, tiny);
        text.Number(2, row, negative);
        text.Formula(3, row, "RC[-2]*1000000");
        text.Formula(4, row, "RC[-3]+RC[-2]");
        sheet.expected.push_back({tiny, negative, tiny * 1000000, tiny + negative});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet LongNumbersSheet(int32_t rows)
{
    SylkSheet sheet{"numbers of fifteen digits and large exponents", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        const double large = 123'456'789'012'345.0 - row * 1'000'003.0;
        // From row 1 on this has more digits than the fifteen SheetText writes, so the cell
        // differs from `fraction` in its last places. The tolerance in SheetValue::Agrees covers
        // that, both here and in the two results.
        const double fraction = 0.123456789012345 + row;
        const double huge = (row % 89 + 1) * 1e200;
        text.Number(1, row, large);
        text.Number(2, row, fraction);
        text.Number(3, row, huge);
        text.Formula(4, row, "RC[-3]-RC[-2]");
        text.Formula(5, row, "RC[-2]/RC[-3]");
        sheet.expected.push_back({large, fraction, huge, large - fraction, huge / fraction});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet MixedReferencesSheet(int32_t rows)
{
    SylkSheet sheet{"absolute and mixed references to the first row and column", {}, {}, {}};
    SheetText text;
    const double rates[] = {1.5, 2.0, 0.25};
    for (int32_t column = 1; column <= 3; ++column)
        text.Number(column, 1, rates[column - 1]);
    sheet.expected.push_back({rates[0], rates[1], rates[2]});
    for (int32_t row = 2; row <= rows; ++row) {
        const double number = row % 113;
        text.Number(1, row, number);
        // The row fixed and the column moving, then the column fixed and the row moving.
        text.Formula(2, row, "RC[-1]*R1C[-1]+R1C3");
        // Column 1 is fixed in both outer terms while their rows follow the cell: row 3 computes
        // A3*B1-A2, or 3 * 2 - 2 = 4. Column 2 of that row is A3*A1+C1, 3 * 1.5 + 0.25 = 4.75.
        text.Formula(3, row, "RC1*R1C2-R[-1]C1");
        // On row 2 the cell above is the first rate, 1.5, not a number from the row % 113 series.
        const double above = row == 2 ? rates[0] : (row - 1) % 113;
        sheet.expected.push_back({number, number * rates[0] + rates[2], number * rates[1] - above});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet MovingWindowsSheet(int32_t rows)
{
    constexpr int32_t kSpan = 12;
    SylkSheet sheet{"average, smallest, largest and count of the last twelve rows", {}, {}, {}};
    SheetText text;
    std::vector<double> numbers;
    for (int32_t row = 1; row <= rows; ++row) {
        const double number = (row * 29 % 83) - 41.5;
        numbers.push_back(number);
        const int32_t back = std::min(kSpan - 1, row - 1);
        double sum = 0;
        double smallest = number;
        double largest = number;
        for (int32_t above = 0; above <= back; ++above) {
            const double value = numbers[static_cast<std::size_t>(row - 1 - above)];
            sum += value;
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // Columns are absolute, so the same window text works from columns 2 to 5. Row 20 gets
        // R[-11]C1:RC1, which is A9:A20; row 1 gets RC1:RC1, a range of one cell.
        const std::string window = RowOffset(-back) + "C1:RC1";
        text.Number(1, row, number);
        text.Formula(2, row, "AVERAGE(" + window + ")");
        text.Formula(3, row, "MIN(" + window + ")");
        text.Formula(4, row, "MAX(" + window + ")");
        text.Formula(5, row, "COUNT(" + window + ")");
        sheet.expected.push_back({number, sum / (back + 1), smallest, largest, static_cast<double>(back + 1)});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet FixedWindowSheet(int32_t rows)
{
    constexpr int32_t kBlock = 50;
    SylkSheet sheet{"each row against the average and largest of a fixed block of fifty", {}, {}, {}};
    SheetText text;
    double sum = 0;
    double largest = 0;
    // Repeats the numbers that column 1 will hold in its first fifty rows. The expected average is
    // thus that of the written cells when `rows` is at least kBlock.
    for (int32_t row = 1; row <= kBlock; ++row) {
        sum += row * 7 % 31;
        largest = std::max(largest, static_cast<double>(row * 7 % 31));
    }
    const double average = sum / kBlock;
    for (int32_t row = 1; row <= rows; ++row) {
        const double number = row * 7 % 31;
        text.Number(1, row, number);
        // The block is spelled out as R50 in both formulas, so a change to kBlock has to be made
        // here as well.
        text.Formula(2, row, "RC[-1]-AVERAGE(R1C1:R50C1)");
        // Numbers run from 0 to 30, and the 1 added to the divisor keeps it above zero.
        text.Formula(3, row, "MAX(R1C1:R50C1)/(RC[-2]+1)");
        sheet.expected.push_back({number, number - average, largest / (number + 1)});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet TextChoicesSheet(int32_t rows)
{
    static const std::string kPlaces[] = {"north", "South", "east", "WEST", "centre"};
    SylkSheet sheet{"a chain of IF over texts, whatever their case", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        // The words in kPlaces stand in the order of the IF chain, so word `which` yields which +
        // 1, and the last one, "centre", falls through to 0. "South" and "WEST" match only if the
        // program ignores case. Row 1 has 3, so "WEST", 4 and "far".
        const int32_t which = row * 3 % 5;
        text.Text(1, row, kPlaces[which]);
        text.Formula(2, row,
                     "IF(RC[-1]=\"north\",1,IF(RC[-1]=\"south\",2,IF(RC[-1]=\"east\",3,IF(RC[-1]=\"west\",4,0))))");
        text.Formula(3, row, "IF(RC[-1]>2,\"far\",\"near\")");
        const double chosen = which < 4 ? which + 1 : 0;
        sheet.expected.push_back(
            {SheetValue::Text(kPlaces[which]), chosen, SheetValue::Text(chosen > 2 ? "far" : "near")});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet TextComparisonsSheet(int32_t rows)
{
    static const std::string kWords[] = {"apple", "apricot", "banana", "band", "cherry", "apple", "date"};
    SylkSheet sheet{"texts compared for order and equality", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        const std::string& first = kWords[row % 7];
        // The two places in kWords coincide only when row is a multiple of 7, so that is where
        // equal texts occur. Row 2 compares "banana" with "band", which differ first in their
        // fourth letter.
        const std::string& second = kWords[row * 5 % 7];
        text.Text(1, row, first);
        text.Text(2, row, second);
        text.Formula(3, row, "RC[-2]<RC[-1]");
        text.Formula(4, row, "RC[-3]=RC[-2]");
        text.Formula(5, row, "RC[-4]<>RC[-3]");
        // The words are all in lower case, so the byte order of std::string is also their
        // alphabetical order.
        sheet.expected.push_back({SheetValue::Text(first), SheetValue::Text(second),
                                  SheetValue::Boolean(first < second), SheetValue::Boolean(first == second),
                                  SheetValue::Boolean(first != second)});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet LogicSheet(int32_t rows)
{
    SylkSheet sheet{"NOT, OR and AND of booleans and comparisons", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        // Flags repeat every 4 rows and numbers every 11, so 44 rows go through all their
        // combinations. Row 31 has false and 9, which makes the last formula true.
        const bool flag = row % 4 < 2;
        const int32_t number = row % 11;
        text.Boolean(1, row, flag);
        text.Number(2, row, number);
        text.Formula(3, row, "NOT(RC[-2])");
        text.Formula(4, row, "OR(RC[-3],RC[-2]>5)");
        text.Formula(5, row, "AND(NOT(RC[-4]),OR(RC[-3]<2,RC[-3]=9))");
        sheet.expected.push_back({SheetValue::Boolean(flag), static_cast<double>(number), SheetValue::Boolean(!flag),
                                  SheetValue::Boolean(flag || number > 5),
                                  SheetValue::Boolean(!flag && (number < 2 || number == 9))});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet BlanksSheet(int32_t rows)
{
    SylkSheet sheet{"ISBLANK of cells that are empty on every other row", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        SheetRow& values = sheet.expected.emplace_back();
        const double number = row % 37;
        if (row % 2 == 1) {
            text.Number(1, row, number);
            values.push_back(number);
        } else {
            // No cell is written here, but its field still counts: the formula in column 2 makes
            // SheetText put a comma before it, and the empty value holds its place in the expected
            // row.
            values.push_back(std::nullopt);
        }
        text.Formula(2, row, "IF(ISBLANK(RC[-1]),-1,RC[-1]*2)");
        // Doubled numbers run from 0 to 72, so -1 can come only from the blank branch.
        values.push_back(row % 2 == 1 ? number * 2 : -1);
    }
    return Finished(std::move(sheet), text);
}

SylkSheet ErrorChainSheet(int32_t rows)
{
    SylkSheet sheet{"divisions by zero passed down a chain of sums", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        const int32_t number = row % 9;
        text.Number(1, row, number);
        text.Formula(2, row, "10/RC[-1]");
        text.Formula(3, row, "RC[-1]+RC[-2]");
        text.Formula(4, row, "SUM(RC[-1],1)*2");
        const SheetValue failed = SheetValue::Error("#DIV/0!");
        // Every ninth row divides by zero, and the error must then pass through the addition and
        // through SUM unchanged. Other rows stay plain: row 2 gives 10 / 2 = 5, then 7, then (7 +
        // 1) * 2 = 16.
        if (number == 0)
            sheet.expected.push_back({0.0, failed, failed, failed});
        else
            sheet.expected.push_back(
                {static_cast<double>(number), 10.0 / number, 10.0 / number + number, (10.0 / number + number + 1) * 2});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet RoundingSheet(int32_t rows)
{
    SylkSheet sheet{"per cents and rounding to cents, tens and whole numbers", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        const double number = (row % 2 == 0 ? -1 : 1) * (row % 4001);
        // Thousandths of the number times 1.175, exactly; halves go away from zero.
        const int64_t thousandths = static_cast<int64_t>(number) * 1175;
        // Counts whole units in `value`, in integers so that no binary fraction can tip a half the
        // wrong way. Adding half a unit before the division works on the size alone, and the sign
        // comes back after, so halves move away from zero on both sides.
        const auto rounded = [](int64_t value, int64_t unit) {
            const int64_t away = (std::llabs(value) + unit / 2) / unit;
            return static_cast<double>(value < 0 ? -away : away);
        };
        text.Number(1, row, number);
        text.Formula(2, row, "ROUND(RC[-1]*1.175,2)");
        text.Formula(3, row, "ROUND(RC[-2]*1.175,-1)");
        text.Formula(4, row, "RC[-3]*15%");
        text.Formula(5, row, "ROUND(RC[-4]/7,0)");
        // For 17 there are 19975 thousandths: 1998 units of 10, so 19.98, and 2 units of 10,000,
        // so 20. The seventh is first cut to thousandths, 2428, which rounds to 2; the cut does no
        // harm, since no seventh lies within a thousandth of a half.
        sheet.expected.push_back({number, rounded(thousandths, 10) / 100, rounded(thousandths, 10'000) * 10,
                                  number * 0.15, rounded(static_cast<int64_t>(number) * 1000 / 7, 1000)});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet ShortColumnsSheet(int32_t rows)
{
    // The other program reads no more columns of SYLK.
    constexpr int32_t kColumns = 250;
    SylkSheet sheet{"250 short columns, each a chain from its first number", {}, {}, {}};
    SheetText text;
    const int32_t columns = kColumns;
    // The cells are spread over 250 columns, so 1000 asks for 4 rows. At least 2 are written, or
    // there would be no formula at all.
    for (int32_t row = 1; row <= std::max(2, rows / kColumns); ++row) {
        SheetRow& values = sheet.expected.emplace_back();
        for (int32_t column = 1; column <= columns; ++column) {
            if (row == 1) {
                text.Number(column, row, column);
                values.push_back(static_cast<double>(column));
            } else {
                text.Formula(column, row, "R[-1]C+" + std::to_string(column % 5 + 1));
                // Each row adds the column's own step, from 1 to 5, to its first number. Column 7
                // has a step of 3, so row 3 holds 7 + 2 * 3 = 13.
                values.push_back(static_cast<double>(column + (row - 1) * (column % 5 + 1)));
            }
        }
    }
    return Finished(std::move(sheet), text);
}

SylkSheet LongColumnSheet(int32_t rows)
{
    SylkSheet sheet{"one long column, numbers and formulas over the two above in turn", {}, {}, {}};
    SheetText text;
    std::vector<double> values;
    for (int32_t row = 1; row <= rows; ++row) {
        double value = 0;
        // Rows 1 and 2 are numbers because a formula needs two cells above it. After them, even
        // rows are formulas.
        if (row <= 2 || row % 2 == 1) {
            value = row % 19;
            text.Number(1, row, value);
        } else {
            // Row 4 takes 3 - 2 / 2 = 2. Row 6 then reads row 4, so the even rows form one long
            // chain, with a fresh number joining at each step.
            value = values[static_cast<std::size_t>(row - 2)] - values[static_cast<std::size_t>(row - 3)] / 2;
            text.Formula(1, row, "R[-1]C-R[-2]C/2");
        }
        values.push_back(value);
        sheet.expected.push_back({value});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet FarRowsSheet(int32_t rows)
{
    SylkSheet sheet{"each row reads a row half a sheet away, below or above", {}, {}, {}};
    SheetText text;
    // `rows` has to be even for the expected values to hold: each row of the lower half then has
    // its partner exactly `half` rows up, in the upper half.
    const int32_t half = rows / 2;
    const auto number = [](int32_t row) { return static_cast<double>(row % 89); };
    for (int32_t row = 1; row <= rows; ++row) {
        text.Number(1, row, number(row));
        SheetRow& values = sheet.expected.emplace_back(SheetRow{number(row)});
        if (row <= half) {
            text.Formula(2, row, "R[" + std::to_string(half) + "]C[-1]*2");
            values.push_back(number(row + half) * 2);
        } else {
            text.Formula(2, row, "R[" + std::to_string(-half) + "]C+RC[-1]");
            // The cell half a sheet up already holds twice this row's number, as it looks down to
            // here, so the sum is three times the number. With 100 rows, row 60 reads row 10,
            // which read row 60: 60 * 2 + 60 = 180 before the remainder is taken, where number(60)
            // is 60.
            values.push_back(number(row - half + half) * 2 + number(row));
        }
    }
    return Finished(std::move(sheet), text);
}

SylkSheet RowTotalsSheet(int32_t rows)
{
    constexpr int32_t kColumns = 12;
    SylkSheet sheet{"twelve numbers to a row and their sum, average and largest", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        SheetRow& values = sheet.expected.emplace_back();
        double sum = 0;
        // Lies below any number of the sheet, which run from -60 to 96, so the first column always
        // replaces it.
        double largest = -1e300;
        for (int32_t column = 1; column <= kColumns; ++column) {
            const double number = (row * 13 + column * 101) % 157 - 60;
            text.Number(column, row, number);
            values.push_back(number);
            sum += number;
            largest = std::max(largest, number);
        }
        // The offsets fit twelve columns: from column 13, 12 back is column 1 and 1 back is column
        // 12. The next two formulas stand one column further each and shift both ends by one. A
        // change to kColumns needs new offsets in all three.
        text.Formula(kColumns + 1, row, "SUM(RC[-12]:RC[-1])");
        text.Formula(kColumns + 2, row, "AVERAGE(RC[-13]:RC[-2])");
        text.Formula(kColumns + 3, row, "MAX(RC[-14]:RC[-3])");
        values.push_back(sum);
        values.push_back(sum / kColumns);
        values.push_back(largest);
    }
    return Finished(std::move(sheet), text);
}

SylkSheet PowersSheet(int32_t rows)
{
    SylkSheet sheet{"powers, brackets and signs in one long formula", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        const double number = row % 50 / 10.0 + 0.5;
        text.Number(1, row, number);
        // The bracketed part over 4 comes to the number itself, and the rest takes it away and
        // adds it twice, so the result is double the number. Row 5 has 1: (4 - 0) / 4 - 1 + 2 = 2.
        // It holds only if a sign right after an operator belongs to the operand behind it.
        text.Formula(2, row, "((RC[-1]+1)^2-(RC[-1]-1)^2)/4-RC[-1]+-RC[-1]*-2");
        // The power must bind before the product with -1. For 1 this is -2 + 1 = -1.
        text.Formula(3, row, "2^RC[-2]*-1+SQRT(RC[-2]^3)");
        const double b = ((number + 1) * (number + 1) - (number - 1) * (number - 1)) / 4 - number + number * 2;
        const double c = -std::pow(2, number) + std::sqrt(std::pow(number, 3));
        sheet.expected.push_back({number, b, c});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet RunningBalanceSheet(int32_t rows)
{
    SylkSheet sheet{"a running balance that only counts rows over a limit", {}, {}, {}};
    SheetText text;
    double balance = 0;
    for (int32_t row = 1; row <= rows; ++row) {
        const double amount = (row * 47 % 200) - 100;
        text.Number(1, row, amount);
        if (amount > 20)
            balance += amount;
        // Row 1 has no row above to add, so its formula leaves out R[-1]C. The amounts start -53,
        // -6, 41, 88, and the balance goes 0, 0, 41, 129.
        text.Formula(2, row, row == 1 ? "IF(RC[-1]>20,RC[-1],0)" : "R[-1]C+IF(RC[-1]>20,RC[-1],0)");
        sheet.expected.push_back({amount, balance});
    }
    return Finished(std::move(sheet), text);
}

namespace {

/// A text, a boolean or an error, by what the dialect writes for them.
SheetValue Classify(std::string field, const OutputDialect& dialect)
{
    if (field.empty())
        return {};
    char* parsed = nullptr;
    const double number = std::strtod(field.c_str(), &parsed);
    // A number must take up the whole field, so "12 apples" stays a text. strtod skips white space
    // in front by itself, so the first character is checked as well and " 12" stays a text too.
    if (parsed == field.c_str() + field.size() && !std::isspace(static_cast<unsigned char>(field.front())))
        return number;
    if (field == dialect.trueWord || field == dialect.falseWord)
        return SheetValue::Boolean(field == dialect.trueWord);
    // Turns the program's own wording for an error into the code that the expected rows use, so
    // that outputs in different dialects compare alike.
    for (const auto& [written, code] : dialect.errors) {
        if (field == written)
            return SheetValue::Error(code);
    }
    return SheetValue::Text(std::move(field));
}

} // namespace

// Values of different kinds never agree: the number 1 is neither true nor the text "1".
bool SheetValue::Agrees(const SheetValue& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::kEmpty: return true;
    // Up to a size of 1 the allowed gap is 1e-12 flat, and above it grows with the number: 1e-6
    // for a million. The scale comes from this value, not from `other`. A NaN on either side never
    // agrees.
    case Kind::kNumber: return std::fabs(number - other.number) <= 1e-12 * std::max(1.0, std::fabs(number));
    case Kind::kBoolean: return number == other.number;
    case Kind::kText:
    case Kind::kError: return text == other.text;
    }
    return false;
}

std::string SheetValue::Describe() const
{
    switch (kind) {
    case Kind::kEmpty: return "empty";
    case Kind::kNumber: {
        char written[32];
        // Seventeen digits tell any two doubles apart, so a number that failed to agree never
        // prints the same as the one wanted.
        std::snprintf(written, sizeof written, "%.17g", number);
        return written;
    }
    case Kind::kText:
        // Long texts are cut at 60 characters; the full length is added, since two texts may
        // differ only after the cut.
        return "the text \"" + (text.size() > 60 ? text.substr(0, 60) + "..." : text) + "\" of "
               + std::to_string(text.size()) + " characters";
    case Kind::kBoolean: return number != 0 ? "true" : "false";
    case Kind::kError: return "the error " + text;
    }
    return {};
}

const OutputDialect& OurOutput()
{
    static const OutputDialect dialect{
        '\t',
        true,
        "True",
        "False",
        {{"Error: Division by zero", "#DIV/0!"}, {"Error: Wrong kind of value", "#VALUE!"}}};
    return dialect;
}

const OutputDialect& TheirOutput()
{
    static const OutputDialect dialect{',', true, "TRUE", "FALSE", {{"#DIV/0!", "#DIV/0!"}, {"#VALUE!", "#VALUE!"}}};
    return dialect;
}

const OutputDialect& OfficeOutput()
{
    // The last `true` asks ReadOutput to turn booleans into numbers. Expected rows need
    // BooleansAsNumbers as well before they are compared with such output, because Agrees looks at
    // the kind first.
    static const OutputDialect dialect{',', true, "TRUE", "FALSE", {{"#DIV/0!", "#DIV/0!"}, {"#VALUE!", "#VALUE!"}},
                                       true};
    return dialect;
}

// Works on its own copy of the rows, so the caller's stay as they were unless moved in. A boolean
// keeps its truth in `number`, which becomes the value.
std::vector<SheetRow> BooleansAsNumbers(std::vector<SheetRow> rows)
{
    for (SheetRow& row : rows) {
        for (SheetValue& value : row) {
            if (value.kind == SheetValue::Kind::kBoolean)
                value = SheetValue(value.number);
        }
    }
    return rows;
}

// Goes through the text once, one character at a time, and gathers the field and row at hand.
// Inside quotes, separators and line ends are ordinary characters.
std::vector<SheetRow> ReadOutput(const std::string& text, const OutputDialect& dialect)
{
    std::vector<SheetRow> rows;
    SheetRow row;
    std::string field;
    bool quoted = false;
    // A field written between quotes is a text even when it reads as something else.
    bool wasQuoted = false;
    const auto endField = [&] {
        // `wasQuoted` outlives the closing quote, so a quoted "12" or "TRUE" reaches the row as a
        // text without going through Classify.
        row.push_back(wasQuoted ? SheetValue::Text(std::move(field)) : Classify(std::move(field), dialect));
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endField();
        // Empty fields at the end of a row carry no cell, and some programs may write them to fill
        // the width of the sheet. Dropping them lets rows compare with expected ones that stop at
        // their last value.
        while (!row.empty() && row.back().IsEmpty())
            row.pop_back();
        rows.push_back(std::move(row));
        // A vector that was moved from has no promised contents, so it is cleared before the next
        // row uses it.
        row.clear();
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        // A doubled quote gives one quote and the field goes on; a single one closes it. So "say
        // ""a""" is read as say "a".
        if (quoted) {
            if (character != '"')
                field += character;
            else if (at + 1 < text.size() && text[at + 1] == '"')
                field += text[++at];
            else
                quoted = false;
        } else if (character == '"' && dialect.quotedFields && field.empty()) {
            // A quote opens a quoted field only while the field is still empty; further on in an
            // unquoted field it is kept as it stands.
            quoted = wasQuoted = true;
        } else if (character == dialect.separator) {
            endField();
        } else if (character == '\r' || character == '\n') {
            endRow();
            // CR LF counts as one line end; without this step the LF would add an empty row after
            // each line. A CR or an LF alone ends a row too.
            if (character == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
        } else {
            field += character;
        }
    }
    // Takes in a last line that has no line end. Text that does end with one leaves nothing over
    // here, so no extra row appears.
    if (!field.empty() || !row.empty())
        endRow();
    return dialect.booleansAsNumbers ? BooleansAsNumbers(std::move(rows)) : rows;
}

// Gives nothing when the two agree. The numbers of rows, then of fields, are compared before the
// values, which keeps the indexes into `output` within range. Rows and fields are named from 1, as
// in the sheet.
std::optional<std::string> FirstDifference(const std::vector<SheetRow>& expected, const std::vector<SheetRow>& output)
{
    if (output.size() != expected.size())
        return std::to_string(output.size()) + " rows instead of " + std::to_string(expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const auto place = " in row " + std::to_string(row + 1);
        if (output[row].size() != expected[row].size())
            return std::to_string(output[row].size()) + " fields instead of " + std::to_string(expected[row].size())
                   + place;
        for (std::size_t column = 0; column < expected[row].size(); ++column) {
            const SheetValue& want = expected[row][column];
            const SheetValue& got = output[row][column];
            // Called on the wanted value, so the tolerance scales with what was expected and not
            // with what the program wrote.
            if (!want.Agrees(got))
                return "field " + std::to_string(column + 1) + place + " is " + got.Describe() + " instead of "
                       + want.Describe();
        }
    }
    return std::nullopt;
}
