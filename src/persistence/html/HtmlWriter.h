// Writes a document, or its export ranges, as an HTML page: a table to a range, and each cell with its width, colours,
// alignment, font, borders and the text that it shows. Every text goes out escaped.
//
// The page grows with what the range holds, not with its size: side by side, cells that hold nothing, have no border
// and lie under the same range styles are written as one cell that spans their columns, and rows without cell data or
// borders under the same styles as one row as high as all of them, unless a style gives even and odd rows colours of
// their own.
#pragma once

#include "core/strings/VString.h"
#include "persistence/ShownCells.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VStream;
class VString;
class tbEdge;
struct tbCell;
class tbRange;
class tbStyle;
class tbTabulon;

class HtmlWriter {
public:
    HtmlWriter(tbTabulon& view, VStream& stream)
        : fView(view)
        , fStream(stream)
        , fShown(view)
    {
    }

    /// A failure stays in the stream.
    void Write(bool exportRanges);

    /// The width, the kind and the colour of a border, as a style sheet writes them.
    static void AppendEdge(const tbEdge& edge, std::string& out);
    /// 1 to 7, from a size in points.
    static int32_t HtmlSizeOf(int32_t points);

private:
    void WriteTable(const tbRange& range);
    /// At least how many bytes the rows of the range without cell data or borders take, counting stopped once past
    /// `enough`. Few, unless their styles colour even and odd rows apart.
    int64_t CountStyledBytes(const tbRange& range, std::span<const tbCell> cells, int64_t enough);
    void WriteStyledRows(const tbRange& range, int32_t first, int32_t last);
    /// The cells of `row` from cut to cut of `across`, each down to `until`.
    void WriteStyledRow(const tbRange& range, const std::vector<int32_t>& across, int32_t row, int32_t until);
    void WriteRow(const tbRange& range, int32_t row, std::vector<std::pair<int32_t, int32_t>> spans);
    /// Cells past the first of either direction must be plain: they are written as the first, stretched over all.
    void WriteCell(const tbRange& range, int32_t column, int32_t row, int32_t lastColumn, int32_t lastRow);
    void WritePage(bool exportRanges);
    /// Gathers the text for the stream, which `Flush` writes.
    void Put(std::string_view text);
    void Flush();
    void PutEscaped(const VString& text, bool inQuotes = false);
    void PutNumber(int64_t number);
    /// What GetColorHtmlName answers, kept for the colours asked before.
    std::string_view ColorName(uint32_t color, bool quoted);
    /// The escaped name of the font, kept while the cells use the same.
    std::string_view FontFace(uint16_t font);

    tbTabulon& fView;
    VStream& fStream;
    std::string fPending;
    ShownCells fShown;
    /// Room for what a cell shows: its bytes, or its text.
    std::string fShownBytes;
    VText fShownText;
    std::string fBorders;
    std::vector<std::pair<uint64_t, std::string>> fColorNames;
    VText fFontName;
    std::u16string fFaceOf;
    std::string fFace;
};
