// A spreadsheet on a form that the host prints.
#include "model/borders/tbBorder.h"
#include "platform/printing/PrintSettings.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/platform/Canvas.h"
#include "tests/support/platform/Pdf.h"
#include "tests/support/sheetview/SampleSheet.h"
#include "workbench/areas/RecordAreas.h"

namespace {

using BandPrinting = AreaTest;

TEST_F(BandPrinting, RowsOfUnequalHeightArePrintedOnceEach)
{
    workbench::PrintingArea band(bench->areas, {.name = "Band", .bounds = platform::MakeRect(20, 300, 500, 400)});
    tbTabulon& sheet = *tbPackage::Get().GetPlugIn(band.GetRef())->GetTabulon();
    std::string expected;
    int32_t height = 0;
    for (int32_t row = 1; row <= 40; ++row) {
        test::Type(sheet, 1, row, "row" + std::to_string(row));
        sheet.SetRowHeight(row % 3 == 0 ? 90 : 20, row, RedrawMode::kNone);
        // The sum uses the heights the sheet reports, not the numbers passed in.
        height += sheet.GetRowHeight(row, false);
        expected += "row" + std::to_string(row) + " ";
    }
    ASSERT_TRUE(band.BeginBands());
    EXPECT_EQ(band.GetRemainingHeight(), height + 6);

    const std::string path = folder / "band.pdf";
    EXPECT_EQ(band.Print({}, path), 3);
    // The words must come in row order, so a row repeated at the top of the next page, or lost
    // between two pages, changes the string.
    EXPECT_EQ(test::WordsOfPdf(path), expected);
}

TEST_F(BandPrinting, ABorderOverTheWholeSheetMakesTheBandNoLonger)
{
    workbench::PrintingArea band(bench->areas, {.name = "Band", .bounds = platform::MakeRect(20, 300, 500, 400)});
    tbTabulon& sheet = *tbPackage::Get().GetPlugIn(band.GetRef())->GetTabulon();
    for (int32_t row = 1; row <= 3; ++row)
        test::Type(sheet, 2, row, "row" + std::to_string(row));
    sheet.SelectAll(1, 1, false);
    sheet.SetSelectedCellsBorder(tbBorder(tbEdge{TBEdgeStyle::kSolid1, 0}), false);
    ASSERT_TRUE(band.BeginBands());
    // The border covers the whole sheet, yet the band is measured to the bottom of row 3, the last
    // row with text. If bordered empty rows counted, the height would run on past it.
    EXPECT_EQ(band.GetRemainingHeight(), sheet.GetRowAxis().GetExtent(3, false) + 6);

    const std::string path = folder / "band.pdf";
    EXPECT_EQ(band.Print({}, path), 1);
    EXPECT_EQ(test::WordsOfPdf(path), "row1 row2 row3 ");
}

TEST_F(BandPrinting, EachBandTakesTheWholeRowsThatFitItAndStopsAtTheLastOne)
{
    workbench::PrintingArea band(bench->areas, {.name = "Band", .bounds = platform::MakeRect(0, 0, 300, 100)});
    tbTabulon& sheet = *tbPackage::Get().GetPlugIn(band.GetRef())->GetTabulon();
    constexpr int32_t kHeights[] = {20, 90, 35, 60, 17};
    constexpr int32_t kRows = 23;
    for (int32_t row = 1; row <= kRows; ++row) {
        test::Type(sheet, 1, row, "row" + std::to_string(row));
        // The index is the row modulo 5, so rows 1 to 5 get 90, 35, 60, 17 and 20, and the run
        // begins with a tall row.
        sheet.SetRowHeight(kHeights[row % std::size(kHeights)], row, RedrawMode::kNone);
    }
    // A row begins at the extent of the row before it, so topOf(kRows + 1) is the bottom of the
    // last row.
    const auto topOf = [&](int32_t row) { return sheet.GetRowAxis().GetExtent(row - 1, false); };
    constexpr int32_t kOverhead = 6;

    for (const int32_t bandHeight : {50, 100, 137, 250}) {
        // Each band height starts over from row 1: the full height must remain again, even after a
        // run that was broken off.
        ASSERT_TRUE(band.BeginBands());
        int32_t remaining = band.GetRemainingHeight();
        EXPECT_EQ(remaining, topOf(kRows + 1) + kOverhead);
        // The rows printed so far end at a row's bottom; the band after them takes every next row that fits whole.
        for (int32_t next = 1; next <= kRows;) {
            int32_t last = next - 1;
            // topOf(last + 2) is the bottom of the candidate row last + 1. A band of 137 leaves
            // 131 for rows: from row 1, 90 and 35 make 125 and fit, while the next 60 would make
            // 185, so last ends at 2.
            while (last < kRows && topOf(last + 2) - topOf(next) <= bandHeight - kOverhead)
                ++last;
            const test::Canvas canvas(300, 400);
            band.PrintBand(canvas.Port(), platform::MakeRect(0, 0, 300, bandHeight));
            const int32_t now = band.GetRemainingHeight();
            // When no row fits, last stays at next - 1 and the expected difference is 0.
            EXPECT_EQ(remaining - now, topOf(last + 1) - topOf(next)) << bandHeight << " from row " << next;
            if (last < next) {
                // A row taller than the band is never printed, and the host ends the run.
                EXPECT_EQ(kHeights[next % std::size(kHeights)], 90) << bandHeight;
                break;
            }
            EXPECT_FALSE(canvas.Inked().IsEmpty());
            remaining = now;
            next = last + 1;
        }
        // A band of 50 leaves 44 for rows and stops at row 1, so the end is checked for 100, 137
        // and 250.
        if (bandHeight >= 90 + kOverhead) {
            EXPECT_EQ(remaining, kOverhead) << bandHeight;
            // Past the last row a band prints nothing, however tall.
            const test::Canvas canvas(300, 400);
            band.PrintBand(canvas.Port(), platform::MakeRect(0, 0, 300, 400));
            EXPECT_TRUE(canvas.Inked().IsEmpty()) << bandHeight;
            EXPECT_EQ(band.GetRemainingHeight(), kOverhead);
        }
    }
}

} // namespace
