#include "sheetview/painting/CellBlock.h"

#include "graphics/painters/VPainter.h"
#include "gridview/geometry/ShownLines.h"
#include "model/borders/tbEdgeList.h"
#include "model/pictures/tbPictureList.h"
#include "model/styles/tbColor.h"
#include "sheetview/painting/PaintState.h"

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

void CellBlock::PaintCells() const
{
    const Placement placement(*this);
    const auto columns =
        ListShownLines(fView.GetColAxis(), fCells.GetLeft(), fCells.GetRight(), false, fView.GetOriginX(false));
    const auto rows =
        ListShownLines(fView.GetRowAxis(), fCells.GetTop(), fCells.GetBottom(), false, fView.GetOriginY(false));
    const auto forEachCell = [&](auto paint) {
        for (const ShownLine& row : rows) {
            for (const ShownLine& column : columns)
                paint(column.fNumber, row.fNumber, VRect(column.fStart, row.fStart, column.fSize, row.fSize));
        }
    };

    forEachCell([&](int32_t column, int32_t row, const VRect& rect) {
        fView.DoPaintCellBackground(&fPainter, column, row, rect);
    });
    fView.RenewPaintStamp();
    forEachCell([&](int32_t column, int32_t row, const VRect& rect) {
        fView.DoPaintCell(&fPainter, nullptr, nullptr, column, row, rect, false, kCellPass, false);
    });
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
