// Settings made from the selection: column widths, fitted sizes, and the print and export ranges.
#include "core/values/VScalars.h"
#include "model/ranges/tbRangeList.h"
#include "tests/support/model/SheetTest.h"

namespace {

using SelectionSettingsTest = SheetTest;

TEST_F(SelectionSettingsTest, TheSelectedColumnsTakeAWidthInOneUndoableStep)
{
    // A range is given as first column, first row, last column, last row, so these two ranges
    // touch columns 2, 3 and 6.
    sheet.SelectCellRange({2, 1, 3, 4}, CellSelectionAction::kReplace, 2, 1, false);
    sheet.SelectCellRange({6, 2, 6, 2}, CellSelectionAction::kAdd, 6, 2, false);
    // Column 4 lies between the two ranges. It shows that the gap is left alone, and its width
    // also serves as the old width of the changed columns.
    const int32_t before = sheet.GetColWidth(4, false);
    sheet.SetSelectedColsWidth(90);
    for (const int32_t column : {2, 3, 6})
        EXPECT_EQ(sheet.GetColWidth(column, false), 90) << column;
    EXPECT_EQ(sheet.GetColWidth(4, false), before);
    // A single undo has to bring back all three columns, across both ranges.
    sheet.DoUndo();
    for (const int32_t column : {2, 3, 6})
        EXPECT_EQ(sheet.GetColWidth(column, false), before) << column;

    // With whole rows selected, every column changes, and so does the width of those without a record.
    sheet.SelectRows(1, 2, CellSelectionAction::kReplace, 1, 1, false);
    sheet.SetSelectedColsWidth(40);
    EXPECT_EQ(sheet.GetColWidth(2, false), 40);
    EXPECT_EQ(sheet.GetColWidth(sheet.GetCellColCount(), false), 40);
}

TEST_F(SelectionSettingsTest, FittedRowsAndColumnsTakeWhatTheirCellsNeedPlusTheExtra)
{
    Enter("B2", "a rather long text for one column");
    sheet.AutoSizeCols(2, 1, 4);
    const int32_t fitted = sheet.GetColWidth(2, false);
    EXPECT_GT(fitted, 100);
    sheet.AutoSizeCols(2, 1, 14);
    // The extra is added to the measured need, so 14 instead of 4 gives 10 more. Adding it to the
    // present width would give 14 more.
    EXPECT_EQ(sheet.GetColWidth(2, false), fitted + 10);
    sheet.AutoSizeRows(2, 1, 0);
    const int32_t height = sheet.GetRowHeight(2, false);
    // The first fit had an extra of 0, so its height is the bare need of the row.
    sheet.AutoSizeRows(2, 1, 6);
    EXPECT_EQ(sheet.GetRowHeight(2, false), height + 6);
}

TEST_F(SelectionSettingsTest, PrintAndExportRangesAreTheSelectionInItsOrder)
{
    sheet.SelectCellRange({3, 3, 4, 5}, CellSelectionAction::kReplace, 3, 3, false);
    // This cell stands above and to the left of the first range but is selected later, so a list
    // sorted by position would fail the checks below.
    sheet.SelectCellRange({1, 1, 1, 1}, CellSelectionAction::kAdd, 1, 1, false);
    EXPECT_TRUE(sheet.IsPrintRangesEmpty());
    sheet.SetPrintRanges();
    sheet.SetExportRanges();
    EXPECT_FALSE(sheet.IsPrintRangesEmpty());
    ASSERT_EQ(sheet.GetExportRanges().GetCount(), 2);
    EXPECT_EQ(sheet.GetExportRanges().GetNth(1), tbRange(3, 3, 4, 5));
    EXPECT_EQ(sheet.GetExportRanges().GetNth(2), tbRange(1, 1, 1, 1));

    // The stored ranges must outlive the selection: it is dropped here and then rebuilt from the
    // export ranges alone.
    sheet.DeSelectAll(kAutoCell, kAutoCell, false);
    sheet.ShowExportRanges();
    EXPECT_EQ(sheet.GetSelection().size(), 2u);
    sheet.ClearPrintRanges();
    EXPECT_TRUE(sheet.IsPrintRangesEmpty());
}

} // namespace
