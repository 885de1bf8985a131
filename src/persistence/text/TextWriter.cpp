#include "persistence/text/TextWriter.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "model/cells/tbCellData.h"
#include "model/tbTabulon.h"
#include "persistence/ExportRanges.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// At least how many bytes the text of the ranges takes: a line end for each row and a tab for each column of the rows
/// that hold something, before the cells' own texts. The count stops once it passes `enough`.
int64_t CountLeastBytes(const tbTabulon& view, const std::vector<tbRange>& ranges, int64_t enough)
{
    int64_t bytes = 0;
    for (const tbRange& range : ranges) {
        const int64_t rows = int64_t{range.GetBottom()} - range.GetTop() + 1;
        const int64_t columns = int64_t{range.GetRight()} - range.GetLeft() + 1;
        bytes += rows;
        // Most ranges can't come near, even if every row held something; only the others are walked.
        if (rows * columns <= enough - bytes)
            continue;
        ValuedCellWalk cells(view, range);
        int32_t counted = 0;
        for (std::optional<tbCell> cell = cells.Next(); cell && bytes <= enough; cell = cells.Next()) {
            if (cell->fRow != counted)
                bytes += columns;
            counted = cell->fRow;
        }
        if (bytes > enough)
            break;
    }
    return bytes;
}

} // namespace

void TextWriter::Write(bool exportRanges)
{
    const std::vector<tbRange> ranges = FindExportRanges(fView, exportRanges);
    // A text that would pass what a file can hold is refused before it is written, however long writing it would
    // take: counting costs what the sheet holds.
    const int64_t most = int64_t{UINT32_MAX} - std::max(fStream.GetPos(), 0);
    if (CountLeastBytes(fView, ranges, most) > most) {
        fStream.Fail(kErrTooLarge);
        return;
    }
    std::string row;
    VText shown;
    // What is made goes out in parts once it holds this much, so that a row that reaches a far column costs no more
    // memory than a part, a run of rows that hold nothing isn't a write a row, and a failed write stops it soon after.
    constexpr size_t kPart = 64 << 10;
    const auto putOut = [&] {
        fStream.PutBytes(row.data(), static_cast<int32_t>(row.size()));
        row.clear();
    };
    for (const tbRange& range : ranges) {
        ValuedCellWalk cells(fView, range);
        std::optional<tbCell> next = cells.Next();
        for (int32_t line = range.GetTop(); line <= range.GetBottom() && fStream.GetLastError() == kNoError; ++line) {
            // A row that holds nothing is a bare line end, so that the text grows with what the sheet holds; a reader
            // takes the missing cells for empty ones.
            const bool holds = next && next->fRow == line;
            for (int32_t column = range.GetLeft(); holds && column <= range.GetRight();) {
                if (next && next->fRow == line && next->fColumn == column) {
                    const size_t start = row.size();
                    fShown.AppendShown(row, shown, column, line, static_cast<tbCellData*>(cells.GetFound()));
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
