// Room for small objects that a document makes by the million, such as its cells. Blocks of one size come from pages
// of that size only, so that none carries a header of the heap's or its rounding: a cell of 56 bytes takes 56 instead
// of 64. A freed block waits for the next object of its size; pages are kept until the pool goes, and the shared
// pool stays to the end of the process.
//
// Like the rest of the plug-in, a pool serves one thread. Under the address sanitizer the shared pool makes every
// block a heap block of its own, so that a use after free is still caught.
#pragma once

#include <cstddef>
#include <vector>

class BlockPool {
public:
    /// Sizes above this, and a size of 0, are heap blocks as usual.
    static constexpr std::size_t kLargestBlock = 128;
    /// Blocks are aligned as pointers are.
    static constexpr std::size_t kAlignment = alignof(void*);

    /// Without `pooled`, every block is a heap block.
    explicit BlockPool(bool pooled);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    /// Frees the pages, whatever lies in them.
    ~BlockPool();

    /// The pool that cells come from.
    static BlockPool& Shared();

    /// Room for an object of `size` bytes; throws std::bad_alloc when there is none.
    void* Take(std::size_t size);
    /// Gives back what `Take` gave for the same size.
    void Give(void* block, std::size_t size) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    /// The blocks of one size: those given back, and the untouched rest of the newest page.
    struct Blocks {
        FreeBlock* freed = nullptr;
        char* fresh = nullptr;
        char* freshEnd = nullptr;
    };

    bool IsPooled(std::size_t size) const { return fPooled && size > 0 && size <= kLargestBlock; }
    static std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

    bool fPooled;
    Blocks fBlocks[kLargestBlock / kAlignment + 1];
    std::vector<void*> fPages;
};
