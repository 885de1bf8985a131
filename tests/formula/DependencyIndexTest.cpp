#include "formula/dependencies/DependencyIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

TEST(DependencyIndexTest, AgreesWithAScanAfterRandomChanges)
{
    std::mt19937 random(7);
    const auto pick = [&](int32_t most) { return int32_t(random() % most) + 1; };
    const auto farBound = [&](int32_t near) {
        const int32_t choice = pick(10);
        return choice <= 5 ? near : choice == 10 ? kOpenBound : near + pick(40);
    };
    const auto randomSpan = [&] {
        const int32_t left = pick(40);
        const int32_t top = pick(300);
        return CellSpan{left, top, farBound(left), farBound(top)};
    };

    DependencyIndex index;
    std::vector<std::pair<tbCell, CellSpan>> records;
    for (int step = 0; step < 3000; ++step) {
        const tbCell target{1, pick(500)};
        const int32_t choice = pick(10);
        if (choice <= 7 || records.empty()) {
            records.emplace_back(target, randomSpan());
            index.Add(target, records.back().second);
        } else if (choice <= 9) {
            const auto record = records.begin() + random() % records.size();
            index.Remove(record->first, record->second);
            records.erase(record);
        } else {
            index.RemoveTarget(target);
            std::erase_if(records, [&](const auto& record) { return record.first == target; });
        }

        const CellSpan span = randomSpan();
        std::set<int32_t> expected, actual;
        for (const auto& [cell, source] : records) {
            if (source.left <= span.right && source.right >= span.left && source.top <= span.bottom
                && source.bottom >= span.top)
                expected.insert(cell.fRow);
        }
        std::vector<tbCell> found;
        index.FindTargets(span, found);
        for (const tbCell cell : found)
            actual.insert(cell.fRow);
        ASSERT_EQ(actual, expected) << step;
    }

    for (const auto& record : records)
        index.RemoveTarget(record.first);
    EXPECT_EQ(index.CountRecords(), 0u);
}
