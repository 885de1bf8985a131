#include "model/undo/BlockSnapshot.h"

#include "model/LanguageError.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/ranges/tbRange.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "model/undo/WriteAlike.h"
#include "model/undo/tbUndo.h"

#include <algorithm>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

/// What was put back is no change that leaves the older actions without a record of it.
void ForgetPutBackChange(tbTabulon& view)
{
    tbUndoMgr& undo = view.GetUndoManager();
    undo.ForgetGroupedAfter(undo.CountGrouped());
}

/// The plug-in serves one thread.
BlockSnapshot* gNewestSnapshot = nullptr;

} // namespace

/// What the snapshot holds: copies of the ranges' cells, by place, and of the formatting and the borders.
struct BlockSnapshot::State {
    struct Kept {
        tbCell place;
        std::unique_ptr<tbCellData> data;
        const tbCellData* control; ///< The grid's cell, if it has a control: that can't be copied.
    };

    std::vector<Kept> cells; ///< By column, then row.
    tbTabulon::Formatting formatting;
    std::unique_ptr<tbEdgeList> edges;
};

namespace {

} // namespace

/// Puts the kept cells back in two steps. The first takes all the memory: the cells that the ranges hold now, a
/// placing for every place that changes, and the entries that the grid's lists need for them; when it fails, nothing
/// has changed. The second moves the cells and needs none: the cells that go are detached while they are still listed,
/// the kept ones are laid, and then told of their places, after the cells that went are freed.
///
/// A control stands where it is: the cell that holds it isn't copied, nor replaced. One that was there before takes
/// its kept style back; the copy of one that has gone comes back without it.
class BlockSnapshot::Exchange {
public:
    Exchange(tbTabulon& view, const VCellRangeList& ranges, std::vector<State::Kept>& kept)
        : fView(view)
        , fPlacement(view)
    {
        std::vector<Present> present;
        for (const VCellRange& range : ranges) {
            for (tbCellDataIterator cells(view, tbRange(range)); tbCellData* data = cells.Next();)
                present.push_back({{cells.GetColumn(), cells.GetRow()}, data});
        }
        std::ranges::sort(present, {}, &Present::place);
        const auto same = [](const Present& a, const Present& b) { return a.place == b.place; };
        present.erase(std::ranges::unique(present, same).begin(), present.end());

        fLeaving.reserve(present.size());
        fArriving.reserve(kept.size());
        fLeft.reserve(present.size());
        const tbRange sheet = view.GetSheetRange();
        const auto place = [&](tbCell at, tbCellData* data, bool ownStyle) {
            fPlacement.Add(at.fColumn, {at.fRow, data, ownStyle, data && data->WatchesLines()});
        };
        auto now = present.begin();
        auto was = kept.begin();
        while (now != present.end() || was != kept.end()) {
            const bool fromNow = now != present.end() && (was == kept.end() || !(was->place < now->place));
            const bool fromWas = was != kept.end() && (now == present.end() || !(now->place < was->place));
            tbCellData* const data = fromNow ? now->data : nullptr;
            if (data && data->HasFrames()) {
                // The control stays; the style that it had comes back with it.
                if (fromWas && was->control == data && data->GetStyle() != was->data->GetStyle()) {
                    fRestyled.emplace_back(data, was->data->GetStyle());
                    place(now->place, data, was->data->HasOwnStyle());
                }
            } else if (fromWas && sheet.Contains(was->place.fColumn, was->place.fRow)) {
                place(was->place, was->data.get(), was->data->HasOwnStyle());
                fArriving.push_back({was->place, &was->data});
                if (data)
                    fLeaving.push_back(*now);
            } else if (data) {
                place(now->place, nullptr, false);
                fLeaving.push_back(*now);
            }
            if (fromNow)
                ++now;
            if (fromWas)
                ++was;
        }
        fPlacement.Make();
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    /// Needs no memory, but for the hooks of the cells that arrive. False when one of those failed even after the
    /// cells that left were freed, or when a cell that left could not be told so.
    bool Run() noexcept
    {
        bool whole = true;
        for (const Present& leaving : fLeaving) {
            leaving.data->SetDeleted(true);
            try {
                leaving.data->Detach(fView, leaving.place.fColumn, leaving.place.fRow);
                fLeft.emplace_back(leaving.data);
            } catch (...) {
                // A cell that can't be told that it goes may still be known by what it told of its place, so it is
                // never freed.
                whole = false;
            }
        }
        fPlacement.Fill();
        for (auto& [data, style] : fRestyled)
            data->SetStyle(style);
        // The grid holds the kept cells now, and the cells that left go, with the memory that they hold.
        for (const Arriving& arriving : fArriving)
            static_cast<void>(arriving.kept->release());
        fLeft.clear();
        for (const Arriving& arriving : fArriving) {
            arriving.cell->SetDeleted(false);
            whole = Attach(*arriving.cell, arriving.place) && whole;
        }
        return whole;
    }

private:
    struct Present {
        tbCell place;
        tbCellData* data;
    };
    struct Arriving {
        Arriving(tbCell at, std::unique_ptr<tbCellData>* from)
            : place(at)
            , kept(from)
            , cell(from->get())
        {
        }
        tbCell place;
        std::unique_ptr<tbCellData>* kept;
        tbCellData* cell;
    };

    /// A hook that fails has taken back what it did, and is tried once more.
    bool Attach(tbCellData& data, tbCell place) noexcept
    {
        return TryTwice([&] { data.Attach(fView, place.fColumn, place.fRow); });
    }

    tbTabulon& fView;
    VCellView::CellPlacement fPlacement;
    std::vector<Present> fLeaving;
    std::vector<Arriving> fArriving;
    std::vector<std::pair<tbCellData*, tbStyleRef>> fRestyled;
    /// The cells that left, freed once the kept ones are laid.
    std::vector<std::unique_ptr<tbCellData>> fLeft;
};

BlockSnapshot::BlockSnapshot(tbTabulon& view, const VCellRangeList& ranges)
    : fView(view)
    , fRanges(ranges)
    , fGrouped(view.GetUndoManager().CountGrouped())
    , fState(std::make_unique<State>())
{
    fState->formatting = view.CopyFormatting(true);
    fState->edges = std::make_unique<tbEdgeList>(view.GetEdgeList());
    std::vector<State::Kept>& cells = fState->cells;
    for (const VCellRange& range : ranges) {
        for (tbCellDataIterator each(view, tbRange(range)); const tbCellData* data = each.Next();)
            cells.push_back({{each.GetColumn(), each.GetRow()}, data->Clone(), data->HasFrames() ? data : nullptr});
    }
    std::ranges::sort(cells, {}, &State::Kept::place);
    const auto same = [](const State::Kept& a, const State::Kept& b) { return a.place == b.place; };
    cells.erase(std::ranges::unique(cells, same).begin(), cells.end());
    fEnclosing = std::exchange(gNewestSnapshot, this);
    view.GetUndoManager().StartSettling();
}

BlockSnapshot::~BlockSnapshot()
{
    // What the change's own undo could not take back is asked once the ranges are laid back.
    fView.GetUndoManager().StopSettling(fView);
    for (BlockSnapshot** newer = &gNewestSnapshot; *newer; newer = &(*newer)->fEnclosing) {
        if (*newer == this) {
            *newer = fEnclosing;
            break;
        }
    }
}

BlockSnapshot* BlockSnapshot::FindEnclosing() const noexcept
{
    for (BlockSnapshot* enclosing = fEnclosing; enclosing; enclosing = enclosing->fEnclosing) {
        if (&enclosing->fView != &fView || !enclosing->fState)
            continue;
        const bool keepsAll = std::ranges::all_of(fRanges, [&](const VCellRange& range) {
            return std::ranges::any_of(enclosing->fRanges,
                                       [&](const VCellRange& kept) { return kept.Contains(range); });
        });
        if (keepsAll)
            return enclosing;
    }
    return nullptr;
}

void BlockSnapshot::PutBack()
{
    const StIgnoreUndo quiet(fView);
    tbUndoMgr& undo = fView.GetUndoManager();
    // What the command recorded is of no use now, and putting back may need the memory that it holds.
    undo.ForgetGroupedAfter(fGrouped);
    if (fView.IsInputOpen()) {
        int32_t column = 0;
        int32_t row = 0;
        fView.GetCurrentCell(column, row);
        if (std::ranges::any_of(fRanges, [&](const VCellRange& range) { return range.Contains(column, row); }))
            fView.EndInput(true);
    }
    // What the first step took is given back when it fails, so that it is tried once more.
    std::optional<Exchange> exchange;
    for (int attempt = 0; !exchange; ++attempt) {
        try {
            exchange.emplace(fView, fRanges, fState->cells);
        } catch (const std::bad_alloc&) {
            if (attempt > 0) {
                if (StillHolds())
                    return;
                // A snapshot around this one lays these ranges back with its own, and says whether it could.
                if (BlockSnapshot* enclosing = FindEnclosing()) {
                    enclosing->fLaysBackWithin = true;
                    throw TBLanguageErrorKind::kNotPutBackWhole;
                }
                // The older actions would be replayed over a state that they don't know.
                undo.Reset();
                throw TBLanguageErrorKind::kNotPutBackWhole;
            }
        }
    }
    const bool whole = exchange->Run();
    fView.ExchangeFormatting(fState->formatting);
    fView.GetEdgeList().Swap(*fState->edges);
    exchange.reset();
    fState.reset();
    fView.SetDirtyDocument(true);
    fView.CheckRedraw();
    // What reads the ranges drops its results, and the style sheet command shows the sheets. Without the memory for
    // that, the cells are back all the same.
    const bool marked = TryTwice([&] {
                            for (const VCellRange& range : fRanges)
                                fView.SetRangeDirty(tbRange(range));
                        })
                        && TryTwice([&] { fView.UpdateStyleSheetList(); });
    if (!whole || !marked) {
        undo.Reset();
        throw TBLanguageErrorKind::kNotPutBackWhole;
    }
    // What a snapshot within could not lay back is back too: only memory ran out.
    if (fLaysBackWithin)
        throw std::bad_alloc();
}

bool BlockSnapshot::StillHolds() const noexcept
{
    try {
        const std::vector<State::Kept>& kept = fState->cells;
        for (const State::Kept& cell : kept) {
            const tbCellData* present = fView.GetCellData(cell.place.fColumn, cell.place.fRow);
            if (cell.control) {
                // A control stands where it is, and takes its style back.
                if (present != cell.control || present->GetStyle() != cell.data->GetStyle())
                    return false;
            } else if (!present || present->HasFrames() || !SameStyle(cell.data->GetStyle(), present->GetStyle())
                       || !SameContent(*cell.data, *present)) {
                return false;
            }
        }
        // Every cell that the ranges hold now was kept: the kept ones are all there as they were.
        for (const VCellRange& range : fRanges) {
            for (tbCellDataIterator cells(fView, tbRange(range)); cells.Next();) {
                if (!std::ranges::binary_search(kept, tbCell{cells.GetColumn(), cells.GetRow()}, {},
                                                &State::Kept::place))
                    return false;
            }
        }
        return HoldsFormatting(fView, fState->formatting)
               && WriteAlike([&](VStream* stream) { fState->edges->ToStream(stream); },
                             [&](VStream* stream) { fView.GetEdgeList().ToStream(stream); });
    } catch (...) {
        return false;
    }
}

bool HoldsFormatting(const tbTabulon& view, const tbTabulon::Formatting& kept)
{
    const auto same = [](const auto* first, const auto& second) {
        return !first
               || WriteAlike([&](VStream* stream) { first->ToStream(stream); },
                             [&](VStream* stream) { second.ToStream(stream); });
    };
    const auto sameStyle = [](const tbStyle* first, const tbStyle& second) {
        return !first
               || WriteAlike([&](VStream* stream) { first->ToStream(stream, false); },
                             [&](VStream* stream) { second.ToStream(stream, false); });
    };
    return sameStyle(kept.defaultStyle.get(), view.GetDefaultStyle())
           && sameStyle(kept.headerStyle.get(), view.GetHeaderStyle())
           && sameStyle(kept.printerStyle.get(), view.GetPrinterStyle())
           && same(kept.formats.get(), view.GetCustomFormatList()) && same(kept.fonts.get(), view.GetFontNameList())
           && same(kept.filters.get(), view.GetInputFilterList()) && same(kept.sheets.get(), view.GetStyleSheetList())
           && same(kept.rangeStyles.get(), view.GetRangeStyleList());
}

tbTabulon::Formatting tbTabulon::CopyFormatting(bool rangeStyles) const
{
    Formatting formatting;
    formatting.defaultStyle = std::make_unique<tbStyle>(GetDefaultStyle());
    formatting.headerStyle = std::make_unique<tbStyle>(GetHeaderStyle());
    formatting.printerStyle = std::make_unique<tbStyle>(GetPrinterStyle());
    formatting.formats = std::make_unique<tbCustomFormatList>(GetCustomFormatList());
    formatting.fonts = std::make_unique<tbFontNameList>(GetFontNameList());
    formatting.filters = std::make_unique<tbInputFilterList>(GetInputFilterList());
    formatting.sheets = std::make_unique<tbStyleSheetList>(GetStyleSheetList());
    if (rangeStyles)
        formatting.rangeStyles = std::make_unique<tbRangeStyleList>(GetRangeStyleList());
    return formatting;
}

void tbTabulon::ExchangeFormatting(Formatting& formatting) noexcept
{
    static_assert(std::is_nothrow_swappable_v<tbStyle>);
    const auto exchange = [](auto& mine, auto& theirs) {
        if (theirs)
            mine.swap(theirs);
    };
    if (formatting.defaultStyle)
        std::swap(*fDefaultStyle, *formatting.defaultStyle);
    if (formatting.headerStyle)
        std::swap(*fHeaderStyle, *formatting.headerStyle);
    if (formatting.printerStyle) {
        // The print settings were made when their style was copied.
        const tbStyle printer = GetPrinterStyle();
        SetPrinterStyle(*formatting.printerStyle);
        *formatting.printerStyle = printer;
    }
    exchange(fCustomFormats, formatting.formats);
    exchange(fFontNames, formatting.fonts);
    exchange(fInputFilters, formatting.filters);
    exchange(fStyleSheets, formatting.sheets);
    if (formatting.rangeStyles) {
        fRangeStyles.swap(formatting.rangeStyles);
        // A copy knows no document; the list that the view holds merges styles with the view's style sheets.
        fRangeStyles->SetTabulon(this);
    }
}

RangeStyleSnapshot::RangeStyleSnapshot(tbTabulon& view, const tbRange& range)
    : fView(view)
    , fRange(range)
    , fRangeStyles(view.GetRangeStyleList())
{
    for (auto cells = tbCellDataIterator::WithOwnStyle(view, range); const tbCellData* data = cells.Next();)
        fCellStyles.push_back({cells.GetColumn(), cells.GetRow(), data->GetStyle()});
}

void RangeStyleSnapshot::PutBack()
{
    const StIgnoreUndo quiet(fView);
    // A laying that fails has put back what it changed, so that it can try again.
    if (!TryTwiceForMemory([&] { LayBack(); }) && !StillHolds()) {
        // The older actions would be replayed over styles that they don't know.
        fView.GetUndoManager().Reset();
        throw TBLanguageErrorKind::kNotPutBackWhole;
    }
    ForgetPutBackChange(fView);
}

void RangeStyleSnapshot::LayBack()
{
    // The memory comes first: the places of the remembered styles, the cells that have an own style now, and room to
    // note what each cell had. The remembered styles go on, which is taken back when the list can't be laid; the own
    // styles that the command added go last, which needs no memory.
    std::vector<std::pair<int32_t, int32_t>> remembered;
    remembered.reserve(fCellStyles.size());
    for (const tbStyleCell& cell : fCellStyles)
        remembered.emplace_back(cell.fColumn, cell.fRow);
    std::ranges::sort(remembered);
    std::vector<tbCell> added;
    for (auto cells = tbCellDataIterator::WithOwnStyle(fView, fRange); cells.Next();) {
        if (!std::ranges::binary_search(remembered, std::pair(cells.GetColumn(), cells.GetRow())))
            added.push_back({cells.GetColumn(), cells.GetRow()});
    }
    std::vector<tbStyleCell> had;
    had.reserve(fCellStyles.size());
    try {
        for (const tbStyleCell& cell : fCellStyles) {
            const tbCellData* data = fView.GetCellData(cell.fColumn, cell.fRow);
            had.push_back({cell.fColumn, cell.fRow, data ? data->GetStyle() : nullptr});
            fView.SetOwnStyle(cell.fColumn, cell.fRow, cell.fStyle);
        }
        fView.SetRangeStyleList(fRangeStyles);
    } catch (...) {
        // Each cell takes back a style that it had, or none, in the place that it holds in the index still.
        for (auto cell = had.rbegin(); cell != had.rend(); ++cell)
            fView.SetOwnStyle(cell->fColumn, cell->fRow, cell->fStyle);
        throw;
    }
    for (const tbCell& cell : added)
        fView.SetOwnStyle(cell.fColumn, cell.fRow, nullptr);
}

bool RangeStyleSnapshot::StillHolds() const noexcept
{
    try {
        if (!WriteAlike([&](VStream* stream) { fRangeStyles.ToStream(stream); },
                        [&](VStream* stream) { fView.GetRangeStyleList().ToStream(stream); }))
            return false;
        // Both go column by column, each from the top.
        auto was = fCellStyles.begin();
        for (auto cells = tbCellDataIterator::WithOwnStyle(fView, fRange); const tbCellData* data = cells.Next();
             ++was) {
            if (was == fCellStyles.end() || was->fColumn != cells.GetColumn() || was->fRow != cells.GetRow()
                || was->fStyle != data->GetStyle())
                return false;
        }
        return was == fCellStyles.end();
    } catch (...) {
        return false;
    }
}

BorderSnapshot::BorderSnapshot(tbTabulon& view)
    : fView(view)
    , fEdges(std::make_unique<tbEdgeList>(view.GetEdgeList()))
{
}

BorderSnapshot::~BorderSnapshot() = default;

void BorderSnapshot::PutBack() noexcept
{
    fView.GetEdgeList().Swap(*fEdges);
    fView.SetDirtyDocument(true);
    fView.CheckRedraw();
    ForgetPutBackChange(fView);
}
