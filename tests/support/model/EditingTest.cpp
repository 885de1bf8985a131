/*
 * Drives the fixture's sheet by range name and turns its state into strings that a test can
 * compare. Range resolves both corners through At, and the other methods loop over the result or
 * hand it to the sheet. Fill and Grid share one text form, while Describe also prints sources,
 * font sizes, borders and names.
 */
#include "tests/support/model/EditingTest.h"

#include "core/strings/VString.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"

#include <sstream>

namespace {

// Gives 0 whenever the size equals the default style's, so a cell explicitly set to the default
// size can't be told from an untouched one.
int ResolveSize(const tbTabulon& sheet, int32_t column, int32_t row)
{
    tbStyle style;
    sheet.GetCellStyle(style, column, row, true);
    const int size = style.GetFont().GetSize();
    return size == sheet.GetDefaultStyle().GetFont().GetSize() ? 0 : size;
}

} // namespace

VCellRange EditingTest::Range(std::string_view name)
{
    // Without a colon, find gives npos and colon + 1 wraps round to 0, so both substrings are the
    // whole name: "B2" becomes the range from B2 to B2.
    const size_t colon = name.find(':');
    const tbCell first = At(std::string(name.substr(0, colon)).c_str());
    const tbCell last = At(std::string(name.substr(colon + 1)).c_str());
    return {first.fColumn, first.fRow, last.fColumn, last.fRow};
}

tbStyle EditingTest::Sized(uint8_t points)
{
    tbStyle style;
    style.GetFont().SetSize(points);
    return style;
}

void EditingTest::Fill(const char* corner, std::string_view rows)
{
    std::istringstream lines{std::string(rows)};
    int32_t row = At(corner).fRow;
    for (std::string line; std::getline(lines, line, ';'); ++row) {
        // From B2, "a,b;c" puts a in B2, b in C2 and c in B3. An empty field between commas is
        // still set, but getline yields none after a trailing comma, so that cell is left alone.
        std::istringstream fields(line);
        int32_t column = At(corner).fColumn;
        for (std::string field; std::getline(fields, field, ','); ++column)
            sheet.SetCellValue(column, row, std::make_unique<VText>(field.c_str()));
    }
}

std::string EditingTest::Grid(const char* name)
{
    const VCellRange range = Range(name);
    std::string text;
    for (int32_t row = range.GetTop(); row <= range.GetBottom(); ++row) {
        for (int32_t column = range.GetLeft(); column <= range.GetRight(); ++column) {
            VText shown;
            sheet.GetCellString(shown, column, row);
            text += shown.ToUTF8() + (column < range.GetRight() ? ',' : ';');
        }
    }
    // Drops the last row's ";", so two rows read "a,b;c,d". The range must hold a cell, since
    // pop_back needs a non-empty string.
    text.pop_back();
    return text;
}

void EditingTest::Select(const char* name)
{
    const VCellRange range = Range(name);
    sheet.SelectCellRange(range, CellSelectionAction::kReplace, range.GetLeft(), range.GetTop(), false);
}

void EditingTest::SetSize(const char* range, uint8_t points)
{
    sheet.AddRangeStyle(Range(range), Sized(points));
}

int EditingTest::SizeOf(const char* cell)
{
    return ResolveSize(sheet, At(cell).fColumn, At(cell).fRow);
}

void EditingTest::Frame(const char* name)
{
    const VCellRange range = Range(name);
    const tbEdge edge(TBEdgeStyle::kSolid1, 0);
    // An edge is kept as the top or left of a cell, so the closing lines belong to the next row
    // and column: top 2 and bottom 3 give row edges 2 and 4.
    for (const int32_t row : {range.GetTop(), range.GetBottom() + 1})
        sheet.GetEdgeList().AddRangeRowEdge({range.GetLeft(), row, range.GetRight(), row}, edge);
    for (const int32_t column : {range.GetLeft(), range.GetRight() + 1})
        sheet.GetEdgeList().AddRangeColumnEdge({column, range.GetTop(), column, range.GetBottom()}, edge);
}

std::string EditingTest::Describe(const char* name)
{
    const VCellRange range = Range(name);
    std::ostringstream text;
    for (int32_t row = range.GetTop(); row <= range.GetBottom(); ++row) {
        for (int32_t column = range.GetLeft(); column <= range.GetRight(); ++column) {
            VText source, shown, cellName;
            if (tbCellData* cell = sheet.GetCellData(column, row))
                cell->GetEditString(source, sheet, column, row);
            sheet.GetCellString(shown, column, row);
            sheet.GetCellName(column, row, cellName);
            tbEdge top, left;
            sheet.GetEdgeList().GetBorder(column, row, top, left);
            // A cell with both borders, source 5, shown as 5, at size 12 and named N prints
            // "^|5/5/12N ". Bottom and right lines show only when the described range reaches the
            // neighbours that hold them.
            text << (!top.IsUnset() ? "^" : "") << (!left.IsUnset() ? "|" : "") << source.ToUTF8() << '/'
                 << shown.ToUTF8() << '/' << ResolveSize(sheet, column, row) << cellName.ToUTF8() << ' ';
        }
        text << '\n';
    }
    return text.str();
}
