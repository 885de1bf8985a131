// How the bench writes a SYLK sheet, and the same cells as CSV, for the files of sheets.
#pragma once

#include "bench/SylkSheets.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace sylk {

/// The letters of a column in A1 form: 1 is A, 27 is AA.
inline std::string ColumnLetters(int32_t column)
{
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

/// One part of an R1C1 reference after its letter: "[-2]" is relative, "3" absolute, nothing the cell's own. Gives
/// where it points from `own`, and moves `at` past it.
inline int32_t ReferencePart(const std::string& formula, std::size_t& at, int32_t own)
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

inline bool StartsReferencePart(const std::string& formula, std::size_t at)
{
    return at < formula.size() && (formula[at] == '[' || std::isdigit(static_cast<unsigned char>(formula[at])));
}

/// A formula of the sheets below, its references turned from R1C1 to A1 form as seen from its cell.
inline std::string A1Formula(const std::string& formula, int32_t column, int32_t row)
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
inline std::string QuotedField(const std::string& text)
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

inline std::string RowOffset(int32_t offset)
{
    return offset == 0 ? "R" : "R[" + std::to_string(offset) + "]";
}

/// Finishes a sheet that `text` has written.
inline SylkSheet Finished(SylkSheet sheet, SheetText& text)
{
    sheet.text = text.Finish();
    sheet.csv = text.FinishCsv();
    return sheet;
}

} // namespace sylk
