// The SYLK sheets that are converted side by side, with the values that a conversion must give. Their formulas carry
// no cached value, so that a reader has to compute them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A row of values; nothing stands for an empty cell.
using SheetRow = std::vector<std::optional<double>>;

struct SylkSheet {
    std::string name;
    std::string text;
    std::vector<SheetRow> expected;
};

/// Ten numbers to a row.
SylkSheet NumbersSheet(int32_t rows);
/// One column, each row 1 more than the row above.
SylkSheet ChainSheet(int32_t rows);
/// A quantity, a price and their product on each row, and the products' total under them.
SylkSheet InvoiceSheet(int32_t rows);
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

/// The rows of a conversion's output, its fields parted by `separator`. Empty fields at the end of a row don't count.
/// Nothing when a field is neither empty nor a number.
std::optional<std::vector<SheetRow>> ReadOutput(const std::string& text, char separator);

/// What differs first between the output and the expected values, or nothing when they agree.
std::optional<std::string> FirstDifference(const std::vector<SheetRow>& expected, const std::vector<SheetRow>& output);
