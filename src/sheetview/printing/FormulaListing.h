// The printed list of a document's formulas, column by column, and then of its named cells.
#pragma once

#include "core/strings/VString.h"
#include "model/SheetTypes.h"
#include "sheetview/printing/Paper.h"

#include <vector>

class tbTabulon;
class VPainter;

class FormulaListing {
public:
    FormulaListing(tbTabulon& view, const Paper& paper);

    int32_t GetPageCount() const;
    void PaintPage(VPainter& painter, int32_t page) const;

private:
    /// A blank line has no cell.
    struct Line {
        tbCell fCell;
        VText fText;
    };

    std::vector<Line> fLines;
    int32_t fWidth;
    int32_t fHeight;
    PageMargins fMargins;
    size_t fLinesPerPage;
};
