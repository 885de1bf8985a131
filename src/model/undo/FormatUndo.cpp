#include "model/undo/FormatUndo.h"

#include "model/borders/tbEdgeList.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"

#include <new>

struct tbUndoStyle::State {
    explicit State(const tbTabulon& view)
        : rangeStyles(view.GetRangeStyleList())
    {
        view.GetAllCellStyles(cellStyles);
    }

    tbRangeStyleList rangeStyles;
    tbStyleCellList cellStyles;
};

tbUndoStyle::tbUndoStyle(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kStyle)
    , fState(std::make_unique<State>(view))
{
}

tbUndoStyle::~tbUndoStyle() = default;

void tbUndoStyle::Swap(tbTabulon& view)
{
    // The styles there are now come back when those kept can't be laid whole.
    auto present = std::make_unique<State>(view);
    try {
        view.SetRangeStyleList(fState->rangeStyles);
        view.ApplyAllCellStyles(fState->cellStyles);
        view.SetDirtyDocument(true);
        view.CheckRedraw();
    } catch (...) {
        // A cell that took a kept style may have been left out of the index of styled cells, which the stripping
        // goes by; those that hold nothing else go again.
        for (const tbStyleCell& cell : fState->cellStyles.Items())
            view.SetOwnStyle(cell.fColumn, cell.fRow, nullptr);
        view.SetRangeStyleList(present->rangeStyles);
        view.ApplyAllCellStyles(present->cellStyles);
        throw;
    }
    fState = std::move(present);
}

struct tbUndoStyleSheet::State {
    tbTabulon::Formatting formatting;
};

tbUndoStyleSheet::tbUndoStyleSheet(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kStyleSheet)
    , fState(std::make_unique<State>(view.CopyFormatting(false)))
{
}

tbUndoStyleSheet::~tbUndoStyleSheet() = default;

/// The document and the action exchange their formatting, which needs no memory: laid one by one, a list that
/// couldn't be copied left the others laid.
void tbUndoStyleSheet::Swap(tbTabulon& view)
{
    view.ExchangeFormatting(fState->formatting);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    // Only the choices of the style sheet command, which follow the next change of the sheets without it.
    try {
        view.UpdateStyleSheetList();
    } catch (const std::bad_alloc&) {
    }
}

tbUndoFontName::tbUndoFontName(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kNone)
    , fNames(std::make_unique<tbFontNameList>(view.GetFontNameList()))
{
}

tbUndoFontName::~tbUndoFontName() = default;

void tbUndoFontName::Swap(tbTabulon& view)
{
    tbTabulon::Formatting formatting;
    formatting.fonts = std::move(fNames);
    view.ExchangeFormatting(formatting);
    fNames = std::move(formatting.fonts);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
}

tbUndoBorder::tbUndoBorder(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kBorder)
    , fEdges(std::make_unique<tbEdgeList>(view.GetEdgeList()))
{
}

tbUndoBorder::~tbUndoBorder() = default;

void tbUndoBorder::Swap(tbTabulon& view)
{
    view.GetEdgeList().Swap(*fEdges);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
}
