#include "persistence/html/HtmlWriter.h"

#include "core/streams/VStream.h"
#include "core/strings/HtmlNames.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"
#include "model/ISheetArea.h"
#include "model/borders/tbEdge.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "persistence/ExportRanges.h"
#include "ui/frames/VFrame.h"

#include <array>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
/// The page goes to the stream in pieces of about this size, so that a failure stops the writing soon.
constexpr size_t kFlushedSize = 64 * 1024;
constexpr std::array<int32_t, 6> kSizeLimits = {8, 10, 12, 14, 18, 24};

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
    const ConvertedText units(text, CharSet::kUTF16);
    for (const char16_t character : units->Units()) {
        if (inQuotes && character == u'\'')
            Put("&#39;");
        else if (inQuotes && character == u'\r')
            Put("&#13;");
        else
            Put(Name(GetUniCharHtmlName(character)));
    }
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
    for (int32_t row = range.GetTop(); row <= range.GetBottom() && fStream.GetLastError() == kNoError; ++row) {
        Put("<tr>");
        Put(kLineEnd);
        for (int32_t column = range.GetLeft(); column <= range.GetRight(); ++column)
            WriteCell(range, column, row);
        Put("</tr>");
        Put(kLineEnd);
        if (fPending.size() >= kFlushedSize)
            Flush();
    }
    Put("</table>");
    Put(kLineEnd);
}

void HtmlWriter::WriteCell(const tbRange& range, int32_t column, int32_t row)
{
    tbStyle style;
    fView.GetCellStyle(style, column, row, true);
    const bool even = row % 2 == 0;

    std::string tag = "<td width=" + std::to_string(fView.GetColWidth(column, false));
    if (column == range.GetLeft())
        tag += " height=" + std::to_string(fView.GetRowHeight(row, false));
    tag += " bgcolor=";
    tag += Name(GetColorHtmlName(style.GetBackColor().GetColor(even), true));
    if (const std::string_view vertical = VerticalWord(style.GetAlignment().GetRealVAlignment(&fView));
        !vertical.empty())
        tag += " valign=\"" + std::string(vertical) + '"';

    std::string borders;
    tbEdge top, left, ignored;
    fView.GetBorder(column, row, top, left);
    if (HasLine(top))
        AppendEdge(top, borders.append("border-top: "));
    if (HasLine(left))
        AppendEdge(left, borders.append("border-left: "));
    if (column == range.GetRight()) {
        tbEdge right;
        fView.GetBorder(column + 1, row, ignored, right);
        if (HasLine(right))
            AppendEdge(right, borders.append("border-right: "));
    }
    if (row == range.GetBottom()) {
        tbEdge bottom;
        fView.GetBorder(column, row + 1, bottom, ignored);
        if (HasLine(bottom))
            AppendEdge(bottom, borders.append("border-bottom: "));
    }
    if (!borders.empty())
        tag += " style= \"" + borders + '"';
    tag += '>';
    tag += "<p align=\"" + std::string(AlignmentWord(style.GetAlignment().GetHAlignment())) + "\">";
    Put(tag);

    const tbFont& font = style.GetFont();
    VText fontName;
    fView.GetFontName(font.GetFontID(), fontName);
    Put("<font face='");
    PutEscaped(fontName, true);
    Put("' size=" + std::to_string(HtmlSizeOf(font.GetSize())) + " color=");
    Put(Name(GetColorHtmlName(font.GetNormalColor().GetColor(even), true)));
    Put(">");

    const tbFace& face = font.GetFace();
    const bool bold = face.GetBold() == kFlagOn;
    const bool italic = face.GetItalic() == kFlagOn;
    const bool underline = face.GetUnderline() == kFlagOn;
    Put(bold ? "<b>" : "");
    Put(italic ? "<i>" : "");
    Put(underline ? "<u>" : "");

    VText shown;
    fView._GetCellString(shown, style, column, row);
    if (shown.IsEmpty() && !borders.empty())
        Put("&nbsp;");
    else
        PutEscaped(shown);

    Put(underline ? "</u>" : "");
    Put(italic ? "</i>" : "");
    Put(bold ? "</b>" : "");
    Put("</font></p></td>");
    Put(kLineEnd);
}
