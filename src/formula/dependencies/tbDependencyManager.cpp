#include "formula/dependencies/tbDependencyManager.h"

#include "core/containers/ReserveMore.h"
#include "formula/tbCellFormula.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

template <class T>
void AddOnce(std::vector<T>& items, const T& item)
{
    if (std::find(items.begin(), items.end(), item) == items.end())
        items.push_back(item);
}

tbCellFormula* FindFormula(tbTabulon& view, tbCell place)
{
    tbCellData* data = view.GetCellData(place.fColumn, place.fRow);
    return data && data->IsAFormula() ? static_cast<tbCellFormula*>(data) : nullptr;
}

/// Orders the two and cuts off what lies before the sheet. False when nothing is left.
bool OrderBounds(int64_t a, int64_t b, int32_t& low, int32_t& high)
{
    low = Saturate<int32_t>(std::max<int64_t>(std::min(a, b), 1));
    high = Saturate<int32_t>(std::max(a, b));
    return low <= high;
}

tbDependencyManager* gFirstManager = nullptr;

} // namespace

tbDependencyManager::tbDependencyManager(tbTabulon* view) noexcept
    : fView(view)
    , fNextManager(gFirstManager)
{
    if (gFirstManager)
        gFirstManager->fPreviousManager = this;
    gFirstManager = this;
}

tbDependencyManager::~tbDependencyManager()
{
    Destroy();
    (fPreviousManager ? fPreviousManager->fNextManager : gFirstManager) = fNextManager;
    if (fNextManager)
        fNextManager->fPreviousManager = fPreviousManager;
}

void tbDependencyManager::SetReadersOfAreaDirty(const VString& name) noexcept
{
    try {
        const RecomputeStamp stamp = tbCellFormula::NextRecursiveTest();
        for (tbDependencyManager* manager = gFirstManager; manager; manager = manager->fNextManager) {
            // What reads them from this area by name, or from another area, has nothing but a refresh record.
            if (manager->SetNamersOfAreaDirty(name, stamp))
                manager->SetRefreshsDirty(stamp);
        }
    } catch (...) {
        for (tbDependencyManager* manager = gFirstManager; manager; manager = manager->fNextManager)
            manager->DropResultsOfNamersOfAreas();
    }
}

/// A formula that names an area that isn't there keeps a refresh record of its own area; one that names an area that
/// is there has one in that area, whose going marks it.
bool tbDependencyManager::SetNamersOfAreaDirty(const VString& name, RecomputeStamp stamp)
{
    if (!fView)
        return false;
    bool marked = false;
    // Marking adds and removes no refresh record.
    for (size_t index = 0; index < fAwakeRefreshes.size(); ++index) {
        const tbRefreshDependency record = fAwakeRefreshes[index];
        const RefreshState* state = record.area ? nullptr : fRefreshes.Find(record);
        if (!state || !state->isAwake)
            continue;
        tbCellFormula* formula = FindFormula(*fView, record.place);
        if (!formula || !formula->NamesArea(name))
            continue;
        formula->SetDirty(*fView, record.place.fColumn, record.place.fRow, stamp);
        marked = true;
    }
    return marked;
}

void tbDependencyManager::DropResultsOfNamersOfAreas() noexcept
{
    if (!fView)
        return;
    for (const tbRefreshDependency& record : fAwakeRefreshes) {
        tbCellFormula* formula = record.area ? nullptr : FindFormula(*fView, record.place);
        if (formula && formula->ReadsOtherAreas())
            formula->DropValue();
    }
}

void tbDependencyManager::Destroy() noexcept
{
    // First, so that the marking below doesn't come back to an area that is going.
    const std::vector<tbDependencyManager*> neighbours = std::exchange(fNeighbours, {});
    for (tbDependencyManager* neighbour : neighbours)
        neighbour->ForgetArea(*this);
    std::erase_if(fAwakeRefreshes, [](const tbRefreshDependency& record) { return !record.area; });
    try {
        SetRefreshsDirty(tbCellFormula::NextRecursiveTest());
    } catch (...) {
        // Without the memory to pass the change on, the formulas of other areas that read this one at least compute
        // again when they are next shown or read; what reads them waits for its next change.
        fRefreshes.ForEach([](const tbRefreshDependency& record) {
            if (record.area) {
                if (tbCellFormula* formula = FindFormula(*record.area, record.place))
                    formula->DropValue();
            }
        });
    }

    fCells = {};
    fLinkedColumns = {};
    fRefreshes.Clear();
    fAwakeRefreshes.clear();
    fRewritten.clear();
}

void tbDependencyManager::ForgetArea(tbDependencyManager& other)
{
    std::erase(fNeighbours, &other);
    fRefreshes.EraseArea(other.fView);
}

tbDependencyManager::tbRefreshDependency tbDependencyManager::MakeRefresh(int32_t column, int32_t row,
                                                                          tbTabulon* area) const
{
    return {{column, row}, area == fView ? nullptr : area};
}

tbDependencyManager::RefreshState& tbDependencyManager::Wake(const tbRefreshDependency& record)
{
    // All the room first, so that a want of memory changes nothing: a record that is awake must be among those listed
    // so, or no change would reach its formula again.
    tbDependencyManager* other = record.area ? &record.area->GetDependencyManager() : nullptr;
    if (other) {
        ReserveMore(fNeighbours, 1);
        ReserveMore(other->fNeighbours, 1);
    }
    ReserveMore(fAwakeRefreshes, 1);
    RefreshState& state = fRefreshes.FindOrAdd(record);
    if (other) {
        AddOnce(fNeighbours, other);
        AddOnce(other->fNeighbours, this);
    }
    if (!std::exchange(state.isAwake, true))
        fAwakeRefreshes.push_back(record);
    return state;
}

void tbDependencyManager::AddRefreshFor(int32_t column, int32_t row, tbTabulon* area)
{
    RefreshState& state = Wake(MakeRefresh(column, row, area));
    state.count = std::max(state.count, 1);
}

void tbDependencyManager::UpdateRefreshFor(int32_t oldColumn, int32_t oldRow, int32_t newColumn, int32_t newRow,
                                           tbTabulon* area)
{
    if (oldColumn == newColumn && oldRow == newRow)
        return;
    // The new record first, which alone may ask for memory; the old one goes once nothing can fail.
    ++Wake(MakeRefresh(newColumn, newRow, area)).count;
    const tbRefreshDependency old = MakeRefresh(oldColumn, oldRow, area);
    if (RefreshState* state = fRefreshes.Find(old); state && --state->count == 0)
        fRefreshes.Erase(old);
}

tbDependencyManager::Source tbDependencyManager::Resolve(tbCell target, const CellRefBlock& start,
                                                         const CellRefBlock& end)
{
    const auto namesCell = [](const CellRefBlock& reference) {
        return IsPlacedKind(reference.columnKind)
               && (IsPlacedKind(reference.rowKind) || reference.rowKind == kRefLinkedRow);
    };
    CellSpan span;
    if (!namesCell(start) || !namesCell(end)
        || !OrderBounds(start.ColumnFrom(target.fColumn), end.ColumnFrom(target.fColumn), span.left, span.right))
        return {};

    const int32_t linkedEnds = (start.rowKind == kRefLinkedRow) + (end.rowKind == kRefLinkedRow);
    if (linkedEnds == 2)
        return {&tbDependencyManager::fLinkedColumns, {span.left, 1, span.right, 1}};
    // With one end in the linked range, which moves and grows, any row may come to lie inside.
    if (linkedEnds == 0 && !OrderBounds(start.RowFrom(target.fRow), end.RowFrom(target.fRow), span.top, span.bottom))
        return {};
    return {&tbDependencyManager::fCells, span};
}

void tbDependencyManager::AddSourceFor(int32_t column, int32_t row, const CellRefBlock& reference)
{
    AddSourcesFor(column, row, reference, reference);
}

void tbDependencyManager::AddSourcesFor(int32_t column, int32_t row, const CellRefBlock& start, const CellRefBlock& end)
{
    // Most references name one cell of the sheet, which Resolve would find to be a span of that cell alone.
    if (start == end && IsPlacedKind(start.columnKind) && IsPlacedKind(start.rowKind)) {
        const int64_t sourceColumn = start.ColumnFrom(column);
        const int64_t sourceRow = start.RowFrom(row);
        if (sourceColumn < 1 || sourceRow < 1)
            return;
        const tbCell source{Saturate<int32_t>(sourceColumn), Saturate<int32_t>(sourceRow)};
        fCells.AddCell({column, row}, source);
        if (source.fColumn <= kMostSheetLines && source.fRow <= kMostSheetLines) {
            fFarthestSource.fColumn = std::max(fFarthestSource.fColumn, source.fColumn);
            fFarthestSource.fRow = std::max(fFarthestSource.fRow, source.fRow);
        }
        return;
    }
    const Source source = Resolve({column, row}, start, end);
    if (!source.index)
        return;
    (this->*source.index).Add({column, row}, source.span);
    if (source.span.right <= kMostSheetLines && source.span.bottom <= kMostSheetLines) {
        fFarthestSource.fColumn = std::max(fFarthestSource.fColumn, source.span.right);
        fFarthestSource.fRow = std::max(fFarthestSource.fRow, source.span.bottom);
    }
}

void tbDependencyManager::UpdateSourceFor(int32_t oldColumn, int32_t oldRow, int32_t newColumn, int32_t newRow,
                                          const CellRefBlock& oldReference, const CellRefBlock& newReference)
{
    UpdateSourcesFor(oldColumn, oldRow, newColumn, newRow, oldReference, oldReference, newReference, newReference);
}

void tbDependencyManager::UpdateSourcesFor(int32_t oldColumn, int32_t oldRow, int32_t newColumn, int32_t newRow,
                                           const CellRefBlock& oldStart, const CellRefBlock& oldEnd,
                                           const CellRefBlock& newStart, const CellRefBlock& newEnd)
{
    const tbCell oldTarget{oldColumn, oldRow};
    const tbCell newTarget{newColumn, newRow};
    const Source oldSource = Resolve(oldTarget, oldStart, oldEnd);
    const Source newSource = Resolve(newTarget, newStart, newEnd);
    if (oldTarget == newTarget && oldSource == newSource)
        return;
    // The room first, so that a formula that runs out of memory here keeps the record that it had; then the old
    // record goes before the new one comes, so that a run of copied formulas that all move gives way to itself.
    if (oldSource.index)
        (this->*oldSource.index).Reserve(oldSource.span);
    if (newSource.index)
        (this->*newSource.index).Reserve(newSource.span);
    if (oldSource.index)
        (this->*oldSource.index).Remove(oldTarget, oldSource.span);
    if (newSource.index)
        (this->*newSource.index).Add(newTarget, newSource.span);
}

void tbDependencyManager::KillSourcesOf(int32_t column, int32_t row)
{
    // The formulas of an area that goes leave a manager that has forgotten every record already.
    if (fCells.CountRecords() == 0 && fLinkedColumns.CountRecords() == 0 && fRefreshes.GetCount() == 0
        && fNeighbours.empty())
        return;
    const tbCell target{column, row};
    // Both indexes or neither.
    fLinkedColumns.ReserveRemovalOf(target);
    fCells.RemoveTarget(target);
    fLinkedColumns.RemoveTarget(target);
    fRefreshes.Erase({target, nullptr});
    for (tbDependencyManager* neighbour : fNeighbours)
        neighbour->fRefreshes.Erase({target, fView});
}

void tbDependencyManager::ReserveKillingOf(std::span<const tbCell> targets)
{
    // The refresh records are only erased, which takes no memory.
    fCells.ReserveRemovalOf(targets);
    fLinkedColumns.ReserveRemovalOf(targets);
}

void tbDependencyManager::SetRefreshsDirty(RecomputeStamp stamp)
{
    // Room first for the records that the walk lists again, one for each at most, and for the areas that it reaches:
    // a walk that fails part-way lists again those that it has not marked, which stay awake.
    std::vector<tbRefreshDependency> relisted;
    relisted.reserve(fAwakeRefreshes.size());
    std::vector<tbTabulon*> changedAreas;
    changedAreas.reserve(fNeighbours.size());
    const std::vector<tbRefreshDependency> awake = std::exchange(fAwakeRefreshes, std::move(relisted));
    size_t walked = 0;
    try {
        for (; walked < awake.size(); ++walked) {
            const tbRefreshDependency& record = awake[walked];
            RefreshState* state = fRefreshes.Find(record);
            if (!state || !state->isAwake)
                continue;
            tbTabulon& area = record.area ? *record.area : *fView;
            tbCellFormula* formula = FindFormula(area, record.place);
            state->isAwake = false;
            if (!formula)
                continue;
            formula->SetDirty(area, record.place.fColumn, record.place.fRow, stamp);
            if (!formula->IsMarked())
                Wake(record); // It carried the stamp already.
            else if (record.area)
                AddOnce(changedAreas, record.area);
        }
    } catch (...) {
        // In the room reserved, which the records listed again so far have left to them.
        for (; walked < awake.size(); ++walked) {
            RefreshState* state = fRefreshes.Find(awake[walked]);
            if (!state || fAwakeRefreshes.size() == fAwakeRefreshes.capacity())
                continue;
            state->isAwake = true;
            fAwakeRefreshes.push_back(awake[walked]);
        }
        throw;
    }
    // What reads those formulas by name, or from a third area, has nothing but a refresh record.
    for (tbTabulon* area : changedAreas)
        area->GetDependencyManager().SetRefreshsDirty(stamp);
}

void tbDependencyManager::SetTargetsOfCellDirty(int32_t column, int32_t row, int32_t firstLinkedRow,
                                                int32_t lastLinkedRow, RecomputeStamp stamp)
{
    SetTargetsOfRangeDirty({column, row, column, row}, firstLinkedRow, lastLinkedRow, stamp);
}

void tbDependencyManager::SetTargetsOfRangeDirty(const CellSpan& range, int32_t firstLinkedRow, int32_t lastLinkedRow,
                                                 RecomputeStamp stamp)
{
    Spread({range, range.top <= lastLinkedRow && range.bottom >= firstLinkedRow, stamp});
}

void tbDependencyManager::SetTargetsOfRowsDirty(int32_t first, int32_t last, RecomputeStamp stamp)
{
    Spread({{.top = first, .bottom = last}, true, stamp});
}

void tbDependencyManager::SetTargetsOfColumnsDirty(int32_t first, int32_t last, RecomputeStamp stamp)
{
    Spread({{.left = first, .right = last}, true, stamp});
}

void tbDependencyManager::SetTargetsOfLinkedColumnsDirty(int32_t firstColumn, int32_t lastColumn, int32_t firstRow,
                                                         int32_t lastRow, RecomputeStamp stamp)
{
    // A linked range that has lost its last row has changed too.
    Spread({{firstColumn, firstRow, lastColumn, std::max({firstRow, lastRow, 1})}, true, stamp});
}

void tbDependencyManager::SetTargetsOfRewrittenDirty()
{
    const RecomputeStamp stamp = tbCellFormula::NextRecursiveTest();
    for (const tbCell place : std::exchange(fRewritten, {}))
        fView->SetTargetsOfCellDirty(place.fColumn, place.fRow, stamp);
    SetRefreshsDirty(stamp);
}

size_t tbDependencyManager::StartKeepingLostReferences()
{
    ++fKeepingLost;
    return fLostReferences.size();
}

void tbDependencyManager::KeepLostReferences(tbCell cell, SavedReferences references)
{
    fLostReferences.push_back({cell, std::move(references)});
}

bool tbDependencyManager::LendLostReferences(size_t mark) noexcept
{
    // The newest first, as an undo would give them back. A formula that can't take them for want of memory is as it
    // was, and tries once more.
    bool whole = true;
    for (size_t index = fLostReferences.size(); index > mark;) {
        const LostReferences& lost = fLostReferences[--index];
        tbCellData* data = fView->GetCellData(lost.cell.fColumn, lost.cell.fRow);
        whole &= TryTwiceForMemory([&] {
            if (data && data->IsAFormula())
                static_cast<tbCellFormula*>(data)->SetInvalidatedReferences(lost.references);
        });
    }
    return whole;
}

void tbDependencyManager::StopKeepingLostReferences() noexcept
{
    if (fKeepingLost > 0 && --fKeepingLost == 0)
        fLostReferences.clear();
}

/// A formula that is marked comes back here with its own cell, which then waits its turn. A cell inside the change
/// being passed on needs no turn of its own: what reads it reads that change, and is being marked already.
void tbDependencyManager::Spread(const Change& change)
{
    if (fIsSpreading && fPassing && Covers(*fPassing, change))
        return;
    fWorkList.push_back(change);
    if (std::exchange(fIsSpreading, true))
        return;
    struct Guard {
        bool& isSpreading;
        std::optional<Change>& passing;
        ~Guard()
        {
            isSpreading = false;
            passing.reset();
        }
    } guard{fIsSpreading, fPassing};

    while (!fWorkList.empty()) {
        fPassing = fWorkList.back();
        fWorkList.pop_back();
        MarkReaders(*fPassing);
    }
}

bool tbDependencyManager::Covers(const Change& outer, const Change& inner)
{
    const CellSpan& a = outer.span;
    const CellSpan& b = inner.span;
    return outer.stamp == inner.stamp && (outer.touchesLinkedRows || !inner.touchesLinkedRows) && a.left <= b.left
           && a.top <= b.top && a.right >= b.right && a.bottom >= b.bottom;
}

void tbDependencyManager::MarkReaders(const Change& change)
{
    const CellSpan span{std::max(change.span.left, 1), std::max(change.span.top, 1), change.span.right,
                        change.span.bottom};
    if (span.left > span.right || span.top > span.bottom)
        return;
    // Marking a reader changes no index, so each is marked as it is found, without a list of them: a wave over a
    // whole sheet meets as many readers as the sheet has references.
    const auto mark = [&](tbCell place) {
        if (tbCellData* data = fView->GetCellData(place.fColumn, place.fRow))
            data->SetDirty(*fView, place.fColumn, place.fRow, change.stamp);
    };
    fCells.ForEachTarget(span, mark);
    if (change.touchesLinkedRows)
        fLinkedColumns.ForEachTarget({span.left, 1, span.right, 1}, mark);
}
