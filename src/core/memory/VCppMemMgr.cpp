// A heap is its header, then blocks that touch one another, then an end marker that looks like a block in use.
// No two free blocks are ever neighbours.
#include "core/memory/VCppMemMgr.h"

#include "platform/memory/Handles.h"

#include <algorithm>
#include <new>

VCppMemMgr* gCppMem = nullptr;

struct VCppMemMgr::Heap {
    Heap* next;
};

// The header before each block's data. A block's own size leads to the next one, so only the way
// back needs a pointer.
struct VCppMemMgr::Block {
    /// What a free block keeps in its data.
    struct Links {
        Block* smaller;
        Block* larger;
        Block* parent; ///< In a chain: the block before this one.
        Block* sameSize;
    };

    Block* previous; ///< In the heap; null for the first.
    uint32_t size;   ///< Of the data, which follows this header.
    bool isFree;

    char* Data() { return reinterpret_cast<char*>(this + 1); }
    Block* Next() { return reinterpret_cast<Block*>(Data() + size); }
    // Valid only while the block is free; in use, the same bytes belong to the caller.
    Links& Tree() { return *reinterpret_cast<Links*>(Data()); }
    // A tree node may have a parent too, but hangs from its `smaller` or `larger`, so this is
    // false for it.
    bool IsInChain() { return Tree().parent && Tree().parent->Tree().sameSize == this; }

    void AbsorbNext()
    {
        // The size grows first, so that Next() below already means the block after the absorbed
        // one.
        size += sizeof(Block) + Next()->size;
        Next()->previous = this;
    }
};

namespace {

constexpr uint32_t kAlignment = 8;
constexpr uint32_t kSmallestBlock = 4 * sizeof(void*);
/// Leaves room for a heap's own records within the platform's largest block.
constexpr size_t kLargestBlock = INT32_MAX - 128;

uint32_t Aligned(size_t size)
{
    return static_cast<uint32_t>((size + kAlignment - 1) / kAlignment * kAlignment);
}

} // namespace

VCppMemMgr::VCppMemMgr()
{
    static_assert(sizeof(Block::Links) <= kSmallestBlock);
    static_assert(sizeof(Heap) % kAlignment == 0 && sizeof(Block) % kAlignment == 0);
    AddHeap(kStandardHeapSize);
}

VCppMemMgr::~VCppMemMgr()
{
    // The link lies in the memory about to be freed, so it is read first.
    while (Heap* heap = fHeaps) {
        fHeaps = heap->next;
        platform::DisposePtr(heap);
    }
}

void* VCppMemMgr::NewPtr(size_t size, bool)
{
    if (size > kLargestBlock)
        return nullptr;
    const uint32_t needed = std::max(Aligned(size), kSmallestBlock);
    Block* block = FindBestFit(needed);
    if (!block && AddHeap(std::max(needed, kStandardHeapSize)))
        block = FindBestFit(needed);
    if (!block)
        return nullptr;
    RemoveFree(block);
    Split(block, needed);
    return block->Data();
}

void VCppMemMgr::DisposePtr(void* data)
{
    if (!data)
        return;
    Block* block = static_cast<Block*>(data) - 1;
    // A free neighbour leaves the tree before it merges, since the tree is ordered by size and the
    // absorbed block's links become plain data.
    if (block->Next()->isFree) {
        RemoveFree(block->Next());
        block->AbsorbNext();
    }
    if (block->previous && block->previous->isFree) {
        block = block->previous;
        RemoveFree(block);
        block->AbsorbNext();
    }
    InsertFree(block);
}

bool VCppMemMgr::AddHeap(uint32_t usableSize)
{
    const uint32_t size = Aligned(usableSize);
    char* memory = platform::NewPtr(sizeof(Heap) + 2 * sizeof(Block) + size);
    if (!memory)
        return false;
    fHeaps = new (memory) Heap{fHeaps};
    auto* block = new (memory + sizeof(Heap)) Block{nullptr, size, false};
    // The end marker counts as in use, so DisposePtr never merges past the end of the heap.
    new (block->Next()) Block{block, 0, false};
    InsertFree(block);
    ++fHeapCount;
    fTotalSize += usableSize;
    return true;
}

// Walks down once and remembers the last node that was large enough. With 64 at the root and 32
// and 128 below it, a search for 48 notes 64, goes on to 32, finds nothing larger there and
// returns 64.
VCppMemMgr::Block* VCppMemMgr::FindBestFit(uint32_t size) const
{
    Block* best = nullptr;
    for (Block* node = fFreeTree; node;) {
        // Prefers the second block of a chain, which RemoveFree can unhook without touching the
        // tree.
        if (node->size == size)
            return node->Tree().sameSize ? node->Tree().sameSize : node;
        if (node->size > size)
            best = node;
        node = node->size > size ? node->Tree().smaller : node->Tree().larger;
    }
    return best;
}

/// Frees what the block has beyond `size`, if that makes a block.
void VCppMemMgr::Split(Block* block, uint32_t size)
{
    // A rest too small for a header and the smallest data stays with the block. With 8-byte
    // pointers, taking 32 bytes from 65536 leaves 65536 - 32 - 16 = 65488.
    if (block->size < size + sizeof(Block) + kSmallestBlock)
        return;
    const auto restSize = static_cast<uint32_t>(block->size - size - sizeof(Block));
    block->size = size;
    auto* rest = new (block->Next()) Block{block, restSize, false};
    rest->Next()->previous = rest;
    InsertFree(rest);
}

void VCppMemMgr::InsertFree(Block* block)
{
    block->isFree = true;
    Block* parent = nullptr;
    Block** place = &fFreeTree;
    while (*place && (*place)->size != block->size) {
        parent = *place;
        place = block->size > parent->size ? &parent->Tree().larger : &parent->Tree().smaller;
    }
    // A block of a size already present goes second in the chain, so that the node keeps its place
    // in the tree.
    if (*place) {
        parent = *place;
        place = &parent->Tree().sameSize;
        if (*place)
            (*place)->Tree().parent = block;
    }
    new (block->Data()) Block::Links{nullptr, nullptr, parent, *place};
    *place = block;
}

void VCppMemMgr::RemoveFree(Block* block)
{
    block->isFree = false;
    const Block::Links& links = block->Tree();
    // The chain test comes first: a block inside a chain may have a `sameSize` of its own, yet
    // holds no place in the tree.
    if (block->IsInChain()) {
        links.parent->Tree().sameSize = links.sameSize;
        if (links.sameSize)
            links.sameSize->Tree().parent = links.parent;
    } else if (links.sameSize) {
        TakePlaceOf(block, links.sameSize);
    } else if (links.smaller && links.larger) {
        // The heir is the largest of the smaller blocks, so it has no larger child and the order
        // holds on both sides. If it is the block's own child, ReplaceNode corrects the block's
        // link before TakePlaceOf copies it.
        Block* heir = links.smaller;
        while (heir->Tree().larger)
            heir = heir->Tree().larger;
        ReplaceNode(heir, heir->Tree().smaller);
        TakePlaceOf(block, heir);
    } else {
        ReplaceNode(block, links.smaller ? links.smaller : links.larger);
    }
}

/// Hangs `replacement`, with its own children, where `node` hangs.
void VCppMemMgr::ReplaceNode(Block* node, Block* replacement)
{
    Block* parent = node->Tree().parent;
    if (!parent)
        fFreeTree = replacement;
    else if (parent->Tree().smaller == node)
        parent->Tree().smaller = replacement;
    else
        parent->Tree().larger = replacement;
    if (replacement)
        replacement->Tree().parent = parent;
}

/// `heir` takes over the node's parent and children.
void VCppMemMgr::TakePlaceOf(Block* node, Block* heir)
{
    // The heir's `sameSize` is left alone, so its chain moves with it.
    ReplaceNode(node, heir);
    heir->Tree().smaller = node->Tree().smaller;
    heir->Tree().larger = node->Tree().larger;
    for (Block* child : {heir->Tree().smaller, heir->Tree().larger}) {
        if (child)
            child->Tree().parent = heir;
    }
}
