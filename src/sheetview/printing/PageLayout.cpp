/*
 * Works out how much of a paper is left for cells and gives that to two page axes, one for columns
 * and one for rows. Margins, text bands and headers are settled first, since the cells get what
 * remains after them. Printing and the screen take the same path, but differ in the margins'
 * scale, the clearance at the edge and the pixel spared on each axis.
 */
#include "sheetview/printing/PageLayout.h"

#include "graphics/painters/VComputingPainter.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"
#include "sheetview/painting/CellBlock.h"

namespace {

using Use = PageLayout::Use;

// Borders may reach past the cells at both ends, hence twice the reach.
constexpr int32_t kBorderRoom = 2 * CellBlock::kBorderReach;

/// The document's margins, but never closer to the edge than the printer can go.
PageMargins FindMargins(const tbPrintSettings& settings, const Paper& paper, Use use)
{
    const bool printing = use == Use::kPrinting;
    const int32_t clearance = printing ? 2 : 1;
    // The paper measures more pixels at a smaller scale, so the margins grow alike: at 50, a
    // wanted 36 becomes 72. A scale below 1 counts as 1, which keeps the division defined.
    const double factor = printing ? double{Paper::kFullScale} / std::max(paper.fScale, 1) : 1;
    const auto side = [&](int16_t wanted, int32_t unprintable) {
        return std::max(Saturate<int32_t>(factor * wanted), unprintable + clearance);
    };
    const PageMargins& edge = paper.fUnprintable;
    return {side(settings.GetLeftMargin(), edge.fLeft), side(settings.GetTopMargin(), edge.fTop),
            side(settings.GetRightMargin(), edge.fRight), side(settings.GetBottomMargin(), edge.fBottom)};
}

int32_t MeasureBand(const tbTabulon& view, const tbPrintSettings& settings,
                    decltype(&tbPrintSettings::GetHeaderHeight) measure)
{
    VComputingPainter painter;
    return (settings.*measure)(&view, &painter);
}

int32_t UnzoomedHeader(const tbTabulon& view, const tbPrintSettings& settings, int32_t size)
{
    // At a view scale of 2, a header of 40 pixels takes 20 here.
    return settings.GetHeaders() ? Saturate<int32_t>(size / view.GetScale()) : 0;
}

PageAxis MakeAxis(const tbPrintSettings& settings, const GridAxis& axis, int32_t available, Use use)
{
    LineSpan repeated;
    if (axis.IsRows())
        settings.GetRepeatedRows(repeated.fFirst, repeated.fLast);
    else
        settings.GetRepeatedCols(repeated.fFirst, repeated.fLast);
    return {axis, repeated, use == Use::kPrinting ? available - 1 : available};
}

} // namespace

PageLayout::PageLayout(const tbTabulon& view, const Paper& paper, Use use)
    : PageLayout(view, view.GetPrinterSettings(), paper, use)
{
}

// Members are set in the order the struct declares them: cell sizes read the margins, bands and
// headers, and the axes read the cell sizes. Moving a declaration could make one read an unset
// value.
PageLayout::PageLayout(const tbTabulon& view, const tbPrintSettings& settings, const Paper& paper, Use use)
    : fWidth(paper.fWidth)
    , fHeight(paper.fHeight)
    , fMargins(FindMargins(settings, paper, use))
    , fHeaderBand(MeasureBand(view, settings, &tbPrintSettings::GetHeaderHeight))
    , fFooterBand(MeasureBand(view, settings, &tbPrintSettings::GetFooterHeight))
    , fRowHeaderWidth(UnzoomedHeader(view, settings, view.GetRowHeaderWidth(false)))
    , fColHeaderHeight(UnzoomedHeader(view, settings, view.GetColHeaderHeight(false)))
    , fCellsWidth(fWidth - kBorderRoom - fMargins.fLeft - fMargins.fRight - fRowHeaderWidth)
    , fCellsHeight(fHeight - kBorderRoom - fMargins.fTop - fMargins.fBottom - fHeaderBand - fFooterBand
                   - fColHeaderHeight)
    , fColumns(MakeAxis(settings, view.GetColAxis(), fCellsWidth, use))
    , fRows(MakeAxis(settings, view.GetRowAxis(), fCellsHeight, use))
{
}
