#include "core/memory/BlockPool.h"

#include <new>

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kPooledByDefault = false;
#else
constexpr bool kPooledByDefault = true;
#endif

/// A little under 64 KiB, so that a page and the heap's header fit in 64 KiB.
constexpr std::size_t kPageBytes = 64 * 1024 - 64;

} // namespace

BlockPool::BlockPool(bool pooled)
    : fPooled(pooled)
{
}

BlockPool::~BlockPool()
{
    for (void* page : fPages)
        ::operator delete(page);
}

BlockPool& BlockPool::Shared()
{
    // Never freed, as cells may still be given back while the process ends.
    static auto* shared = new BlockPool(kPooledByDefault);
    return *shared;
}

void* BlockPool::Take(std::size_t size)
{
    if (!IsPooled(size))
        return ::operator new(size);
    const std::size_t rounded = Rounded(size);
    Blocks& blocks = fBlocks[rounded / kAlignment];
    if (FreeBlock* block = blocks.freed) {
        blocks.freed = block->next;
        return block;
    }
    if (static_cast<std::size_t>(blocks.freshEnd - blocks.fresh) < rounded) {
        // What is left of the last page, less than one block, stays unused.
        void* page = ::operator new(kPageBytes);
        try {
            fPages.push_back(page);
        } catch (...) {
            ::operator delete(page);
            throw;
        }
        blocks.fresh = static_cast<char*>(page);
        blocks.freshEnd = blocks.fresh + kPageBytes / rounded * rounded;
    }
    void* block = blocks.fresh;
    blocks.fresh += rounded;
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
    blocks.freed = new (block) FreeBlock{blocks.freed};
}
