#include "model/undo/FormatUndo.h"

#include "model/borders/tbEdgeList.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"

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
    explicit State(const tbTabulon& view)
        : defaultStyle(view.GetDefaultStyle())
        , headerStyle(view.GetHeaderStyle())
        , printerStyle(view.GetPrinterStyle())
        , formats(view.GetCustomFormatList())
        , fonts(view.GetFontNameList())
        , filters(view.GetInputFilterList())
        , sheets(view.GetStyleSheetList())
    {
    }

    tbStyle defaultStyle;
    tbStyle headerStyle;
    tbStyle printerStyle;
    tbCustomFormatList formats;
    tbFontNameList fonts;
    tbInputFilterList filters;
    tbStyleSheetList sheets;
};

tbUndoStyleSheet::tbUndoStyleSheet(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kStyleSheet)
    , fState(std::make_unique<State>(view))
{
}

tbUndoStyleSheet::~tbUndoStyleSheet() = default;

void tbUndoStyleSheet::Swap(tbTabulon& view)
{
    const auto state = std::exchange(fState, std::make_unique<State>(view));
    view.SetDefaultStyle(state->defaultStyle);
    view.SetHeaderStyle(state->headerStyle);
    view.SetPrinterStyle(state->printerStyle);
    view.SetCustomFormatList(state->formats);
    view.SetFontNameList(state->fonts);
    view.SetInputFilterList(state->filters);
    view.SetStyleSheetList(state->sheets);
    view.CheckRedraw();
}

tbUndoFontName::tbUndoFontName(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kNone)
    , fNames(std::make_unique<tbFontNameList>(view.GetFontNameList()))
{
}

tbUndoFontName::~tbUndoFontName() = default;

void tbUndoFontName::Swap(tbTabulon& view)
{
    view.SetFontNameList(*std::exchange(fNames, std::make_unique<tbFontNameList>(view.GetFontNameList())));
}

tbUndoBorder::tbUndoBorder(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kBorder)
    , fEdges(std::make_unique<tbEdgeList>(view.GetEdgeList()))
{
}

tbUndoBorder::~tbUndoBorder() = default;

void tbUndoBorder::Swap(tbTabulon& view)
{
    auto present = std::make_unique<tbEdgeList>(view.GetEdgeList());
    try {
        view.SetEdgeList(*fEdges);
    } catch (...) {
        view.SetEdgeList(*present);
        throw;
    }
    fEdges = std::move(present);
}
