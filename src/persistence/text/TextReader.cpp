#include "persistence/text/TextReader.h"

#include "core/strings/VString.h"
#include "model/HostLanguage.h"
#include "model/cells/tbCellValue.h"
#include "model/tbTabulon.h"
#include "persistence/DocumentKinds.h"
#include "persistence/text/TextLines.h"

#include "model/SheetTypes.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

TextReader::TextReader(tbTabulon& view, VStream& stream, OSType kind)
    : fView(view)
    , fStream(stream)
    , fKind(kind)
{
}

namespace {

/// A field between quotes may hold TABs and line ends, a doubled quote standing for one; what follows its closing
/// quote up to the TAB is kept as it is. A row whose quotes stay open reaches at most this far down.
constexpr int32_t kMostLinesOfARow = 1000;

struct Field {
    std::string_view bytes; ///< Points into the line, or into `unquoted`.
    size_t next = 0;        ///< Where the next field starts, past the line's end after the last one.
    bool isOpen = false;    ///< The line ends between its quotes.
};

Field ReadField(std::string_view line, size_t start, bool quotes, std::string& unquoted)
{
    size_t end = line.find('\t', start);
    if (end == std::string_view::npos)
        end = line.size();
    if (!quotes || start >= line.size() || line[start] != '"')
        return {line.substr(start, end - start), end + 1};
    unquoted.clear();
    for (size_t at = start + 1;;) {
        const size_t quote = line.find('"', at);
        if (quote == std::string_view::npos)
            return {{}, line.size() + 1, true};
        unquoted.append(line.substr(at, quote - at));
        if (quote + 1 < line.size() && line[quote + 1] == '"') {
            unquoted += '"';
            at = quote + 2;
            continue;
        }
        end = line.find('\t', quote + 1);
        if (end == std::string_view::npos)
            end = line.size();
        unquoted.append(line.substr(quote + 1, end - quote - 1));
        return {unquoted, end + 1};
    }
}

bool EndsInQuotes(std::string_view line)
{
    std::string unquoted;
    for (size_t start = 0; start <= line.size();) {
        const Field field = ReadField(line, start, true, unquoted);
        if (field.isOpen)
            return true;
        start = field.next;
    }
    return false;
}

} // namespace

void TextReader::Read()
{
    const CharSet set = fKind == kWindowsTextKind ? CharSet::kAnsi : CharSet::kMac;
    TextLines lines(fStream);
    std::string line, more, unquoted;
    std::string_view read;
    for (int32_t row = 1; row <= kMostSheetLines && lines.Next(read); ++row) {
        // A file of nothing but line ends may have hundreds of millions of them.
        if (read.empty())
            continue;
        line.assign(read);
        // The lines that a field between quotes runs over make one row; quotes that never close are plain characters.
        bool quotes = true;
        if (line.find('"') != std::string::npos && EndsInQuotes(line)) {
            const int32_t back = lines.GetPosition();
            std::string joined = line;
            int32_t count = 1;
            while (EndsInQuotes(joined) && count < kMostLinesOfARow && lines.Next(more)) {
                joined += '\r';
                joined += more;
                ++count;
            }
            if (!EndsInQuotes(joined))
                line = std::move(joined);
            else if (quotes = false; !lines.SetPosition(back))
                line = std::move(joined);
        }
        int32_t column = 1;
        for (size_t start = 0; start <= line.size() && column <= kMostSheetLines; ++column) {
            const Field field = ReadField(line, start, quotes, unquoted);
            if (!field.bytes.empty()) {
                auto text = std::make_unique<VText>();
                text->FromBytes(field.bytes.data(), static_cast<int32_t>(field.bytes.size()), set);
                // A text without the memory for its characters stays empty; the document would lose the field.
                if (text->IsEmpty())
                    throw std::bad_alloc();
                VValue* const best = text->ConvertToBestKind(false);
                std::unique_ptr<VValue> value(best == text.get() ? text.release() : best);
                MakeRoom(column, row);
                fView.SetCellData(column, row, std::make_unique<tbCellValue>(AdjustValueKind(std::move(value))));
            }
            start = field.next;
        }
    }
    // The sheet keeps the size it had, or the one that holds the text, whichever is larger.
    if (fGrown) {
        fView.SetCellColCount(std::max(fColumns, fUsedColumns), true);
        fView.SetCellRowCount(std::max(fRows, fUsedRows), true);
    }
}

void TextReader::MakeRoom(int32_t column, int32_t row)
{
    fUsedColumns = std::max(fUsedColumns, column);
    fUsedRows = std::max(fUsedRows, row);
    if (column <= fView.GetCellColCount() && row <= fView.GetCellRowCount())
        return;
    // The sheet grows to hold every field, in steps that double it, and takes its exact size at the end.
    if (!fGrown) {
        fColumns = fView.GetCellColCount();
        fRows = fView.GetCellRowCount();
        fGrown = true;
    }
    const auto stepTo = [](int32_t count, int32_t needed) {
        return needed <= count ? count
                               : static_cast<int32_t>(std::clamp<int64_t>(int64_t{count} * 2, needed, kMostSheetLines));
    };
    fView.SetCellColCount(stepTo(fView.GetCellColCount(), column), true);
    fView.SetCellRowCount(stepTo(fView.GetCellRowCount(), row), true);
}
