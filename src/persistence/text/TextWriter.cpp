#include "persistence/text/TextWriter.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "model/tbTabulon.h"
#include "persistence/ExportRanges.h"

#include <string>

void TextWriter::Write(bool exportRanges)
{
    std::string row;
    VText shown;
    for (const tbRange& range : FindExportRanges(fView, exportRanges)) {
        ValuedCellWalk cells(fView, range);
        std::optional<tbCell> next = cells.Next();
        for (int32_t line = range.GetTop(); line <= range.GetBottom() && fStream.GetLastError() == kNoError; ++line) {
            row.clear();
            // A row that holds nothing is a bare line end, so that the text grows with what the sheet holds; a reader
            // takes the missing cells for empty ones.
            const bool holds = next && next->fRow == line;
            for (int32_t column = range.GetLeft(); holds && column <= range.GetRight(); ++column) {
                if (next && next->fRow == line && next->fColumn == column) {
                    fView.GetCellString(shown, column, line);
                    shown.AppendBytesTo(row, CharSet::kMac);
                    next = cells.Next();
                }
                row += '\t';
            }
            row += '\r';
            fStream.PutBytes(row.data(), static_cast<int32_t>(row.size()));
        }
    }
}
