// Pages through lines that have sizes of their own: a run of alike lines is cut into pages at equal steps, and the
// pages are those that cutting them one after another gives.
#include "model/printing/tbPrintSettings.h"
#include "sheetview/printing/PageAxis.h"
#include "sheetview/printing/PrintPages.h"
#include "tests/support/model/SheetTest.h"

#include <chrono>
#include <random>
#include <string>

namespace {

using namespace test;

const Paper kPaper{560, 740, {}};

/// The pages, cut one after another as the fitting rule has them.
std::vector<LineSpan> OneByOne(const PageAxis& axis, LineSpan lines)
{
    std::vector<LineSpan> pages;
    for (int64_t first = axis.SkipRepeated(lines.fFirst); first <= lines.fLast;) {
        const int64_t next = axis.FindNextPage(static_cast<int32_t>(first));
        pages.push_back({static_cast<int32_t>(first), static_cast<int32_t>(std::min<int64_t>(next - 1, lines.fLast))});
        first = next;
    }
    return pages;
}

std::vector<LineSpan> ByRuns(const PageAxis& axis, LineSpan lines)
{
    const PageRuns runs(axis, lines);
    std::vector<LineSpan> pages;
    for (int64_t page = 0; page < runs.GetCount(); ++page)
        pages.push_back(runs.GetOwnLines(page));
    return pages;
}

class SizedPages : public SheetTest {};

TEST_F(SizedPages, RunsOfSizedAndHiddenLinesGiveThePagesThatCuttingThemOneByOneGives)
{
    std::mt19937 random(27);
    const auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution(low, high)(random); };
    sheet.SetCellRowCount(2'000, true);
    for (int round = 0; round < 200; ++round) {
        sheet.SetRowsHeight(kNoSize, 1, 2'000, false, RedrawMode::kNone);
        sheet.SetRowsVisible(1, 2'000, true, RedrawMode::kNone);
        for (int change = pick(1, 12); change > 0; --change) {
            const int32_t first = pick(1, 2'000);
            const int32_t last = std::min(first + pick(0, 400), 2'000);
            if (pick(0, 4) == 0)
                sheet.SetRowsVisible(first, last, false, RedrawMode::kNone);
            else
                sheet.SetRowsHeight(pick(1, 3) == 1 ? pick(60, 300) : pick(1, 40), first, last, false,
                                    RedrawMode::kNone);
        }
        if (round % 3 == 0)
            sheet.ToggleRowPageBreak(pick(2, 2'000));
        const LineSpan repeated = round % 4 == 0 ? LineSpan{pick(1, 50), pick(50, 60)} : LineSpan{};
        const int32_t room = pick(30, 700);
        const LineSpan lines{pick(1, 100), pick(1'500, 2'000)};
        const PageAxis axis(sheet.GetRowAxis(), repeated, room);
        ASSERT_EQ(ByRuns(axis, lines), OneByOne(axis, lines)) << "round " << round << ", room " << room;
    }
}

// Each page of a run of sized rows was found on its own: 11 million pages over the largest sheet's rows.
TEST_F(SizedPages, TheLargestSheetWithEveryRowSizedIsCutIntoPagesAtOnce)
{
    sheet.SetCellRowCount(kMostSheetLines, true);
    sheet.SetRowsHeight(31, 1, kMostSheetLines, false, RedrawMode::kNone);
    sheet.SetRowsHeight(45, 1'000'000, 1'999'999, false, RedrawMode::kNone);
    sheet.SetRowsVisible(5'000'000, 5'000'100, false, RedrawMode::kNone);
    const auto start = std::chrono::steady_clock::now();
    const PageAxis axis(sheet.GetRowAxis(), {}, 700);
    const PageRuns runs(axis, {1, kMostSheetLines});
    const PageRuns parts(axis, {3, 200'000'000});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // 22 rows of 31 and 15 of 45 fill a page.
    const int64_t expected =
        (999'999 + 21) / 22 + 1'000'000 / 15 + 1 + (kMostSheetLines - 2'000'000 - 101 + 21) / 22 + 1;
    EXPECT_NEAR(double(runs.GetCount()), double(expected), 3);
    EXPECT_EQ(runs.GetOwnLines(0), (LineSpan{1, 22}));
    EXPECT_EQ(runs.GetOwnLines(runs.GetCount() - 1).fLast, kMostSheetLines);
    EXPECT_EQ(runs.FindPage(kMostSheetLines), runs.GetCount() - 1);
    EXPECT_EQ(parts.GetOwnLines(0), (LineSpan{3, 24}));

    // What the sheet holds prints, whatever lies between.
    const auto printing = std::chrono::steady_clock::now();
    Enter("A1", "First");
    Enter(("A" + std::to_string(kMostSheetLines)).c_str(), "Last");
    EXPECT_EQ(PrintPages(sheet, kPaper).GetPageCount(), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - printing, std::chrono::seconds(1));
}

} // namespace
