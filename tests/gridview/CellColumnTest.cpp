// A column's lists of cells when cells are placed, many at once or one at a time.
#include "gridview/cells/VCellColumn.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using Entries = std::map<int32_t, const VCell*>;

Entries Contents(const VIndexedList* list)
{
    Entries entries;
    if (list) {
        for (const auto [row, cell] : *list)
            entries[row] = static_cast<const VCell*>(cell);
    }
    return entries;
}

Entries Watching(const VCellColumn& column)
{
    Entries entries;
    VCell* cell = nullptr;
    for (int32_t row = 0;;) {
        column.GetLowerWatchingCell(row, cell, row);
        if (!cell)
            return entries;
        entries[row] = cell;
    }
}

// Each row ends with the cell placed there or none, the indexes with the cells placed as styled or watching, and every
// other row as it was: placings among many entries, dense or far apart, at rows that hold a cell or none, with cells
// that come, go and change their flags.
TEST(CellColumn, PlacingManyCellsAtOnceEndsAsPlacingThemOneByOne)
{
    struct Case {
        int32_t rows;  ///< Rows that the placings pick from.
        int32_t oneIn; ///< A row is placed once in so many.
        bool watching; ///< The column knows its watching cells.
    };
    std::vector<std::unique_ptr<VCell>> made;
    for (const auto [rows, oneIn, watching] : {Case{3000, 1, false}, Case{3000, 2, true}, Case{3000, 40, false},
                                               Case{200, 3, true}, Case{50'000, 500, true}}) {
        SCOPED_TRACE(std::to_string(rows) + " rows, one in " + std::to_string(oneIn));
        std::mt19937 random(static_cast<uint32_t>(rows + oneIn));
        VCellColumn column;
        if (watching) {
            VCell* none = nullptr;
            int32_t row = 0;
            column.GetLowerWatchingCell(0, none, row);
        }
        Entries cells, styled, watchers;
        for (int round = 0; round < 12; ++round) {
            std::vector<VCellColumn::Placing> placings;
            for (int32_t row = 1; row <= rows; ++row) {
                if (random() % uint32_t(round == 0 ? 1 : oneIn) != 0)
                    continue;
                VCell* cell = nullptr;
                if (round == 0 || random() % 5 != 0)
                    cell = made.emplace_back(std::make_unique<VCell>()).get();
                const bool own = random() % 2 == 0;
                const bool watches = random() % 3 == 0;
                placings.push_back({row, cell, own, watches});
                const auto keep = [&](Entries& entries, bool belongs) {
                    if (cell && belongs)
                        entries[row] = cell;
                    else
                        entries.erase(row);
                };
                keep(cells, true);
                keep(styled, own);
                keep(watchers, watches);
            }
            // Every other round, one cell at a time, as a single cell takes its place.
            if (round % 2 == 0) {
                column.PlaceCells(placings);
            } else {
                for (const VCellColumn::Placing& placing : placings) {
                    VCellColumn::MadePlace place;
                    column.MakePlace(placing, place);
                    column.FillPlace(placing, place);
                }
            }
            ASSERT_EQ(Contents(column.GetCellsList()), cells) << "round " << round;
            ASSERT_EQ(Contents(column.GetStyledCellsList()), styled) << "round " << round;
            if (watching) {
                ASSERT_EQ(Watching(column), watchers) << "round " << round;
            }
        }
        // The cells stay the test's.
        std::vector<VCellColumn::Placing> emptying;
        for (const auto& [row, cell] : cells)
            emptying.push_back({row, nullptr, false, false});
        column.PlaceCells(emptying);
        EXPECT_EQ(column.GetCellsList(), nullptr);
        EXPECT_EQ(column.GetStyledCellsList(), nullptr);
    }
}

} // namespace
