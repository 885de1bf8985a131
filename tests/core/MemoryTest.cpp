/*
 * Exercises the handle manager, the heap-based pointer allocator, reference counting and the block
 * pool, each test on objects of its own. The random tests fill each block with a pattern and
 * compare it before the block goes back, so two blocks that overlap show up as foreign bytes;
 * their seeds are fixed, so a failure repeats. Counts of handles, heaps and pages then show
 * whether memory was merged, kept or returned. A pool block has to be given back with the size it
 * was taken with.
 */
#include "core/VObject.h"
#include "core/memory/BlockPool.h"
#include "core/memory/VAutoDispose.h"
#include "core/memory/VCppMemMgr.h"
#include "core/memory/VMemoryMgr_Slot.h"
#include "core/strings/VString.h"
#include "platform/memory/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

TEST(HandleManagerTest, ReusesTheHighestFreeSlot)
{
    VMemoryMgr_Slot memory;
    const VHandle handles[] = {memory.NewHandle(), memory.NewHandle(), memory.NewHandle()};
    // Ids run downward from here as slots run upward, so the three handles are 0x7FFFFFFE,
    // 0x7FFFFFFD and 0x7FFFFFFC.
    EXPECT_EQ(handles[0].GetId(), 0x7FFFFFFEu);
    memory.DisposeHandle(handles[1]);
    memory.DisposeHandle(handles[0]);
    // Disposing of the same handle again must not enter its slot twice, or two later handles would
    // share it.
    memory.DisposeHandle(handles[0]);
    // The slot of handles[1] is the higher of the two free ones although it was freed first, so
    // the choice goes by position and not by time. With both taken again, the next id is a new
    // one, 0x7FFFFFFB.
    EXPECT_EQ(memory.NewHandle(), handles[1]);
    EXPECT_EQ(memory.NewHandle(), handles[0]);
    EXPECT_EQ(memory.NewHandle().GetId(), 0x7FFFFFFBu);
}

TEST(HandleManagerTest, RefusesWithAReason)
{
    VMemoryMgr_Slot memory;
    const VHandle empty = memory.NewHandle();
    // A handle made without a size is valid but has no block, so there is nothing to lock.
    EXPECT_EQ(memory.LockHandle(empty), nullptr);
    EXPECT_FALSE(memory.IsLocked(empty));
    memory.DisposeHandle(empty);
    EXPECT_EQ(memory.GetHandleRefCount(empty), 1) << "any id but 0 counts as one reference";
    EXPECT_EQ(memory.GetHandleRefCount(nullptr), 0);
    // Zero, a small number, the id just above the first one, and an id whose slot hasn't been
    // given out yet.
    for (const VHandle invalid : {VHandle(), VHandle(7), VHandle(0x7FFFFFFF), VHandle(0x7FFFFFFD)}) {
        // A size of 0 is also what an empty block would have, so the last error is needed to tell
        // the two apart.
        EXPECT_EQ(memory.GetHandleSize(invalid), 0u);
        EXPECT_EQ(memory.GetLastError(), kErrInvalidHandle);
    }

    const VHandle handle = memory.NewHandle(8, 32);
    memory.LockHandle(handle);
    memory.LockHandle(handle);
    // Locks are counted: after two locks and one unlock the block is still locked and can't be
    // resized.
    memory.UnlockHandle(handle);
    EXPECT_FALSE(memory.SetHandleSize(handle, 9));
    EXPECT_EQ(memory.GetLastError(), kErrHandleLocked);
    memory.UnlockHandle(handle);

    // Rounded up to a multiple of 32, 0xFFFFFFF0 would be 2^32 and no longer fit in 32 bits. The
    // request has to fail and leave the 8 bytes as they were.
    EXPECT_FALSE(memory.SetHandleSizeClear(handle, 0xFFFFFFF0));
    EXPECT_EQ(memory.GetLastError(), kErrMemoryFull);
    EXPECT_EQ(memory.GetHandleSize(handle), 8u);
    EXPECT_FALSE(memory.NewHandle(0xFFFFFFF0, 32));
    EXPECT_FALSE(memory.NewHandle("text", -1));
    EXPECT_EQ(memory.NewPtr(-1), nullptr);
    // Zero bytes are equal whatever the pointers hold, while a negative length is unequal even for
    // the same text.
    EXPECT_TRUE(VMemoryMgr::EqualBlocks("a", "b", 0));
    EXPECT_FALSE(VMemoryMgr::EqualBlocks("a", "a", -1));
}

TEST(HandleManagerTest, KeepsSpareRoomByGranule)
{
    VMemoryMgr_Slot memory;
    // Block sizes are rounded up to the granule of 32: 97 needs four granules, 128, while 129
    // needs five, 160. Shrinking to 90 gives a granule back, from 128 down to 96.
    const std::pair<uint32_t, int32_t> cases[] = {{100, 128}, {97, 128}, {90, 96}, {128, 128}, {129, 160}};
    for (const auto& [size, blockSize] : cases) {
        const VHandle handle = memory.NewHandle(100, 32);
        EXPECT_TRUE(memory.SetHandleSize(handle, size));
        EXPECT_EQ(memory.GetHandleSize(handle), size);
        // The platform handle leaves the manager and belongs to the caller from here on. That is
        // why the manager counts no handles after the loop.
        const platform::OwnedHandle block(memory.ForgetTrueHandle(handle));
        EXPECT_EQ(platform::GetHandleSize(block.get()), blockSize) << size;
    }
    EXPECT_EQ(memory.CountHandles(), 0u);

    // Growing within the granule keeps the block, and the bytes that come into use are zero.
    const VHandle handle = memory.NewHandle(10, 32);
    VMemoryMgr::Fill(memory.LockHandle(handle), 10, 'x');
    memory.UnlockHandle(handle);
    // The address is noted for comparison, and the lock is released at once because a locked
    // handle can't be resized.
    const char* before = memory.LockHandle(handle);
    memory.UnlockHandle(handle);
    EXPECT_TRUE(memory.SetHandleSizeClear(handle, 20));
    EXPECT_EQ(memory.LockHandle(handle), before);
    EXPECT_TRUE(VMemoryMgr::EqualBlocks(before, "xxxxxxxxxx\0\0\0\0\0\0\0\0\0\0", 20));
    memory.UnlockHandle(handle);
    const platform::OwnedHandle block(memory.ForgetTrueHandle(handle));
    EXPECT_EQ(platform::GetHandleSize(block.get()), 32);
}

TEST(HandleManagerTest, CopiesAreIndependentAndClearedGrowthIsZero)
{
    VMemoryMgr_Slot memory;
    const VHandle original = memory.InsertTrueHandle(platform::NewHandleFrom("abcdef"));
    const VHandle copy = memory.IncrementHandleRefCount(original);
    // Shrinking to 2 and growing to 4 has to bring zeros and not the old "cd" back. The copy keeps
    // its six bytes, since taking a reference made a block of its own.
    memory.SetHandleSize(original, 2);
    memory.SetHandleSizeClear(original, 4);
    EXPECT_TRUE(VMemoryMgr::EqualBlocks(memory.LockHandle(original), "ab\0\0", 4));
    // NewPtr copies the handle's content into a pointer block, which VAutoDispose returns to the
    // same manager.
    const VAutoDispose bytes(memory.NewPtr(copy), &memory);
    EXPECT_TRUE(VMemoryMgr::EqualBlocks(bytes.Get(), "abcdef", 6));

    // Dropping a reference disposes of the copy that taking it made.
    memory.DecrementHandleRefCount(copy);
    EXPECT_EQ(memory.CountHandles(), 1u);
    EXPECT_FALSE(memory.NewHandle(VMacText("no handles from strings")));
}

TEST(SubAllocatorTest, BlocksNeverOverlapAndMergeWhenFreed)
{
    VCppMemMgr memory;
    std::mt19937 random(1);
    std::vector<std::pair<void*, std::string>> blocks;
    const auto release = [&](size_t index) {
        // The bindings refer to the entry inside the vector, so it may be erased only after its
        // block was checked and disposed of.
        const auto& [block, content] = blocks[index];
        EXPECT_TRUE(VMemoryMgr::EqualBlocks(block, content.data(), content.size()));
        memory.DisposePtr(block);
        blocks.erase(blocks.begin() + index);
    };
    for (int32_t step = 0; step < 20000; ++step) {
        // With 47 releases against 53 allocations in a hundred, the number of live blocks grows
        // slowly, by about 1,200 over the 20,000 steps, which spreads them over several heaps.
        if (!blocks.empty() && random() % 100 < 47) {
            release(random() % blocks.size());
            continue;
        }
        // Sizes run from 0 to 599, so empty blocks are requested too and need an aligned address
        // like the rest.
        const std::string content(random() % 600, static_cast<char>(step));
        void* block = memory.NewPtr(content.size());
        ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u);
        CopyBlock(content.data(), block, content.size());
        blocks.emplace_back(block, content);
    }
    while (!blocks.empty())
        release(random() % blocks.size());

    const int32_t heaps = memory.CountHeaps();
    ASSERT_GT(heaps, 1);
    // One block of the full standard size for each heap fits without a new heap only if the freed
    // pieces in each had merged into one again.
    for (int32_t i = 0; i < heaps; ++i)
        memory.NewPtr(VCppMemMgr::kStandardHeapSize);
    EXPECT_EQ(memory.CountHeaps(), heaps);
}

TEST(SubAllocatorTest, ALargeBlockGetsAHeapOfItsOwn)
{
    VCppMemMgr memory;
    EXPECT_NE(memory.NewPtr(70000), nullptr);
    // The large block doesn't use the standard heap of 65,535 bytes but adds a heap of exactly its
    // own size.
    EXPECT_EQ(memory.GetTotalSize(), 65535u + 70000u);
    // A size near the 32-bit limit leaves no room for anything added to it; it has to be refused,
    // not wrapped around to a small block.
    EXPECT_EQ(memory.NewPtr(0xFFFFFFFE), nullptr);
}

TEST(RefCountTest, TheLastReleaseDeletesOnce)
{
    static int32_t deletions;
    struct Shared : IRefCountable {
        ~Shared() override
        {
            // Taking and dropping a reference inside the destructor would bring the count back to
            // zero. It must not start a second deletion, which the count of 1 below confirms.
            Retain();
            Release();
            ++deletions;
        }
    };
    deletions = 0;
    // A new object starts with one reference, so after the extra Retain and Release it's the final
    // Release that deletes it.
    const Shared* shared = new Shared;
    shared->Retain();
    shared->Release();
    EXPECT_EQ(deletions, 0);
    shared->Release();
    EXPECT_EQ(deletions, 1);
}

// Blocks of a size follow one another in their pages without a header between them, and keep what is written in them
// while many more are taken, over several pages.
TEST(BlockPoolTest, BlocksOfASizeLieSideBySideAndKeepTheirContent)
{
    const std::pair<std::size_t, std::size_t> sizes[] = {{1, 8}, {8, 8}, {56, 56}, {60, 64}, {88, 88}, {128, 128}};
    for (const auto& [size, rounded] : sizes) {
        SCOPED_TRACE(size);
        BlockPool pool(true);
        std::vector<unsigned char*> blocks;
        for (int index = 0; index < 3'000; ++index) {
            blocks.push_back(static_cast<unsigned char*>(pool.Take(size)));
            // Only the requested size is written, not the rounded one. Neighbouring blocks get
            // different values because the pattern repeats after 251 blocks.
            std::memset(blocks.back(), index % 251, size);
        }
        EXPECT_EQ(blocks[1] - blocks[0], static_cast<std::ptrdiff_t>(rounded));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[0]) % BlockPool::kAlignment, 0u);
        for (int index = 0; index < 3'000; ++index) {
            const unsigned char* block = blocks[static_cast<std::size_t>(index)];
            ASSERT_TRUE(std::all_of(block, block + size, [&](unsigned char byte) { return byte == index % 251; }))
                << "block " << index;
        }
    }
}

TEST(BlockPoolTest, AGivenBackBlockServesTheNextObjectOfItsSizeOnly)
{
    BlockPool pool(true);
    void* small = pool.Take(56);
    void* large = pool.Take(88);
    pool.Give(small, 56);
    EXPECT_NE(pool.Take(88), small);
    EXPECT_EQ(pool.Take(56), small);
    pool.Give(large, 88);
    // 81 is rounded up to 88 and so shares the blocks of that size.
    EXPECT_EQ(pool.Take(81), large);
}

// Sizes that the pool doesn't serve, and every size of a pool that isn't pooled, are heap blocks: the sanitizers see
// each of them freed once.
TEST(BlockPoolTest, OtherSizesAreHeapBlocks)
{
    const std::pair<bool, std::size_t> cases[] = {
        {true, 0}, {true, BlockPool::kLargestBlock + 1}, {true, 4096}, {false, 8}, {false, 56}};
    for (const auto& [pooled, size] : cases) {
        SCOPED_TRACE(size);
        BlockPool pool(pooled);
        void* first = pool.Take(size);
        void* second = pool.Take(size);
        EXPECT_NE(first, second);
        // The block carries no header, so the size alone tells the pool that this one belongs to
        // the heap.
        pool.Give(first, size);
        pool.Give(second, size);
    }
}

namespace {

/// Takes blocks of `size` until the pool holds one more page than before, and gives how many fit in that page.
std::size_t BlocksPerPage(std::size_t size)
{
    BlockPool pool(true);
    std::size_t blocks = 0;
    // The block that opens the second page ends the loop before it's counted. If a page held 3,
    // the fourth Take would stop it with the count at 3.
    for (pool.Take(size); pool.CountPages() == 1; pool.Take(size))
        ++blocks;
    return blocks;
}

} // namespace

// Blocks of several sizes taken and given back in a random order never overlap and keep what is written in them; once
// all are back, each size keeps only its one empty page, and a pool that held the lot is back to that.
TEST(BlockPoolTest, PagesGoBackToTheHeapWhenTheirBlocksDo)
{
    const std::size_t sizes[] = {8, 56, 88, 128};
    BlockPool pool(true);
    std::mt19937 random(7);
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    std::size_t mostPages = 0;
    const auto give = [&](std::size_t index) {
        const auto [block, size] = blocks[index];
        // The mark comes from the block's own address, so it can be checked without storing it,
        // and adjacent blocks differ.
        const auto mark = static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(block) / 8);
        ASSERT_TRUE(std::all_of(block, block + size, [&](unsigned char byte) { return byte == mark; }));
        pool.Give(block, size);
        // The last entry fills the gap, which avoids moving the rest of the vector; the order
        // doesn't matter because blocks are picked at random.
        blocks[index] = blocks.back();
        blocks.pop_back();
    };
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 60'000; ++step) {
            // The first 40,000 steps give back 35 in 100, which leaves about 12,000 blocks live;
            // the other 20,000 give back 80 in 100 and take most of them away again.
            if (!blocks.empty() && random() % 100 < (step < 40'000 ? 35u : 80u)) {
                give(random() % blocks.size());
                continue;
            }
            const std::size_t size = sizes[random() % std::size(sizes)];
            auto* block = static_cast<unsigned char*>(pool.Take(size));
            std::memset(block, static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(block) / 8), size);
            blocks.emplace_back(block, size);
            mostPages = std::max(mostPages, pool.CountPages());
        }
        while (!blocks.empty())
            give(random() % blocks.size());
        EXPECT_GT(mostPages, 3 * std::size(sizes));
        // One page for each of the four sizes stays, in the later rounds as well, so nothing
        // builds up from round to round.
        EXPECT_EQ(pool.CountPages(), std::size(sizes)) << "round " << round;
    }
}

// The empty page that a size keeps serves it again, also one block made and given back over and over; a second page
// that empties goes.
TEST(BlockPoolTest, AnEmptiedPageIsFilledAgain)
{
    const std::size_t perPage = BlocksPerPage(56);
    ASSERT_GT(perPage, 500u);
    BlockPool pool(true);
    std::vector<void*> first;
    for (std::size_t index = 0; index < perPage; ++index)
        first.push_back(pool.Take(56));
    void* second = pool.Take(56);
    EXPECT_EQ(pool.CountPages(), 2u);
    // The first page empties while the second still has a block, and it's kept. When the second
    // empties too, it is the one that goes.
    for (void* block : first)
        pool.Give(block, 56);
    pool.Give(second, 56);
    EXPECT_EQ(pool.CountPages(), 1u);

    for (int time = 0; time < 1'000; ++time)
        pool.Give(pool.Take(56), 56);
    EXPECT_EQ(pool.CountPages(), 1u);

    std::vector<void*> again;
    for (std::size_t index = 0; index < perPage; ++index)
        again.push_back(pool.Take(56));
    EXPECT_EQ(pool.CountPages(), 1u);
    // Blocks may come back in a different order, so both lists are sorted. Equal addresses show
    // that the kept page was filled again completely.
    std::ranges::sort(first);
    std::ranges::sort(again);
    EXPECT_EQ(again, first);
    pool.Take(56);
    EXPECT_EQ(pool.CountPages(), 2u);
}

// When no page can be had, taking fails and leaves the pool as it was: its blocks, and those given back, serve again.
TEST(BlockPoolTest, ARefusedPageLeavesThePoolWhole)
{
    const std::size_t perPage = BlocksPerPage(88);
    // The second argument limits the pool to two pages, which the loop below fills to the last
    // block.
    BlockPool pool(true, 2);
    std::vector<void*> blocks;
    for (std::size_t index = 0; index < 2 * perPage; ++index)
        blocks.push_back(pool.Take(88));
    EXPECT_THROW(pool.Take(88), std::bad_alloc);
    // A page serves one size, so even a small block of another size needs a page of its own and
    // fails here.
    EXPECT_THROW(pool.Take(16), std::bad_alloc);
    EXPECT_EQ(pool.CountPages(), 2u);

    pool.Give(blocks[3], 88);
    EXPECT_EQ(pool.Take(88), blocks[3]);
    EXPECT_THROW(pool.Take(88), std::bad_alloc);
    for (void* block : blocks)
        pool.Give(block, 88);
    // Giving the blocks back returns one page to the heap, and that makes room under the limit for
    // a page of the other size.
    EXPECT_EQ(pool.CountPages(), 1u);
    void* small = pool.Take(16);
    EXPECT_EQ(pool.CountPages(), 2u);
    pool.Give(small, 16);
}
