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
    EXPECT_EQ(handles[0].GetId(), 0x7FFFFFFEu);
    memory.DisposeHandle(handles[1]);
    memory.DisposeHandle(handles[0]);
    memory.DisposeHandle(handles[0]);
    EXPECT_EQ(memory.NewHandle(), handles[1]);
    EXPECT_EQ(memory.NewHandle(), handles[0]);
    EXPECT_EQ(memory.NewHandle().GetId(), 0x7FFFFFFBu);
}

TEST(HandleManagerTest, RefusesWithAReason)
{
    VMemoryMgr_Slot memory;
    const VHandle empty = memory.NewHandle();
    EXPECT_EQ(memory.LockHandle(empty), nullptr);
    EXPECT_FALSE(memory.IsLocked(empty));
    memory.DisposeHandle(empty);
    EXPECT_EQ(memory.GetHandleRefCount(empty), 1) << "any id but 0 counts as one reference";
    EXPECT_EQ(memory.GetHandleRefCount(nullptr), 0);
    for (const VHandle invalid : {VHandle(), VHandle(7), VHandle(0x7FFFFFFF), VHandle(0x7FFFFFFD)}) {
        EXPECT_EQ(memory.GetHandleSize(invalid), 0u);
        EXPECT_EQ(memory.GetLastError(), kErrInvalidHandle);
    }

    const VHandle handle = memory.NewHandle(8, 32);
    memory.LockHandle(handle);
    memory.LockHandle(handle);
    memory.UnlockHandle(handle);
    EXPECT_FALSE(memory.SetHandleSize(handle, 9));
    EXPECT_EQ(memory.GetLastError(), kErrHandleLocked);
    memory.UnlockHandle(handle);

    EXPECT_FALSE(memory.SetHandleSizeClear(handle, 0xFFFFFFF0));
    EXPECT_EQ(memory.GetLastError(), kErrMemoryFull);
    EXPECT_EQ(memory.GetHandleSize(handle), 8u);
    EXPECT_FALSE(memory.NewHandle(0xFFFFFFF0, 32));
    EXPECT_FALSE(memory.NewHandle("text", -1));
    EXPECT_EQ(memory.NewPtr(-1), nullptr);
    EXPECT_TRUE(VMemoryMgr::EqualBlocks("a", "b", 0));
    EXPECT_FALSE(VMemoryMgr::EqualBlocks("a", "a", -1));
}

TEST(HandleManagerTest, KeepsSpareRoomByGranule)
{
    VMemoryMgr_Slot memory;
    const std::pair<uint32_t, int32_t> cases[] = {{100, 128}, {97, 128}, {90, 96}, {128, 128}, {129, 160}};
    for (const auto& [size, blockSize] : cases) {
        const VHandle handle = memory.NewHandle(100, 32);
        EXPECT_TRUE(memory.SetHandleSize(handle, size));
        EXPECT_EQ(memory.GetHandleSize(handle), size);
        const platform::OwnedHandle block(memory.ForgetTrueHandle(handle));
        EXPECT_EQ(platform::GetHandleSize(block.get()), blockSize) << size;
    }
    EXPECT_EQ(memory.CountHandles(), 0u);

    // Growing within the granule keeps the block, and the bytes that come into use are zero.
    const VHandle handle = memory.NewHandle(10, 32);
    VMemoryMgr::Fill(memory.LockHandle(handle), 10, 'x');
    memory.UnlockHandle(handle);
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
    memory.SetHandleSize(original, 2);
    memory.SetHandleSizeClear(original, 4);
    EXPECT_TRUE(VMemoryMgr::EqualBlocks(memory.LockHandle(original), "ab\0\0", 4));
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
        const auto& [block, content] = blocks[index];
        EXPECT_TRUE(VMemoryMgr::EqualBlocks(block, content.data(), content.size()));
        memory.DisposePtr(block);
        blocks.erase(blocks.begin() + index);
    };
    for (int32_t step = 0; step < 20000; ++step) {
        if (!blocks.empty() && random() % 100 < 47) {
            release(random() % blocks.size());
            continue;
        }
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
    for (int32_t i = 0; i < heaps; ++i)
        memory.NewPtr(VCppMemMgr::kStandardHeapSize);
    EXPECT_EQ(memory.CountHeaps(), heaps);
}

TEST(SubAllocatorTest, ALargeBlockGetsAHeapOfItsOwn)
{
    VCppMemMgr memory;
    EXPECT_NE(memory.NewPtr(70000), nullptr);
    EXPECT_EQ(memory.GetTotalSize(), 65535u + 70000u);
    EXPECT_EQ(memory.NewPtr(0xFFFFFFFE), nullptr);
}

TEST(RefCountTest, TheLastReleaseDeletesOnce)
{
    static int32_t deletions;
    struct Shared : IRefCountable {
        ~Shared() override
        {
            Retain();
            Release();
            ++deletions;
        }
    };
    deletions = 0;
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
        pool.Give(first, size);
        pool.Give(second, size);
    }
}
