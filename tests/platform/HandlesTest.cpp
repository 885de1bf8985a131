/*
 * Exercises movable heap blocks through growth, self-append, duplication, locking and refused
 * sizes. The tests read the block through *handle anew after a call that may resize it, since the
 * block can move while the handle stays the same.
 */
#include "platform/memory/Handles.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(HandlesTest, GrowthKeepsTheContentAndRarelyMovesTheBlock)
{
    const OwnedHandle handle(NewHandle(0));
    std::string expected;
    int moves = 0;
    for (int i = 0; i < 100'000; ++i) {
        const char byte = char(i);
        const char* before = *handle;
        ASSERT_TRUE(AppendToHandle(handle.get(), &byte, 1));
        moves += *handle != before;
        expected += byte;
    }
    EXPECT_EQ(HandleText(handle.get()), expected);
    // With 100,000 appends of one byte, so few moves mean that room can't grow by a small fixed
    // step.
    EXPECT_LT(moves, 40);
}

TEST(HandlesTest, AHandleCanBeAppendedToItselfAndDuplicated)
{
    const OwnedHandle handle(NewHandleFrom("abc"));
    // The source lies inside the block that grows, so it must survive a move: "abc" and the two
    // bytes from offset 1 give "abcbc".
    ASSERT_TRUE(AppendToHandle(handle.get(), *handle + 1, 2));
    const OwnedHandle copy(DuplicateHandle(handle.get()));
    **handle = 'x';
    EXPECT_EQ(HandleText(copy.get()), "abcbc");
}

TEST(HandlesTest, ALockedBlockStaysWhereItIs)
{
    const OwnedHandle handle(NewHandleClear(1000));
    const char* block = *handle;
    HLock(handle.get());
    EXPECT_FALSE(SetHandleSize(handle.get(), 2000));
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_TRUE(SetHandleSize(handle.get(), 10));
    EXPECT_EQ(*handle, block);
    HUnlock(handle.get());
    EXPECT_TRUE(SetHandleSize(handle.get(), 2000));
}

TEST(HandlesTest, AbsurdSizesAreRefused)
{
    const OwnedHandle handle(NewHandleFrom("kept"));
    for (const int64_t size : {int64_t(-1), int64_t(1) << 31, INT64_MAX}) {
        EXPECT_EQ(NewHandle(size), nullptr);
        EXPECT_EQ(NewPtr(size), nullptr);
        EXPECT_FALSE(SetHandleSize(handle.get(), size));
        // The source holds one byte, so the refusal must come before anything is copied.
        EXPECT_FALSE(AppendToHandle(handle.get(), "", size));
    }
    EXPECT_EQ(HandleText(handle.get()), "kept");
}
