/*
 * Checks RefreshTable against a std::map that goes through the same random additions, removals and
 * removals of a whole area. After each step the sizes must agree, and a random key must be found
 * in both or in neither, with the same count. A last pass looks up each entry that the map still
 * holds. A second, short test pins down what a newly added record holds and that clearing the
 * table removes it.
 */
#include "formula/dependencies/RefreshTable.h"
#include "tests/area/FailingAllocations.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

namespace {

using Key = RefreshTable::Key;

/// Keys crowd into a few columns, runs of rows and two areas, so that clusters form and removals must mend them.
TEST(RefreshTableTest, AgreesWithAMapAfterRandomChanges)
{
    std::mt19937 random(11);
    const auto pick = [&](uint32_t most) { return int32_t(random() % most) + 1; };
    // The address serves as a key and is not dereferenced here, so no area has to exist.
    auto* const otherArea = reinterpret_cast<tbTabulon*>(uintptr_t{0x1000});
    // Three columns, 400 rows and two areas give 2400 possible keys, few enough for additions to
    // hit present keys and for removals to hit both present and absent ones.
    const auto randomKey = [&] { return Key{{pick(3), pick(400)}, pick(4) == 1 ? otherArea : nullptr}; };
    const auto ordered = [](const Key& key) {
        return std::tuple(key.place.fColumn, key.place.fRow, reinterpret_cast<uintptr_t>(key.area));
    };

    RefreshTable table;
    std::map<std::tuple<int32_t, int32_t, uintptr_t>, int32_t> expected;
    for (int step = 0; step < 20000; ++step) {
        const Key key = randomKey();
        const int32_t choice = pick(10);
        if (choice <= 6) {
            table.FindOrAdd(key).count = step;
            expected[ordered(key)] = step;
        } else if (choice <= 9) {
            table.Erase(key);
            // Steps of the table and the map must stay paired, also for a key that neither holds.
            expected.erase(ordered(key));
        } else if (step % 100 == 0) {
            {
                // An area that goes asks for no memory.
                const test::FailingAllocations none(0);
                table.EraseArea(otherArea);
                ASSERT_FALSE(none.HasFailed()) << "step " << step;
            }
            std::erase_if(expected, [](const auto& entry) { return std::get<2>(entry.first) != 0; });
        }

        ASSERT_EQ(table.GetCount(), expected.size()) << "step " << step;
        const Key probe = randomKey();
        const RefreshTable::State* state = table.Find(probe);
        const auto entry = expected.find(ordered(probe));
        ASSERT_EQ(state != nullptr, entry != expected.end()) << "step " << step;
        if (state) {
            ASSERT_EQ(state->count, entry->second) << "step " << step;
        }
    }
    for (const auto& [place, count] : expected) {
        const auto& [column, row, area] = place;
        const RefreshTable::State* state = table.Find({{column, row}, reinterpret_cast<tbTabulon*>(area)});
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->count, count);
    }
}

TEST(RefreshTableTest, ANewRecordIsAsleepWithNoCount)
{
    RefreshTable table;
    EXPECT_EQ(table.Find({{1, 1}, nullptr}), nullptr);
    const RefreshTable::State& state = table.FindOrAdd({{1, 1}, nullptr});
    EXPECT_EQ(state.count, 0);
    EXPECT_FALSE(state.isAwake);
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_EQ(table.Find({{1, 1}, nullptr}), nullptr);
}

} // namespace
