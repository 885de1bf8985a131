/*
 * Tests the index that finds ranges by position and the list of range styles. The index is
 * compared with a plain scan of a map that receives the same changes. The list is written out as
 * text after each group of edits, which fixes the order of its records as well as their content,
 * and is then stored and read back as hex.
 */
#include "model/LanguageError.h"
#include "model/styles/tbRangeStyleList.h"
#include "tests/model/styles/StyleTestTools.h"
#include "tests/support/core/CoreTest.h"

#include <map>
#include <random>

namespace test {
namespace {

using RangeStyleListTest = CoreTest;

/// Each record as "A1:B2=face bits", in list order.
std::string Describe(const tbRangeStyleList& list)
{
    std::string text;
    for (const tbRangeStyle& record : list.Items()) {
        const tbRange& range = record.GetRange();
        text += char('A' + range.GetLeft() - 1) + std::to_string(range.GetTop()) + ':'
                + char('A' + range.GetRight() - 1) + std::to_string(range.GetBottom()) + '='
                + std::to_string(record.GetStyle().GetFont().GetFace().GetFaceBlock().fBits) + ' ';
    }
    return text;
}

TEST(RangeIndexTest, AgreesWithAScanThroughAdditionsAndRemovals)
{
    // The fixed seed repeats the same ranges in each run, so a failure can be reproduced.
    std::mt19937 random(1);
    const auto pick = [&](int32_t most) { return static_cast<int32_t>(random() % most) + 1; };
    const auto anyRange = [&] {
        const int32_t left = pick(100), top = pick(100);
        // The bottom runs from top - 1 to top + 4, so some ranges are empty, and about one in
        // thirty is open to the right.
        return tbRange(left, top, pick(30) == 1 ? kOpenBound : left + pick(6), top + pick(6) - 2);
    };

    tbRangeIndex index;
    std::map<int32_t, tbRange> ranges;
    for (int round = 0; round < 3000; ++round) {
        const auto [entry, isNew] = ranges.try_emplace(pick(800), anyRange());
        if (isNew) {
            index.Add(entry->second, entry->first);
        } else {
            // A position already in use is removed with the range it was added with, not the one
            // just drawn. This must happen before the entry is erased, as it refers into the map.
            index.Remove(entry->second, entry->first);
            ranges.erase(entry);
        }

        const int32_t column = pick(100), row = pick(100);
        const tbRange query(column, row, column + round % 3, row + round % 5);
        std::vector<int32_t> expected;
        for (const auto& [position, range] : ranges) {
            // Empty ranges are added to the index as well but must not be found.
            if (!range.IsEmpty() && range.Overlaps(query))
                expected.push_back(position);
        }
        ASSERT_EQ(index.FindAll(query), expected);
        // When the round divides by 15, both remainders above are 0 and the query is a single
        // cell, so Find can answer it. Positions start at 1, which leaves 0 free for nothing
        // found, and the map's order makes expected[0] the lowest.
        ASSERT_EQ(round % 15 ? index.FindFirst(query) : index.Find(column, row), expected.empty() ? 0 : expected[0]);
    }
}

TEST_F(RangeStyleListTest, SplitsAndMergesInAFixedOrder)
{
    const tbStyle plain = StyleWith(tbFace::kBold, kFlagOff);
    tbRangeStyleList list;
    // Setting what the plain style already has leaves no record, and repeating the bold below adds
    // none either.
    list.AddRangeStyle(plain, {5, 1, 9, 9}, plain);
    list.AddRangeStyle(plain, {1, 1, 3, 10}, StyleWith(tbFace::kBold));
    list.AddRangeStyle(plain, {1, 1, 3, 10}, StyleWith(tbFace::kBold));
    EXPECT_EQ(Describe(list), "A1:C10=1 ");

    // The italic B5:D20 cuts the bold A1:C10. The shared part B5:C10 carries both bits, 1 + 2 = 3,
    // and the rest is split around it.
    list.AddRangeStyle(plain, {2, 5, 4, 20}, StyleWith(tbFace::kItalic));
    EXPECT_EQ(Describe(list), "A1:A10=1 B1:C4=1 B5:C10=3 B11:C20=2 D5:D20=2 ");

    list.ClearRangeStyle(plain, {3, 1, 4, 20}, tbStyle::kFaceMask);
    EXPECT_EQ(Describe(list), "A1:A10=1 B1:B4=1 B5:B10=3 B11:B20=2 ");

    // Six rows go from the top, so B1:B4 vanishes and B5:B10 becomes B1:B4. The new column then
    // widens A to A:B and moves B to C.
    list.DelRows(1, 6);
    list.InsertCols(1, 1);
    EXPECT_EQ(Describe(list), "A1:B4=1 C1:C4=3 C5:C14=2 ");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.FindCellStyle(3, 5), &list.Items()[2]);
}

TEST_F(RangeStyleListTest, IsStoredByteForByteAndReadUpToTheDamage)
{
    const std::string record = "000000010000000200000003"
                               "7FFFFFFF"
                               + kUnsetStyleHex;
    tbRangeStyleList list;
    // The header announces far more records than follow, and the second is cut after 40 hex
    // digits. The whole first record is kept beside the error, and storing again writes a count of
    // 1.
    EXPECT_EQ(ReadHex(list, "00017FFFFFFF" + record + record.substr(0, 40)), kErrEndOfData);
    EXPECT_EQ(StoredHex(list), "000100000001" + record);
    EXPECT_THROW(ReadHex(list, "000200000000"), TBLanguageErrorKind);
}

} // namespace
} // namespace test
