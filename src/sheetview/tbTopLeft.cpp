#include "sheetview/tbTopLeft.h"

#include "gridview/panes/VSplittedPane.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"
#include "sheetview/LinesToFit.h"
#include "ui/events/VClic.h"

namespace {

bool SelectsNothing(const tbTabulon& view)
{
    switch (view.GetCellSelectionMode()) {
    case CellSelectionMode::kNone:
    case CellSelectionMode::kOneRow:
    case CellSelectionMode::kOneColumn:
    case CellSelectionMode::kOneCell: return true;
    default: return view.GetSelectionTrigger() == 0;
    }
}

} // namespace

tbTopLeft::tbTopLeft(tbTabulon& view)
    : VFrame(nullptr)
    , fView(view)
{
}

void tbTopLeft::DoPaint(VPainter* painter)
{
    StandardPaint(painter, PaintMethod::kGridHeader, PaintStatus::kNormal);
}

bool tbTopLeft::DoLeftMouse(VClic& clic)
{
    if (clic.IsUp())
        return false;
    if (fView.IsTabulon()) {
        const TBEvent event = clic.IsRight()         ? TBEvent::kRightClicked
                              : clic.IsADoubleClic() ? TBEvent::kDoubleClicked
                                                     : TBEvent::kClicked;
        if (fView.CallEventCallBack(event, 0, 0))
            return true;
    }
    if (clic.IsADoubleClic()) {
        FitEverything();
        return true;
    }
    // The command reaches the view's own selection when no command table up the chain takes it.
    if ((!fView.IsTabulon() || !SelectsNothing(fView)) && !fView.DoCommand(this, kSelectAllCommand, 0))
        fView.DoSelectAll();
    return true;
}

bool tbTopLeft::DoRightMouse(VClic& clic)
{
    if (!clic.IsRight() || clic.IsUp())
        return false;
    fView.GetPlugIn()->WaitForContextualClic(0, 0);
    fView.CallEventCallBack(TBEvent::kRightClicked, 0, 0);
    return true;
}

/// Every row and then every column takes the size that its contents need. Each line that holds something is measured,
/// and each run of alike lines between them once, for all of its lines.
void tbTopLeft::FitEverything()
{
    const tbRange sheet(1, 1, fView.GetCellColCount(), fView.GetCellRowCount());
    // Sizes that can't be set whole are put back.
    const StKeptLineSizes keptRows(fView, false, 1, sheet.GetBottom());
    const StKeptLineSizes keptColumns(fView, true, 1, sheet.GetRight());
    StSkipReset batch(fView);
    for (const LineInterval& rows : FindLinesToFit(fView, sheet, false)) {
        if (const int32_t height = fView.GetRowMinHeight(rows.first, 1, kOpenBound); height > 0)
            fView.SetRowsHeight(height, rows.first, rows.last, false, RedrawMode::kNone);
    }
    for (const LineInterval& columns : FindLinesToFit(fView, sheet, true)) {
        if (const int32_t width = fView.GetColMinWidth(columns.first, 1, kOpenBound); width > 0)
            fView.SetColsWidth(width, columns.first, columns.last, false, RedrawMode::kNone);
    }
    batch.Close();
    fView.DoRowsHeightChanged(RedrawMode::kInvalidate);
    fView.DoColsWidthChanged(RedrawMode::kInvalidate);
    fView.SetDirtyDocument(true);
}

void tbTabulon::MakeTopLeftFrame()
{
    auto* corner = new tbTopLeft(*this);
    FindPane(1, 1)->SetTopLeftFrame(corner, false);
}
