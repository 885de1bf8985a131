#include "model/undo/tbUndoModifyRange.h"

#include "gridview/cells/VCellColumn.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/structure/MemoryOrder.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"

#include <algorithm>
#include <optional>

namespace {

bool IsSame(const tbRangeStyle& a, const tbRangeStyle& b)
{
    return a.GetRange() == b.GetRange() && a.GetStyle() == b.GetStyle();
}

} // namespace

/// The cells of the range change places with those remembered. All that can fail before a cell moves is done first:
/// the copies of the controls that the action will remember and room for every list. The range's cells then leave
/// it, which only lets go, and the remembered ones go to the places, which are empty by then; when one can't, those
/// that went are taken out again and the range's cells come back, so that the range and the action stay as they were.
/// Nothing is written again: each cell moves as it is.
class tbUndoModifyRange::Exchange {
public:
    Exchange(tbTabulon& view, const tbRange& range, std::vector<Cell>& remembered)
        : fView(view)
    {
        for (tbCellDataIterator cells(view, range); tbCellData* data = cells.Next();)
            fPresent.push_back({{cells.GetColumn(), cells.GetRow()}, data, nullptr, nullptr});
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
        fLifted.reserve(fPresent.size());
        fArrived.reserve(fArrivals.size());
        fControlStyles.reserve(controls.size());
    }
    Exchange(const Exchange&) = delete;

    /// What the action remembers next, once the cells have changed places.
    std::vector<Cell> Run()
    {
        std::vector<Cell> next;
        next.reserve(fPresent.size());
        try {
            for (Present& present : fPresent) {
                if (present.stays)
                    continue;
                present.lifted = fView.ExchangeCellData(present.place.fColumn, present.place.fRow, nullptr);
                fLifted.push_back(&present);
            }
            for (const Arrival& arrival : fArrivals) {
                Lay(arrival);
                fArrived.push_back(&arrival);
            }
        } catch (...) {
            TakeBack();
            throw;
        }
        for (Present& present : fPresent) {
            if (present.copy)
                next.push_back({present.place, std::move(present.copy), present.data});
            else
                next.push_back({present.place, std::move(present.lifted), nullptr});
        }
        return next;
    }

private:
    struct Present {
        tbCell place;
        tbCellData* data;
        std::unique_ptr<tbCellData> copy; ///< Of a control's cell, for the action to remember.
        std::unique_ptr<tbCellData> lifted;
        bool goes = false;  ///< A control's cell that goes to its remembered place.
        bool stays = false; ///< A control's cell that the action doesn't know.
    };
    struct Arrival {
        Cell* cell;
        Present* control; ///< The control's cell that goes there instead of the remembered copy.
    };

    /// A control's cell takes the style that was remembered with it.
    std::unique_ptr<tbCellData>& Source(const Arrival& arrival) const
    {
        return arrival.control ? arrival.control->lifted : arrival.cell->data;
    }

    void Lay(const Arrival& arrival)
    {
        std::unique_ptr<tbCellData>& data = Source(arrival);
        tbStyleRef ownStyle;
        if (arrival.control) {
            ownStyle = data->GetStyle();
            data->SetStyle(arrival.cell->data->GetStyle());
        }
        const tbCell place = arrival.cell->place;
        try {
            static_cast<void>(fView.ExchangeCellData(place.fColumn, place.fRow, std::move(data)));
        } catch (...) {
            // The grid keeps a cell that it took before it failed.
            if (!data)
                data = fView.ExchangeCellData(place.fColumn, place.fRow, nullptr);
            if (arrival.control)
                data->SetStyle(ownStyle);
            throw;
        }
        if (arrival.control)
            fControlStyles.emplace_back(arrival.control, std::move(ownStyle));
    }

    /// Each step is tried on its own, so that one that fails leaves the others to be put back.
    void TakeBack() noexcept
    {
        const auto put = [](auto step) {
            try {
                step();
            } catch (...) {
            }
        };
        while (!fArrived.empty()) {
            const Arrival& arrival = *fArrived.back();
            fArrived.pop_back();
            put([&] {
                Source(arrival) =
                    fView.ExchangeCellData(arrival.cell->place.fColumn, arrival.cell->place.fRow, nullptr);
            });
        }
        for (auto& [control, style] : fControlStyles) {
            if (control->lifted)
                control->lifted->SetStyle(style);
        }
        while (!fLifted.empty()) {
            Present& present = *fLifted.back();
            fLifted.pop_back();
            put([&] {
                static_cast<void>(
                    fView.ExchangeCellData(present.place.fColumn, present.place.fRow, std::move(present.lifted)));
            });
        }
    }

    tbTabulon& fView;
    std::vector<Present> fPresent;
    std::vector<Arrival> fArrivals;
    std::vector<Present*> fLifted;
    std::vector<const Arrival*> fArrived;
    std::vector<std::pair<Present*, tbStyleRef>> fControlStyles;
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

tbUndoModifyRange::~tbUndoModifyRange() = default;

void tbUndoModifyRange::Swap(tbTabulon& view)
{
    const VCellRangeList selected = view.GetSelection();
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    view.SelectCellRange(fRange.ToVCellRange(), CellSelectionAction::kReplace, kAutoCell, kAutoCell, true);

    // The range styles are laid first, over a list that is kept to be put back, and only when they differ.
    tbRangeStyleList& list = view.GetRangeStyleList();
    std::vector<tbRangeStyle> present = list.FindOverlapping(fRange);
    std::optional<tbRangeStyleList> before;
    try {
        if (!std::ranges::equal(present, fRangeStyles, IsSame)) {
            before.emplace(list);
            LayRangeStyles(view);
        }
        SwapCells(view);
    } catch (...) {
        if (before)
            list = *before;
        view.SelectCellRanges(selected, CellSelectionAction::kReplace, column, row, true);
        throw;
    }
    fRangeStyles = std::move(present);
    view.FinishRearranging(fRange);
}

void tbUndoModifyRange::SwapCells(tbTabulon& view)
{
    std::vector<Cell> next = Exchange(view, fRange, fCells).Run();
    fCells = std::move(next);
}

void tbUndoModifyRange::LayRangeStyles(tbTabulon& view) const
{
    tbRangeStyleList& list = view.GetRangeStyleList();
    view.ClearRangeStyle(fRange, tbStyle::kEverything);
    for (const tbRangeStyle& record : fRangeStyles) {
        tbRange part = record.GetRange();
        part.Intersect(fRange);
        list.AddRangeStyle(view.GetDefaultStyle(), part, record.GetStyle());
    }
}
