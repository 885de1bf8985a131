// Sheets shaped as users' own sheets are: a ledger, long texts, a sparse sheet, chains up the sheet, errors carried
// down chains, and a sheet of boolean constants.
#include "bench/SylkSheetText.h"
#include "bench/SylkSheets.h"

#include <array>
#include <cstdint>
#include <string>

using sylk::Finished;
using sylk::SheetText;

namespace {

const std::array<std::string, 10> kNames = {"grain",  "ferry", "lamp",    "orchard", "tide",
                                            "quarry", "mill",  "harbour", "kiln",    "weir"};

// `at` must not be negative, as its remainder would then become a huge index. Numbers past nine
// wrap round: 13 gives "orchard".
const std::string& Name(int64_t at)
{
    return kNames[static_cast<std::size_t>(at % 10)];
}

/// Words from `first` on, joined by `between`, cut to `length` characters.
std::string Words(int64_t first, std::size_t length, const std::string& between)
{
    // Whole names are added until the text is long enough, so the last one may be cut: Words(1, 8,
    // " ") builds "ferry lamp" and returns "ferry la".
    std::string words;
    for (int64_t next = first; words.size() < length; ++next)
        words += (words.empty() ? "" : between) + Name(next);
    words.resize(length);
    return words;
}

} // namespace

// Each row goes into the text and into `expected` in step, so row r stands at index r - 1, with
// the results that its formulas must give.
SylkSheet LedgerSheet(int32_t rows)
{
    SylkSheet sheet{"a ledger: a day, a payee, an amount and the running total", {}, {}, {}};
    SheetText text;
    double total = 0;
    for (int32_t row = 1; row <= rows; ++row) {
        // Whole-number division, so seven rows share a day: rows 7 to 13 all have 45,001.
        const double day = 45'000 + row / 7;
        const std::string payee = Name(row) + " " + Name(row * 3) + " no. " + std::to_string(row % 911);
        // In quarters, so that the running total is exact whatever precision a program adds it in.
        const double amount = static_cast<double>(int64_t{row} * 7919 % 200'001 - 100'000) / 4;
        // Amounts lie between -25,000 and 25,000; row 1 has (7,919 - 100,000) / 4 = -23,020.25.
        // The product is taken in 64 bits because it passes 32 bits after some 271,000 rows.
        total += amount;
        text.Number(1, row, day);
        text.Text(2, row, payee);
        text.Number(3, row, amount);
        // The first row has no total above it to add to, so it takes its amount alone.
        text.Formula(4, row, row == 1 ? "RC[-1]" : "R[-1]C+RC[-1]");
        sheet.expected.push_back({day, SheetValue::Text(payee), amount, total});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet LongTextsSheet(int32_t rows)
{
    SylkSheet sheet{"texts of 200 to 2,000 characters and their lengths compared", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        // The remainder is 0 to 1,800, which makes both lengths 200 to 2,000. Row 1 has 331 and
        // 397, so its formulas give FALSE and -66.
        const std::size_t firstLength = 200 + static_cast<std::size_t>(row) * 131 % 1801;
        const std::size_t secondLength = 200 + static_cast<std::size_t>(row) * 197 % 1801;
        // The ending takes six characters and the "x" below one, hence the shorter requests to
        // Words: the whole texts must have exactly the lengths that LEN is checked against.
        const std::string first = Words(row, firstLength - 6, " ") + " ; end";
        const std::string second = "x" + Words(int64_t{row} * 7, secondLength - 1, "-");
        text.Text(1, row, first);
        text.Text(2, row, second);
        text.Formula(3, row, "LEN(RC[-2])>LEN(RC[-1])");
        text.Formula(4, row, "LEN(RC[-3])-LEN(RC[-2])");
        // The lengths are unsigned, so they become doubles before the subtraction; a shorter first
        // text would otherwise wrap round.
        sheet.expected.push_back({SheetValue::Text(first), SheetValue::Text(second),
                                  SheetValue::Boolean(firstLength > secondLength),
                                  static_cast<double>(firstLength) - static_cast<double>(secondLength)});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet SparseBlocksSheet(int32_t rows)
{
    constexpr int32_t kEvery = 37;
    constexpr int32_t kColumns = 20;
    // A multiple of kEvery, so a block's last row, such as 1,110, holds numbers as well as the
    // block's sum.
    constexpr int32_t kBlock = 30 * kEvery;
    SylkSheet sheet{"a value every 37th row in 20 columns, and sums of whole blocks", {}, {}, {}};
    SheetText text;
    // A title in the first row: a program may leave out the empty rows above the first cell.
    text.Text(1, 1, "blocks");
    sheet.expected.push_back({SheetValue::Text("blocks")});
    double block = 0;
    double all = 0;
    for (int32_t row = 2; row <= rows; ++row) {
        // Rows without cells get an empty entry too, which keeps the later ones at their own
        // index.
        SheetRow& values = sheet.expected.emplace_back();
        if (row % kEvery == 0) {
            for (int32_t column = 1; column <= kColumns; ++column) {
                const double number = (row + column * 11) % 503 - 250;
                text.Number(column, row, number);
                values.push_back(number);
                block += number;
                all += number;
            }
        }
        // In row 1,110 the range starts at R[-1109], which is row 1; SUM passes over the title's
        // text there. Rows after the last full block count in the grand total alone.
        if (row % kBlock == 0) {
            text.Formula(kColumns + 2, row,
                         "SUM(R[-" + std::to_string(kBlock - 1) + "]C1:RC" + std::to_string(kColumns) + ")");
            // Column 21 stays empty between the numbers and the sum in column 22.
            values.resize(kColumns + 2);
            values.back() = block;
            block = 0;
        }
    }
    // The range stops at column 20, so the block sums aren't counted twice, and the formula stands
    // a row below it.
    text.Formula(kColumns + 3, rows + 1, "SUM(R1C1:R" + std::to_string(rows) + "C" + std::to_string(kColumns) + ")");
    SheetRow& last = sheet.expected.emplace_back(kColumns + 3);
    last.back() = all;
    return Finished(std::move(sheet), text);
}

// Needs at least one row, since the last one holds the constants that both chains start from.
SylkSheet ChainsUpSheet(int32_t rows)
{
    SylkSheet sheet{"two chains up the sheet, from the last row to the first", {}, {}, {}};
    SheetText text;
    sheet.expected.resize(static_cast<std::size_t>(rows));
    // Eighths, so that the second chain is exact in any precision.
    double second = 0.5;
    // Values are worked out from the bottom, as each depends on the row below: the last row has 1
    // and 0.5, the one above it 2 and 0.5 + 2 / 8 = 0.75.
    for (int32_t row = rows; row >= 1; --row) {
        const double first = rows - row + 1;
        if (row < rows)
            second += first / 8;
        sheet.expected[static_cast<std::size_t>(row - 1)] = {first, second};
    }
    // The text is written from the top, so each formula reads a cell that comes later in it.
    for (int32_t row = 1; row < rows; ++row) {
        text.Formula(1, row, "R[1]C+1");
        text.Formula(2, row, "R[1]C+RC[-1]/8");
    }
    text.Number(1, rows, 1);
    text.Number(2, rows, 0.5);
    return Finished(std::move(sheet), text);
}

SylkSheet ErrorsDownChainsSheet(int32_t rows)
{
    constexpr int32_t kChain = 1'000;
    SylkSheet sheet{"#DIV/0! and #VALUE! carried down chains of 1,000 rows", {}, {}, {}};
    SheetText text;
    SheetValue quotients;
    SheetValue doubled;
    for (int32_t row = 1; row <= rows; ++row) {
        // Rows 1, 1,001, 2,001 and so on start afresh without reading the row above, which ends
        // any error carried so far.
        const bool chainStarts = row % kChain == 1;
        // Row 2,500 divides by zero, so column 3 shows the error from there to row 3,000.
        const double divisor = row % 2'500 == 0 ? 0 : row % 10 + 1;
        const SheetValue quotient = divisor == 0 ? SheetValue::Error("#DIV/0!") : SheetValue(1 / divisor);
        // An error on the way stays to the chain's end.
        if (chainStarts || quotient.kind == SheetValue::Kind::kError)
            quotients = quotient;
        else if (quotients.kind != SheetValue::Kind::kError)
            quotients.number += quotient.number;
        // Row 1,700 holds a text, which can't be doubled: column 5 shows #VALUE! from there to row
        // 2,000.
        const bool isText = row % 1'700 == 0;
        const double number = row % 5;
        if (isText || (!chainStarts && doubled.kind == SheetValue::Kind::kError))
            doubled = SheetValue::Error("#VALUE!");
        else
            doubled = chainStarts ? SheetValue(number * 2) : SheetValue(doubled.number + number * 2);
        text.Number(1, row, divisor);
        text.Formula(2, row, "1/RC[-1]");
        text.Formula(3, row, chainStarts ? "RC[-1]" : "R[-1]C+RC[-1]");
        if (isText)
            text.Text(4, row, "n/a");
        else
            text.Number(4, row, number);
        text.Formula(5, row, chainStarts ? "RC[-1]*2" : "R[-1]C+RC[-1]*2");
        sheet.expected.push_back(
            {divisor, quotient, quotients, isText ? SheetValue::Text("n/a") : SheetValue(number), doubled});
    }
    return Finished(std::move(sheet), text);
}

SylkSheet BooleanConstantsSheet(int32_t rows)
{
    constexpr int32_t kColumns = 5;
    SylkSheet sheet{"five columns of TRUE and FALSE constants and a number", {}, {}, {}};
    SheetText text;
    for (int32_t row = 1; row <= rows; ++row) {
        SheetRow& values = sheet.expected.emplace_back();
        for (int32_t column = 1; column <= kColumns; ++column) {
            // Columns 1 and 4 multiply by 3 and 6, so they are FALSE throughout; the others are
            // FALSE in every third row. Row 1 reads FALSE, TRUE, TRUE, FALSE, TRUE.
            const bool flag = int64_t{row} * (column + 2) % 3 != 0;
            text.Boolean(column, row, flag);
            values.push_back(SheetValue::Boolean(flag));
        }
        text.Number(kColumns + 1, row, row);
        values.push_back(static_cast<double>(row));
    }
    return Finished(std::move(sheet), text);
}
