/*
 * Turns handle ids into blocks of the platform through one table of slots. A call that takes a
 * handle first resolves its id, which also sets or clears the last error. New handles get their
 * slot in Adopt, and disposal goes through ForgetTrueHandle, which puts the position up for reuse.
 * Callers see a slot's logical size, while its physical size may include spare room. A slot
 * pointer holds only until the table grows, so none may be used after an Allocate or Adopt.
 */
#include "core/memory/VMemoryMgr_Slot.h"

#include "platform/memory/Handles.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t kFirstId = 0x7FFFFFFE;
constexpr uint32_t kIdMask = 0x7FFFFFFF;
constexpr size_t kFirstTableSize = 128;

uint32_t PositionOf(VHandle handle)
{
    // Ids count down as positions count up: 0x7FFFFFFC is position 2. Id 0 gives 0x7FFFFFFE and id
    // 0x7FFFFFFF wraps to 0xFFFFFFFF, both far beyond the table, so Resolve turns them away.
    return kFirstId - (handle.GetId() & kIdMask);
}

/// With a granularity, always strictly more than `size`.
uint64_t AllocationSize(uint32_t size, uint16_t granularity)
{
    // With a granularity of 64, 100 bytes take 128 and 128 bytes take 192. The 64-bit sum can't
    // wrap for sizes near the 32-bit limit.
    return granularity ? granularity * (uint64_t{size} / granularity + 1) : size;
}

} // namespace

VMemoryMgr_Slot::~VMemoryMgr_Slot()
{
    for (const Slot& slot : fSlots) {
        if (slot.block)
            platform::DisposeHandle(slot.block);
    }
}

VMemoryMgr_Slot::Slot* VMemoryMgr_Slot::Resolve(VHandle handle)
{
    const uint32_t position = PositionOf(handle);
    const bool isLive = position < fSlots.size() && fSlots[position].block;
    fLastError = isLive ? kNoError : kErrInvalidHandle;
    return isLive ? &fSlots[position] : nullptr;
}

VMemoryMgr_Slot::Slot* VMemoryMgr_Slot::ResolveUnlocked(VHandle handle)
{
    Slot* slot = Resolve(handle);
    if (!slot || slot->lockCount == 0)
        return slot;
    fLastError = kErrHandleLocked;
    return nullptr;
}

bool VMemoryMgr_Slot::GrowTable()
{
    const size_t capacity = std::max(kFirstTableSize, 2 * fSlots.size());
    try {
        // The free positions get their room first. If the second reserve throws, they merely have
        // room to spare; the other way round, Adopt would find room in `fSlots` and fill it
        // without coming here again.
        fFreeSlots.reserve(capacity);
        fSlots.reserve(capacity);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

/// Gives the block a slot. On failure the block is still the caller's.
VHandle VMemoryMgr_Slot::Adopt(TrueHandle block, uint32_t logicalSize, uint16_t granularity)
{
    auto position = static_cast<uint32_t>(fSlots.size());
    if (!fFreeSlots.empty()) {
        std::pop_heap(fFreeSlots.begin(), fFreeSlots.end());
        position = fFreeSlots.back();
        fFreeSlots.pop_back();
    } else if (fSlots.size() < fSlots.capacity() || GrowTable()) {
        fSlots.emplace_back();
    } else {
        fLastError = kErrMemoryFull;
        return nullptr;
    }
    fSlots[position] = {block, static_cast<uint32_t>(platform::GetHandleSize(block)), logicalSize, granularity, 0};
    return VHandle(kFirstId - position);
}

VHandle VMemoryMgr_Slot::Allocate(uint32_t size, uint16_t granularity, bool clear)
{
    const uint64_t physicalSize = AllocationSize(size, granularity);
    const TrueHandle block = clear ? platform::NewHandleClear(physicalSize) : platform::NewHandle(physicalSize);
    if (!block) {
        fLastError = kErrMemoryFull;
        return nullptr;
    }
    const VHandle handle = Adopt(block, size, granularity);
    // Adopt left the block with this method, which must free it or lose it.
    if (!handle)
        platform::DisposeHandle(block);
    return handle;
}

VHandle VMemoryMgr_Slot::NewHandle(uint32_t size, uint16_t granularity)
{
    return Allocate(size, granularity, false);
}

VHandle VMemoryMgr_Slot::NewHandleClear(uint32_t size, uint16_t granularity)
{
    return Allocate(size, granularity, true);
}

VHandle VMemoryMgr_Slot::NewHandle(const void* bytes, int32_t length)
{
    const VHandle handle = Allocate(static_cast<uint32_t>(length), 0, false);
    if (handle)
        CopyBlock(bytes, *Resolve(handle)->block, length);
    return handle;
}

VHandle VMemoryMgr_Slot::NewHandle(VHandle original)
{
    const Slot* slot = Resolve(original);
    if (!slot)
        return nullptr;
    const Slot source = *slot; // The table may move.
    const VHandle copy = Allocate(source.logicalSize, source.granularity, false);
    if (copy)
        CopyBlock(*source.block, *Resolve(copy)->block, source.logicalSize);
    return copy;
}

VHandle VMemoryMgr_Slot::InsertTrueHandle(TrueHandle block, bool)
{
    if (!block)
        return nullptr;
    const VHandle handle = Adopt(block, static_cast<uint32_t>(platform::GetHandleSize(block)), 0);
    if (handle)
        platform::HUnlock(block); // Its lock count starts at 0.
    return handle;
}

VMemoryMgr::TrueHandle VMemoryMgr_Slot::ForgetTrueHandle(VHandle handle, bool)
{
    Slot* slot = Resolve(handle);
    if (!slot)
        return nullptr;
    const TrueHandle block = slot->block;
    // LockHandle locks the platform's block once, however deep the count, so one unlock undoes it.
    if (slot->lockCount > 0)
        platform::HUnlock(block);
    *slot = {};
    fFreeSlots.push_back(PositionOf(handle));
    std::push_heap(fFreeSlots.begin(), fFreeSlots.end());
    return block;
}

void VMemoryMgr_Slot::DisposeHandle(VHandle handle)
{
    if (const TrueHandle block = ForgetTrueHandle(handle))
        platform::DisposeHandle(block);
}

char* VMemoryMgr_Slot::LockHandle(VHandle handle)
{
    Slot* slot = Resolve(handle);
    // The lock of an empty handle isn't counted, so a null answer calls for no unlock.
    if (!slot || slot->logicalSize == 0)
        return nullptr;
    if (slot->lockCount++ == 0)
        platform::HLock(slot->block);
    return *slot->block;
}

void VMemoryMgr_Slot::UnlockHandle(VHandle handle)
{
    // A surplus unlock changes nothing; the count can't wrap below 0.
    Slot* slot = Resolve(handle);
    if (slot && slot->lockCount > 0 && --slot->lockCount == 0)
        platform::HUnlock(slot->block);
}

bool VMemoryMgr_Slot::IsLocked(VHandle handle)
{
    const Slot* slot = Resolve(handle);
    return slot && slot->lockCount > 0;
}

uint32_t VMemoryMgr_Slot::GetHandleSize(VHandle handle)
{
    const Slot* slot = Resolve(handle);
    return slot ? slot->logicalSize : 0;
}

bool VMemoryMgr_Slot::Resize(Slot& slot, uint64_t physicalSize)
{
    if (!platform::SetHandleSize(slot.block, physicalSize)) {
        fLastError = kErrMemoryFull;
        return false;
    }
    slot.physicalSize = static_cast<uint32_t>(physicalSize);
    return true;
}

bool VMemoryMgr_Slot::SetHandleSize(VHandle handle, uint32_t size)
{
    Slot* slot = ResolveUnlocked(handle);
    if (!slot)
        return false;
    // Growing may use up the whole block; shrinking keeps it while no more than one granularity
    // lies spare. With a granularity of 64 and 100 bytes in a block of 128, sizes 120 and 64 keep
    // the block, 130 moves to 192, and 63 to 64. Without a granularity, each real shrink resizes.
    const bool blockFits = size >= slot->logicalSize ? size <= slot->physicalSize
                                                     : uint64_t{size} + slot->granularity >= slot->physicalSize;
    if (!blockFits && !Resize(*slot, AllocationSize(size, slot->granularity)))
        return false;
    slot->logicalSize = size;
    return true;
}

bool VMemoryMgr_Slot::SetHandleSizeClear(VHandle handle, uint32_t size)
{
    Slot* slot = ResolveUnlocked(handle);
    if (!slot)
        return false;
    const uint64_t needed = AllocationSize(size, slot->granularity);
    // Stricter than in SetHandleSize, as it goes by the allocation size: with the same 100 bytes
    // in 128, a size of 120 keeps the block, but 128 asks for 192, and 40 shrinks it to 64.
    const bool blockFits = slot->logicalSize <= needed && needed <= slot->physicalSize;
    if (!blockFits && !Resize(*slot, needed))
        return false;
    // Spare room may hold old content, so clearing starts at the former logical size, which Resize
    // leaves as it was.
    if (size > slot->logicalSize)
        Clear(*slot->block + slot->logicalSize, static_cast<int32_t>(size - slot->logicalSize));
    slot->logicalSize = size;
    return true;
}

char* VMemoryMgr_Slot::NewPtr(VHandle original)
{
    const Slot* slot = Resolve(original);
    char* copy = slot ? NewPtr(static_cast<int32_t>(slot->logicalSize)) : nullptr;
    // The content's address is read only after the allocation, as it is fixed only under a lock.
    // The slot pointer still holds, since a fixed block takes no slot.
    if (copy)
        CopyBlock(*slot->block, copy, slot->logicalSize);
    return copy;
}

char* VMemoryMgr_Slot::NewPtr(int32_t size)
{
    return platform::NewPtr(size);
}

char* VMemoryMgr_Slot::NewPtrClear(int32_t size)
{
    return platform::NewPtrClear(size);
}

void VMemoryMgr_Slot::DisposePtr(void* block)
{
    platform::DisposePtr(block);
}

int32_t VMemoryMgr_Slot::GetFreeMemory()
{
    return platform::FreeMem();
}
