/*
 * Hands out small blocks from pages that are each cut into blocks of one rounded size, and sends
 * other requests to the heap. Pages with room form a list per size; Take uses its head, and Give
 * returns a block to its page. Give needs the size that was passed to Take, since this selects
 * both the list and the way of freeing.
 */
#include "core/memory/BlockPool.h"

#include <algorithm>
#include <functional>
#include <new>

namespace {

#ifdef __SANITIZE_ADDRESS__
// With a heap block per request, the address sanitizer can track each one separately.
constexpr bool kPooledByDefault = false;
#else
constexpr bool kPooledByDefault = true;
#endif

/// A little under 64 KiB, so that a page and the heap's header fit in 64 KiB.
constexpr std::size_t kPageBytes = 64 * 1024 - 64;

} // namespace

BlockPool::BlockPool(bool pooled, std::size_t pageLimit)
    : fPooled(pooled)
    , fPageLimit(pageLimit)
{
}

BlockPool::~BlockPool()
{
    for (Page* page : fPages)
        ::operator delete(page);
}

BlockPool& BlockPool::Shared()
{
    // Never freed, as cells may still be given back while the process ends.
    static auto* shared = new BlockPool(kPooledByDefault);
    return *shared;
}

bool BlockPool::MakeSharedHeapBlocks()
{
    BlockPool& shared = Shared();
    // Blocks from existing pages would reach operator delete once pooling is off, so the change is
    // refused while there are pages.
    if (shared.fPooled && !shared.fPages.empty())
        return false;
    shared.fPooled = false;
    return true;
}

BlockPool::Page* BlockPool::PageOf(void* block) noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const auto start = [](const Page* page) { return reinterpret_cast<std::uintptr_t>(page); };
    // The subtraction is unsigned: an address below the page wraps to a huge value, so one
    // comparison checks both ends.
    if (fLastGiven && address - start(fLastGiven) < kPageBytes)
        return fLastGiven;
    // fPages is sorted by address, so the page before the first one that starts beyond the block
    // holds it.
    const auto after = std::ranges::upper_bound(fPages, address, {}, start);
    return fLastGiven = *(after - 1);
}

void BlockPool::Open(Blocks& blocks, Page* page) noexcept
{
    page->open = true;
    page->previousOpen = nullptr;
    page->nextOpen = blocks.open;
    if (blocks.open)
        blocks.open->previousOpen = page;
    blocks.open = page;
}

void BlockPool::Close(Blocks& blocks, Page* page) noexcept
{
    page->open = false;
    if (page->previousOpen)
        page->previousOpen->nextOpen = page->nextOpen;
    else
        blocks.open = page->nextOpen;
    if (page->nextOpen)
        page->nextOpen->previousOpen = page->previousOpen;
}

BlockPool::Page* BlockPool::NewPage(Blocks& blocks, std::size_t rounded)
{
    if (fPages.size() >= fPageLimit)
        throw std::bad_alloc();
    void* room = ::operator new(kPageBytes);
    try {
        fPages.insert(std::ranges::upper_bound(fPages, room, std::less<>()), static_cast<Page*>(room));
    } catch (...) {
        ::operator delete(room);
        throw;
    }
    constexpr std::size_t kFirstBlock = (sizeof(Page) + kAlignment - 1) / kAlignment * kAlignment;
    char* first = static_cast<char*>(room) + kFirstBlock;
    // The end is a whole number of blocks away, which Take's test for equality needs. For
    // instance, 65,408 bytes of room hold 1,362 blocks of 48, and 32 bytes stay unused.
    Page* page = new (room)
        Page{nullptr, first, first + (kPageBytes - kFirstBlock) / rounded * rounded, nullptr, nullptr, 0, false};
    Open(blocks, page);
    return page;
}

void BlockPool::FreePage(Page* page) noexcept
{
    fPages.erase(std::ranges::lower_bound(fPages, page, std::less<>()));
    // Otherwise PageOf could answer with a page that is gone.
    if (fLastGiven == page)
        fLastGiven = nullptr;
    ::operator delete(page);
}

void* BlockPool::Take(std::size_t size)
{
    if (!IsPooled(size))
        return ::operator new(size);
    const std::size_t rounded = Rounded(size);
    Blocks& blocks = fBlocks[rounded / kAlignment];
    Page* page = blocks.open ? blocks.open : NewPage(blocks, rounded);
    // The spare is an empty page still on the open list; it stops being spare once a block leaves
    // it.
    if (page == blocks.spare)
        blocks.spare = nullptr;
    void* block;
    if (FreeBlock* freed = page->freed) {
        page->freed = freed->next;
        block = freed;
    } else {
        block = page->fresh;
        page->fresh += rounded;
    }
    ++page->live;
    if (!page->freed && page->fresh == page->end)
        Close(blocks, page);
    return block;
}

void BlockPool::Give(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (!IsPooled(size)) {
        ::operator delete(block);
        return;
    }
    Blocks& blocks = fBlocks[Rounded(size) / kAlignment];
    Page* page = PageOf(block);
    // The link is stored in the returned block itself, overwriting its start.
    page->freed = new (block) FreeBlock{page->freed};
    if (!page->open)
        Open(blocks, page);
    if (--page->live > 0)
        return;
    // One empty page per size is kept, so that taking and giving a single block in turn does not
    // allocate a page each time.
    if (!blocks.spare) {
        blocks.spare = page;
        return;
    }
    Close(blocks, page);
    FreePage(page);
}
