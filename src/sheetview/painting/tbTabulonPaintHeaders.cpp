// The strips of column and row headers.
#include "graphics/painters/VPainter.h"
#include "model/styles/tbStyle.h"
#include "sheetview/painting/PaintState.h"

namespace {

constexpr int32_t kLargestSortMark = 5;
constexpr int32_t kSortMarkClearance = 4;
constexpr int32_t kSortMarkMargin = 5;

void EraseStrip(VPainter& painter, const VRect& rect, int16_t pass)
{
    if (pass != kCellPass)
        return;
    painter.SetEraseStdColor(StdColor::kWhite);
    painter.EraseVRect(rect);
}

void PaintFace(VPainter& painter, const VRect& rect, bool pressed)
{
    painter.StandardPaint(PaintMethod::kGridHeader, pressed ? PaintStatus::kPressed : PaintStatus::kNormal, rect.GetX(),
                          rect.GetY(), rect.GetWidth(), rect.GetHeight());
}

void PaintSortMark(VPainter& painter, const VRect& rect, bool ascending)
{
    const int32_t size = std::min(rect.GetHeight() - kSortMarkClearance, kLargestSortMark);
    if (size <= 1)
        return;
    const int32_t middle = rect.GetRight() - kSortMarkMargin - size;
    const int32_t top = rect.GetTop() + (rect.GetHeight() - size) / 2;
    painter.SetLineWidth(1);
    painter.SetLineStdPattern(PatternStyle::kSolid);
    painter.SetLineStdColor(StdColor::kShadowEdge);
    for (int32_t line = 0; line < size; ++line) {
        const int32_t half = ascending ? line : size - 1 - line;
        painter.DrawVLine(middle - half, top + line, middle + half, top + line);
    }
}

void PaintTitle(tbTabulon& view, VPainter& painter, tbCell header, const VString& title, const VRect& rect, bool scaled)
{
    tbStyle style;
    view.GetCellStyle(style, header.fColumn, header.fRow, true);
    style.GetFont().DoSetFont(&view, &painter, scaled);
    style.GetAlignment().DoPaintString(&view, header.fColumn, header.fRow, &painter, title, kValueString, rect.GetX(),
                                       rect.GetY(), rect.GetWidth(), rect.GetHeight(), false);
    painter.SetTextAngle(0);
}

} // namespace

void tbTabulon::DoPaintColHeaderPrepare(VPainter* painter, const VRegion*, VSplittedPane*, const VRect& rect,
                                        int16_t pass, bool)
{
    EraseStrip(*painter, rect, pass);
}

void tbTabulon::DoPaintRowHeaderPrepare(VPainter* painter, const VRegion*, VSplittedPane*, const VRect& rect,
                                        int16_t pass, bool)
{
    EraseStrip(*painter, rect, pass);
}

void tbTabulon::DoPaintColFooterPrepare(VPainter* painter, const VRegion*, VSplittedPane*, const VRect& rect,
                                        int16_t pass, bool)
{
    EraseStrip(*painter, rect, pass);
}

void tbTabulon::DoPaintColHeader(VPainter* painter, const VRegion*, VSplittedPane* pane, int32_t column,
                                 const VRect& rect, int16_t pass, bool scaled)
{
    if (pass != kCellPass)
        return;
    VText title;
    bool autoSort = false;
    GetColHeaderTitle(column, title, autoSort);
    PaintFace(*painter, rect, IsColSelected(column) || (column == fPressedColHeader && IsActivePane(pane)));
    if (column == fSortColumn)
        PaintSortMark(*painter, rect, fSortAscending);
    PaintTitle(*this, *painter, {column, kColHeaderRow}, title, rect, scaled);
}

void tbTabulon::DoPaintRowHeader(VPainter* painter, const VRegion*, VSplittedPane*, int32_t row, const VRect& rect,
                                 int16_t pass, bool scaled)
{
    if (pass != kCellPass)
        return;
    VText title;
    GetRowHeaderTitle(row, title);
    PaintFace(*painter, rect, IsRowSelected(row));
    PaintTitle(*this, *painter, {kRowHeaderColumn, row}, title, rect, scaled);
}

void tbTabulon::SetSortMark(int32_t column, bool ascending)
{
    fSortColumn = column;
    fSortAscending = ascending;
}
