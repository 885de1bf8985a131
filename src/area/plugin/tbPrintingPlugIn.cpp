/*
 * Prints a spreadsheet as bands of whole rows from an off-screen area that the printing plug-in
 * owns. fLastPrintedRow is the progress that the calls share: a first call of
 * GetRemainingPrintHeight sets it to 0, DoPrintBand moves it on, and later heights are counted
 * from it. A new printing must therefore begin with that first call, or it goes on where the last
 * one stopped.
 */
#include "area/plugin/tbPrintingPlugIn.h"

#include "area/plugin/tbDocMgr.h"
#include "area/tbPackage.h"
#include "area/tbPlugIn.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"
#include "sheetview/painting/CellBlock.h"

namespace {

/// What every band takes besides its rows.
int32_t GetBandOverhead(const tbTabulon& view)
{
    return 2 * CellBlock::kBorderReach + (view.GetPrinterSettings().GetHeaders() ? view.GetColHeaderHeight(false) : 0);
}

int64_t GetHeightUpTo(const tbTabulon& view, int32_t row)
{
    return view.GetRowAxis().GetExtent(std::min(row, view.GetVisibleRowsCount()), false);
}

} // namespace

VPrintingPlugIn* tbPackage::DoCreatePrintingPlugIn(int32_t selector, AreaParams* params)
{
    return selector == kSpreadsheetSelector ? new tbPrintingPlugIn(selector, params) : nullptr;
}

tbPlugIn* tbPackage::GetPrintedArea(VFrame& band)
{
    return static_cast<tbPrintingPlugIn&>(band).GetPlugIn();
}

tbPrintingPlugIn::tbPrintingPlugIn(int32_t selector, AreaParams* params)
    : VPrintingPlugIn(selector, params)
    , fArea(std::make_unique<tbPlugIn>(selector))
{
    fArea->DoInitOffscreen();
    CheckDocMgr();
}

// Defined here, where tbPlugIn is a complete type: the header only names it, and unique_ptr can't
// delete it there.
tbPrintingPlugIn::~tbPrintingPlugIn() = default;

std::unique_ptr<VPlugInDocMgr> tbPrintingPlugIn::DoCreateDocMgr() const
{
    return std::make_unique<tbDocMgr>(*fArea);
}

int32_t tbPrintingPlugIn::GetRemainingPrintHeight(bool firstCall)
{
    if (firstCall)
        fLastPrintedRow = 0;
    const tbTabulon& view = *fArea->GetTabulon();
    // A border over whole columns or the whole sheet would make the band as long as the sheet.
    tbCell last;
    view.GetLastUsedCell(last.fColumn, last.fRow);
    const int64_t rows = GetHeightUpTo(view, last.fRow) - GetHeightUpTo(view, fLastPrintedRow);
    return Saturate<int32_t>(std::max<int64_t>(rows, 0) + GetBandOverhead(view));
}

void tbPrintingPlugIn::DoPrintBand(VPainter* painter, int32_t height)
{
    tbTabulon& view = *fArea->GetTabulon();
    const int64_t room = int64_t{height} - GetBandOverhead(view);
    if (room < 0)
        return;
    // Rows past the last printable one are neither counted by the remaining height nor printed.
    tbCell lastPrintable;
    view.GetLastUsedCell(lastPrintable.fColumn, lastPrintable.fRow);
    // With rows 20 high, row 2 printed last and a room of 50, the search is at 40 + 50 = 90,
    // inside row 5, so row 4 is the last that fits whole. An answer of 0 means that no row lies
    // there.
    const int32_t firstTooMany = view.FindRowAt(GetHeightUpTo(view, fLastPrintedRow) + room, false);
    const int32_t last =
        std::min(firstTooMany != 0 ? firstTooMany - 1 : view.GetVisibleRowsCount(), lastPrintable.fRow);
    // The exchange gives the old last row and stores the new one in a single step.
    if (last > fLastPrintedRow)
        view.PrintRows(painter, std::exchange(fLastPrintedRow, last) + 1, last);
}
