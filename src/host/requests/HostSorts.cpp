#include "host/requests/HostSorts.h"

#include "core/values/VArrayNumbers.h"
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "host/language/HostArray.h"

#include <algorithm>
#include <new>

namespace {

/// A zeroed block with room for its entries.
class SortRequest {
public:
    explicit SortRequest(size_t count)
        : fBytes(wire::SortRequestSize(count))
    {
        Block().sortCount = static_cast<int16_t>(count);
    }

    EngineBlock& Block() { return *reinterpret_cast<EngineBlock*>(fBytes.data()); }
    wire::SortEntry* Entries() { return wire::SortEntries(Block()); }

private:
    std::vector<std::byte> fBytes;
};

void FillEntry(wire::SortEntry& entry, const VArraySort& array)
{
    VMacText name;
    GetText(name, array.fName);
    entry.scope = static_cast<int16_t>(array.fRange);
    entry.index = static_cast<int16_t>(gEngine->GetArray2DIndex(name, true));
    entry.order = array.fDirection > 0   ? wire::kArrayAscending
                  : array.fDirection < 0 ? wire::kArrayDescending
                                         : wire::kArrayFollows;
    PutText(entry.name, name);
}

/// How many elements the entry's array has now: the host sorts no more of it. 0 for one that it doesn't know.
int32_t CountElements(const wire::SortEntry& entry)
{
    VariableBlock variable{};
    VText name;
    GetText(name, entry.name);
    if (!gEngine->GetVariable(variable, name, static_cast<EngineVarRange>(entry.scope)))
        return 0;
    if (entry.index == wire::kNoArrayIndex)
        return VEngine::IsAnArray(variable) ? std::max(variable.array.count, 0) : 0;
    if (variable.type != TypeKind::kArray2D || entry.index < 1)
        return 0;
    const std::span<const wire::ArrayRow> rows = ElementsOf<const wire::ArrayRow>(variable.array);
    return static_cast<size_t>(entry.index) < rows.size() ? std::max(rows[size_t(entry.index)].array.count, 0) : 0;
}

void ReadPermutation(platform::Handle permutation, VArrayLong& order)
{
    const auto count = static_cast<int32_t>(platform::GetHandleSize(permutation) / sizeof(int32_t));
    if (count > 0)
        order.FromLongs(reinterpret_cast<const int32_t*>(*permutation) + 1, count - 1);
    else
        order.SetCount(0);
    // The arrays are sorted by now: an order that can't be kept would leave what moves with them behind, unsaid. The
    // room was made before the sort for every element that the arrays had, so only a host that sorted more fails here.
    if (order.GetCount() != std::max(count - 1, 0))
        throw std::bad_alloc();
}

} // namespace

void VSelectionSort::Run() const
{
    if (fKeys.empty())
        return;
    SortRequest request(fKeys.size());
    request.Block().table = fTable;
    for (wire::SortEntry* entry = request.Entries(); const VFieldSort& key : fKeys) {
        entry->table = key.fTable;
        entry->field = key.fField;
        entry->order = key.fAscending ? wire::kSelectionAscending : wire::kSelectionDescending;
        request.Block().flag1 |= key.fTable != fTable;
        ++entry;
    }
    CallHost(wire::kSortSelection, request.Block());
}

void VMultiArraySort::AddArray(const VString& name, EngineVarRange range, int32_t direction)
{
    wire::String255 bareName;
    VArraySort array{};
    array.fRange = VEngine::SetVarName(bareName, name, range);
    array.fName.Assign(bareName.As<std::string_view>());
    array.fDirection = static_cast<int8_t>(std::clamp(direction, -1, 1));
    AddArray(array);
}

void VMultiArraySort::Run(VArrayLong* order) const
{
    if (fArrays.empty())
        return;
    const platform::OwnedHandle permutation(order ? platform::NewHandle(0) : nullptr);
    if (order && !permutation)
        throw std::bad_alloc();
    SortRequest request(fArrays.size() + (permutation ? 1 : 0));
    wire::SortEntry* entry = request.Entries();
    for (const VArraySort& array : fArrays)
        FillEntry(*entry++, array);
    if (permutation) {
        // The order's room comes before the sort, which leaves the arrays as they were when it can't be had.
        int32_t most = 0;
        for (const wire::SortEntry& sorted : std::span(request.Entries(), fArrays.size()))
            most = std::max(most, CountElements(sorted));
        order->SetCount(most);
        entry->scope = wire::kPermutationEntry;
        entry->permutation = permutation.get();
    }
    try {
        CallHost(wire::kSortArrays, request.Block());
    } catch (...) {
        if (order)
            order->SetCount(0);
        throw;
    }
    if (permutation)
        ReadPermutation(permutation.get(), *order);
}
