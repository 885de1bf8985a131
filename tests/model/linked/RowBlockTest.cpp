// Joining blocks of linked rows: what the host or a host method gave is trusted for nothing but its bytes.
#include "host/VEngine.h"
#include "host/language/HostArray.h"
#include "model/linked/tbRowBlock.h"
#include "tests/support/host/HostTest.h"

#include <cstring>

namespace {

using RowBlockTest = HostTest;

/// An entry of `count` elements after element 0, whose storage holds only `stored` of them.
tbArrayElements Entry(TypeKind type, int32_t count, int32_t stored)
{
    // The storage is sized by `stored` while the returned elements claim `count`, so a real array
    // with 4 and 2 promises two rows more than its handle holds. The handle leaves with the result
    // and is not disposed here.
    VariableBlock array{};
    array.type = type;
    VEngine::SetArrayCount(array, stored);
    return {type, count, static_cast<platform::Handle>(array.array.handle)};
}

std::unique_ptr<tbRowBlock> BlockOf(std::initializer_list<tbArrayElements> entries)
{
    auto block = std::make_unique<tbRowBlock>();
    // Entries are numbered from 1 in the order of the list.
    for (const tbArrayElements& entry : entries)
        block->AddEntry(entry);
    return block;
}

TEST_F(RowBlockTest, BooleansKeepTheirBitsAcrossBlocksOfOddLengths)
{
    const auto first = BlockOf({Entry(TypeKind::kBooleanArray, 3, 3)});
    const auto second = BlockOf({Entry(TypeKind::kBooleanArray, 5, 5)});
    const bool bits[] = {true, false, true, false, true, true, false, true};
    for (int32_t row = 1; row <= 8; ++row) {
        tbRowBlock& block = row <= 3 ? *first : *second;
        // The variable shares the storage of the entry, so what is set through this local copy is
        // what AppendRows reads below.
        VariableBlock array = block.GetEntry(1).AsVariable();
        VEngine::SetArrayBoolean(array, row <= 3 ? row : row - 3, bits[row - 1]);
    }
    // ShapeOf takes over the types of the entries but no rows, which is why 3 and 5 appended rows
    // give a count of exactly 8.
    const auto joined = tbRowBlock::ShapeOf(*first);
    joined->AppendRows(*first, 1, 1, 3, false);
    // The second argument is the row that the first element of the source stands for, the third is
    // the first row to take. Both are 4 here, so copying starts at element 4 - 4 + 1 = 1, which
    // lands in row 4, three places off its position in the source.
    joined->AppendRows(*second, 4, 4, 5, true);
    const VariableBlock result = joined->GetEntry(1).AsVariable();
    ASSERT_EQ(result.array.count, 8);
    for (int32_t row = 1; row <= 8; ++row)
        EXPECT_EQ(VEngine::GetArrayBoolean(result, row), bits[row - 1]) << row;
}

TEST_F(RowBlockTest, WhatASourceLacksOrHoldsInAnotherTypeJoinsEmpty)
{
    // The first entry claims 4 rows and stores 2; the second changed its type between two loads.
    const auto source = BlockOf({Entry(TypeKind::kRealArray, 4, 2), Entry(TypeKind::kIntegerArray, 4, 4)});
    VariableBlock reals = source->GetEntry(1).AsVariable();
    VEngine::SetArrayReal(reals, 1, 1.5);
    VEngine::SetArrayReal(reals, 2, 2.5);
    // Both entries of the target expect reals, so the integer entry of the source has nothing that
    // can be copied as it is.
    const auto shape = BlockOf({Entry(TypeKind::kRealArray, 0, 0), Entry(TypeKind::kRealArray, 0, 0)});
    const auto joined = tbRowBlock::ShapeOf(*shape);
    joined->AppendRows(*source, 1, 1, 4, false);

    const VariableBlock first = joined->GetEntry(1).AsVariable();
    const VariableBlock second = joined->GetEntry(2).AsVariable();
    ASSERT_EQ(first.array.count, 4);
    EXPECT_EQ(VEngine::GetArrayReal(first, 2), 2.5);
    EXPECT_EQ(VEngine::GetArrayReal(first, 3), 0);
    EXPECT_EQ(VEngine::GetArrayReal(first, 4), 0);
    // The entry grows by all four rows although none was copied, which keeps the entries of a
    // block equally long.
    EXPECT_EQ(second.array.count, 4);
    EXPECT_EQ(VEngine::GetArrayReal(second, 1), 0);
    // An entry number past the last one gives an empty entry instead of failing.
    EXPECT_TRUE(joined->GetEntry(3).IsEmpty());
}

TEST_F(RowBlockTest, TextsAreCopiedOrMovedAndStringsFitTheirSlot)
{
    const auto source = BlockOf({Entry(TypeKind::kTextArray, 2, 2)});
    VariableBlock texts = source->GetEntry(1).AsVariable();
    VEngine::SetArrayString(texts, 1, VText("first"));
    VEngine::SetArrayString(texts, 2, VText("second"));

    // The copy has to come before the move, because moving takes the text out of the source.
    const auto copied = tbRowBlock::ShapeOf(*source);
    copied->AppendRows(*source, 1, 1, 2, false);
    const auto moved = tbRowBlock::ShapeOf(*source);
    // Row 2 of a source that starts at row 1 is element 2, so "second" becomes the only row of the
    // new block.
    moved->AppendRows(*source, 1, 2, 1, true);
    VText text;
    GetArrayString(text, copied->GetEntry(1).AsVariable(), 2);
    EXPECT_EQ(text.ToUTF8(), "second");
    GetArrayString(text, moved->GetEntry(1).AsVariable(), 1);
    EXPECT_EQ(text.ToUTF8(), "second");
    GetArrayString(text, source->GetEntry(1).AsVariable(), 2);
    EXPECT_EQ(text.ToUTF8(), "") << "a moved text leaves its source";

    // A wide slot joins a block of narrow ones: the text is cut so that its length byte and characters fit.
    VariableBlock narrow{};
    narrow.type = TypeKind::kStringArray;
    VEngine::SetArrayCount(narrow, 0);
    const int16_t slot = 4;
    // Two bytes hold the slot size, and one slot follows for element 0, which exists even at a
    // count of 0.
    platform::SetHandleSize(static_cast<platform::Handle>(narrow.array.handle), 2 + slot);
    std::memcpy(*static_cast<platform::Handle>(narrow.array.handle), &slot, sizeof slot);
    const auto target = BlockOf({{TypeKind::kStringArray, 0, static_cast<platform::Handle>(narrow.array.handle)}});
    const auto wide = BlockOf({Entry(TypeKind::kStringArray, 1, 1)});
    VariableBlock strings = wide->GetEntry(1).AsVariable();
    VEngine::SetArrayString(strings, 1, VText("abcdefgh"));
    target->AppendRows(*wide, 1, 1, 1, false);
    GetArrayString(text, target->GetEntry(1).AsVariable(), 1);
    // A slot of 4 bytes less its length byte leaves room for 3 characters.
    EXPECT_EQ(text.ToUTF8(), "abc");
}

} // namespace
