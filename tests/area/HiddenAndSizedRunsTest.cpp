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

} // namespace
