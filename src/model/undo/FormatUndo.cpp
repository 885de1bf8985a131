#include "model/undo/FormatUndo.h"

#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellEmpty.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "model/undo/BlockSnapshot.h"
#include "model/undo/WriteAlike.h"

#include <new>
#include <span>
#include <vector>

struct tbUndoStyle::State {
    explicit State(const tbTabulon& view)
        : rangeStyles(std::make_unique<tbRangeStyleList>(view.GetRangeStyleList()))
    {
        view.GetAllCellStyles(cellStyles);
    }

    std::unique_ptr<tbRangeStyleList> rangeStyles;
    tbStyleCellList cellStyles; ///< Column by column, each from the top.
};

tbUndoStyle::tbUndoStyle(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kStyle)
    , fState(std::make_unique<State>(view))
{
}

tbUndoStyle::~tbUndoStyle() = default;

/// All the memory comes first, while nothing has changed: the styles there are now, for the action to keep, the
/// cells that a kept style needs where there is none, and the entries of the index of styled cells. The range styles
/// are then exchanged and each cell takes its style, which needs none: laid one by one, a failure part-way left the
/// styles of both mixed when putting the present ones back failed too.
void tbUndoStyle::Swap(tbTabulon& view)
{
    auto present = std::make_unique<State>(view);
    const std::span<const tbStyleCell> kept = fState->cellStyles.Items();
    const std::span<const tbStyleCell> now = present->cellStyles.Items();
    const auto before = [](const tbStyleCell& a, const tbStyleCell& b) {
        return a.fColumn != b.fColumn ? a.fColumn < b.fColumn : a.fRow < b.fRow;
    };
    // The cells made here outlive the entries that the placement may take out again.
    std::vector<std::unique_ptr<tbCellData>> made;
    VCellView::CellPlacement placement(view);
    std::vector<std::pair<tbCellData*, tbStyleObject*>> restyled;
    std::vector<tbCell> stripped;
    restyled.reserve(kept.size() + now.size());
    stripped.reserve(now.size());
    const tbRange sheet = view.GetSheetRange();
    for (auto was = kept.begin(), is = now.begin(); was != kept.end() || is != now.end();) {
        const bool fromWas = was != kept.end() && (is == now.end() || !before(*is, *was));
        const bool fromIs = is != now.end() && (was == kept.end() || !before(*was, *is));
        const tbStyleCell& place = fromWas ? *was : *is;
        tbCellData* data = view.GetCellData(place.fColumn, place.fRow);
        if (fromWas && (data || sheet.Contains(place.fColumn, place.fRow))) {
            if (!data)
                data = made.emplace_back(std::make_unique<tbCellEmpty>()).get();
            restyled.emplace_back(data, static_cast<tbStyleObject*>(was->fStyle));
            placement.Add(place.fColumn, {place.fRow, data, true, data->WatchesLines()});
        } else if (data && fromIs) {
            restyled.emplace_back(data, nullptr);
            placement.Add(place.fColumn, {place.fRow, data, false, data->WatchesLines()});
            stripped.push_back({place.fColumn, place.fRow});
        }
        was += fromWas;
        is += fromIs;
    }
    placement.Make();

    tbTabulon::Formatting formatting;
    formatting.rangeStyles = std::move(fState->rangeStyles);
    view.ExchangeFormatting(formatting);
    present->rangeStyles = std::move(formatting.rangeStyles);
    for (const auto& [data, style] : restyled)
        data->SetStyle(style);
    placement.Fill();
    for (std::unique_ptr<tbCellData>& cell : made)
        static_cast<void>(cell.release());
    // A cell that holds nothing else goes, which needs no memory.
    for (const tbCell& cell : stripped)
        view.CheckDeleteVCell(cell.fColumn, cell.fRow);
    fState = std::move(present);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
}

/// The own styles go column by column, each from the top, as they are remembered.
bool tbUndoStyle::Holds(tbTabulon& view) const
{
    if (!WriteAlike([&](VStream* stream) { fState->rangeStyles->ToStream(stream); },
                    [&](VStream* stream) { view.GetRangeStyleList().ToStream(stream); }))
        return false;
    const std::span<const tbStyleCell> kept = fState->cellStyles.Items();
    auto was = kept.begin();
    for (auto cells = tbCellDataIterator::WithOwnStyle(view); const tbCellData* data = cells.Next(); ++was) {
        if (was == kept.end() || was->fColumn != cells.GetColumn() || was->fRow != cells.GetRow())
            return false;
        if (!SameStyle(was->fStyle, data->GetStyle()))
            return false;
    }
    return was == kept.end();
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

bool tbUndoStyleSheet::Holds(tbTabulon& view) const
{
    return HoldsFormatting(view, fState->formatting);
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

bool tbUndoFontName::Holds(tbTabulon& view) const
{
    return WriteAlike([&](VStream* stream) { fNames->ToStream(stream); },
                      [&](VStream* stream) { view.GetFontNameList().ToStream(stream); });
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

bool tbUndoBorder::Holds(tbTabulon& view) const
{
    return WriteAlike([&](VStream* stream) { fEdges->ToStream(stream); },
                      [&](VStream* stream) { view.GetEdgeList().ToStream(stream); });
}
