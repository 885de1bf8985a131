// The sub-allocator behind `gCppMem`: small blocks carved out of large heaps, by best fit.
#pragma once

#include <cstddef>
#include <cstdint>

/// Blocks are aligned for 64-bit data. Free neighbours merge at once; heaps go back only with the manager.
class VCppMemMgr {
public:
    static constexpr uint32_t kStandardHeapSize = 65535;

    VCppMemMgr();
    VCppMemMgr(const VCppMemMgr&) = delete;
    VCppMemMgr& operator=(const VCppMemMgr&) = delete;
    ~VCppMemMgr();

    /// A block of at least `size` bytes with undefined content, or null.
    void* NewPtr(size_t size, bool unused = false);
    /// Null is ignored.
    void DisposePtr(void* data);

    int32_t CountHeaps() const { return fHeapCount; }
    /// The usable bytes of all heaps, free or not.
    uint64_t GetTotalSize() const { return fTotalSize; }

private:
    struct Heap;
    struct Block;

    bool AddHeap(uint32_t usableSize);
    Block* FindBestFit(uint32_t size) const;
    void Split(Block* block, uint32_t size);
    void InsertFree(Block* block);
    void RemoveFree(Block* block);
    void ReplaceNode(Block* node, Block* replacement);
    void TakePlaceOf(Block* node, Block* heir);

    Heap* fHeaps = nullptr;
    Block* fFreeTree = nullptr; ///< Ordered by size; blocks of one size hang in a chain from one node.
    int32_t fHeapCount = 0;
    uint64_t fTotalSize = 0;
};

/// Lives from the toolbox's start-up to its shut-down.
extern VCppMemMgr* gCppMem;
