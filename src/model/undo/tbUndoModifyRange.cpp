#include "model/undo/tbUndoModifyRange.h"

#include "core/containers/ReserveMore.h"
#include "gridview/cells/VCellColumn.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellEmpty.h"
#include "model/structure/MemoryOrder.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "model/undo/WriteAlike.h"

#include <algorithm>
#include <new>

namespace {

bool IsSame(const tbRangeStyle& a, const tbRangeStyle& b)
{
    return a.GetRange() == b.GetRange() && a.GetStyle() == b.GetStyle();
}

/// A cell that must be told when it leaves its place or takes another.
bool HasHooks(const tbCellData& data)
{
    return data.WatchesLines() || data.HasFrames();
}

} // namespace

/// The cells of the range change places with those remembered, in two steps. The first takes all the memory: the
/// copies of the controls that the action will remember, room for every list, and the entries that the grid's lists
/// need at every place that changes; when it fails, nothing has changed. The second needs none, but for the hooks of
/// the cells that arrive: the range's cells are detached while they are still listed, the remembered ones are laid,
/// and then told of their places. Nothing is written again: each cell moves as it is.
class tbUndoModifyRange::Exchange {
public:
    Exchange(tbTabulon& view, const tbRange& range, std::vector<Cell>& remembered)
        : fView(view)
        , fPlacement(view)
    {
        for (tbCellDataIterator cells(view, range); tbCellData* data = cells.Next();)
            fPresent.push_back({{cells.GetColumn(), cells.GetRow()}, data, nullptr});
        // A control that stands in the range is never copied into it: the remembered place of its cell takes the cell
        // itself, and a control made since the action stays where it is.
        std::vector<std::pair<const tbCellData*, size_t>> controls;
        for (size_t index = 0; index < fPresent.size(); ++index) {
            if (fPresent[index].data->HasFrames())
                controls.emplace_back(fPresent[index].data, index);
        }
        std::ranges::sort(controls);
        const auto controlAt = [&](const tbCellData* identity) -> Present* {
            const auto found = std::ranges::lower_bound(controls, std::pair(identity, size_t{0}));
            return identity && found != controls.end() && found->first == identity ? &fPresent[found->second] : nullptr;
        };

        fArrivals.reserve(remembered.size());
        const tbRange sheet = view.GetSheetRange();
        for (Cell& cell : remembered) {
            if (!sheet.Contains(cell.place.fColumn, cell.place.fRow))
                continue;
            Present* control = controlAt(cell.control);
            if (control)
                control->goes = true;
            fArrivals.push_back({&cell, control});
        }
        // A control that stays keeps its place: what was remembered there goes.
        std::vector<std::pair<int32_t, int32_t>> kept;
        for (const auto& [identity, index] : controls) {
            Present& present = fPresent[index];
            present.copy = present.data->Clone();
            present.stays = !present.goes;
            if (present.stays)
                kept.emplace_back(present.place.fColumn, present.place.fRow);
        }
        if (!kept.empty()) {
            std::ranges::sort(kept);
            std::erase_if(fArrivals, [&](const Arrival& arrival) {
                const tbCell place = arrival.cell->place;
                return !arrival.control && std::ranges::binary_search(kept, std::pair(place.fColumn, place.fRow));
            });
        }

        // Both lists go by column, each from the top, as the places must.
        auto now = fPresent.begin();
        auto was = fArrivals.begin();
        while (now != fPresent.end() || was != fArrivals.end()) {
            const bool fromNow = now != fPresent.end() && (was == fArrivals.end() || !(was->cell->place < now->place));
            const bool fromWas = was != fArrivals.end() && (now == fPresent.end() || !(now->place < was->cell->place));
            if (fromWas) {
                tbCellData* data = Arriving(*was);
                // A control's cell takes the style that was remembered with it.
                fPlacement.Add(was->cell->place.fColumn,
                               {was->cell->place.fRow, data, was->cell->data->HasOwnStyle(), data->WatchesLines()});
            } else if (!now->stays) {
                fPlacement.Add(now->place.fColumn, {now->place.fRow, nullptr, false, false});
            }
            if (fromNow)
                ++now;
            if (fromWas)
                ++was;
        }
        fPlacement.Make();
        fNext.reserve(fPresent.size());
    }
    Exchange(const Exchange&) = delete;

    /// What the action remembers next, once the cells have changed places. `whole` turns false when a cell could not
    /// be told that it left, or that it arrived, even after a second try; the cells are in their places all the same.
    std::vector<Cell> Run(bool& whole) noexcept
    {
        whole = true;
        for (Present& present : fPresent) {
            if (present.stays)
                continue;
            present.data->SetDeleted(true);
            // A cell that can't be told that it goes may still be known by what it told of its place, so it is never
            // freed.
            present.detached =
                TryTwice([&] { present.data->Detach(fView, present.place.fColumn, present.place.fRow); });
            whole = whole && present.detached;
        }
        for (const Arrival& arrival : fArrivals) {
            if (arrival.control)
                arrival.control->data->SetStyle(arrival.cell->data->GetStyle());
        }
        fPlacement.Fill();
        std::vector<Cell> next;
        next.swap(fNext);
        for (Present& present : fPresent) {
            if (present.copy)
                next.push_back({present.place, std::move(present.copy), present.data});
            else if (present.detached)
                next.push_back({present.place, std::unique_ptr<tbCellData>(present.data), nullptr});
        }
        // The grid holds the remembered cells now.
        for (const Arrival& arrival : fArrivals) {
            tbCellData* data = arrival.control ? arrival.control->data : arrival.cell->data.release();
            const tbCell place = arrival.cell->place;
            data->SetDeleted(false);
            whole = TryTwice([&] { data->Attach(fView, place.fColumn, place.fRow); }) && whole;
            if (data->CanBeDeleted())
                fView.CheckDeleteVCell(place.fColumn, place.fRow);
        }
        return next;
    }

private:
    struct Present {
        tbCell place;
        tbCellData* data;
        std::unique_ptr<tbCellData> copy; ///< Of a control's cell, for the action to remember.
        bool goes = false;                ///< A control's cell that goes to its remembered place.
        bool stays = false;               ///< A control's cell that the action doesn't know.
        bool detached = false;
    };
    struct Arrival {
        Cell* cell;
        Present* control; ///< The control's cell that goes there instead of the remembered copy.
    };

    static tbCellData* Arriving(const Arrival& arrival)
    {
        return arrival.control ? arrival.control->data : arrival.cell->data.get();
    }

    tbTabulon& fView;
    VCellView::CellPlacement fPlacement;
    std::vector<Present> fPresent;
    std::vector<Arrival> fArrivals;
    std::vector<Cell> fNext;
};

namespace {

/// The cells of one column at the rows, by place; null where there is none. A cell at another row is left out.
void GatherColumn(const tbTabulon& view, int32_t column, std::span<const int32_t> rows, std::vector<tbCellData*>& cells)
{
    cells.assign(rows.size(), nullptr);
    const VCellColumn* record = view.FindVCol(column);
    const VIndexedList* list = record ? record->GetCellsList() : nullptr;
    if (!list || rows.empty())
        return;
    size_t index = 0;
    list->VisitAfter(rows.front() - 1, rows.back(), [&](int32_t row, VObject* object) {
        while (index < rows.size() && rows[index] < row)
            ++index;
        if (index < rows.size() && rows[index] == row)
            cells[index] = static_cast<tbCellData*>(static_cast<VCell*>(object));
        return true;
    });
}

} // namespace

/// Each place of the rows takes the content of its source and the style that the action remembers for it: a place
/// remembered empty lets go of an empty cell that arrives, and one remembered with a cell where none arrives gets an
/// empty cell that carries the style. Only the places whose cell or style changes are laid, in the same two steps as
/// an exchange of cells: the memory first, then the moves, which need none.
class tbUndoModifyRange::Move {
public:
    Move(tbTabulon& view, const tbRange& range, std::span<const int32_t> rows, std::span<const int32_t> sources,
         std::span<const Column> columns)
        : fView(view)
        , fPlacement(view)
    {
        // Only a cell that watches lines or holds a frame has hooks, and the view knows whether the block has any.
        const bool plain = !view.HasCellFrames() && !tbCellDataIterator::Watching(view, range).Next();
        const size_t count = rows.size();
        fNext.reserve(columns.size());
        std::vector<tbCellData*> cells;
        std::vector<tbStyleObject*> styles(count);
        for (const Column& column : columns) {
            GatherColumn(view, column.column, rows, cells);
            // Each cell is reached once, in the order of the places, for its style.
            for (size_t place = 0; place < count; ++place) {
                if (place + kStepsAhead < count)
                    BringToHand(cells[place + kStepsAhead]);
                styles[place] = cells[place] ? cells[place]->GetStyle() : nullptr;
            }
            fNext.push_back(Remember(column.column, cells, [&](size_t place) { return styles[place]; }));
            const auto hasHooks = [&](const tbCellData& data) { return !plain && HasHooks(data); };
            for (size_t place = 0; place < count; ++place) {
                const auto source = size_t(sources[place]);
                tbCellData* const arriving = cells[source];
                tbCellData* laid = arriving;
                tbStyleObject* style = styles[source];
                if (column.held[place]) {
                    style = column.styles.empty() ? column.common : column.styles[place];
                    if (!arriving) {
                        fMade.push_back(std::make_unique<tbCellEmpty>(style));
                        laid = fMade.back().get();
                    } else if (styles[source] != style) {
                        fRestyled.emplace_back(arriving, style);
                    }
                } else if (arriving && arriving->IsEmpty() && !hasHooks(*arriving)) {
                    fDropped.push_back(arriving);
                    laid = nullptr;
                }
                if (laid == cells[place] && (!laid || styles[place] == style))
                    continue;
                const bool hooked = laid && hasHooks(*laid);
                fPlacement.Add(column.column, {rows[place], laid, laid && style, hooked && laid->WatchesLines()});
                if (hooked && source != place)
                    fHooked.push_back({laid, column.column, rows[source], rows[place]});
            }
        }
        fPlacement.Make();
    }
    Move(const Move&) = delete;

    /// What each place of a column holds and the style that it carries, which `styleOf` gives for each place that
    /// holds a cell. Most columns carry one style all along, kept once.
    template <class StyleOf>
    static Column Remember(int32_t column, std::span<tbCellData* const> cells, StyleOf styleOf)
    {
        Column remembered{column, std::vector<bool>(cells.size()), {}, {}};
        bool first = true;
        bool alike = true;
        for (size_t place = 0; place < cells.size(); ++place) {
            if (!cells[place])
                continue;
            remembered.held[place] = true;
            tbStyleObject* style = styleOf(place);
            if (first)
                remembered.common = style;
            else
                alike = alike && style == remembered.common;
            first = false;
        }
        if (!alike) {
            remembered.common = nullptr;
            remembered.styles.resize(cells.size());
            for (size_t place = 0; place < cells.size(); ++place) {
                if (cells[place])
                    remembered.styles[place] = styleOf(place);
            }
        }
        return remembered;
    }

    /// Needs no memory, but for the hooks of the cells that move, which in a block that the action knows are none.
    /// False when one failed twice; the cells are in their places all the same.
    bool Run() noexcept
    {
        bool whole = true;
        for (const Hooked& hooked : fHooked)
            whole = TryTwice([&] { hooked.data->Detach(fView, hooked.column, hooked.from); }) && whole;
        for (size_t index = 0; index < fRestyled.size(); ++index) {
            if (index + kStepsAhead < fRestyled.size())
                BringToHand(fRestyled[index + kStepsAhead].first);
            const auto [data, style] = fRestyled[index];
            data->SetStyle(style);
        }
        fPlacement.Fill();
        for (std::unique_ptr<tbCellEmpty>& made : fMade)
            static_cast<void>(made.release());
        for (tbCellData* dropped : fDropped)
            delete dropped;
        for (const Hooked& hooked : fHooked)
            whole = TryTwice([&] { hooked.data->Attach(fView, hooked.column, hooked.to); }) && whole;
        return whole;
    }

    std::vector<Column> TakeNext() { return std::move(fNext); }

private:
    struct Hooked {
        tbCellData* data;
        int32_t column;
        int32_t from;
        int32_t to;
    };

    tbTabulon& fView;
    VCellView::CellPlacement fPlacement;
    std::vector<Column> fNext;
    std::vector<std::unique_ptr<tbCellEmpty>> fMade;
    /// The styles are those that the action remembers, which hold them while it replays.
    std::vector<std::pair<tbCellData*, tbStyleObject*>> fRestyled;
    std::vector<tbCellData*> fDropped;
    std::vector<Hooked> fHooked;
};

tbUndoModifyRange::tbUndoModifyRange(tbTabulon& view, const tbRange& range)
    : tbUndoSwap(TBUndoName::kCellValue)
    , fRange(range)
    , fRangeStyles(view.GetRangeStyleList().FindOverlapping(range))
{
    Remember(view);
}

/// Column by column, each from the top, as a walk over the range lists them; but each column's cells are copied in the
/// order in which they lie in memory, which after a sort is no longer that of their rows, and the list is made once.
void tbUndoModifyRange::Remember(const tbTabulon& view)
{
    const VIndexedList& columns = *view.GetCellColsList();
    const int32_t top = std::max(fRange.GetTop(), 1);
    const int32_t bottom = fRange.GetBottom();
    if (bottom < top)
        return;
    std::vector<std::pair<int32_t, const VIndexedList*>> lists;
    size_t count = 0;
    columns.VisitAfter(std::max(fRange.GetLeft(), 1) - 1, fRange.GetRight(), [&](int32_t column, VObject* record) {
        const VIndexedList* list = static_cast<const VCellColumn*>(record)->GetCellsList();
        if (!list)
            return true;
        lists.emplace_back(column, list);
        list->VisitAfter(top - 1, bottom, [&](int32_t, VObject*) {
            ++count;
            return true;
        });
        return true;
    });
    fCells.reserve(count);

    // The copies are made into a list of their own, which is smaller than the records and takes them at random.
    std::vector<int32_t> rows;
    std::vector<const tbCellData*> cells;
    std::vector<std::unique_ptr<tbCellData>> copies;
    std::vector<Placed<const tbCellData>> ordered;
    for (const auto& [column, list] : lists) {
        rows.clear();
        cells.clear();
        list->VisitAfter(top - 1, bottom, [&](int32_t row, VObject* object) {
            rows.push_back(row);
            cells.push_back(static_cast<const tbCellData*>(static_cast<const VCell*>(object)));
            return true;
        });
        OrderByAddress(cells, ordered);
        copies.resize(cells.size());
        bool controls = false;
        for (size_t step = 0; step < ordered.size(); ++step) {
            BringAhead(ordered, step);
            const auto [data, index] = ordered[step];
            copies[index] = data->Clone();
            controls |= data->HasFrames();
        }
        for (size_t index = 0; index < cells.size(); ++index) {
            const tbCellData* control = controls && cells[index]->HasFrames() ? cells[index] : nullptr;
            fCells.push_back({{column, rows[index]}, std::move(copies[index]), control});
        }
    }
}

tbUndoModifyRange::tbUndoModifyRange(const tbRange& range, std::span<const int32_t> rows,
                                     std::span<const int32_t> sources, size_t columnCount)
    : tbUndoSwap(TBUndoName::kCellValue)
    , fRange(range)
    , fRows(rows.begin(), rows.end())
    , fSources(sources.size())
    , fMoves(true)
{
    // A replay brings back to each place what the change takes away from it.
    for (size_t place = 0; place < sources.size(); ++place)
        fSources[size_t(sources[place])] = int32_t(place);
    fColumns.reserve(columnCount);
}

tbUndoModifyRange::~tbUndoModifyRange() = default;

void tbUndoModifyRange::RememberColumn(int32_t column, std::span<tbCellData* const> cells,
                                       std::span<tbStyleObject* const> styles)
{
    Column remembered = Move::Remember(column, cells, [&](size_t place) { return styles[place]; });
    ReserveMore(fColumns, 1);
    fColumns.push_back(std::move(remembered));
}

void tbUndoModifyRange::Swap(tbTabulon& view)
{
    // After a replay that left a cell not knowing its place, the action no longer knows the state: one tried again
    // changes nothing.
    if (fLeftUnknown)
        throw std::bad_alloc();
    const VCellRangeList selected = view.GetSelection();
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    // A failed command's take-back leaves the selection as the command found it.
    if (!view.GetUndoManager().IsTakingBack())
        view.SelectCellRange(fRange.ToVCellRange(), CellSelectionAction::kReplace, kAutoCell, kAutoCell, true);
    if (view.IsInputOpen()) {
        int32_t current = 0;
        int32_t currentRow = 0;
        view.GetCurrentCell(current, currentRow);
        if (fRange.Contains(current, currentRow))
            view.EndInput(true);
    }

    bool whole = true;
    if (fMoves) {
        try {
            SwapMoves(view, whole);
        } catch (...) {
            view.SelectCellRanges(selected, CellSelectionAction::kReplace, column, row, true);
            throw;
        }
    } else {
        // The range styles, only when they differ, are laid on a copy of the list that then takes the list's place,
        // and gives it back, which needs no memory, when the cells can't change places.
        const tbRangeStyleList& list = view.GetRangeStyleList();
        std::vector<tbRangeStyle> present = list.FindOverlapping(fRange);
        tbTabulon::Formatting exchanged;
        bool laid = false;
        try {
            if (!std::ranges::equal(present, fRangeStyles, IsSame)) {
                exchanged.rangeStyles = std::make_unique<tbRangeStyleList>(list);
                exchanged.rangeStyles->SetTabulon(&view);
                LayRangeStyles(view, *exchanged.rangeStyles);
                view.ExchangeFormatting(exchanged);
                laid = true;
            }
            SwapCells(view, whole);
        } catch (...) {
            if (laid)
                view.ExchangeFormatting(exchanged);
            view.SelectCellRanges(selected, CellSelectionAction::kReplace, column, row, true);
            throw;
        }
        fRangeStyles = std::move(present);
    }
    view.SetDirtyDocument(true);
    view.FinishRearranging(fRange);
    // The cells are in their places, but one of them doesn't know it: neither this action nor any other knows the
    // state, and the failure says so.
    if (!whole) {
        fLeftUnknown = true;
        throw std::bad_alloc();
    }
}

bool tbUndoModifyRange::Holds(tbTabulon& view) const
{
    if (fLeftUnknown)
        return false;
    if (fMoves)
        return fColumns.empty();
    if (!std::ranges::equal(view.GetRangeStyleList().FindOverlapping(fRange), fRangeStyles, IsSame))
        return false;
    auto was = fCells.begin();
    for (tbCellDataIterator cells(view, fRange); const tbCellData* data = cells.Next(); ++was) {
        if (was == fCells.end() || was->control || was->place != tbCell{cells.GetColumn(), cells.GetRow()})
            return false;
        const tbCellData& remembered = *was->data;
        if (!SameStyle(remembered.GetStyle(), data->GetStyle()) || !SameContent(remembered, *data))
            return false;
    }
    return was == fCells.end();
}

void tbUndoModifyRange::SwapCells(tbTabulon& view, bool& whole)
{
    std::vector<Cell> next = Exchange(view, fRange, fCells).Run(whole);
    fCells = std::move(next);
}

void tbUndoModifyRange::SwapMoves(tbTabulon& view, bool& whole)
{
    std::vector<int32_t> sources(fSources.size());
    for (size_t place = 0; place < fSources.size(); ++place)
        sources[size_t(fSources[place])] = int32_t(place);
    Move move(view, fRange, fRows, fSources, fColumns);
    whole = move.Run();
    fColumns = move.TakeNext();
    fSources = std::move(sources);
}

void tbUndoModifyRange::LayRangeStyles(const tbTabulon& view, tbRangeStyleList& list) const
{
    list.ClearRangeStyle(view.GetDefaultStyle(), fRange, tbStyle::kEverything);
    for (const tbRangeStyle& record : fRangeStyles) {
        tbRange part = record.GetRange();
        part.Intersect(fRange);
        list.AddRangeStyle(view.GetDefaultStyle(), part, record.GetStyle());
    }
}
