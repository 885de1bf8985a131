/*
 * Collects the lines of the listing once, in the constructor, and paints them page by page.
 * Formulas come first, in the order of the cell iterator, then the named cells, with blank lines
 * between when there are both. The page count and the painting divide the same list by the same
 * number of lines per page, so they agree.
 */
#include "sheetview/printing/FormulaListing.h"

#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "graphics/painters/VComputingPainter.h"
#include "graphics/painters/VPrinterPainter.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/tbTabulon.h"

namespace {

constexpr size_t kLinesBeforeNames = 2;
constexpr char kWidestReference[] = "AAAA9999 : ";

// At least one line, even on tiny paper, because GetPageCount divides by it. A height of 800 with
// margins of 20 and 20 and a font height of 12 gives 760 / 12 = 63 lines.
size_t CountLinesPerPage(const Paper& paper)
{
    VComputingPainter painter;
    painter.SetStdFont(StdFont::kPrinting);
    const int32_t height = paper.fHeight - paper.fUnprintable.fTop - paper.fUnprintable.fBottom;
    return static_cast<size_t>(std::max(height / painter.GetFontHeight(), 1));
}

} // namespace

FormulaListing::FormulaListing(tbTabulon& view, const Paper& paper)
    : fWidth(paper.fWidth)
    , fHeight(paper.fHeight)
    , fMargins(paper.fUnprintable)
    , fLinesPerPage(CountLinesPerPage(paper))
{
    for (tbCellDataIterator cells(view); tbCellData* data = cells.Next();) {
        if (!data->IsAFormula())
            continue;
        fLines.push_back({{cells.GetColumn(), cells.GetRow()}, {}});
        data->GetEditString(fLines.back().fText, view, cells.GetColumn(), cells.GetRow());
    }

    VArrayString names;
    VArrayLong columns;
    VArrayLong rows;
    view.GetCellNames(names, columns, rows);
    // The added lines keep a default cell, by which PaintPage knows them as blank.
    if (!fLines.empty() && names.GetCount() > 0)
        fLines.resize(fLines.size() + kLinesBeforeNames);
    // These arrays count from 1.
    for (int32_t i = 1; i <= names.GetCount(); ++i)
        fLines.push_back({{columns.GetLong(i), rows.GetLong(i)}, VText(*names.GetVString(i))});
}

/// An empty list is one blank page.
int32_t FormulaListing::GetPageCount() const
{
    // Rounds up: 130 lines at 63 a page give (130 + 62) / 63 = 3 pages.
    return static_cast<int32_t>(std::max<size_t>((fLines.size() + fLinesPerPage - 1) / fLinesPerPage, 1));
}

void FormulaListing::PaintPage(VPainter& painter, int32_t page) const
{
    PaintPaper(painter, fWidth, fHeight, [&] {
        painter.SetStdFont(StdFont::kPrinting);
        painter.SetTextStdColor(StdColor::kBlack);
        const double textLeft = fMargins.fLeft + painter.GetTextWidth(VText(kWidestReference));
        const int32_t lineHeight = painter.GetFontHeight();
        // Starts above the margin by the descent, as each line first moves down by its height.
        // With a margin of 20, a height of 12 and a descent of 3, the first baseline is at 29 and
        // its descenders end at 32.
        int32_t baseline = fMargins.fTop - painter.GetFontDescent();

        // Pages count from 1, so page 2 at 63 lines a page starts at index 63.
        const size_t first = static_cast<size_t>(page - 1) * fLinesPerPage;
        for (size_t i = first; i < std::min(first + fLinesPerPage, fLines.size()); ++i) {
            const auto& [cell, text] = fLines[i];
            baseline += lineHeight;
            if (cell == tbCell())
                continue;
            VText reference;
            VCellView::ColumnNumberToString(reference, cell.fColumn);
            reference.AppendLong(cell.fRow);
            reference += VText(" :");
            painter.SetFontBold(true);
            painter.SetTextPos(fMargins.fLeft, baseline);
            painter.DrawText(reference);
            painter.SetFontBold(false);
            painter.SetTextPos(textLeft, baseline);
            painter.DrawText(text);
        }
    });
}
