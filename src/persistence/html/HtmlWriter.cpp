#include "persistence/html/HtmlWriter.h"

#include "core/containers/VIndexedList.h"
#include "core/streams/VStream.h"
#include "core/strings/HtmlNames.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"
#include "gridview/CellViewTypes.h"
#include "gridview/geometry/GridAxis.h"
#include "model/ISheetArea.h"
#include "model/borders/tbEdge.h"
#include "model/borders/tbEdgeList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "persistence/ExportRanges.h"
#include "ui/frames/VFrame.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
/// The page goes to the stream in pieces of about this size, so that a failure stops the writing soon.
constexpr size_t kFlushedSize = 64 * 1024;
constexpr std::array<int32_t, 6> kSizeLimits = {8, 10, 12, 14, 18, 24};
/// What a cell takes at the least: its tags, width, colours, alignment and font.
constexpr int64_t kLeastCellBytes = 80;

std::string_view Name(const uint8_t* counted)
{
    return {reinterpret_cast<const char*>(counted + 1), counted[0]};
}

bool HasLine(const tbEdge& edge)
{
    return edge.GetStyle() != TBEdgeStyle::kNone && edge.GetStyle() != TBEdgeStyle::kUnset;
}

std::string_view AlignmentWord(uint8_t horizontal)
{
    switch (horizontal) {
    case tbAlignment::kRight: return "right";
    case tbAlignment::kCenter: return "center";
    default: return "left";
    }
}

std::string_view VerticalWord(uint8_t vertical)
{
    switch (vertical) {
    case tbAlignment::kTop: return "top";
    case tbAlignment::kCenter: return "center";
    case tbAlignment::kBottom: return "bottom";
    default: return {};
    }
}

/// The HTML text of each ASCII character, as GetUniCharHtmlName answers it.
const std::array<std::string, 0x80>& AsciiNames()
{
    static const std::array<std::string, 0x80> names = [] {
        std::array<std::string, 0x80> all;
        for (char16_t character = 0; character < all.size(); ++character)
            all[character] = Name(GetUniCharHtmlName(character));
        return all;
    }();
    return names;
}

/// Inclusive spans of lines, in any order.
using Spans = std::vector<std::pair<int32_t, int32_t>>;

void AddSpan(Spans& spans, int32_t first, int32_t last)
{
    if (first <= last)
        spans.emplace_back(first, last);
}

/// Sorted, with the spans that overlap or touch joined.
Spans Joined(Spans spans)
{
    std::ranges::sort(spans);
    Spans joined;
    for (const auto& [first, last] : spans) {
        if (!joined.empty() && first <= joined.back().second + 1)
            joined.back().second = std::max(joined.back().second, last);
        else
            joined.emplace_back(first, last);
    }
    return joined;
}

/// The lines of `range` across (columns, or rows with `rows`) that a border record reaches. The edges beyond the
/// range's last line belong to that line.
void AddEdgeSpans(Spans& spans, const tbRangeEdges& edges, const tbRange& range, bool rows)
{
    for (const tbRangeEdge& edge : edges) {
        const tbRange& at = edge.GetRange();
        const int32_t first = rows ? at.GetTop() : at.GetLeft();
        const int32_t last = rows ? at.GetBottom() : at.GetRight();
        const int32_t low = rows ? range.GetTop() : range.GetLeft();
        const int32_t high = rows ? range.GetBottom() : range.GetRight();
        AddSpan(spans, std::max(first, low), std::min(last, high));
        if (first <= high + 1 && last >= high + 1)
            AddSpan(spans, high, high);
    }
}

/// The columns of one row that must be written cell by cell: those with cell data or a border.
Spans FindOwnColumns(const tbTabulon& view, const tbRange& range, int32_t row, std::span<const tbCell> cells)
{
    Spans spans;
    for (const tbCell& cell : cells)
        AddSpan(spans, cell.fColumn, cell.fColumn);
    const tbEdgeList& edges = view.GetEdgeList();
    const tbRange reach(range.GetLeft(), row, range.GetRight(), row == range.GetBottom() ? row + 1 : row);
    AddEdgeSpans(spans, edges.GetRowEdges().FindOverlapping(reach), range, false);
    AddEdgeSpans(spans, edges.GetColumnEdges().FindOverlapping({range.GetLeft(), row, range.GetRight() + 1, row}),
                 range, false);
    return Joined(std::move(spans));
}

/// The rows of the range that hold cell data or a border; the others hold at most range styles.
Spans FindOwnRows(const tbTabulon& view, const tbRange& range, std::span<const tbCell> cells)
{
    Spans spans;
    for (const tbCell& cell : cells)
        AddSpan(spans, cell.fRow, cell.fRow);
    const tbEdgeList& edges = view.GetEdgeList();
    AddEdgeSpans(
        spans,
        edges.GetRowEdges().FindOverlapping({range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom() + 1}),
        range, true);
    AddEdgeSpans(spans,
                 edges.GetColumnEdges().FindOverlapping(
                     {range.GetLeft(), range.GetTop(), range.GetRight() + 1, range.GetBottom()}),
                 range, true);
    return Joined(std::move(spans));
}

/// Where the range styles that reach the lines `first` to `last` of the other direction begin and end, from `low`
/// to `high`: between two cuts, every line is under the same styles. The first cut is `low`, the last `high` + 1.
std::vector<int32_t> FindStyleCuts(const tbTabulon& view, const tbRange& reach, bool rows, int32_t low, int32_t high)
{
    std::vector<int32_t> cuts = {low, high + 1};
    for (const tbRangeStyle& style : view.GetRangeStyleList().FindOverlapping(reach)) {
        const tbRange& at = style.GetRange();
        // A style to the end of the lines ends at the largest line number, which has no line after it.
        const int64_t after = int64_t{rows ? at.GetBottom() : at.GetRight()} + 1;
        for (const int64_t cut : {int64_t{rows ? at.GetTop() : at.GetLeft()}, after}) {
            if (cut > low && cut <= high)
                cuts.push_back(static_cast<int32_t>(cut));
        }
    }
    std::ranges::sort(cuts);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

/// At least how many cells the page of the range writes with cell data or reached by borders. Borders that overlap
/// count twice, which only matters for pages far too large anyway. The count stops once it passes `enough`.
int64_t CountOwnCells(const tbTabulon& view, const tbRange& range, size_t cells, int64_t enough)
{
    int64_t count = static_cast<int64_t>(cells);
    const tbEdgeList& edges = view.GetEdgeList();
    const tbRange reach(range.GetLeft(), range.GetTop(), range.GetRight() + 1, range.GetBottom() + 1);
    for (const tbEdgeArray* records : {&edges.GetRowEdges(), &edges.GetColumnEdges()}) {
        for (const tbRangeEdge& record : records->FindOverlapping(reach)) {
            tbRange covered = record.GetRange();
            covered.Intersect(range);
            if (!covered.IsEmpty())
                count += (int64_t{covered.GetRight()} - covered.GetLeft() + 1)
                         * (int64_t{covered.GetBottom()} - covered.GetTop() + 1);
            if (count > enough)
                return count;
        }
    }
    return count;
}

/// The rows that WriteStyledRows writes for the lines `first` to `last`, and the cells of each: one row for each run
/// of lines under the same styles, or a row for each line of a run whose styles colour even and odd rows apart.
template <typename OnBand>
void ForEachStyledBand(const tbTabulon& view, const tbRange& range, int32_t first, int32_t last, OnBand&& onBand)
{
    if (first > last)
        return;
    const tbRange band(range.GetLeft(), first, range.GetRight(), last);
    const std::vector<int32_t> cuts = FindStyleCuts(view, band, true, first, last);
    for (size_t at = 0; at + 1 < cuts.size(); ++at) {
        const int32_t top = cuts[at];
        const int32_t bottom = cuts[at + 1] - 1;
        const std::vector<int32_t> across = FindStyleCuts(view, {range.GetLeft(), top, range.GetRight(), top}, false,
                                                          range.GetLeft(), range.GetRight());
        bool alike = true;
        for (size_t part = 0; alike && part + 1 < across.size(); ++part) {
            tbStyle style;
            view.GetCellStyle(style, across[part], top, true);
            alike =
                style.GetBackColor().GetColor(true) == style.GetBackColor().GetColor(false)
                && style.GetFont().GetNormalColor().GetColor(true) == style.GetFont().GetNormalColor().GetColor(false);
        }
        if (!onBand(top, bottom, alike, across))
            return;
    }
}

/// How many characters the number takes, its sign too.
int64_t DigitsOf(int64_t number)
{
    int64_t digits = number < 0 ? 2 : 1;
    for (; number >= 10 || number <= -10; number /= 10)
        ++digits;
    return digits;
}

/// The sum of the unscaled sizes of lines `first` to `last`.
int64_t Extent(const GridAxis& axis, int32_t first, int32_t last)
{
    return axis.GetExtent(last, false) - axis.GetExtent(first - 1, false);
}

} // namespace

int32_t HtmlWriter::HtmlSizeOf(int32_t points)
{
    for (size_t size = 0; size < kSizeLimits.size(); ++size) {
        if (points <= kSizeLimits[size])
            return static_cast<int32_t>(size + 1);
    }
    return static_cast<int32_t>(kSizeLimits.size() + 1);
}

void HtmlWriter::AppendEdge(const tbEdge& edge, std::string& out)
{
    const auto style = static_cast<int32_t>(edge.GetStyle());
    if (style == 1 || style == 13 || style == 14)
        out += "1 solid ";
    else if (style >= 2 && style <= 6)
        out += std::to_string(style) + " solid ";
    else if (style >= 7 && style <= 12)
        out += "double ";
    out += Name(GetColorHtmlName(edge.GetColor(), false));
    out += ';';
}

void HtmlWriter::Put(std::string_view text)
{
    fPending.append(text);
}

void HtmlWriter::Flush()
{
    if (!fPending.empty())
        fStream.PutBytes(fPending.data(), static_cast<int32_t>(fPending.size()));
    fPending.clear();
}

void HtmlWriter::PutEscaped(const VString& text, bool inQuotes)
{
    const std::array<std::string, 0x80>& ascii = AsciiNames();
    const ConvertedText converted(text, CharSet::kUTF16);
    const std::u16string_view units = converted->Units();
    for (size_t at = 0, taken = 1; at < units.size(); at += taken) {
        taken = 1;
        if (inQuotes && units[at] == u'\'')
            Put("&#39;");
        else if (inQuotes && units[at] == u'\r')
            Put("&#13;");
        else if (units[at] < ascii.size())
            Put(ascii[units[at]]);
        else
            Put(Name(GetHtmlNameAt(units.substr(at), taken)));
    }
}

void HtmlWriter::PutNumber(int64_t number)
{
    char digits[24];
    Put({digits, static_cast<size_t>(std::to_chars(digits, std::end(digits), number).ptr - digits)});
}

std::string_view HtmlWriter::ColorName(uint32_t color, bool quoted)
{
    // A page has few colours; past this many, the others are not kept.
    constexpr size_t kKeptColors = 64;
    const uint64_t key = uint64_t{color} << 1 | uint64_t{quoted};
    for (const auto& [kept, name] : fColorNames) {
        if (kept == key)
            return name;
    }
    const std::string_view name = Name(GetColorHtmlName(color, quoted));
    if (fColorNames.size() == kKeptColors)
        return name;
    return fColorNames.emplace_back(key, std::string(name)).second;
}

std::string_view HtmlWriter::FontFace(uint16_t font)
{
    fFontName.ClearForReuse();
    fView.GetFontName(font, fFontName);
    const ConvertedText converted(fFontName, CharSet::kUTF16);
    if (const std::u16string_view units = converted->Units(); fFace.empty() || units != fFaceOf) {
        // Escaped as a text between quotes, apart from the page.
        std::string page = std::move(fPending);
        fPending.clear();
        PutEscaped(fFontName, true);
        fFace = std::exchange(fPending, std::move(page));
        fFaceOf = units;
    }
    return fFace;
}

void HtmlWriter::Write(bool exportRanges)
{
    WritePage(exportRanges);
    Flush();
}

void HtmlWriter::WritePage(bool exportRanges)
{
    Put("<html>");
    Put(kLineEnd);
    Put("<head>");
    Put(kLineEnd);
    Put("<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">");
    Put(kLineEnd);
    Put("<meta name=Generator content=\"Di Zivu\">");
    if (const auto* area = dynamic_cast<const VFrame*>(fView.GetPlugIn()); area && area->GetTitle()) {
        Put("<title>");
        PutEscaped(*area->GetTitle());
        Put("</title>");
    }
    Put("</head>");
    Put("<body>");
    Put(kLineEnd);
    const std::vector<tbRange> ranges = FindExportRanges(fView, exportRanges, true);
    if (ranges.empty())
        return;
    // A page that would pass what a file can hold is refused before it is written, however long writing it would
    // take. Counting costs what the sheet holds, as writing does, but for rows whose colours alternate, which are
    // counted by the band.
    const int64_t most = int64_t{UINT32_MAX} - static_cast<int64_t>(fPending.size());
    int64_t least = 0;
    for (const tbRange& range : ranges) {
        if (least > most)
            break;
        const std::vector<tbCell> valued = FindValuedCells(fView, range);
        least += kLeastCellBytes * CountOwnCells(fView, range, valued.size(), (most - least) / kLeastCellBytes);
        if (least <= most)
            least += CountStyledBytes(range, valued, most - least);
    }
    if (least > most) {
        fStream.Fail(kErrTooLarge);
        return;
    }
    for (const tbRange& range : ranges)
        WriteTable(range);
    Put("</body>");
    Put("</html>");
}

void HtmlWriter::WriteTable(const tbRange& range)
{
    Put("<table cellpadding=0 cellspacing=0 border=0 cols=" + std::to_string(range.GetRight() - range.GetLeft() + 1)
        + ">");
    Put(kLineEnd);

    const std::vector<tbCell> cells = FindValuedCells(fView, range);
    auto cell = cells.begin();
    int32_t next = range.GetTop();
    for (const auto& [first, last] : FindOwnRows(fView, range, cells)) {
        WriteStyledRows(range, next, first - 1);
        for (int32_t row = first; row <= last && fStream.GetLastError() == kNoError; ++row) {
            const auto end = std::find_if(cell, cells.end(), [row](const tbCell& each) { return each.fRow > row; });
            WriteRow(range, row, FindOwnColumns(fView, range, row, std::span(cell, end)));
            cell = end;
            if (fPending.size() >= kFlushedSize)
                Flush();
        }
        next = last + 1;
    }
    WriteStyledRows(range, next, range.GetBottom());
    Put("</table>");
    Put(kLineEnd);
}

int64_t HtmlWriter::CountStyledBytes(const tbRange& range, std::span<const tbCell> cells, int64_t enough)
{
    // A row is made as it would be written, measured and taken back. The rows of a band that alternate differ from
    // the one made of their parity only in the digits of their height.
    const auto rowBytes = [&](const std::vector<int32_t>& across, int32_t row, int32_t until) {
        const size_t mark = fPending.size();
        WriteStyledRow(range, across, row, until);
        const auto made = static_cast<int64_t>(fPending.size() - mark);
        fPending.resize(mark);
        return made;
    };
    const GridAxis& axis = fView.GetRowAxis();
    const auto heightDigits = [&](int32_t row) { return DigitsOf(Extent(axis, row, row)); };
    // The digits of the heights of the rows from `row` to `bottom` that have its parity, `count` of them: the rows
    // without a size or visibility of their own have the default height, and each run of alike rows one height.
    const auto bandDigits = [&](int32_t row, int32_t bottom, int64_t count) {
        int64_t digits = 0;
        int64_t own = 0;
        const auto addAlike = [&](int64_t start, int64_t end) {
            const int64_t first = start + (start - row) % 2;
            const int64_t alike = first > end ? 0 : (end - first) / 2 + 1;
            digits += alike * heightDigits(static_cast<int32_t>(start));
            own += alike;
        };
        // Past the visible count a row has no height.
        axis.VisitOwnRuns(row, bottom, [&](const LineRun& run) {
            const int64_t shown = std::clamp<int64_t>(axis.fVisibleCount, int64_t{run.first} - 1, run.last);
            addAlike(run.first, shown);
            addAlike(shown + 1, run.last);
        });
        return digits + (count - own) * DigitsOf(axis.GetSize(kDefaultLine, false));
    };
    int64_t bytes = 0;
    const auto addRows = [&](int32_t first, int32_t last) {
        ForEachStyledBand(fView, range, first, last,
                          [&](int32_t top, int32_t bottom, bool alike, const std::vector<int32_t>& across) {
                              if (alike) {
                                  bytes += rowBytes(across, top, bottom);
                              } else {
                                  // Half the rows, rounded up, are like the band's first, the others like its second.
                                  const int64_t rows = int64_t{bottom} - top + 1;
                                  for (const int32_t row : {top, top + 1}) {
                                      const int64_t alike = row == top ? (rows + 1) / 2 : rows / 2;
                                      if (alike > 0)
                                          bytes += alike * (rowBytes(across, row, row) - heightDigits(row))
                                                   + bandDigits(row, bottom, alike);
                                  }
                              }
                              return bytes <= enough;
                          });
    };
    int32_t next = range.GetTop();
    for (const auto& [first, last] : FindOwnRows(fView, range, cells)) {
        addRows(next, first - 1);
        if (bytes > enough)
            return bytes;
        next = last + 1;
    }
    addRows(next, range.GetBottom());
    return bytes;
}

void HtmlWriter::WriteStyledRow(const tbRange& range, const std::vector<int32_t>& across, int32_t row, int32_t until)
{
    Put("<tr>");
    Put(kLineEnd);
    for (size_t part = 0; part + 1 < across.size(); ++part)
        WriteCell(range, across[part], row, across[part + 1] - 1, until);
    Put("</tr>");
    Put(kLineEnd);
}

/// Rows without cell data or borders. Where the same styles reach them, they are one row, unless a style colours even
/// and odd rows apart.
void HtmlWriter::WriteStyledRows(const tbRange& range, int32_t first, int32_t last)
{
    ForEachStyledBand(fView, range, first, last,
                      [&](int32_t top, int32_t bottom, bool alike, const std::vector<int32_t>& across) {
                          for (int32_t row = top; row <= bottom && fStream.GetLastError() == kNoError; ++row) {
                              const int32_t until = alike ? bottom : row;
                              WriteStyledRow(range, across, row, until);
                              row = until;
                              if (fPending.size() >= kFlushedSize)
                                  Flush();
                          }
                          return fStream.GetLastError() == kNoError;
                      });
}

void HtmlWriter::WriteRow(const tbRange& range, int32_t row, std::vector<std::pair<int32_t, int32_t>> spans)
{
    Put("<tr>");
    Put(kLineEnd);
    // Between the cells of their own, those under the same styles share one cell.
    const auto writeGap = [&](int32_t first, int32_t last) {
        if (first > last)
            return;
        const std::vector<int32_t> cuts = FindStyleCuts(fView, {first, row, last, row}, false, first, last);
        for (size_t part = 0; part + 1 < cuts.size(); ++part)
            WriteCell(range, cuts[part], row, cuts[part + 1] - 1, row);
    };
    int32_t next = range.GetLeft();
    for (const auto& [first, last] : spans) {
        writeGap(next, first - 1);
        for (int32_t column = first; column <= last && fStream.GetLastError() == kNoError; ++column) {
            WriteCell(range, column, row, column, row);
            if (fPending.size() >= kFlushedSize)
                Flush();
        }
        next = last + 1;
    }
    writeGap(next, range.GetRight());
    Put("</tr>");
    Put(kLineEnd);
}

void HtmlWriter::WriteCell(const tbRange& range, int32_t column, int32_t row, int32_t lastColumn, int32_t lastRow)
{
    // One lookup of the cell serves its style and what it shows, unless a linked range may show it.
    const bool linked = fView.GetLinkedRange() != nullptr;
    tbCellData* data = linked || column < 1 || row < 1 ? nullptr : fView.GetCellData(column, row);
    tbStyle style;
    if (linked)
        fView.GetCellStyle(style, column, row, true);
    else
        fView.GetCellStyle(style, data, column, row, true);
    const bool even = row % 2 == 0;
    const bool spans = lastColumn > column || lastRow > row;

    Put("<td ");
    if (lastColumn > column) {
        Put("colspan=");
        PutNumber(int64_t{lastColumn} - column + 1);
        Put(" ");
    }
    Put("width=");
    PutNumber(Extent(fView.GetColAxis(), column, lastColumn));
    if (column == range.GetLeft()) {
        Put(" height=");
        PutNumber(Extent(fView.GetRowAxis(), row, lastRow));
    }
    Put(" bgcolor=");
    Put(ColorName(style.GetBackColor().GetColor(even), true));
    if (const std::string_view vertical = VerticalWord(style.GetAlignment().GetRealVAlignment(&fView));
        !vertical.empty()) {
        Put(" valign=\"");
        Put(vertical);
        Put("\"");
    }

    std::string& borders = fBorders;
    borders.clear();
    tbEdge top, left, ignored;
    if (!spans)
        fView.GetBorder(column, row, top, left);
    if (HasLine(top))
        AppendEdge(top, borders.append("border-top: "));
    if (HasLine(left))
        AppendEdge(left, borders.append("border-left: "));
    if (column == range.GetRight() && !spans) {
        tbEdge right;
        fView.GetBorder(column + 1, row, ignored, right);
        if (HasLine(right))
            AppendEdge(right, borders.append("border-right: "));
    }
    if (row == range.GetBottom() && !spans) {
        tbEdge bottom;
        fView.GetBorder(column, row + 1, bottom, ignored);
        if (HasLine(bottom))
            AppendEdge(bottom, borders.append("border-bottom: "));
    }
    if (!borders.empty()) {
        Put(" style= \"");
        Put(borders);
        Put("\"");
    }
    Put("><p align=\"");
    Put(AlignmentWord(style.GetAlignment().GetHAlignment()));
    Put("\">");

    const tbFont& font = style.GetFont();
    Put("<font face='");
    Put(FontFace(font.GetFontID()));
    Put("' size=");
    PutNumber(HtmlSizeOf(font.GetSize()));
    Put(" color=");
    Put(ColorName(font.GetNormalColor().GetColor(even), true));
    Put(">");

    const tbFace& face = font.GetFace();
    const bool bold = face.GetBold() == kFlagOn;
    const bool italic = face.GetItalic() == kFlagOn;
    const bool underline = face.GetUnderline() == kFlagOn;
    Put(bold ? "<b>" : "");
    Put(italic ? "<i>" : "");
    Put(underline ? "<u>" : "");

    // What the cell shows comes as ASCII bytes where it can, which are escaped as its characters would be.
    fShownBytes.clear();
    bool asBytes = false;
    if (linked)
        fView._GetCellString(fShownText, style, column, row);
    else
        asBytes = fShown.AppendAscii(fShownBytes, fShownText, data, style, column, row);
    if ((asBytes ? fShownBytes.empty() : fShownText.IsEmpty()) && !borders.empty()) {
        Put("&nbsp;");
    } else if (asBytes) {
        const std::array<std::string, 0x80>& ascii = AsciiNames();
        for (const char byte : fShownBytes)
            Put(ascii[static_cast<uint8_t>(byte)]);
    } else {
        PutEscaped(fShownText);
    }

    Put(underline ? "</u>" : "");
    Put(italic ? "</i>" : "");
    Put(bold ? "</b>" : "");
    Put("</font></p></td>");
    Put(kLineEnd);
}
