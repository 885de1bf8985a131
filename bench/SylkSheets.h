// The SYLK sheets that are converted side by side, with the values that a conversion must give. Their formulas carry
// no cached value, so that a reader has to compute them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What a cell shows, by meaning, whichever way a program writes it.
struct SheetValue {
    enum class Kind { kEmpty, kNumber, kText, kBoolean, kError };

    SheetValue() = default;
    SheetValue(std::nullopt_t) {}
    SheetValue(double value)
        : kind(Kind::kNumber)
        , number(value)
    {
    }
    static SheetValue Text(std::string text) { return {Kind::kText, 0, std::move(text)}; }
    static SheetValue Boolean(bool value) { return {Kind::kBoolean, value ? 1.0 : 0.0, {}}; }
    /// `code` is the error as the sheet's formulas name it, such as "#DIV/0!".
    static SheetValue Error(std::string code) { return {Kind::kError, 0, std::move(code)}; }

    bool IsEmpty() const { return kind == Kind::kEmpty; }
    bool Agrees(const SheetValue& other) const;
    std::string Describe() const;

    Kind kind = Kind::kEmpty;
    double number = 0;
    std::string text;

private:
    SheetValue(Kind k, double n, std::string t)
        : kind(k)
        , number(n)
        , text(std::move(t))
    {
    }
};

/// A row of values.
using SheetRow = std::vector<SheetValue>;

struct SylkSheet {
    std::string name;
    std::string text;
    std::vector<SheetRow> expected;
    /// The same cells as CSV, for a program that reads another kind of SYLK: formulas in A1 form after '=', texts
    /// and formulas between double quotes.
    std::string csv;
};

/// Ten numbers to a row.
SylkSheet NumbersSheet(int32_t rows);
/// One column, each row 1 more than the row above.
SylkSheet ChainSheet(int32_t rows);
/// A quantity, a price and their product on each row, and the products' total under them.
SylkSheet InvoiceSheet(int32_t rows);
/// A quantity, a price and their product on each row, and on every hundredth row the largest and the smallest product
/// down to that row.
SylkSheet ExtremesSheet(int32_t rows);
/// A number and the sum of the last twenty numbers, this one included, on each row.
SylkSheet RunningSumSheet(int32_t rows);

// Sheets of other shapes, which spend their time elsewhere than the four above.

/// A number on each row, and on every sixtieth row the total of the whole column.
SylkSheet ColumnTotalsSheet(int32_t rows);
/// A number on each row, times and plus the one fixed cell at the top.
SylkSheet FixedCellSheet(int32_t rows);
/// Two hundred columns of numbers, on a twentieth of the rows.
SylkSheet WideSheet(int32_t rows);
/// A number on each row and four formulas of nested functions over it.
SylkSheet NestedFunctionsSheet(int32_t rows);
/// A number on each row and, beside it, the first number plus the one above.
SylkSheet FarUpSheet(int32_t rows);
/// Four cells at the corners of a sheet of that many rows and two hundred columns, one of them their total.
SylkSheet CornersSheet(int32_t rows);

// Sheets that are mostly not numbers.

/// Texts of many lengths, some longer than a line buffer, with double quotes and doubled semicolons, and a number.
SylkSheet TextsSheet(int32_t rows);
/// Booleans, comparisons and their AND, and a division that fails on every seventh row.
SylkSheet BooleansAndErrorsSheet(int32_t rows);

// Sheets of the same kinds in other forms.

/// Numbers and texts in one column, each number doubled beside it, and the column's total.
SylkSheet MixedColumnSheet(int32_t rows);
/// Negative reals and reals down to 1e-44, scaled and added.
SylkSheet TinyRealsSheet(int32_t rows);
/// Numbers of fifteen digits and of 1e200, subtracted and divided.
SylkSheet LongNumbersSheet(int32_t rows);
/// Formulas with absolute references and references with only the row or only the column fixed.
SylkSheet MixedReferencesSheet(int32_t rows);
/// AVERAGE, MIN, MAX and COUNT over the last twelve rows.
SylkSheet MovingWindowsSheet(int32_t rows);
/// Each row against AVERAGE and MAX of the first fifty.
SylkSheet FixedWindowSheet(int32_t rows);
/// A chain of IF comparing a text with others in another case.
SylkSheet TextChoicesSheet(int32_t rows);
/// Texts compared with <, = and <>.
SylkSheet TextComparisonsSheet(int32_t rows);
/// NOT, OR and AND, nested.
SylkSheet LogicSheet(int32_t rows);
/// ISBLANK of a column that is empty on every other row.
SylkSheet BlanksSheet(int32_t rows);
/// A division by zero on every ninth row, passed through a sum and SUM.
SylkSheet ErrorChainSheet(int32_t rows);
/// ROUND to two, minus one and no digits, and a per cent.
SylkSheet RoundingSheet(int32_t rows);
/// 250 columns, each a chain down a 250th of the rows.
SylkSheet ShortColumnsSheet(int32_t rows);
/// One column only, numbers and formulas over the two cells above in turn.
SylkSheet LongColumnSheet(int32_t rows);
/// Formulas that read a row half the sheet below or above.
SylkSheet FarRowsSheet(int32_t rows);
/// Twelve numbers to a row, and SUM, AVERAGE and MAX across them.
SylkSheet RowTotalsSheet(int32_t rows);
/// Powers, brackets and signs.
SylkSheet PowersSheet(int32_t rows);
/// A balance that adds the amounts over a limit, through IF.
SylkSheet RunningBalanceSheet(int32_t rows);

// Sheets shaped as users' own sheets are.

/// A day as a number, a payee and an amount in quarters on each row, and the running total.
SylkSheet LedgerSheet(int32_t rows);
/// Two texts of 200 to 2,000 characters on each row, and their lengths compared and subtracted.
SylkSheet LongTextsSheet(int32_t rows);
/// A title, then 20 numbers on every 37th row, the sum of each block of 1,110 rows, and of all of them.
SylkSheet SparseBlocksSheet(int32_t rows);
/// Two chains that each read the row below, from a number in the last row up to the first.
SylkSheet ChainsUpSheet(int32_t rows);
/// A division by zero every 2,500th row and a text every 1,700th, carried down chains that start again every 1,000
/// rows.
SylkSheet ErrorsDownChainsSheet(int32_t rows);
/// Five columns of TRUE and FALSE written as constants, and a number.
SylkSheet BooleanConstantsSheet(int32_t rows);

/// How a program writes its output: the separator of fields, and the words it writes for booleans and errors.
struct OutputDialect {
    char separator;
    /// Fields may stand between double quotes, a double quote inside them doubled.
    bool quotedFields;
    std::string trueWord;
    std::string falseWord;
    /// Each error code as the program writes it, beside the code that the sheet's formulas name.
    std::vector<std::pair<std::string, std::string>> errors;
    /// Writes a boolean that a formula gives as 1 or 0: both sides are then compared with booleans as numbers.
    bool booleansAsNumbers = false;
};

/// Our text export: TAB after each cell, booleans and errors as the cell shows them, and a text that holds a TAB, a
/// line end or a quote between quotes.
const OutputDialect& OurOutput();
/// The other program's CSV.
const OutputDialect& TheirOutput();
/// The CSV of the office suite that reads the sheets' CSV.
const OutputDialect& OfficeOutput();

/// The rows with each boolean as the number 1 or 0.
std::vector<SheetRow> BooleansAsNumbers(std::vector<SheetRow> rows);

/// The rows of a conversion's output as the dialect reads them. Empty fields at the end of a row don't count. A field
/// that is no number, boolean or error of the dialect is a text.
std::vector<SheetRow> ReadOutput(const std::string& text, const OutputDialect& dialect);

/// What differs first between the output and the expected values, or nothing when they agree.
std::optional<std::string> FirstDifference(const std::vector<SheetRow>& expected, const std::vector<SheetRow>& output);
