// A range of cells drawn without zoom and without a pane: on a page, in a printed band or in a picture.
#pragma once

#include "core/utilities/StdColor.h"
#include "gridview/VCellRange.h"
#include "gridview/VCellView.h"
#include "system/geometry/VRect.h"

class tbTabulon;
class VPainter;

/// Fills with a back colour, unless that is none or the paper's own white.
void FillOnPaper(VPainter& painter, const VRect& rect, RGBLong color);

class CellBlock {
public:
    /// How far the borders along a block's sides reach beyond it.
    static constexpr int32_t kBorderReach = 3;

    /// The block's top left corner goes to (x, y).
    CellBlock(tbTabulon& view, VPainter& painter, const VCellRange& cells, int32_t x, int32_t y);

    /// Blocks that touch take these three steps together, in this order.
    void PaintPicturesBehind() const;
    void PaintCells() const;
    void PaintBordersAndPictures() const;
    /// All three, for a block that stands alone.
    void Paint() const;

private:
    class Placement;

    void PaintPictures(int16_t layer) const;
    /// The block's own positions count from its top left cell, so that it can be drawn wherever it lies.
    VCellView::Origin Origin() const;

    tbTabulon& fView;
    VPainter& fPainter;
    VCellRange fCells;
    VRect fArea; ///< In the grid, from `Origin`.
    int32_t fX;
    int32_t fY;
};
