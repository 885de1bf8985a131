// The cells of one page or band, with the row and column headers if they are printed.
#pragma once

#include "sheetview/printing/PageAxis.h"

class tbTabulon;
class VPainter;
class VRect;
class VString;
struct tbCell;

struct PrintedTable {
    /// Draws with the top left corner at the painter's origin, and with the grid if the print settings ask for it.
    void Paint(tbTabulon& view, VPainter& painter) const;

    PageLines fColumns;
    PageLines fRows;
    int32_t fRowHeaderWidth = 0; ///< Both 0 without headers.
    int32_t fColHeaderHeight = 0;
    /// In a band the titles follow their style's alignment, and the grid is closed inside the cells, not around them.
    bool fIsBand = false;
    bool fWithCells = true;

private:
    void PaintHeaders(tbTabulon& view, VPainter& painter) const;
    void PaintTitle(tbTabulon& view, VPainter& painter, tbCell header, const VString& title, const VRect& box) const;
};
