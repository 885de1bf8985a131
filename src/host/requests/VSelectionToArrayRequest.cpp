/*
 * Asks the host for several fields of a run of records in one call, and reads or frees the answer.
 * `Run` sends the request through the engine block and registers the host's answer with the memory
 * manager. `GetNthArray` and `DisposeData` then go through the same size-checked view of it. Each
 * array's elements sit in a handle of their own, so freeing an answer takes two levels.
 */
#include "host/requests/VSelectionToArrayRequest.h"

#include "core/memory/VMemoryMgr.h"
#include "host/language/HostArray.h"

#include <new>

namespace {

std::span<wire::SelectionArray> ArraysOf(char* data, size_t size)
{
    if (!data || size < wire::SelectionResult::SizeFor(1))
        return {};
    auto& header = *reinterpret_cast<wire::SelectionResult*>(data);
    // A negative count is read as 0. A count whose arrays don't fit in `size` gives an empty span,
    // not a shortened one: a header that says 3 in a block with room for 2 yields none.
    const size_t count = std::max<int16_t>(header.arrayCount, 0);
    return {header.Arrays(), wire::SelectionResult::SizeFor(count) <= size ? count : 0};
}

std::span<wire::SelectionArray> ArraysOf(const VHandleLock& result)
{
    return ArraysOf(result.GetData(), result.GetSize());
}

void DisposeArrays(std::span<wire::SelectionArray> arrays)
{
    for (wire::SelectionArray& entry : arrays) {
        // The elements go first, while the handle that leads to them still exists.
        DisposeArrayElements(static_cast<TypeKind>(entry.type), {entry.count, entry.handle, 0}, 0);
        DisposeField(entry.handle);
    }
}

} // namespace

void VSelectionToArrayRequest::SetMasterTable(int16_t table)
{
    KillFields();
    fMasterTable = table;
}

VHandle VSelectionToArrayRequest::Run(int32_t first, int32_t count) const
{
    if (fFields.empty())
        return nullptr;
    std::vector<std::byte> bytes(wire::SelectionRequest::SizeFor(fFields.size()));
    auto* request = new (bytes.data()) wire::SelectionRequest{first, count, fMasterTable, GetFieldsCount()};
    std::copy(fFields.begin(), fFields.end(), request->Fields());

    EngineBlock block{};
    // The same member carries the request in and the answer out, so `bytes` has to live until the
    // call is over.
    block.handle = request;
    if (!CallHost(wire::kSelectionToArrays, block) || !block.handle)
        return nullptr;
    const VMemoryMgr::TrueHandle answer = AsHandle(block.handle);
    if (const VHandle result = gMemory->InsertTrueHandle(answer))
        return result;
    // Without a handle for it, the host's answer goes back whole, arrays and all.
    DisposeArrays(ArraysOf(*answer, static_cast<size_t>(platform::GetHandleSize(answer))));
    platform::DisposeHandle(answer);
    throw std::bad_alloc();
}

void VSelectionToArrayRequest::GetNthArray(VHandle result, int32_t n, TypeKind& type, ArrayBlock& array)
{
    const VHandleLock lock(result);
    const std::span<wire::SelectionArray> arrays = ArraysOf(lock);
    type = TypeKind::kUndefined;
    array = {};
    if (n < 1 || static_cast<size_t>(n) > arrays.size())
        return;
    const wire::SelectionArray& entry = arrays[n - 1];
    type = static_cast<TypeKind>(entry.type);
    // The block only borrows the entry's handle, which is gone once `DisposeData` has run on the
    // result.
    array = {entry.count, entry.handle, 0};
}

void VSelectionToArrayRequest::DisposeData(VHandle result)
{
    if (!result)
        return;
    {
        // The inner scope ends the lock before the handle itself is disposed of.
        const VHandleLock lock(result);
        DisposeArrays(ArraysOf(lock));
    }
    gMemory->DisposeHandle(result);
}
