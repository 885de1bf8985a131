#include "persistence/text/TextWriter.h"

#include "core/services/IHostServices.h"
#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "formula/tbCellFormula.h"
#include "model/cells/tbCellValue.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "persistence/ExportRanges.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

bool IsMark(char character)
{
    return character == '\t' || character == '\r' || character == '\n' || character == '"';
}

/// A text that holds a TAB, a line end or a quote goes out between quotes, its quotes doubled, as readers of such
/// text take it: else its parts would land in cells of their own, and its quotes would be taken for such marks.
void AppendField(std::string& row, size_t start)
{
    // A short field, as every number is, is looked at a character at a time; a long one gets one search for each
    // mark, many characters at a time, where a search for any of them would look each character up among the marks.
    constexpr size_t kShortField = 32;
    const std::string_view field = std::string_view(row).substr(start);
    if (field.size() <= kShortField ? std::ranges::none_of(field, IsMark)
                                    : std::ranges::none_of(std::string_view("\t\r\n\""),
                                                           [&](char mark) { return field.find(mark) != field.npos; }))
        return;
    // The field is quoted where it lies, from its end, each quote written twice.
    const auto quotes = static_cast<size_t>(std::ranges::count(field, '"'));
    const size_t end = row.size();
    row.resize(end + quotes + 2);
    size_t to = row.size();
    row[--to] = '"';
    for (size_t from = end; from > start;) {
        const char character = row[--from];
        row[--to] = character;
        if (character == '"')
            row[--to] = '"';
    }
    row[--to] = '"';
}

} // namespace

void TextWriter::AppendShown(std::string& row, VText& shown, int32_t column, int32_t line)
{
    // As GetCellString shows the cell, with one lookup; a text of the cell's own, a number in its plain form and a
    // boolean in its word go out without a string between.
    if (fView.GetLinkedRange()) {
        fView.GetCellString(shown, column, line);
        shown.AppendBytesTo(row, CharSet::kMac);
        return;
    }
    tbCellData* data = fView.GetCellData(column, line);
    tbStyle style;
    fView.GetCellStyle(style, data, column, line, true);
    if (data && data->GetKind() == tbCellData::Kind::kValue) {
        const auto& cell = static_cast<const tbCellValue&>(*data);
        if (cell.AppendShownBytes(row, CharSet::kMac, fView, style))
            return;
        if (double real = 0; cell.GetPlacedReal(real) && style.GetFormat().IsStandardNumber(&fView, kValueReal)) {
            if (gHostServices)
                gHostServices->AppendRealBytes(real, row);
            return;
        }
        tbCellValue::Scratch scratch;
        if (const VValue* value = cell.GetText() ? nullptr : cell.GetValue(scratch);
            value && AppendPlainValue(row, *value, style))
            return;
    } else if (data && data->GetKind() == tbCellData::Kind::kFormula) {
        // What its GetDisplayString shows: its result in the cell's format, or the text of its error.
        shown.ClearForReuse();
        if (const VValue* result = static_cast<tbCellFormula&>(*data).PrepareToShow(shown, fView, column, line)) {
            if (AppendPlainValue(row, *result, style))
                return;
            style.GetFormat().MakeValueString(&fView, *result, shown);
        }
        shown.AppendBytesTo(row, CharSet::kMac);
        return;
    }
    shown.ClearForReuse();
    if (data)
        data->GetDisplayString(shown, fView, column, line, style);
    shown.AppendBytesTo(row, CharSet::kMac);
}

bool TextWriter::AppendPlainValue(std::string& row, const VValue& value, const tbStyle& style)
{
    const tbFormat& format = style.GetFormat();
    const ValueKind kind = value.GetValueKind();
    // A number in its plain form is the host's text of it, which comes as bytes already.
    if (format.IsStandardNumber(&fView, kind)) {
        if (gHostServices)
            gHostServices->AppendRealBytes(value.GetReal(), row);
        return true;
    }
    // A boolean without a pattern of its own is the system's word for it, the same for every cell of the export.
    const uint16_t booleanFormat = format.GetBooleanFormat();
    if (kind != kValueBoolean || format.GetTextFormatForcing() == kFlagOn
        || (booleanFormat != tbFormat::kPlain && booleanFormat != kIDUnset))
        return false;
    std::optional<std::string>& word = fBooleanWords[value.GetBoolean() ? 1 : 0];
    if (!word) {
        VText text;
        text.FromBoolean(value.GetBoolean());
        text.AppendBytesTo(word.emplace(), CharSet::kMac);
    }
    row += *word;
    return true;
}

void TextWriter::Write(bool exportRanges)
{
    std::string row;
    VText shown;
    // What is made goes out in parts once it holds this much, so that a row that reaches a far column costs no more
    // memory than a part, a run of rows that hold nothing isn't a write a row, and a failed write stops it soon after.
    constexpr size_t kPart = 64 << 10;
    const auto putOut = [&] {
        fStream.PutBytes(row.data(), static_cast<int32_t>(row.size()));
        row.clear();
    };
    for (const tbRange& range : FindExportRanges(fView, exportRanges)) {
        ValuedCellWalk cells(fView, range);
        std::optional<tbCell> next = cells.Next();
        for (int32_t line = range.GetTop(); line <= range.GetBottom() && fStream.GetLastError() == kNoError; ++line) {
            // A row that holds nothing is a bare line end, so that the text grows with what the sheet holds; a reader
            // takes the missing cells for empty ones.
            const bool holds = next && next->fRow == line;
            for (int32_t column = range.GetLeft(); holds && column <= range.GetRight();) {
                if (next && next->fRow == line && next->fColumn == column) {
                    const size_t start = row.size();
                    AppendShown(row, shown, column, line);
                    AppendField(row, start);
                    next = cells.Next();
                    row += '\t';
                    ++column;
                } else {
                    // The tabs of the empty cells up to the row's next cell, or to its end, at once.
                    const int32_t until =
                        next && next->fRow == line ? std::max(next->fColumn, column + 1) : range.GetRight() + 1;
                    const size_t tabs = std::min(static_cast<size_t>(until - column), kPart);
                    row.append(tabs, '\t');
                    column += static_cast<int32_t>(tabs);
                }
                if (row.size() >= kPart) {
                    putOut();
                    if (fStream.GetLastError() != kNoError)
                        return;
                }
            }
            row += '\r';
            // The rows that hold nothing up to the next one that does, or to the range's end, are line ends at once,
            // a part at most.
            const int32_t until = next ? std::min(next->fRow, range.GetBottom() + 1) : range.GetBottom() + 1;
            const int32_t empty = std::min(until - line - 1, static_cast<int32_t>(kPart));
            if (empty > 0) {
                row.append(static_cast<size_t>(empty), '\r');
                line += empty;
            }
            if (row.size() >= kPart)
                putOut();
        }
        if (!row.empty())
            putOut();
    }
}
