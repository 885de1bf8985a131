// Where things go on every page of a document, for one paper. All lengths are pixels.
#pragma once

#include "sheetview/printing/PageAxis.h"
#include "sheetview/printing/Paper.h"

class tbPrintSettings;
class tbTabulon;

struct PageLayout {
    /// Printing wants a pixel to spare on a page; the breaks on the screen don't, and ignore the paper's scale.
    enum class Use { kPrinting, kScreen };

    /// With the view's print settings, or with others that it would take.
    PageLayout(const tbTabulon& view, const Paper& paper, Use use);
    PageLayout(const tbTabulon& view, const tbPrintSettings& settings, const Paper& paper, Use use);

    /// False when the margins, the header and footer texts and the printed headers leave the cells not a pixel of the
    /// paper, beside the one that printing spares: each line would get a page of its own, and none would show.
    bool HasRoomForCells() const { return fCellsWidth > 1 && fCellsHeight > 1; }

    int32_t fWidth;
    int32_t fHeight;
    PageMargins fMargins;
    int32_t fHeaderBand;
    int32_t fFooterBand;
    int32_t fRowHeaderWidth; ///< Both 0 when the headers aren't printed.
    int32_t fColHeaderHeight;
    int32_t fCellsWidth; ///< What is left for the cells.
    int32_t fCellsHeight;
    PageAxis fColumns;
    PageAxis fRows;
};
