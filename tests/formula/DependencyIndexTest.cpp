#include "formula/dependencies/DependencyIndex.h"
#include "tests/area/FailingAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <random>
#include <set>

namespace {

using Records = std::vector<std::pair<tbCell, CellSpan>>;

bool Overlap(const CellSpan& a, const CellSpan& b)
{
    return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

/// The targets that the index gives for the span, each once, against those that a scan of the records finds.
void ExpectAgrees(const DependencyIndex& index, const Records& records, const CellSpan& span, int step)
{
    std::set<std::pair<int32_t, int32_t>> expected, actual;
    for (const auto& [cell, source] : records) {
        if (Overlap(source, span))
            expected.insert({cell.fColumn, cell.fRow});
    }
    std::vector<tbCell> found;
    index.FindTargets(span, found);
    for (const tbCell cell : found)
        actual.insert({cell.fColumn, cell.fRow});
    ASSERT_EQ(actual, expected) << step;
}

} // namespace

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
    Records records;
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
        ExpectAgrees(index, records, randomSpan(), step);
    }

    for (const auto& record : records)
        index.RemoveTarget(record.first);
    EXPECT_EQ(index.CountRecords(), 0u);
}

// Copied formulas read what lies in the same place from each of them, or the same cells: a fixed cell, the cell
// above, a range that grows or shrinks with the row, and wide ranges of several strips.
TEST(DependencyIndexTest, ColumnsOfCopiedFormulasAgreeWithAScanWhateverTheOrder)
{
    using Shape = CellSpan (*)(int32_t row);
    const Shape shapes[] = {
        [](int32_t) {
            return CellSpan{1, 1, 1, 1};
        },
        [](int32_t row) {
            return CellSpan{1, row - 1, 1, row - 1};
        },
        [](int32_t row) {
            return CellSpan{2, 1, 2, row};
        },
        [](int32_t row) {
            return CellSpan{3, std::min(row, 150), 3, 150};
        },
        [](int32_t row) {
            return CellSpan{2, row + 3, 12, row + 7};
        },
        [](int32_t row) {
            return CellSpan{1, 5, 40, row + 40};
        },
        [](int32_t row) {
            return CellSpan{4, row, 4, kOpenBound};
        },
    };
    std::mt19937 random(11);
    const auto pick = [&](int32_t most) { return int32_t(random() % most) + 1; };
    const auto randomSpan = [&] {
        const int32_t left = pick(14);
        const int32_t top = pick(220);
        return CellSpan{left, top, left + pick(3) - 1, top + (pick(4) == 1 ? pick(60) : 0)};
    };

    for (int order = 0; order < 3; ++order) {
        DependencyIndex index;
        Records records;
        std::vector<tbCell> targets;
        for (int32_t column = 5; column <= 7; ++column) {
            for (int32_t row = 2; row <= 200; ++row)
                targets.push_back({column, row});
        }
        if (order == 1)
            std::reverse(targets.begin(), targets.end());
        else if (order == 2)
            std::shuffle(targets.begin(), targets.end(), random);
        for (const tbCell target : targets) {
            // Two shapes to each column, one of them twice to one formula.
            for (const int shape : {target.fColumn - 5, target.fColumn - 2, target.fColumn - 2}) {
                records.emplace_back(target, shapes[shape](target.fRow));
                index.Add(target, records.back().second);
            }
        }
        if (order < 2) {
            EXPECT_LE(index.CountRecords(), records.size() / 4) << order;
        }
        for (int step = 0; step < 300; ++step)
            ExpectAgrees(index, records, randomSpan(), step);

        // Formulas go from the middle of runs, from their ends and all at once, and come back.
        for (int step = 0; step < 1500; ++step) {
            const int32_t choice = pick(10);
            if (choice <= 4 && !records.empty()) {
                const auto record = records.begin() + random() % records.size();
                index.Remove(record->first, record->second);
                records.erase(record);
            } else if (choice <= 6) {
                const tbCell target{pick(3) + 4, pick(199) + 1};
                index.RemoveTarget(target);
                std::erase_if(records, [&](const auto& record) { return record.first == target; });
            } else {
                const tbCell target{pick(3) + 4, pick(199) + 1};
                records.emplace_back(target, shapes[pick(7) - 1](target.fRow));
                index.Add(target, records.back().second);
            }
            ExpectAgrees(index, records, randomSpan(), step);
        }
        for (const auto& record : records)
            index.RemoveTarget(record.first);
        EXPECT_EQ(index.CountRecords(), 0u) << order;
    }
}

TEST(DependencyIndexTest, AColumnOfCopiedFormulasKeepsAFewRecords)
{
    // Each formula reads the first row and the row above, as a column of copies of "=B$1+B1" does.
    constexpr int32_t kRows = 1600;
    DependencyIndex index;
    for (int32_t row = 2; row <= kRows + 1; ++row) {
        index.Add({3, row}, {2, 1, 2, 1});
        index.Add({3, row}, {2, row - 1, 2, row - 1});
    }
    EXPECT_LE(index.CountRecords(), 2u * (kRows / DependencyIndex::kRunRows + 1));

    std::vector<tbCell> found;
    index.FindTargets({2, 700, 2, 700}, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), (tbCell{3, 701}));
    found.clear();
    index.FindTargets({2, 1, 2, 1}, found);
    std::ranges::sort(found, {}, &tbCell::fRow);
    EXPECT_EQ(std::ranges::unique(found, {}, &tbCell::fRow).begin() - found.begin(), kRows);
}

TEST(DependencyIndexTest, AFormulaThatComesBackToASplitRunJoinsIt)
{
    // A column of copies that read the row above, then enough formulas on every other row of another column for the
    // tables to be made again, and a formula taken out of the middle of the run and put back: it joins a part again.
    DependencyIndex index;
    for (int32_t row = 2; row <= 15; ++row)
        index.Add({3, row}, {2, row - 1, 2, row - 1});
    for (int32_t row = 2; row <= 8000; row += 2)
        index.Add({9, row}, {8, row, 8, row});
    const size_t before = index.CountRecords();
    index.Remove({3, 8}, {2, 7, 2, 7});
    EXPECT_EQ(index.CountRecords(), before + 1) << "a run split in two";
    index.Add({3, 8}, {2, 7, 2, 7});
    EXPECT_EQ(index.CountRecords(), before + 1);

    std::vector<tbCell> found;
    index.FindTargets({2, 7, 2, 7}, found);
    EXPECT_EQ(found, std::vector<tbCell>{(tbCell{3, 8})});
}

// A formula that moves reserves first, so that the removal of its old record and the addition of its new one, which
// may split a run, make a record, grow the tables or find a new shape, can't run out of memory part-way.
TEST(DependencyIndexTest, RecordsThatMoveAfterTheirRoomIsReservedAskForNoMemory)
{
    std::mt19937 random(5);
    const auto pick = [&](int32_t most) { return int32_t(random() % most) + 1; };
    DependencyIndex index;
    Records records;
    for (int32_t row = 2; row <= 400; ++row) {
        records.push_back({{3, row}, {2, row - 1, 2, row - 1}});
        records.push_back({{3, row}, {1, 1, 1, 1}});
    }
    for (const auto& [target, source] : records)
        index.Add(target, source);

    for (int step = 0; step < 2000; ++step) {
        auto& [target, source] = records[random() % records.size()];
        const tbCell moved{target.fColumn + (pick(4) == 1), std::max(target.fRow + pick(5) - 3, 1)};
        const int32_t left = pick(30);
        const CellSpan next = pick(3) == 1 ? CellSpan{left, moved.fRow, left + pick(20), moved.fRow + pick(40)}
                                           : CellSpan{source.left, source.top + 1, source.right, source.bottom + 1};
        index.Reserve(source);
        index.Reserve(next);
        {
            const test::FailingAllocations none(0);
            index.Remove(target, source);
            index.Add(moved, next);
            ASSERT_FALSE(none.HasFailed()) << step;
        }
        target = moved;
        source = next;
        if (step % 50 == 0)
            ExpectAgrees(index, records, {1, pick(400), 40, pick(400) + 40}, step);
    }
    for (int32_t row = 1; row <= 450; row += 7)
        ExpectAgrees(index, records, {1, row, 50, row + 3}, row);
}

// A formula that comes or goes while each allocation fails in turn, over a column of copied formulas whose runs and
// tables may be full at that moment: the change is made whole or not at all, and every other formula is still found
// from each cell that it reads.
TEST(DependencyIndexTest, ARecordThatComesOrGoesWithoutMemoryIsAddedOrRemovedWhole)
{
    constexpr int32_t kColumn = 5;
    // What each copied formula of the column reads: the cell beside it, a few cells that move with it, a fixed cell.
    const auto copies = [](int32_t rows) {
        Records records;
        for (int32_t row = 1; row <= rows; ++row) {
            records.push_back({{kColumn, row}, {1, row, 1, row}});
            records.push_back({{kColumn, row}, {2, row, 2, row + 2}});
            records.push_back({{kColumn, row}, {1, 1, 1, 1}});
        }
        return records;
    };
    struct Change {
        const char* what;
        void (*apply)(DependencyIndex& index, Records& records, int32_t middle, int32_t rows);
    };
    const Change changes[] = {
        {"a formula entered beside the column reads a wide range",
         [](DependencyIndex& index, Records& records, int32_t middle, int32_t) {
             records.push_back({{kColumn + 1, middle}, {3, middle, 21, middle + 5}});
             index.Add(records.back().first, records.back().second);
         }},
        {"a formula filled below the column",
         [](DependencyIndex& index, Records& records, int32_t, int32_t rows) {
             records.push_back({{kColumn, rows + 1}, {1, rows + 1, 1, rows + 1}});
             index.AddCell(records.back().first, {1, rows + 1});
         }},
        {"a formula pasted into the column reads another cell",
         [](DependencyIndex& index, Records& records, int32_t middle, int32_t) {
             records.push_back({{kColumn, middle}, {4, middle, 4, middle}});
             index.AddCell(records.back().first, {4, middle});
         }},
        {"one reference of a formula in the middle of the column goes",
         [](DependencyIndex& index, Records& records, int32_t middle, int32_t) {
             const std::pair<tbCell, CellSpan> gone{{kColumn, middle}, {2, middle, 2, middle + 2}};
             std::erase(records, gone);
             index.Remove(gone.first, gone.second);
         }},
        {"a formula in the middle of the column goes",
         [](DependencyIndex& index, Records& records, int32_t middle, int32_t) {
             std::erase_if(records, [&](const auto& record) { return record.first == tbCell{kColumn, middle}; });
             index.RemoveTarget({kColumn, middle});
         }},
    };

    int failures = 0;
    for (const Change& change : changes) {
        // Columns of several lengths, so that the change finds the pages of records, the tables and the shapes full.
        for (int32_t rows = 70; rows <= 560; rows += 9) {
            const int32_t middle = rows / 2 / DependencyIndex::kRunRows * DependencyIndex::kRunRows + 7;
            for (int64_t fail = 0;; ++fail) {
                Records records = copies(rows);
                DependencyIndex index;
                for (const auto& [target, source] : records)
                    index.Add(target, source);
                Records expected = records;
                bool failed = false;
                try {
                    const test::FailingAllocations failing(fail);
                    change.apply(index, expected, middle, rows);
                } catch (const std::bad_alloc&) {
                    failed = true;
                    ++failures;
                }
                const Records& now = failed ? records : expected;
                // The rows that the change reaches, and the first, which they all read.
                for (int32_t row = 1; row <= rows + 6; ++row) {
                    if (row > 3 && std::abs(row - middle) > 18 && row < rows - 2)
                        continue;
                    for (int32_t column = 1; column <= 21; column += column < 4 ? 1 : 9)
                        ExpectAgrees(index, now, {column, row, column, row}, int(fail));
                    if (testing::Test::HasFailure()) {
                        ADD_FAILURE() << change.what << ", " << rows << " rows, allocation " << fail << ", row " << row;
                        return;
                    }
                }
                if (!failed)
                    break;
            }
        }
    }
    // Some of the changes did ask for memory.
    EXPECT_GT(failures, 0);
}

// The formulas of deleted lines leave one after the other, part-way through a change that can't stop half-way, in
// room reserved for all of them before: every third formula of columns of copied formulas, which splits each run,
// over columns of several lengths so that the pages of records, the tables and the shapes are full at the start.
TEST(DependencyIndexTest, ManyTargetsGoWithoutMemoryOnceTheirRemovalIsReserved)
{
    for (int32_t rows = 60; rows <= 420; rows += 17) {
        DependencyIndex index;
        Records records;
        for (int32_t row = 1; row <= rows; ++row) {
            records.push_back({{5, row}, {1, row, 1, row}});
            records.push_back({{5, row}, {2, row, 3, row + 4}});
            records.push_back({{6, row}, {1, 1, 1, row}});
        }
        for (const auto& [target, source] : records)
            index.Add(target, source);

        // Column by column, as a walk over the cells gives them.
        std::vector<tbCell> going;
        for (int32_t column = 5; column <= 6; ++column) {
            for (int32_t row = 2; row <= rows; row += 3)
                going.push_back({column, row});
        }
        index.ReserveRemovalOf(going);
        {
            const test::FailingAllocations none(0);
            for (const tbCell target : going)
                index.RemoveTarget(target);
            ASSERT_FALSE(none.HasFailed()) << rows << " rows";
        }
        std::erase_if(records,
                      [&](const auto& record) { return std::ranges::find(going, record.first) != going.end(); });
        for (int32_t row = 1; row <= rows + 4; row += 5)
            ExpectAgrees(index, records, {1, row, 3, row + 2}, row);
    }
}
