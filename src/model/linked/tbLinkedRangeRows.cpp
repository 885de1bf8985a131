// The row caches of the linked range: each pane row of the split view keeps the linked rows that it shows. A block
// that a pane needs is joined from what the panes hold already and from one host request, and one computation of
// each callback column, per gap. The host's current record is put back after every request.
#include "gridview/panes/VSplittedPane.h"
#include "host/VEngine.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/tbTabulon.h"
#include "ui/scrolling/VScrolledView.h"

namespace {

/// Appends `count` rows from `cur` on, taken from the source block, or empty ones without it.
bool AddRows(std::unique_ptr<tbRowBlock>& accumulator, tbRowBlock* source, int32_t first, int32_t cur,
             int32_t sourceTop, int32_t count, bool move)
{
    // Without a source the rows still count. If no block exists yet, nothing is appended, because
    // the first real source fills in the rows before it.
    if (!source) {
        if (accumulator) {
            tbRowBlock none;
            accumulator->AppendRows(none, sourceTop, cur, count, false);
        }
        return true;
    }
    if (!accumulator) {
        accumulator = tbRowBlock::ShapeOf(*source);
        // The new block takes its shape from the first source that has data, so the rows already
        // passed over are added as empty ones. With first 5 and cur 9, four empty rows go in front
        // and row 9 becomes element 5.
        if (!accumulator)
            return false;
        tbRowBlock none;
        accumulator->AppendRows(none, first, first, cur - first, false);
    }
    accumulator->AppendRows(*source, sourceTop, cur, count, move);
    return true;
}

/// The linked rows that the pane shows, from the grid rows at its top and bottom edges.
void GetShownRows(const tbTabulon& view, VSplittedPane& pane, int32_t& first, int32_t& last)
{
    // Without a scrolled frame the pane is measured from the top of the grid at its own height.
    int64_t y = 0;
    int32_t height = pane.GetHeight();
    if (const VScrolledView* cells = pane.GetUserFrame()) {
        y = cells->GetVirtualY();
        height = cells->GetHeight();
    }
    const int32_t firstRow = view.GetFirstLinkedRow();
    // Grid rows become linked rows here: with the first linked row at 3, grid row 7 is linked row
    // 5. Rows above the range are cut to 1, while the lower end may pass the row count and is
    // limited by `_LoadRow`.
    first = std::max(view.FindRowAt(y, true) + 1 - firstRow, 1);
    // A result of 0 means that no row lies at the bottom edge, so the grid's last row is used.
    const int32_t bottom = view.FindRowAt(y + height, true);
    last = (bottom != 0 ? bottom : view.GetCellRowCount()) + 1 - firstRow;
}

} // namespace

tbLinkedRowEntry tbLinkedRange::GetFieldRowArray(tbTabulon* view, VSplittedPane* pane, int32_t row, int32_t index)
{
    return GetRowArray(view, pane, row, index, false);
}

tbLinkedRowEntry tbLinkedRange::GetComputedRowArray(tbTabulon* view, VSplittedPane* pane, int32_t row, int32_t index)
{
    return GetRowArray(view, pane, row, index, true);
}

// Shared path of field and computed columns. An index below 1 or a load that gives nothing returns
// an empty entry, for which IndexOf yields 0.
tbLinkedRowEntry tbLinkedRange::GetRowArray(tbTabulon* view, VSplittedPane* pane, int32_t row, int32_t index,
                                            bool computed)
{
    tbLinkedRowEntry entry;
    if (index < 1)
        return entry;
    // Must be in place before the load and until the elements are taken, since a host method run
    // by the load may drop the cache being read.
    const StLinkedLoad load(*this);
    // A cache that no pane keeps lands in entry.temporary, so it lives as long as the entry whose
    // elements come from it.
    const tbPaneRows* cache = _LoadRow(view, pane, row, entry.temporary);
    const tbRowBlock* block = cache ? (computed ? cache->GetComputedData() : cache->GetFieldData()) : nullptr;
    if (block) {
        entry.elements = block->GetEntry(index);
        entry.top = cache->GetTop();
        entry.bottom = cache->GetBottom();
    }
    return entry;
}

// Looks through the pane caches only; the global cache is asked separately and is no source when
// blocks are joined.
tbPaneRows* tbLinkedRange::FindCache(int32_t row) const
{
    for (const auto& [paneRow, cache] : fPaneRows) {
        if (cache && cache->IsRowInRange(row))
            return cache.get();
    }
    return nullptr;
}

tbPaneRows* tbLinkedRange::_LoadRow(tbTabulon* view, VSplittedPane* pane, int32_t row,
                                    std::unique_ptr<tbPaneRows>& temporary)
{
    // Pane row 0 stands for no slot in fPaneRows, so what is loaded for it is not kept.
    const int16_t paneRow = pane ? pane->GetPaneRow() : int16_t{0};
    tbPaneRows* paneCache = nullptr;
    if (paneRow != 0) {
        if (const auto found = fPaneRows.find(paneRow); found != fPaneRows.end())
            paneCache = found->second.get();
    }
    if (paneCache && paneCache->IsRowInRange(row))
        return paneCache;
    // Row 0 is no linked row but a request without a particular row, so no cache can answer it.
    if (row != 0) {
        if (tbPaneRows* other = FindCache(row))
            return other;
        if (fGlobalCache && fGlobalCache->IsRowInRange(row))
            return fGlobalCache.get();
    }

    int32_t first = row;
    int32_t last = row;
    if (pane && view) {
        GetShownRows(*view, *pane, first, last);
        // The requested row is included even when the pane does not show it: rows 10 to 30 shown
        // and row 35 wanted gives 10 to 35.
        first = std::min(first, row);
        last = std::max(last, row);
    } else if (row == 0) {
        first = 1;
        last = fRowCount;
    }
    // The block ends at the row count, except that a row asked for beyond it is still read. With
    // 20 rows, a pane reaching to 40 is cut to 20, but a request for row 25 extends it to 25.
    last = std::min(last, std::max(fRowCount, row));
    first = std::max(first, 1);
    if (last < first)
        return nullptr;

    std::unique_ptr<tbPaneRows> fresh;
    tbPaneRows* target = paneCache;
    if (!target) {
        fresh = std::make_unique<tbPaneRows>();
        target = fresh.get();
    }

    std::unique_ptr<tbRowBlock> fields;
    std::unique_ptr<tbRowBlock> computed;
    bool failed = false;
    // Each pass either takes a run of rows from a cache or loads one gap up to the next cached
    // row, so cur always advances.
    for (int32_t cur = first; cur <= last && !failed;) {
        tbPaneRows* source = target->IsRowInRange(cur) ? target : FindCache(cur);
        if (source) {
            // Rows are moved only out of the target, whose old blocks SetData replaces below;
            // another pane still needs its rows, so those are not moved.
            const bool move = source == target;
            // With cur 11, last 30 and a source holding rows 5 to 20, min(20, 10) takes ten rows
            // and cur goes on at 21.
            const int32_t taken = std::min(last + 1 - cur, source->GetTop() + source->GetCount() - cur);
            failed = !AddRows(fields, source->GetFieldData(), first, cur, source->GetTop(), taken, move)
                     || !AddRows(computed, source->GetComputedData(), first, cur, source->GetTop(), taken, move);
            cur += taken;
            continue;
        }
        // The gap ends before the nearest cache that starts after cur. With cur 21, last 40 and a
        // cache starting at 31, one request reads rows 21 to 30.
        int32_t next = last + 1;
        for (const auto& [paneNumber, cache] : fPaneRows) {
            if (cache && cache->GetCount() > 0 && cache->GetTop() > cur && cache->GetTop() < next)
                next = cache->GetTop();
        }
        std::unique_ptr<tbRowBlock> freshFields;
        std::unique_ptr<tbRowBlock> freshComputed;
        failed = !LoadGap(view, cur, next - cur, freshFields, freshComputed)
                 || !AddRows(fields, freshFields.get(), first, cur, cur, next - cur, true)
                 || !AddRows(computed, freshComputed.get(), first, cur, cur, next - cur, true);
        cur = next;
    }

    if (failed) {
        if (paneCache) {
            const auto found = fPaneRows.find(paneRow);
            Retire(std::move(found->second));
            fPaneRows.erase(found);
        }
        return nullptr;
    }
    // Only now may the target change, because the loop still read its old range and blocks.
    target->SetData(first, last + 1 - first, std::move(fields), std::move(computed));
    if (fresh && paneRow != 0 && view) {
        // A host method may have stored a cache for this pane meanwhile; the newer one wins.
        if (auto& slot = fPaneRows[paneRow])
            Retire(std::move(slot));
        fPaneRows[paneRow] = std::move(fresh);
        return target;
    }
    if (fresh)
        temporary = std::move(fresh);
    return target;
}

bool tbLinkedRange::LoadGap(tbTabulon* view, int32_t cur, int32_t count, std::unique_ptr<tbRowBlock>& fields,
                            std::unique_ptr<tbRowBlock>& computed)
{
    const int16_t master = GetMasterTable();
    if (master != 0 && fRequest.GetFieldsCount() > 0) {
        // The request can change the master table's current record, so its number is kept and
        // restored even when the request gives nothing; 0 means there is none to restore.
        const int32_t remembered = gEngine->GetRecordInSelectionNumber(master);
        ++fRequestCount;
        fields = tbRowBlock::TakeResult(fRequest.Run(cur + GetSubSelectionFirst() - 1, count));
        if (remembered != 0)
            GotoRecordInSelection(view, master, remembered);
        if (!fields)
            return false;
    }
    // Without a view the callback columns are not computed, yet the load still succeeds with the
    // fields alone.
    if (fComputedCount > 0 && view) {
        computed = std::make_unique<tbRowBlock>();
        // The method may change the columns: each is asked only while the range still lists it.
        for (tbLinkedColumn* column : std::vector<tbLinkedColumn*>(fColumns)) {
            if (std::ranges::find(fColumns, column) != fColumns.end())
                column->Compute(*view, *computed, cur, count);
        }
    }
    return true;
}

void tbLinkedRange::SetGlobalCache(tbTabulon& view, int32_t first, int32_t last)
{
    // The first cache stays until ResetGlobalCache, so a later call with other rows has no effect
    // before that.
    if (fGlobalCache)
        return;
    // With 100 rows, a copy of 90 to 120 holds 90 to 100. With no rows, a is 1 and b is 0, and an
    // empty cache that matches no row is stored.
    const int32_t a = std::max(std::min(first, fRowCount), 1);
    const int32_t b = std::min(last, fRowCount);
    auto cache = std::make_unique<tbPaneRows>();
    if (b >= a) {
        const StLinkedLoad load(*this);
        std::unique_ptr<tbRowBlock> fields;
        std::unique_ptr<tbRowBlock> computed;
        LoadGap(&view, a, b - a + 1, fields, computed);
        cache->SetData(a, b - a + 1, std::move(fields), std::move(computed));
    }
    fGlobalCache = std::move(cache);
}

void tbLinkedRange::UpdatePaneRowsData(int32_t row, int32_t index, const VValue* value, bool timeFlag)
{
    if (!value)
        return;
    for (const auto& [paneRow, cache] : fPaneRows) {
        if (!cache || !cache->IsRowInRange(row) || !cache->GetFieldData())
            continue;
        const tbArrayElements entry = cache->GetFieldData()->GetEntry(index);
        // Array elements count from 1 at the cache's top: row 12 in a cache starting at 10 is
        // element 3.
        const int32_t element = row + 1 - cache->GetTop();
        // The array may hold fewer elements than the cache covers rows, so the element is checked
        // against its own count.
        if (entry.IsEmpty() || element < 1 || element > entry.count)
            continue;
        VariableBlock array = entry.AsVariable();
        switch (entry.type) {
        case TypeKind::kRealArray: VEngine::SetArrayReal(array, element, value->GetReal()); break;
        case TypeKind::kIntegerArray: VEngine::SetArrayWord(array, element, value->GetWord()); break;
        case TypeKind::kLongintArray:
            // Times share the longint array, and the flag decides whether the value is read as a
            // time or as a number.
            VEngine::SetArrayLong(array, element, timeFlag ? value->GetHour() : value->GetLong());
            break;
        case TypeKind::kDateArray: {
            DateBlock date{};
            value->ToDate(date);
            VEngine::SetArrayDate(array, element, date);
            break;
        }
        case TypeKind::kTextArray:
        case TypeKind::kStringArray: {
            VText text;
            value->ToString(text);
            VEngine::SetArrayString(array, element, text);
            break;
        }
        case TypeKind::kBooleanArray: VEngine::SetArrayBoolean(array, element, value->GetBoolean()); break;
        default: break;
        }
    }
}
