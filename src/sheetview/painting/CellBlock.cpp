#include "sheetview/painting/CellBlock.h"

#include "graphics/painters/VPainter.h"
#include "gridview/cells/VCellColumn.h"
#include "gridview/geometry/ShownLines.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/pictures/tbPictureList.h"
#include "model/styles/tbColor.h"
#include "model/styles/tbStyle.h"
#include "sheetview/painting/BackColours.h"
#include "sheetview/painting/PaintState.h"

#include <map>

void FillOnPaper(VPainter& painter, const VRect& rect, RGBLong color)
{
    constexpr RGBLong kPaper = MakeRGBLong(255, 255, 255);
    if (color == kNoBackground || color == kNoColor || color == kPaper)
        return;
    painter.SetDrawingTransferMode(TransferMode::kCopy);
    painter.SetFillStdPattern(PatternStyle::kSolid);
    painter.SetFillColor(color);
    painter.FillVRect(rect);
}

/// For a scope, the painter takes grid coordinates, from the block's top left cell, and is clipped to the block and a
/// margin.
class CellBlock::Placement {
public:
    explicit Placement(const CellBlock& block, int32_t margin = 0)
        : fOrigin(block.fView, block.Origin())
        , fClip(block.fArea)
        , fPainter(block.fPainter)
    {
        fPainter.AddOffset(SubtractCoords(block.fX, fClip.GetX()), SubtractCoords(block.fY, fClip.GetY()));
        fClip.Inset(-margin, -margin);
        fPainter.SaveClip();
        fPainter.ClipVRectInClip(fClip);
    }
    Placement(const Placement&) = delete;
    ~Placement()
    {
        fPainter.RestoreClip();
        fPainter.RestoreOffset();
    }

    StGridOrigin fOrigin;
    VRect fClip;

private:
    VPainter& fPainter;
};

CellBlock::CellBlock(tbTabulon& view, VPainter& painter, const VCellRange& cells, int32_t x, int32_t y)
    : fView(view)
    , fPainter(painter)
    , fCells(cells)
    , fX(x)
    , fY(y)
{
    const StGridOrigin origin(view, Origin());
    fArea = view.GetRangeRect(cells, false);
}

VCellView::Origin CellBlock::Origin() const
{
    return {std::max(fCells.GetLeft(), 1), std::max(fCells.GetTop(), 1)};
}

void CellBlock::PaintPictures(int16_t layer) const
{
    const Placement placement(*this);
    fView.GetPictureList().DoPaint(fView, &fPainter, nullptr, fArea, false, layer, false);
}

void CellBlock::PaintPicturesBehind() const
{
    PaintPictures(tbPictureList::kPassBehind);
}

namespace {

const ShownLine* FindShown(const std::vector<ShownLine>& lines, int32_t number)
{
    const auto found = std::ranges::lower_bound(lines, number, {}, &ShownLine::fNumber);
    return found != lines.end() && found->fNumber == number ? &*found : nullptr;
}

/// Calls `paint(column, row)` row by row, in the order of the cells, for those whose paint can draw something: the
/// cells that hold a text, and the first free cell after each text and at the block's start, in each row and in each
/// column that holds any, where a text that runs on from a neighbour is looked for. The free cells after that one find
/// what it found, so what the other cells cost is left out, and a block costs what its rows and columns hold, not its
/// cells.
template <class Paint>
void ForEachCellThatMayDraw(const tbTabulon& view, const std::vector<ShownLine>& columns,
                            const std::vector<ShownLine>& rows, Paint paint)
{
    const int32_t left = columns.front().fNumber;
    const int32_t right = columns.back().fNumber;
    const int32_t top = rows.front().fNumber;
    const int32_t bottom = rows.back().fNumber;
    // The cells to paint by row: those that hold a text, and in the columns the first free ones.
    std::map<int32_t, std::vector<int32_t>> held;
    std::map<int32_t, std::vector<int32_t>> opening;
    // Adds the first free cell of the lines from `from` to `to`: a free cell whose style hides it looks for nothing,
    // so the one after it does.
    const auto addFirstFree = [&](const std::vector<ShownLine>& lines, int32_t from, int32_t to, auto add) {
        for (auto line = std::ranges::lower_bound(lines, from, {}, &ShownLine::fNumber);
             line != lines.end() && line->fNumber <= to; ++line) {
            const auto [column, row] = add(line->fNumber);
            tbStyle style;
            view.GetCellStyle(style, column, row, true);
            if (style.GetHidden() != kFlagOn)
                break;
        }
    };
    std::vector<int32_t> heldRows;
    view.GetCellColsList()->VisitAfter(left - 1, right, [&](int32_t column, VObject* record) {
        const VIndexedList* cells = static_cast<VCellColumn*>(record)->GetCellsList();
        if (!cells)
            return true;
        heldRows.clear();
        cells->VisitAfter(top - 1, bottom, [&](int32_t row, VObject* cell) {
            if (HasContent(view, cell)) {
                held[row].push_back(column);
                heldRows.push_back(row);
            }
            return true;
        });
        if (!FindShown(columns, column))
            return true;
        const auto addInColumn = [&](int32_t row) {
            opening[row].push_back(column);
            return std::pair(column, row);
        };
        int32_t from = top;
        for (const int32_t row : heldRows) {
            addFirstFree(rows, from, row - 1, addInColumn);
            from = row + 1;
        }
        addFirstFree(rows, from, bottom, addInColumn);
        return true;
    });

    const std::vector<int32_t> none;
    std::vector<int32_t> candidates;
    for (const ShownLine& row : rows) {
        const auto opened = opening.find(row.fNumber);
        candidates = opened != opening.end() ? opened->second : none;
        const auto addInRow = [&](int32_t column) {
            candidates.push_back(column);
            return std::pair(column, row.fNumber);
        };
        const auto found = held.find(row.fNumber);
        int32_t from = left;
        for (const int32_t column : found != held.end() ? found->second : none) {
            addFirstFree(columns, from, column - 1, addInRow);
            candidates.push_back(column);
            from = column + 1;
        }
        addFirstFree(columns, from, right, addInRow);
        std::ranges::sort(candidates);
        candidates.erase(std::ranges::unique(candidates).begin(), candidates.end());
        for (const int32_t column : candidates) {
            if (const ShownLine* shown = FindShown(columns, column))
                paint(*shown, row);
        }
    }
}

} // namespace

void CellBlock::PaintCells() const
{
    const Placement placement(*this);
    const auto columns =
        ListShownLines(fView.GetColAxis(), fCells.GetLeft(), fCells.GetRight(), false, fView.GetOriginX(false));
    const auto rows =
        ListShownLines(fView.GetRowAxis(), fCells.GetTop(), fCells.GetBottom(), false, fView.GetOriginY(false));
    PaintBackColours(fView, fCells, columns, rows,
                     {[&](const tbCellData* data, int32_t column, int32_t row) {
                          tbStyle style;
                          fView.GetCellStyle(style, data, column, row, true);
                          return style.GetBackColor().GetColor(IsEvenRow(row));
                      },
                      [&](RGBLong color, const VRect& rect) { FillOnPaper(fPainter, rect, color); }});

    fView.RenewPaintStamp(columns.empty() || rows.empty() ? VCellRange()
                                                          : VCellRange(columns.front().fNumber, rows.front().fNumber,
                                                                       columns.back().fNumber, rows.back().fNumber));
    const auto paint = [&](const ShownLine& column, const ShownLine& row) {
        fView.DoPaintCell(&fPainter, nullptr, nullptr, column.fNumber, row.fNumber,
                          VRect(column.fStart, row.fStart, column.fSize, row.fSize), false, kCellPass, false);
    };
    if (columns.empty() || rows.empty()) {
        // Nothing of the block is shown.
    } else if (fView.HoldsLinkedRows(rows.front().fNumber, rows.back().fNumber)) {
        // A linked row's cells have no records to be found by.
        for (const ShownLine& row : rows) {
            for (const ShownLine& column : columns)
                paint(column, row);
        }
    } else {
        ForEachCellThatMayDraw(fView, columns, rows, paint);
    }
    fPainter.SetTextAngle(0);
    fView.PaintGridLines(fPainter, fCells, false);
}

void CellBlock::PaintBordersAndPictures() const
{
    {
        const Placement placement(*this, kBorderReach);
        fView.GetEdgeList().DoPaint(fView, &fPainter, nullptr, fArea, false);
    }
    PaintPictures(tbPictureList::kPassInFront);
}

void CellBlock::Paint() const
{
    PaintPicturesBehind();
    PaintCells();
    PaintBordersAndPictures();
}
