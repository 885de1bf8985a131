// Where things go on every page of a document, for one paper. All lengths are pixels.
#pragma once

#include "sheetview/printing/PageAxis.h"
#include "sheetview/printing/Paper.h"

class tbTabulon;

struct PageLayout {
    /// Printing wants a pixel to spare on a page; the breaks on the screen don't, and ignore the paper's scale.
    enum class Use { kPrinting, kScreen };

    PageLayout(const tbTabulon& view, const Paper& paper, Use use);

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
