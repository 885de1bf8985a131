// Fitting rows and columns, and the zoom.
#include "graphics/painters/VComputingPainter.h"
#include "tests/support/model/SheetTest.h"
#include "tests/support/sheetview/SampleSheet.h"

namespace {

using Sizes = SheetTest;

TEST_F(Sizes, ColumnsAreMeasuredByTheirCellsAndTitles)
{
    EXPECT_EQ(sheet.GetColMinWidth(1, 1, kOpenBound), 108);
    Enter("A1", "i");
    Enter("A9", "a much longer text than the column is wide");
    // The last two arguments bound the rows measured: 1 to 8 takes in the "i" of A1 but not the
    // long text in A9, which the open bound adds. Rows 2 to 8 hold nothing, which gives -1.
    EXPECT_LT(sheet.GetColMinWidth(1, 1, 8), 20);
    EXPECT_GT(sheet.GetColMinWidth(1, 1, kOpenBound), 108);
    EXPECT_EQ(sheet.GetColMinWidth(1, 2, 8), -1);
    sheet.SetColHeaderTitle(2, nullptr, true);
    EXPECT_EQ(sheet.GetColMinWidth(2, 1, kOpenBound), 40);
    sheet.SetColHeaderTitle(2, nullptr, false);
    EXPECT_FALSE(sheet.FindVCol(2));
}

TEST_F(Sizes, AdjustingOnlyMakesRowsTallerAndIsOneUndo)
{
    const int32_t usual = sheet.GetRowHeight(1, false);
    for (const char* cell : {"A1", "A2", "A3"})
        Enter(cell, "Some words");
    // Row 3 is made taller than its text needs, to show that the fit leaves such a row alone.
    sheet.SetRowHeight(300, 3, RedrawMode::kNone);
    test::Restyle(sheet, {1, 1, 1, 3}, [](tbStyle& style) { style.GetAlignment().SetRotation(tbAlignment::kUpward); });
    sheet.SelectAll(1, 1, false);
    sheet.AdjustSelectedRowsHeight();
    EXPECT_GT(sheet.GetRowHeight(1, false), 2 * usual);
    EXPECT_EQ(sheet.GetRowHeight(2, false), sheet.GetRowMinHeight(2, 1, kOpenBound));
    EXPECT_EQ(sheet.GetRowHeight(3, false), 300);
    // A single undo has to bring back rows 1 and 2 together.
    sheet.DoUndo();
    EXPECT_EQ(sheet.GetRowHeight(1, false), usual);
    EXPECT_EQ(sheet.GetRowHeight(2, false), usual);
}

// A cell can need more than a line can be, 32,000 pixels: the fit gives the line the largest size there is.
TEST_F(Sizes, AFitGivesALineNoMoreThanTheLargestSize)
{
    // In a column 5 pixels wide the 6,000 words wrap to at least a line each, so even lines of 6
    // pixels would need 36,000, more than a row can have.
    std::string words;
    for (int32_t count = 0; count < 6'000; ++count)
        words += "word ";
    Enter("A1", words);
    test::Restyle(sheet, {1, 1, 1, 1}, [](tbStyle& style) { style.SetWordWrap(kFlagOn); });
    sheet.SetColWidth(5, 1, RedrawMode::kNone);
    EXPECT_EQ(sheet.GetRowMinHeight(1, 1, kOpenBound), kLargestCellSize);
    sheet.SelectAll(1, 1, false);
    sheet.AdjustSelectedRowsHeight();
    EXPECT_EQ(sheet.GetRowHeight(1, false), kLargestCellSize);
}

/// The view keeps one painter for measuring rows: what one measurement set in it must not reach the next, and the
/// current port is left as a painter made for the measurement would leave it.
TEST_F(Sizes, ARowMeasuresAlikeWhateverWasMeasuredBefore)
{
    Enter("A1", "12");
    Enter("A2", "12");
    test::Restyle(sheet, {1, 2, 1, 2}, [](tbStyle& style) { style.GetFont().SetSize(36); });
    const int32_t small = sheet.GetRowMinHeight(1, 1, kOpenBound);
    const int32_t large = sheet.GetRowMinHeight(2, 1, kOpenBound);
    EXPECT_GT(large, small);
    EXPECT_EQ(sheet.GetRowMinHeight(1, 1, kOpenBound), small);
    EXPECT_EQ(sheet.GetRowMinHeight(2, 1, kOpenBound), large);

    {
        // The painter is gone at the end of the block, so the port read next is the one it leaves
        // behind.
        VComputingPainter fresh;
        fresh.GetFontHeight();
    }
    const platform::GrafPtr leftByAFreshPainter = platform::GetGWorld();
    sheet.GetRowMinHeight(2, 1, kOpenBound);
    EXPECT_EQ(platform::GetGWorld(), leftByAFreshPainter);
}

TEST_F(Sizes, AHeightGoesToTheSelectedRowsOrToAllOfThem)
{
    const int32_t usual = sheet.GetRowHeight(1, false);
    // Column 1 from row 65530 down is selected, so row 65535 changes and row 1 does not.
    sheet.SelectCellRange({1, 65530, 1, kOpenBound}, CellSelectionAction::kReplace, kAutoCell, kAutoCell, false);
    sheet.SetSelectedRowsHeight(33);
    EXPECT_EQ(sheet.GetRowHeight(65535, false), 33);
    EXPECT_EQ(sheet.GetRowHeight(1, false), usual);
    // A whole column takes in every row, so the height also becomes that of kDefaultLine. The undo
    // must restore both the 33 set before and the usual height elsewhere.
    sheet.SelectCols(2, 1, CellSelectionAction::kReplace, kAutoCell, kAutoCell, false);
    sheet.SetSelectedRowsHeight(44);
    EXPECT_EQ(sheet.GetRowHeight(65535, false), 44);
    EXPECT_EQ(sheet.GetRowHeight(kDefaultLine, false), 44);
    sheet.DoUndo();
    EXPECT_EQ(sheet.GetRowHeight(65535, false), 33);
    EXPECT_EQ(sheet.GetRowHeight(1, false), usual);
}

TEST_F(Sizes, TheZoomReadsBackWithinItsLimits)
{
    const int32_t header = sheet.GetColHeaderHeight(false);
    // 10 and 2000 are held to the limits 25 and 1000. 29 and 57 are sensitive to rounding: as
    // floating-point fractions, 0.29 and 0.57 times 100 fall just below the whole number, and
    // cutting them off would give 28 and 56.
    for (const auto& [asked, expected] : {std::pair{10, 25}, {29, 29}, {57, 57}, {2000, 1000}}) {
        sheet.SetZoom(asked, RedrawMode::kNone);
        EXPECT_EQ(sheet.GetZoom(), expected);
    }
    // The loop ends at a zoom of 1000, ten times the one the header was first measured at.
    EXPECT_GT(sheet.GetColHeaderHeight(false), 5 * header);
    sheet.SetZoom(100, RedrawMode::kNone);
    EXPECT_EQ(sheet.GetColHeaderHeight(false), header);
}

} // namespace
