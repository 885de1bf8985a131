// The memory manager behind `gMemory`: each handle names a slot that holds one block of the platform.
#pragma once

#include "core/memory/VMemoryMgr.h"

#include <vector>

/// The first id is 0x7FFFFFFE; freed slots are reused, highest first.
class VMemoryMgr_Slot final : public VMemoryMgr {
public:
    /// Disposes of every handle that is left.
    ~VMemoryMgr_Slot() override;

    using VMemoryMgr::NewHandle;
    VHandle NewHandle(const void* bytes, int32_t length) override;
    VHandle NewHandle(VHandle original) override;
    VHandle NewHandle(uint32_t size, uint16_t granularity = 0) override;
    VHandle NewHandleClear(uint32_t size, uint16_t granularity = 0) override;
    void DisposeHandle(VHandle handle) override;
    char* LockHandle(VHandle handle) override;
    void UnlockHandle(VHandle handle) override;
    uint32_t GetHandleSize(VHandle handle) override;
    bool SetHandleSize(VHandle handle, uint32_t size) override;
    bool SetHandleSizeClear(VHandle handle, uint32_t size) override;
    bool IsLocked(VHandle handle) override;
    TrueHandle ForgetTrueHandle(VHandle handle, bool unused = false) override;
    VHandle InsertTrueHandle(TrueHandle block, bool unused = false) override;
    char* NewPtr(VHandle original) override;
    char* NewPtr(int32_t size) override;
    char* NewPtrClear(int32_t size) override;
    void DisposePtr(void* block) override;
    int32_t GetFreeMemory() override;

    /// How many handles are alive.
    size_t CountHandles() const { return fSlots.size() - fFreeSlots.size(); }

private:
    struct Slot {
        TrueHandle block = nullptr; ///< Null in a free slot.
        uint32_t physicalSize = 0;
        uint32_t logicalSize = 0;
        uint16_t granularity = 0;
        uint32_t lockCount = 0;
    };

    Slot* Resolve(VHandle handle);
    Slot* ResolveUnlocked(VHandle handle);
    VHandle Allocate(uint32_t size, uint16_t granularity, bool clear);
    VHandle Adopt(TrueHandle block, uint32_t logicalSize, uint16_t granularity);
    bool GrowTable();
    bool Resize(Slot& slot, uint64_t physicalSize);

    std::vector<Slot> fSlots;
    /// Positions of the free slots, as a heap with the highest on top. It has room for every slot, so that
    /// disposing never allocates.
    std::vector<uint32_t> fFreeSlots;
};
