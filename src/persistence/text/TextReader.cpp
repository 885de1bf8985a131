#include "persistence/text/TextReader.h"

#include "core/strings/VString.h"
#include "model/HostLanguage.h"
#include "model/cells/tbCellValue.h"
#include "model/tbTabulon.h"
#include "persistence/DocumentKinds.h"
#include "persistence/text/TextLines.h"

#include <string_view>

TextReader::TextReader(tbTabulon& view, VStream& stream, OSType kind)
    : fView(view)
    , fStream(stream)
    , fKind(kind)
{
}

void TextReader::Read()
{
    const CharSet set = fKind == kWindowsTextKind ? CharSet::kAnsi : CharSet::kMac;
    const int32_t lastColumn = fView.GetCellColCount();
    const int32_t lastRow = fView.GetCellRowCount();
    TextLines lines(fStream);
    std::string line;
    for (int32_t row = 1; row <= lastRow && lines.Next(line); ++row) {
        const std::string_view rest(line);
        int32_t column = 1;
        for (size_t start = 0; start <= rest.size() && column <= lastColumn; ++column) {
            size_t end = rest.find('\t', start);
            if (end == std::string_view::npos)
                end = rest.size();
            if (end > start) {
                VText text;
                text.FromBytes(rest.data() + start, static_cast<int32_t>(end - start), set);
                VValue* best = text.ConvertToBestKind(true);
                fView.SetCellData(column, row,
                                  std::make_unique<tbCellValue>(AdjustValueKind(std::unique_ptr<VValue>(best))));
            }
            start = end + 1;
        }
    }
}
