// Room for small objects that a document makes by the million, such as its cells. Blocks of one size come from pages
// of that size only, so that none carries a header of the heap's or its rounding: a cell of 56 bytes takes 56 instead
// of 64. A block given back finds its page among the pool's pages, kept in the order of their addresses; a page counts
// its blocks in use and keeps those given back for the next objects of its size. A page whose last block comes back
// returns to the heap, except one page for each size, kept empty so that a cell made and dropped over and over doesn't
// take and free a page each time. Deleting an area of 1,000,000 numbers brings the heap in use from 74.7 MB down to
// 0.85 MB; with the pages kept, 56.8 MB stayed.
//
// Like the rest of the plug-in, a pool serves one thread. Under the address sanitizer the shared pool makes every
// block a heap block of its own, so that a use after free is still caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class BlockPool {
public:
    /// Sizes above this, and a size of 0, are heap blocks as usual.
    static constexpr std::size_t kLargestBlock = 128;
    /// Blocks are aligned as pointers are.
    static constexpr std::size_t kAlignment = alignof(void*);

    /// Without `pooled`, every block is a heap block. With `pageLimit`, taking a block that needs a page beyond so many
    /// fails as when the heap has no room.
    explicit BlockPool(bool pooled, std::size_t pageLimit = std::numeric_limits<std::size_t>::max());
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    /// Frees the pages, whatever lies in them.
    ~BlockPool();

    /// The pool that cells come from.
    static BlockPool& Shared();
    /// Makes every block of the shared pool a heap block, as under the address sanitizer, for a program that makes
    /// chosen heap allocations fail and must meet those of cells among them in every build. False when the pool has
    /// handed out blocks of its pages already, which must go back to them.
    static bool MakeSharedHeapBlocks();

    /// Room for an object of `size` bytes; throws std::bad_alloc when there is none, and the pool stays as it was.
    void* Take(std::size_t size);
    /// Gives back what `Take` gave for the same size.
    void Give(void* block, std::size_t size) noexcept;

    /// The pages that the pool holds, in use or kept empty.
    std::size_t CountPages() const { return fPages.size(); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    /// Lies at the start of its page, before the blocks.
    struct Page {
        FreeBlock* freed;
        char* fresh; ///< The untouched rest of the page's blocks, up to `end`.
        char* end;
        Page* previousOpen; ///< Of the pages of its size with room.
        Page* nextOpen;
        std::uint32_t live;
        bool open;
    };
    /// The pages of one size that have room, and the one of them kept though empty.
    struct Blocks {
        Page* open = nullptr;
        Page* spare = nullptr;
    };

    bool IsPooled(std::size_t size) const { return fPooled && size > 0 && size <= kLargestBlock; }
    static std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }
    Page* PageOf(void* block) noexcept;

    Page* NewPage(Blocks& blocks, std::size_t rounded);
    void FreePage(Page* page) noexcept;
    static void Open(Blocks& blocks, Page* page) noexcept;
    static void Close(Blocks& blocks, Page* page) noexcept;

    bool fPooled;
    std::size_t fPageLimit;
    /// In the order of their addresses.
    std::vector<Page*> fPages;
    /// Where the last block given back lay, as blocks often come back in the order in which they were taken.
    Page* fLastGiven = nullptr;
    Blocks fBlocks[kLargestBlock / kAlignment + 1];
};
