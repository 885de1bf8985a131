#include "bench/SylkSheets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

/// The letters of a column in A1 form: 1 is A, 27 is AA.
std::string ColumnLetters(int32_t column)
{
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

/// One part of an R1C1 reference after its letter: "[-2]" is relative, "3" absolute, nothing the cell's own. Gives
/// where it points from `own`, and moves `at` past it.
int32_t ReferencePart(const std::string& formula, std::size_t& at, int32_t own)
{
    if (at < formula.size() && formula[at] == '[') {
        const std::size_t end = formula.find(']', at);
        const int32_t offset = std::stoi(formula.substr(at + 1, end - at - 1));
        at = end + 1;
        return own + offset;
    }
    std::size_t digits = at;
    while (digits < formula.size() && std::isdigit(static_cast<unsigned char>(formula[digits])))
        ++digits;
    if (digits == at)
        return own;
    const int32_t place = std::stoi(formula.substr(at, digits - at));
    at = digits;
    return place;
}

bool StartsReferencePart(const std::string& formula, std::size_t at)
{
    return at < formula.size() && (formula[at] == '[' || std::isdigit(static_cast<unsigned char>(formula[at])));
}

/// A formula of the sheets below, its references turned from R1C1 to A1 form as seen from its cell.
std::string A1Formula(const std::string& formula, int32_t column, int32_t row)
{
    std::string written;
    for (std::size_t at = 0; at < formula.size();) {
        const bool wordStart = at == 0 || !std::isalnum(static_cast<unsigned char>(formula[at - 1]));
        std::size_t after = at + 1;
        if (wordStart && formula[at] == 'R'
            && (StartsReferencePart(formula, after) || (after < formula.size() && formula[after] == 'C'))) {
            const int32_t toRow = ReferencePart(formula, after, row);
            if (after < formula.size() && formula[after] == 'C') {
                ++after;
                const int32_t toColumn = ReferencePart(formula, after, column);
                written += ColumnLetters(toColumn) + std::to_string(toRow);
                at = after;
                continue;
            }
        }
        written += formula[at++];
    }
    return written;
}

/// A CSV field between double quotes, each double quote inside doubled.
std::string QuotedField(const std::string& text)
{
    std::string field = "\"";
    for (const char character : text)
        field += character == '"' ? std::string("\"\"") : std::string(1, character);
    return field + '"';
}

/// Builds the records of a sheet, and the same cells as CSV for programs that read another kind of SYLK: formulas in
/// A1 form, texts between quotes. Lines end in CR LF, as most programs write them. Cells come row by row, each row
/// from left to right.
class SheetText {
public:
    SheetText() { fText = "ID;PBENCH\r\n"; }

    void Number(int32_t column, int32_t row, double value)
    {
        char number[32];
        std::snprintf(number, sizeof number, "%.15g", value);
        Cell(column, row) += ";K" + std::string(number) + "\r\n";
        fCsv += number;
    }
    /// Between double quotes, each ';' doubled.
    void Text(int32_t column, int32_t row, const std::string& text)
    {
        std::string written;
        for (const char character : text)
            written += character == ';' ? ";;" : std::string(1, character);
        Cell(column, row) += ";K\"" + written + "\"\r\n";
        fCsv += QuotedField(text);
    }
    void Boolean(int32_t column, int32_t row, bool value)
    {
        Cell(column, row) += value ? ";KTRUE\r\n" : ";KFALSE\r\n";
        fCsv += value ? "TRUE" : "FALSE";
    }
    void Formula(int32_t column, int32_t row, const std::string& formula)
    {
        Cell(column, row) += ";E" + formula + "\r\n";
        fCsv += QuotedField("=" + A1Formula(formula, column, row));
    }
    std::string Finish() { return fText + "E\r\n"; }
    std::string FinishCsv() { return fCsvRow > 0 ? fCsv + "\r\n" : fCsv; }

private:
    std::string& Cell(int32_t column, int32_t row)
    {
        if (row < fCsvRow || (row == fCsvRow && column <= fCsvColumn))
            throw std::logic_error("the cells of a sheet come row by row, from left to right");
        for (; fCsvRow < row; fCsvCommas = 0)
            fCsv += fCsvRow++ > 0 ? "\r\n" : "";
        for (; fCsvCommas < column - 1; ++fCsvCommas)
            fCsv += ',';
        fCsvColumn = column;
        return fText += "C;X" + std::to_string(column) + ";Y" + std::to_string(row);
    }
    std::string fText;
    std::string fCsv;
    int32_t fCsvRow = 0;
    int32_t fCsvColumn = 0; ///< Of the last cell, in row `fCsvRow`.
    int32_t fCsvCommas = 0; ///< In row `fCsvRow`.
};

std::string RowOffset(int32_t offset)
{
    return offset == 0 ? "R" : "R[" + std::to_string(offset) + "]";
}

} // namespace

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
        const double price = (row * 31 % 400) / 4.0 + 0.25;
        text.Number(1, row, quantity);
        text.Number(2, row, price);
        text.Formula(3, row, "RC[-2]*RC[-1]");
        sheet.expected.push_back({quantity, price, quantity * price});
        total += quantity * price;
    }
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
        largest = row == 1 ? product : std::max(largest, product);
        smallest = row == 1 ? product : std::min(smallest, product);
        text.Number(1, row, quantity);
        text.Number(2, row, price);
        text.Formula(3, row, "RC[-2]*RC[-1]");
        SheetRow& values = sheet.expected.emplace_back(SheetRow{quantity, price, product});
        if (row % kEvery == 0) {
            text.Formula(4, row, "MAX(R1C3:RC3)");
            text.Formula(5, row, "MIN(R1C3:RC3)");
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
        const int32_t back = std::min(kSpan - 1, row - 1);
        double sum = 0;
        for (int32_t above = 0; above <= back; ++above)
            sum += numbers[static_cast<std::size_t>(row - 1 - above)];
        text.Number(1, row, number);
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
    double total = 0;
    for (int32_t row = 1; row <= rows; ++row)
        total += row % 13;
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
        const double a = row * 37 % 201 - 100;
        const double b = a > 0 ? std::sqrt(a) * 2 : std::max(a, -50.0) + std::min(a, 10.0);
        const double c = (a + b + std::fabs(a)) / 3;
        const double d = a > -10 && a < 10 ? 1 : (a < -90 || a > 90 ? 2 : 3);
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
            text.Formula(2, row, "R[" + std::to_string(1 - row) + "]C[-1]+R[-1]C[-1]");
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
    text.Number(1, rows, 3);
    text.Formula(kColumns, rows, "R1C1+R1C" + std::to_string(kColumns) + "+R" + std::to_string(rows) + "C1");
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
        for (int32_t next = row; sentence.size() < length; ++next)
            sentence += kWords[next % 8] + ' ';
        sentence.resize(length);
        if (sentence.back() == ' ')
            sentence.back() = '.';
        const std::string quoted = "say \"" + word + "\" to row " + std::to_string(row);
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

namespace {

/// A text, a boolean or an error, by what the dialect writes for them.
SheetValue Classify(std::string field, const OutputDialect& dialect)
{
    if (field.empty())
        return {};
    char* parsed = nullptr;
    const double number = std::strtod(field.c_str(), &parsed);
    if (parsed == field.c_str() + field.size() && !std::isspace(static_cast<unsigned char>(field.front())))
        return number;
    if (field == dialect.trueWord || field == dialect.falseWord)
        return SheetValue::Boolean(field == dialect.trueWord);
    for (const auto& [written, code] : dialect.errors) {
        if (field == written)
            return SheetValue::Error(code);
    }
    return SheetValue::Text(std::move(field));
}

} // namespace

bool SheetValue::Agrees(const SheetValue& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::kEmpty: return true;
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
        std::snprintf(written, sizeof written, "%.17g", number);
        return written;
    }
    case Kind::kText:
        return "the text \"" + (text.size() > 60 ? text.substr(0, 60) + "..." : text) + "\" of "
               + std::to_string(text.size()) + " characters";
    case Kind::kBoolean: return number != 0 ? "true" : "false";
    case Kind::kError: return "the error " + text;
    }
    return {};
}

const OutputDialect& OurOutput()
{
    static const OutputDialect dialect{'\t', true, "True", "False", {{"Error: Division by zero", "#DIV/0!"}}};
    return dialect;
}

const OutputDialect& TheirOutput()
{
    static const OutputDialect dialect{',', true, "TRUE", "FALSE", {{"#DIV/0!", "#DIV/0!"}}};
    return dialect;
}

const OutputDialect& OfficeOutput()
{
    static const OutputDialect dialect{',', true, "TRUE", "FALSE", {{"#DIV/0!", "#DIV/0!"}}, true};
    return dialect;
}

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

std::vector<SheetRow> ReadOutput(const std::string& text, const OutputDialect& dialect)
{
    std::vector<SheetRow> rows;
    SheetRow row;
    std::string field;
    bool quoted = false;
    // A field written between quotes is a text even when it reads as something else.
    bool wasQuoted = false;
    const auto endField = [&] {
        row.push_back(wasQuoted ? SheetValue::Text(std::move(field)) : Classify(std::move(field), dialect));
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endField();
        while (!row.empty() && row.back().IsEmpty())
            row.pop_back();
        rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (quoted) {
            if (character != '"')
                field += character;
            else if (at + 1 < text.size() && text[at + 1] == '"')
                field += text[++at];
            else
                quoted = false;
        } else if (character == '"' && dialect.quotedFields && field.empty()) {
            quoted = wasQuoted = true;
        } else if (character == dialect.separator) {
            endField();
        } else if (character == '\r' || character == '\n') {
            endRow();
            if (character == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
        } else {
            field += character;
        }
    }
    if (!field.empty() || !row.empty())
        endRow();
    return dialect.booleansAsNumbers ? BooleansAsNumbers(std::move(rows)) : rows;
}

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
            if (!want.Agrees(got))
                return "field " + std::to_string(column + 1) + place + " is " + got.Describe() + " instead of "
                       + want.Describe();
        }
    }
    return std::nullopt;
}
