/*
 * Draws the cells of one page or band as a mosaic of blocks, one for each pairing of a row span
 * with a column span. Paint first places all the blocks, moving on by the size that the view
 * measures for each, and then draws in passes over the whole set. LayOut walks the same spans
 * again for the headers, so both have to add up the same sizes for a title to stand beside its
 * cells. The view's own grid setting is replaced while painting and put back at the end.
 */
#include "sheetview/printing/PrintedTable.h"

#include "graphics/painters/VPainter.h"
#include "gridview/geometry/ShownLines.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "sheetview/painting/CellBlock.h"

namespace {

/// For a scope, the view's grid is shown as the print settings say.
class StPrintedGrid {
public:
    explicit StPrintedGrid(tbTabulon& view)
        : fView(view)
        , fWasVisible(view.IsGridVisible())
    {
        view.SetGridVisible(view.GetPrinterSettings().GetGrid());
    }
    StPrintedGrid(const StPrintedGrid&) = delete;
    ~StPrintedGrid() { fView.SetGridVisible(fWasVisible); }

private:
    tbTabulon& fView;
    bool fWasVisible;
};

/// The lines of all spans, laid side by side from `start`.
std::vector<ShownLine> LayOut(const GridAxis& axis, const PageLines& spans, int32_t& start)
{
    std::vector<ShownLine> lines;
    // `start` comes in as the first free position and goes out as the end of the last line. From
    // 30, lines of 20 and 25 land at 30 and 50, and `start` is left at 75.
    for (const LineSpan& span : spans) {
        for (const ShownLine& line : ListShownLines(axis, span.fFirst, span.fLast, false))
            lines.push_back({line.fNumber, std::exchange(start, AddCoords(start, line.fSize)), line.fSize});
    }
    return lines;
}

} // namespace

void PrintedTable::Paint(tbTabulon& view, VPainter& painter) const
{
    const StPrintedGrid grid(view);
    std::vector<CellBlock> blocks;
    int32_t x = fRowHeaderWidth;
    int32_t y = fColHeaderHeight;
    for (const LineSpan& rows : fRows) {
        VRect area;
        x = fRowHeaderWidth;
        for (const LineSpan& columns : fColumns) {
            const VCellRange cells(columns.fFirst, rows.fFirst, columns.fLast, rows.fLast);
            blocks.emplace_back(view, painter, cells, x, y);
            // The block is measured from its own first cell, so that its coordinates stay small
            // however far down the sheet it lies.
            const StGridOrigin origin(view, {std::max(cells.GetLeft(), 1), std::max(cells.GetTop(), 1)});
            area = view.GetRangeRect(cells, false);
            x = AddCoords(x, area.GetWidth());
        }
        // Blocks side by side share their rows, so the height of the last one measured serves for
        // all of them.
        y = AddCoords(y, area.GetHeight());
    }

    // Without headers the outline is drawn here. For a table of 200 by 50 a band passes the box
    // (0, 0, 200, 50) and a page (-1, -1, 201, 51), which begins one pixel outside the cells.
    if (view.GetPrinterSettings().GetHeaders())
        PaintHeaders(view, painter);
    else
        view.PaintGridEdge(painter, fIsBand ? VRect(0, 0, x, y) : VRect(-1, -1, AddCoords(x, 1), AddCoords(y, 1)));
    // Each pass covers all blocks before the next one starts. Finishing block by block would let
    // the cells of a later block paint over borders that reach into it from its neighbour.
    for (const CellBlock& block : blocks)
        block.PaintPicturesBehind();
    for (const CellBlock& block : blocks) {
        if (fWithCells)
            block.PaintCells();
    }
    for (const CellBlock& block : blocks)
        block.PaintBordersAndPictures();
}

void PrintedTable::PaintHeaders(tbTabulon& view, VPainter& painter) const
{
    // LayOut moves these two on to the far edges of the table, where the long rules below end.
    int32_t right = fRowHeaderWidth;
    int32_t bottom = fColHeaderHeight;
    const std::vector<ShownLine> columns = LayOut(view.GetColAxis(), fColumns, right);
    const std::vector<ShownLine> rows = LayOut(view.GetRowAxis(), fRows, bottom);

    VText title;
    bool autoSort = false;
    for (const auto& [column, x, width] : columns) {
        view.GetColHeaderTitle(column, title, autoSort);
        PaintTitle(view, painter, {column, kColHeaderRow}, title, {x, 0, width, fColHeaderHeight});
    }
    for (const auto& [row, y, height] : rows) {
        view.GetRowHeaderTitle(row, title);
        PaintTitle(view, painter, {kRowHeaderColumn, row}, title, {0, y, fRowHeaderWidth, height});
    }

    painter.SetLineWidth(1);
    painter.SetLineStdPattern(PatternStyle::kBlack);
    painter.SetLineStdColor(StdColor::kBlack);
    // A rule takes the last pixel of its line: a column at 30 with a width of 20 is closed at 49.
    for (const auto& [column, x, width] : columns)
        painter.DrawVLineRel(AddCoords(x, width - 1), 0, 0, fColHeaderHeight - 1);
    for (const auto& [row, y, height] : rows)
        painter.DrawVLineRel(0, AddCoords(y, height - 1), fRowHeaderWidth - 1, 0);
    for (const int32_t y : {0, fColHeaderHeight - 1})
        painter.DrawVLine(0, y, right - 1, y);
    for (const int32_t x : {0, fRowHeaderWidth - 1})
        painter.DrawVLine(x, 0, x, bottom - 1);
}

void PrintedTable::PaintTitle(tbTabulon& view, VPainter& painter, tbCell header, const VString& title,
                              const VRect& box) const
{
    tbStyle style;
    view.GetCellStyle(style, header.fColumn, header.fRow, true);
    style.GetFont().DoSetFont(&view, &painter, false);
    if (fIsBand) {
        style.GetAlignment().DoPaintString(&view, header.fColumn, header.fRow, &painter, title, kValueString,
                                           box.GetX(), box.GetY(), box.GetWidth(), box.GetHeight(), false);
        // An angle set while painting this title must not turn the text that is drawn next.
        painter.SetTextAngle(0);
    } else if (title.FindUniChar(u'\r') > 0) {
        painter.DrawTextBoxMultiLines(title, AlignStyle::kCenter, AlignStyle::kCenter, box);
    } else {
        painter.DrawTextBox(title, AlignStyle::kCenter, AlignStyle::kCenter, box);
    }
}
