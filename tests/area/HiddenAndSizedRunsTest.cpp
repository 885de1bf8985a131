// Hiding, showing and sizing lines from the interface, with their undo, over spans of any length: each costs the runs
// of alike lines that it meets, not the lines.
#include "model/tbTabulon.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/core/AllocationWatch.h"
#include "workbench/forms/FormScript.h"

#include <chrono>
#include <string>

namespace {

class HiddenAndSizedRuns : public AreaTest {
protected:
    tbPlugIn& Open()
    {
        Run("area = qx.window{title = 'Sheet'}; zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)");
        return AreaOf("area");
    }

    /// Hides rows 2 to `last`, takes that back and does it again, shows them, gives them a height through the dialog
    /// and with the language, and takes the height back.
    void HideAndSize(int32_t last)
    {
        const std::string rows = std::to_string(last);
        Run("zivu.SelectRows(area, 2, " + rows + ", 0); zivu.ExecuteCommand(area, 181)");
        Run("zivu.ExecuteCommand(area, 1); zivu.ExecuteCommand(area, 2)");
        Run("zivu.ExecuteCommand(area, 182)");
        workbench::FormScript().Enter("vValue", "31").Click("bOK");
        Run("zivu.ExecuteCommand(area, 176); zivu.ExecuteCommand(area, 1); zivu.ExecuteCommand(area, 2)");
        Run("zivu.SetRowsHeight(area, 3, " + rows + ", 40); zivu.SetRangeProperty(area, 1, 2, 1, " + rows
            + ", 101, 41)");
    }
};

TEST_F(HiddenAndSizedRuns, HidingAndSizingAHundredTimesMoreRowsCostsNoMore)
{
    // Each row hidden or sized took a record of its own and a copy of it in the undo: 160 bytes a row.
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer";
    Open();
    const auto cost = [&](int32_t last) {
        const test::AllocationWatch watch;
        HideAndSize(last);
        return watch.GetTotal();
    };
    cost(100);
    const size_t fewer = cost(2'000);
    const size_t more = cost(200'000);
    EXPECT_LT(more, fewer + fewer / 2) << fewer;
    Run(R"(
        local standard = zivu.GetRowHeight(area, 0)
        equal({zivu.GetRowHeight(area, 1), zivu.GetRowHeight(area, 2), zivu.GetRowHeight(area, 200000)},
              {standard, 41, 41})
        equal(zivu.GetRowHeight(area, 200001), standard)
    )");
}

TEST_F(HiddenAndSizedRuns, TheWholeOfTheLargestSheetHidesTakesAHeightAndComesBack)
{
    // Rows 2 to the last were refused with 18 for want of room for a record each, in the hiding and in the dialog.
    tbPlugIn& area = Open();
    tbTabulon& view = *area.GetTabulon();
    constexpr int32_t kLast = 0x0FFFFFFF;
    const int32_t standard = view.GetRowHeight(kDefaultLine, false);
    const auto bottom = [&] { return view.GetRowAxis().GetEnd(kLast, false); };
    const auto start = std::chrono::steady_clock::now();
    Run("zivu.SelectRows(area, 2, 0x0FFFFFFF, 0); zivu.ExecuteCommand(area, 181)");
    EXPECT_TRUE(view.IsRowVisible(1));
    EXPECT_FALSE(view.IsRowVisible(2) || view.IsRowVisible(kLast / 2) || view.IsRowVisible(kLast));
    EXPECT_EQ(bottom(), standard);
    EXPECT_EQ(view.FindRow(standard + 5, false), 0);

    Run("zivu.ExecuteCommand(area, 1)");
    EXPECT_TRUE(view.IsRowVisible(2) && view.IsRowVisible(kLast));
    EXPECT_EQ(bottom(), int64_t{kLast} * standard);

    workbench::FormScript().Enter("vValue", "50").Click("bOK");
    Run("zivu.ExecuteCommand(area, 176)");
    EXPECT_EQ(view.GetRowHeight(2, false), 50);
    EXPECT_EQ(view.GetRowHeight(kLast, false), 50);
    EXPECT_EQ(bottom(), standard + int64_t{kLast - 1} * 50);
    Run("zivu.ExecuteCommand(area, 1)");
    EXPECT_EQ(view.GetRowHeight(kLast, false), standard);
    Run("zivu.ExecuteCommand(area, 2)");
    EXPECT_EQ(view.GetRowHeight(kLast, false), 50);

    // The standard height takes back each row's own.
    Run("zivu.ExecuteCommand(area, 178)");
    EXPECT_EQ(view.GetRowHeight(kLast, false), standard);
    Run("zivu.ExecuteCommand(area, 1)");
    EXPECT_EQ(view.GetRowHeight(kLast, false), 50);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 5.0);
}

// Lines inserted in a hidden run show, and the lines of a run that are deleted come back with their sizes and
// visibility, which they no longer keep in a record each.
TEST_F(HiddenAndSizedRuns, LinesInsertedOrDeletedInAHiddenRunComeBackWithTheirUndo)
{
    Run("area = qx.window{title = 'Sheet'}");
    const tbTabulon& view = *AreaOf("area").GetTabulon();
    const GridAxis& rows = view.GetRowAxis();
    Run("zivu.SelectRows(area, 2, 1000, 0); zivu.ExecuteCommand(area, 181); zivu.SetRowsHeight(area, 500, 600, 40)");
    Run("zivu.SelectRows(area, 10, 14, 0); zivu.ExecuteCommand(area, 156)");
    EXPECT_TRUE(view.IsRowVisible(10) && view.IsRowVisible(14));
    EXPECT_FALSE(view.IsRowVisible(9) || view.IsRowVisible(15) || view.IsRowVisible(1005));
    EXPECT_EQ(rows.GetOwnSize(505), 40);
    Run("zivu.ExecuteCommand(area, 1)");
    EXPECT_FALSE(view.IsRowVisible(10) || view.IsRowVisible(1000));
    EXPECT_TRUE(view.IsRowVisible(1001));
    EXPECT_EQ(rows.GetOwnSize(500), 40);

    Run("zivu.DeleteRows(area, 495, 10)");
    EXPECT_EQ(rows.GetOwnSize(495), 40);
    EXPECT_FALSE(view.IsRowVisible(990));
    EXPECT_TRUE(view.IsRowVisible(991));
    Run("zivu.ExecuteCommand(area, 1)");
    EXPECT_EQ(rows.GetOwnSize(499), kNoSize);
    EXPECT_EQ(rows.GetOwnSize(500), 40);
    EXPECT_FALSE(view.IsRowVisible(495) || view.IsRowVisible(504) || view.IsRowVisible(1000));
    EXPECT_TRUE(view.IsRowVisible(1001));
    EXPECT_EQ(rows.GetRunCount(), 4);
}

// A fit of lines that hold nothing but need another size than the default, or of a sheet with a linked range,
// measured each line: over the rows of a sheet near the largest it was refused with 18, for want of room for an undo
// a row. The lines come out as measuring each gives, in a few runs.
TEST_F(HiddenAndSizedRuns, AFitOfAQuarterBillionRowsGivesEachRowWhatItNeedsInRuns)
{
    // Linked rows are rows of the sheet's own, which the largest sheet has none left to give.
    constexpr int32_t kLast = 0x0FFFFFFE;
    Run("area = zivu.NewOffscreenArea(); zivu.SetDocumentProperty(area, 1, " + std::to_string(kLast) + ")");
    tbTabulon& view = *AreaOf("area").GetTabulon();
    Run(R"(
        zivu.SetRowsHeight(area, 0, 0, 6)
        zivu.SetCellString(area, 2, 5, "two\rlines")
        zivu.SetRowsHeight(area, 100, 200, 40)
        zivu.SelectRows(area, 300, 310, 0); zivu.ExecuteCommand(area, 181)
    )");
    const int32_t sample[] = {1, 4, 5, 6, 99, 150, 305, 311, kLast};
    for (const bool linked : {false, true}) {
        if (linked)
            Run(R"(
                qx.set("names", {string.rep("wrapped ", 20), "c", "a"})
                zivu.InsertLinkedArrayColumns(area, 6, 4, {"names"})
                zivu.SetRangeProperty(area, 6, 1, 6, 10, 33, 1)
            )");
        std::vector<int32_t> needs;
        for (const int32_t row : sample)
            needs.push_back(view.IsRowVisible(row) ? view.GetRowMinHeight(row, 1, view.GetCellColCount()) : 0);
        ASSERT_GT(needs.front(), 6);
        if (linked) {
            EXPECT_GT(needs[1], needs[0]) << "the linked value that wraps";
        }
        const auto start = std::chrono::steady_clock::now();
        Run("zivu.SelectRows(area, 1, " + std::to_string(kLast) + ", 0); zivu.ExecuteCommand(area, 177)");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << linked;
        for (size_t at = 0; at < std::size(sample); ++at)
            EXPECT_EQ(view.GetRowHeight(sample[at], false), needs[at]) << sample[at] << (linked ? ", linked" : "");
        EXPECT_LT(view.GetRowAxis().GetRunCount(), 20);
        Run("zivu.ExecuteCommand(area, 1)");
        EXPECT_EQ(view.GetRowHeight(kLast, false), 6);
        EXPECT_EQ(view.GetRowHeight(150, false), 40);
        EXPECT_FALSE(view.IsRowVisible(305));
    }
}

} // namespace
