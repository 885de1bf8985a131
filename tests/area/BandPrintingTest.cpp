// A spreadsheet on a form that the host prints.
#include "platform/printing/PrintSettings.h"
#include "tests/support/area/AreaTest.h"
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
        height += sheet.GetRowHeight(row, false);
        expected += "row" + std::to_string(row) + " ";
    }
    ASSERT_TRUE(band.BeginBands());
    EXPECT_EQ(band.GetRemainingHeight(), height + 6);

    const std::string path = folder / "band.pdf";
    EXPECT_EQ(band.Print({}, path), 3);
    EXPECT_EQ(test::WordsOfPdf(path), expected);
}

} // namespace
