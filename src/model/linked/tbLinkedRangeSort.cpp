// Sorting the linked rows. The host sorts its own data: the master table's selection, or all the linked arrays
// together; the range then reads its rows again. Cell styles can follow the sorted arrays.
#include "core/values/VArrayNumbers.h"
#include "gridview/cells/VCellColumn.h"
#include "host/requests/HostSorts.h"
#include "model/ISheetArea.h"
#include "model/cells/tbCellEmpty.h"
#include "model/linked/tbLinkedArrayColumn.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "platform/memory/Handles.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

namespace {

/// The header setting: off, on, remember the column without sorting, or indexed fields only.
constexpr int32_t kRememberOnly = 2;
constexpr int32_t kIndexedOnly = 3;

/// The linked arrays of a sort, in the host's storage, with the room to put their elements back in their order after
/// the host has sorted them in place: that needs no memory and no call to the host.
class HostArrays {
public:
    explicit HostArrays(const tbLinkedRange& range)
    {
        size_t largest = 0;
        for (tbLinkedColumn* column : range.GetLinkedColumns()) {
            if (!column->IsArray() || !column->IsAllowed())
                continue;
            const tbArrayElements& elements = static_cast<tbLinkedArrayColumn*>(column)->GetElements();
            if (elements.IsEmpty() || !elements.data
                || std::ranges::find(fArrays, elements.data, &tbArrayElements::data) != fArrays.end())
                continue;
            fCount = fArrays.empty() ? elements.count : std::min(fCount, elements.count);
            fArrays.push_back(elements);
            largest = std::max(largest, platform::HandleBytes(elements.data).size());
        }
        fScratch.resize(largest);
    }

    /// How many elements the host sorts.
    int32_t GetCount() const { return fCount; }

    /// `order` gives for each position the position that its element had before the sort.
    void PutBack(const VArrayLong& order)
    {
        for (const tbArrayElements& elements : fArrays) {
            const std::span<uint8_t> bytes = platform::HandleBytes(elements.data);
            if (bytes.size() > fScratch.size())
                continue;
            std::memcpy(fScratch.data(), bytes.data(), bytes.size());
            const std::span<const uint8_t> sorted(fScratch.data(), bytes.size());
            if (elements.type == TypeKind::kBooleanArray)
                PutBackBits(bytes, sorted, order);
            else
                PutBackElements(elements.type, bytes, sorted, order);
        }
    }

private:
    static void PutBackBits(std::span<uint8_t> bytes, std::span<const uint8_t> sorted, const VArrayLong& order)
    {
        const auto bits = int64_t(bytes.size()) * 8;
        for (int32_t place = 1; place <= order.GetCount(); ++place) {
            const int32_t from = order.GetLong(place);
            if (from < 1 || place >= bits || from >= bits)
                continue;
            const bool bit = (sorted[size_t(place) / 8] >> (place % 8) & 1) != 0;
            uint8_t& byte = bytes[size_t(from) / 8];
            byte = uint8_t((byte & ~(1 << (from % 8))) | (int(bit) << (from % 8)));
        }
    }

    static void PutBackElements(TypeKind type, std::span<uint8_t> bytes, std::span<const uint8_t> sorted,
                                const VArrayLong& order)
    {
        size_t header = 0;
        size_t slot = 0;
        if (type == TypeKind::kStringArray) {
            int16_t slotSize = 0;
            if (bytes.size() < sizeof(slotSize))
                return;
            std::memcpy(&slotSize, bytes.data(), sizeof(slotSize));
            header = wire::kStringArrayHeaderSize;
            slot = size_t(std::max<int16_t>(slotSize, 0));
        }
        const size_t width = wire::ArrayStorageSize(type, 1, slot) - wire::ArrayStorageSize(type, 0, slot);
        if (width == 0)
            return;
        const auto fits = [&](int32_t index) { return header + (size_t(index) + 1) * width <= bytes.size(); };
        for (int32_t place = 1; place <= order.GetCount(); ++place) {
            const int32_t from = order.GetLong(place);
            if (from >= 1 && fits(place) && fits(from))
                std::memcpy(bytes.data() + header + size_t(from) * width,
                            sorted.data() + header + size_t(place) * width, width);
        }
    }

    std::vector<tbArrayElements> fArrays;
    std::vector<uint8_t> fScratch;
    int32_t fCount = 0;
};

/// The own styles of the cells in the linked rows, which follow the rows of a sort. They are gathered before the host
/// sorts, with the cells that may be needed to carry them; afterwards each column takes its new looks at once, and
/// when one can't, the columns that took theirs get the old ones back, which needs no memory.
class RowLooks {
public:
    RowLooks(tbTabulon& view, int32_t first, int32_t count)
        : fView(view)
        , fFirst(first)
        , fCount(count)
    {
        const int32_t last = first + count - 1;
        for (int32_t column = 0; view.GetCellColsList()->Next(column) && column <= view.GetCellColCount();) {
            const VCellColumn* record = view.FindVCol(column);
            VCell* cell = nullptr;
            int32_t row = first - 1;
            for (record->GetLowerStyledCell(row, cell, row); cell && row <= last;
                 record->GetLowerStyledCell(row, cell, row))
                fStyled.push_back({column, row, static_cast<tbCellData*>(cell)->GetStyle()});
        }
        fPlaces.resize(size_t(count) + 1);
        fChanges.reserve(fStyled.size() * 2);
        fPlacings.reserve(fStyled.size() * 2);
        fChanged.reserve(fStyled.size() * 2);
        fMade.reserve(fStyled.size());
        for (size_t made = 0; made < fStyled.size(); ++made)
            fMade.push_back(std::make_unique<tbCellEmpty>());
    }

    bool IsEmpty() const { return fStyled.empty(); }
    int32_t GetCount() const { return fCount; }

    /// Entry k of `order` is the linked row whose element is now the k-th.
    void Follow(const VArrayLong& order)
    {
        std::ranges::fill(fPlaces, 0);
        for (int32_t place = 1; place <= std::min(order.GetCount(), fCount); ++place) {
            if (const int32_t from = order.GetLong(place); from >= 1 && from <= fCount)
                fPlaces[size_t(from)] = place;
        }
        try {
            for (auto run = fStyled.begin(); run != fStyled.end();) {
                const auto end =
                    std::find_if(run, fStyled.end(), [&](const Styled& cell) { return cell.column != run->column; });
                MoveColumn(std::span(run, end));
                run = end;
            }
        } catch (...) {
            TakeBack();
            throw;
        }
        // The cells that lost their style leave the index of styled cells only now, so that taking back needed no room.
        for (const Changed& changed : fChanged) {
            if (!changed.style)
                fView.NoteCellStyle(changed.column, changed.row);
        }
        fView.SetDirty(true);
    }

private:
    struct Styled {
        int32_t column;
        int32_t row;
        tbStyleRef style;
    };
    struct Change {
        int32_t row;
        tbStyleObject* style;
    };
    /// A cell that took a style, with the one that it had; a cell made to carry a style has none.
    struct Changed {
        int32_t column;
        int32_t row;
        tbCellData* data;
        tbStyleRef before;
        tbStyleObject* style;
        bool made;
    };

    void MoveColumn(std::span<const Styled> styled)
    {
        const int32_t column = styled.front().column;
        // Each styled row gives its style to the row that its element went to, and keeps none unless another gives it
        // one: a row's first change is the one that counts.
        fChanges.clear();
        for (const Styled& cell : styled) {
            const int32_t to = fPlaces[size_t(cell.row - fFirst + 1)];
            if (to > 0)
                fChanges.push_back({fFirst + to - 1, cell.style});
        }
        for (const Styled& cell : styled)
            fChanges.push_back({cell.row, nullptr});
        // A row that an element comes to takes its style before the one that it had goes.
        std::ranges::sort(fChanges, {}, [](const Change& change) { return std::pair(change.row, !change.style); });
        fChanges.erase(std::ranges::unique(fChanges, {}, &Change::row).begin(), fChanges.end());

        VCellColumn& record = *fView.FindVCol(column);
        const size_t firstChanged = fChanged.size();
        fPlacings.clear();
        for (const Change& change : fChanges) {
            auto* data = static_cast<tbCellData*>(record.GetRowVCell(change.row));
            if (data && data->GetStyle() == change.style)
                continue;
            if (!data && !change.style)
                continue;
            const bool made = !data;
            if (made) {
                data = fMade.back().release();
                fMade.pop_back();
            }
            fChanged.push_back({column, change.row, data, data->GetStyle(), change.style, made});
            data->SetStyle(change.style);
            // A cell that loses its style stays in the index until every column has its looks.
            fPlacings.push_back({change.row, data, true, data->WatchesLines()});
        }
        try {
            record.PlaceCells(fPlacings);
        } catch (...) {
            GiveBack(firstChanged);
            throw;
        }
        fPlaced = fChanged.size();
    }

    /// The cells of the changes from `first` on, which their column doesn't hold, get their styles back.
    void GiveBack(size_t first)
    {
        while (fChanged.size() > first) {
            Changed& changed = fChanged.back();
            changed.data->SetStyle(changed.before);
            if (changed.made)
                fMade.emplace_back(static_cast<tbCellEmpty*>(changed.data));
            fChanged.pop_back();
        }
    }

    void TakeBack() noexcept
    {
        GiveBack(fPlaced);
        while (!fChanged.empty()) {
            Changed& changed = fChanged.back();
            VCellColumn& record = *fView.FindVCol(changed.column);
            if (changed.made) {
                record.DeleteRowVCell(changed.row);
            } else {
                changed.data->SetStyle(changed.before);
                record.NoteCellStyle(changed.row);
            }
            fChanged.pop_back();
        }
    }

    tbTabulon& fView;
    int32_t fFirst;
    int32_t fCount;
    std::vector<Styled> fStyled;  ///< By column, and by row within each.
    std::vector<int32_t> fPlaces; ///< For each linked row, the one that its element went to.
    std::vector<Change> fChanges;
    std::vector<VCellColumn::Placing> fPlacings;
    std::vector<std::unique_ptr<tbCellEmpty>> fMade;
    std::vector<Changed> fChanged;
    size_t fPlaced = 0; ///< The changes that their columns hold.
};

} // namespace

tbLinkedColumn* tbLinkedRange::_FindLinkedColumn(int32_t column) const
{
    const auto found = std::ranges::find(fColumns, column, &tbLinkedColumn::GetColumn);
    return found == fColumns.end() ? nullptr : *found;
}

bool tbLinkedRange::SetSortColumn(tbTabulon& view, int32_t column, TBHeaderSort mode)
{
    const auto setting = static_cast<int32_t>(mode);
    if (mode == TBHeaderSort::kOff)
        return false;
    if (column == 0) {
        fSortColumn = 0;
        view.SetDirty(true);
        return true;
    }
    tbLinkedColumn* linked = _FindLinkedColumn(column);
    if (!linked || !linked->CanBeSorted(setting == kIndexedOnly))
        return false;
    fSortColumn = column;
    if (setting != kRememberOnly) {
        _SortColumns(view);
        // The host has sorted its data, and the sort is done. What follows the data catches up now or, without the
        // memory for that, at the next idle time, as after any change of the host's.
        try {
            view.SetTargetsOfLinkedColumnsDirty(GetFirstColumn(), GetLastColumn());
            Update(view);
        } catch (const std::bad_alloc&) {
            SetDirtyRows();
            view.GetPlugIn()->UpdateLinkedRangeOnIdle();
        }
    }
    view.SetDirty(true);
    return true;
}

bool tbLinkedRange::SetSortOrder(tbTabulon& view, bool ascending, bool sortNow)
{
    if (ascending == fSortAscending)
        return false;
    fSortAscending = ascending;
    if (!sortNow)
        return false;
    _SortColumns(view);
    return fSortColumn > 0;
}

void tbLinkedRange::_SortColumns(tbTabulon& view)
{
    tbLinkedColumn* key = _FindLinkedColumn(fSortColumn);
    if (!key)
        return;
    // A column of the other kind can't order the rows: it sorts nothing.
    if (GetMasterTable() != 0) {
        if (key->IsField()) {
            VSelectionSort sort(GetMasterTable());
            sort.AddField(key->GetTable(), key->GetField(), fSortAscending);
            sort.Run();
        }
    } else if (key->IsArray() && key->IsAllowed()) {
        VMultiArraySort sort;
        sort.AddArray(key->GetVarName(), key->GetVarRange(), fSortAscending ? 1 : -1);
        for (const tbLinkedColumn* column : fColumns) {
            if (column != key && column->IsArray() && column->IsAllowed())
                sort.AddArray(column->GetVarName(), column->GetVarRange(), 0);
        }
        view.RunSortLinkedColumns(sort);
    }
    SetDirtyRows();
}

void tbTabulon::RunSortLinkedColumns(const VMultiArraySort& sort)
{
    if (sort.GetArraysCount() == 0)
        return;
    if (!GetCellStyleMoveWithData() && !GetRowStyleMoveWithData()) {
        sort.Run();
        return;
    }
    if (!GetCellStyleMoveWithData() || !fLinkedRange) {
        VArrayLong order;
        sort.Run(&order);
        return;
    }
    // Everything that the looks need is made before the host sorts. The styles of the linked rows move with them:
    // linked row k lies at grid row first + k - 1.
    HostArrays arrays(*fLinkedRange);
    const int32_t first = GetFirstLinkedRow() > 0 ? GetFirstLinkedRow() : 1;
    std::optional<RowLooks> looks(std::in_place, *this, first, arrays.GetCount());
    VArrayLong order;
    order.SetCount(arrays.GetCount(), true);
    sort.Run(&order);
    const int32_t count = order.GetCount();
    if (count == 0)
        return;
    try {
        // A host that sorted another number of elements than its arrays held has its order followed all the same.
        if (count != looks->GetCount())
            looks.emplace(*this, first, count);
        if (!looks->IsEmpty())
            looks->Follow(order);
    } catch (...) {
        arrays.PutBack(order);
        throw;
    }
}
