#include "sheetview/tbTopLeft.h"

#include "gridview/panes/VSplittedPane.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"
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

/// Only rows and columns that hold cells are measured; the others keep their size.
void tbTopLeft::FitEverything()
{
    StSkipReset batch(fView);
    fView.ForEachLineWithRecord(false, 1, fView.GetCellRowCount(), [&](int32_t row) {
        if (const int32_t height = fView.GetRowMinHeight(row, 1, kOpenBound); height > 0)
            fView.SetRowHeight(height, row, RedrawMode::kNone);
    });
    for (int32_t column = 0; fView.GetCellColsList()->Next(column) && column <= fView.GetCellColCount();) {
        if (const int32_t width = fView.GetColMinWidth(column, 1, kOpenBound); width > 0)
            fView.SetColWidth(width, column, RedrawMode::kNone);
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
