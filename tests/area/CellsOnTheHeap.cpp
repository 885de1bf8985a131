// Cells and short texts come from pages of a pool, which a count of allocations meets only when a page fills, except
// under the address sanitizer. A program that makes chosen allocations fail, and links the plug-in's objects, makes
// each a heap block of its own in every build, so that the same allocations fail in all of them.
#include "core/memory/BlockPool.h"

#include <cstdio>
#include <cstdlib>

namespace {

const bool gCellsOnTheHeap = [] {
    if (BlockPool::MakeSharedHeapBlocks())
        return true;
    std::fputs("cells came from the pool before the program could make them heap blocks\n", stderr);
    std::abort();
}();

} // namespace
