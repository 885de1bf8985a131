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
        const std::vector<tbCell> cells = FindValuedCells(fView, range);
        auto next = cells.begin();
        for (int32_t line = range.GetTop(); line <= range.GetBottom() && fStream.GetLastError() == kNoError; ++line) {
            row.clear();
            // A row that holds nothing is a bare line end, so that the text grows with what the sheet holds; a reader
            // takes the missing cells for empty ones.
            const bool holds = next != cells.end() && next->fRow == line;
            for (int32_t column = range.GetLeft(); holds && column <= range.GetRight(); ++column) {
                if (next != cells.end() && next->fRow == line && next->fColumn == column) {
                    fView.GetCellString(shown, column, line);
                    shown.AppendBytesTo(row, CharSet::kMac);
                    ++next;
                }
                row += '\t';
            }
            row += '\r';
            fStream.PutBytes(row.data(), static_cast<int32_t>(row.size()));
        }
    }
}
