#include "sheetview/printing/PageLayout.h"

#include "graphics/painters/VComputingPainter.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"
#include "sheetview/painting/CellBlock.h"

namespace {

using Use = PageLayout::Use;

constexpr int32_t kBorderRoom = 2 * CellBlock::kBorderReach;

/// The document's margins, but never closer to the edge than the printer can go.
PageMargins FindMargins(const tbPrintSettings& settings, const Paper& paper, Use use)
{
    const bool printing = use == Use::kPrinting;
    const int32_t clearance = printing ? 2 : 1;
    const double factor = printing ? double{Paper::kFullScale} / std::max(paper.fScale, 1) : 1;
    const auto side = [&](int16_t wanted, int32_t unprintable) {
        return std::max(Saturate<int32_t>(factor * wanted), unprintable + clearance);
    };
    const PageMargins& edge = paper.fUnprintable;
    return {side(settings.GetLeftMargin(), edge.fLeft), side(settings.GetTopMargin(), edge.fTop),
            side(settings.GetRightMargin(), edge.fRight), side(settings.GetBottomMargin(), edge.fBottom)};
}

int32_t MeasureBand(const tbTabulon& view, decltype(&tbPrintSettings::GetHeaderHeight) measure)
{
    VComputingPainter painter;
    return (view.GetPrinterSettings().*measure)(&view, &painter);
}

int32_t UnzoomedHeader(const tbTabulon& view, int32_t size)
{
    return view.GetPrinterSettings().GetHeaders() ? Saturate<int32_t>(size / view.GetScale()) : 0;
}

PageAxis MakeAxis(const tbTabulon& view, const GridAxis& axis, int32_t available, Use use)
{
    LineSpan repeated;
    if (axis.IsRows())
        view.GetPrinterSettings().GetRepeatedRows(repeated.fFirst, repeated.fLast);
    else
        view.GetPrinterSettings().GetRepeatedCols(repeated.fFirst, repeated.fLast);
    return {axis, repeated, use == Use::kPrinting ? available - 1 : available};
}

} // namespace

PageLayout::PageLayout(const tbTabulon& view, const Paper& paper, Use use)
    : fWidth(paper.fWidth)
    , fHeight(paper.fHeight)
    , fMargins(FindMargins(view.GetPrinterSettings(), paper, use))
    , fHeaderBand(MeasureBand(view, &tbPrintSettings::GetHeaderHeight))
    , fFooterBand(MeasureBand(view, &tbPrintSettings::GetFooterHeight))
    , fRowHeaderWidth(UnzoomedHeader(view, view.GetRowHeaderWidth(false)))
    , fColHeaderHeight(UnzoomedHeader(view, view.GetColHeaderHeight(false)))
    , fCellsWidth(fWidth - kBorderRoom - fMargins.fLeft - fMargins.fRight - fRowHeaderWidth)
    , fCellsHeight(fHeight - kBorderRoom - fMargins.fTop - fMargins.fBottom - fHeaderBand - fFooterBand
                   - fColHeaderHeight)
    , fColumns(MakeAxis(view, view.GetColAxis(), fCellsWidth, use))
    , fRows(MakeAxis(view, view.GetRowAxis(), fCellsHeight, use))
{
}
