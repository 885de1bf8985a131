// Printing a range that reaches the sheet's end costs the pages that hold something: a print of whole columns grows
// with the rows that they use, and a whole-sheet print of a few cells costs the same on the default sheet and on the
// largest one. The pages go to a PDF file, as a job to a file does, or become the preview's pictures.
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "graphics/images/VImageData.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "graphics/printing/VPrintSession.h"
#include "model/borders/tbBorder.h"
#include "model/printing/tbPrintSettings.h"
#include "model/styles/tbStyle.h"
#include "platform/files/Paths.h"
#include "platform/printing/PrintSession.h"
#include "sheetview/printing/PagePicture.h"
#include "sheetview/printing/PrintPages.h"
#include "sheetview/printing/tbPrintRequest.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace {

constexpr int32_t kToPrinter = 1;
constexpr int32_t kToPdfFile = 3;

struct PrintedSheet : SheetTest {
    explicit PrintedSheet(int32_t rows)
    {
        sheet.SetCellRowCount(rows, true);
        sheet.GetPrintSession().SetPrintDestination(kToPdfFile, VText(platform::NativePathToColon(file)));
    }

    void Enter(int32_t column, int32_t row, const char* text)
    {
        sheet.SetCellValue(column, row, std::make_unique<VText>(text));
    }

    /// Counts the pages, as the print command does, and prints them.
    int32_t Print()
    {
        sheet.PrintDocument({.fCountPages = true});
        return sheet.GetPrintPageCount();
    }

    /// The state's rounds of printing at a scale of the paper.
    void PrintAtScale(benchmark::State& state, int64_t percent)
    {
        sheet.GetPrintSession().SetPaperScale(static_cast<int16_t>(percent));
        int32_t pages = 0;
        for (auto _ : state)
            pages = Print();
        state.counters["pages"] = pages;
        std::filesystem::remove(file);
    }

    void TestBody() override {}

    std::string file =
        std::filesystem::temp_directory_path() / ("zivu-print-bench-" + std::to_string(getpid()) + ".pdf");
};

/// Columns A to D to the sheet's end, of which rows 1 to N hold a text each.
void PrintWholeColumns(benchmark::State& state)
{
    const auto used = static_cast<int32_t>(state.range(0));
    PrintedSheet fixture(65535);
    for (int32_t row = 1; row <= used; ++row)
        fixture.Enter(1, row, "Line");
    fixture.sheet.GetPrinterSettings().AddRange({1, 1, 4, kOpenBound});
    int32_t pages = 0;
    for (auto _ : state)
        pages = fixture.Print();
    state.counters["pages"] = pages;
    std::filesystem::remove(fixture.file);
}
BENCHMARK(PrintWholeColumns)->ArgName("rows")->Arg(2'000)->Arg(4'000)->Unit(benchmark::kMillisecond);

/// Select All, a border, a text in the first cell and one in the last, and Print.
void PrintAWholeSheetOfTwoCells(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    PrintedSheet fixture(rows);
    tbTabulon& sheet = fixture.sheet;
    sheet.SelectAll(1, 1, false);
    sheet.SetSelectedCellsBorder(tbBorder(tbEdge{TBEdgeStyle::kSolid1, 0}), false);
    fixture.Enter(1, 1, "First");
    fixture.Enter(sheet.GetCellColCount(), rows, "Last");
    int32_t pages = 0;
    for (auto _ : state)
        pages = fixture.Print();
    state.counters["pages"] = pages;
    if (pages != 2)
        state.SkipWithError("the print has other pages than the two cells'");
    std::filesystem::remove(fixture.file);
}
BENCHMARK(PrintAWholeSheetOfTwoCells)->ArgName("rows")->Arg(65'535)->Arg(0x0FFFFFFF)->Unit(benchmark::kMillisecond);

/// Select All, a background colour, a text in the first cell, and Print at a scale of N %: halving the scale gives a
/// page four times the cells.
void PrintAColourOverTheWholeSheet(benchmark::State& state)
{
    PrintedSheet fixture(65535);
    tbTabulon& sheet = fixture.sheet;
    tbStyle filled;
    filled.GetBackColor().SetColors(MakeRGBLong(153, 204, 255), MakeRGBLong(153, 204, 255));
    sheet.AddRangeStyle(tbRange::WholeSheet(), filled);
    fixture.Enter(1, 1, "First");
    fixture.PrintAtScale(state, state.range(0));
}
BENCHMARK(PrintAColourOverTheWholeSheet)->ArgName("scale")->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

/// Select All, a border button of the style, a text in the first cell, and Print at a scale of N %, on a sheet of M
/// rows: halving the scale gives a page four times the cells and twice the lines.
void PrintABorderOverTheWholeSheet(benchmark::State& state)
{
    PrintedSheet fixture(static_cast<int32_t>(state.range(1)));
    tbTabulon& sheet = fixture.sheet;
    sheet.SelectAll(1, 1, false);
    sheet.SetSelectedCellsBorder(tbBorder(tbEdge{static_cast<TBEdgeStyle>(state.range(2)), 0}), false);
    fixture.Enter(1, 1, "First");
    fixture.PrintAtScale(state, state.range(0));
}
BENCHMARK(PrintABorderOverTheWholeSheet)
    ->ArgNames({"scale", "rows", "style"})
    ->ArgsProduct({{2, 1}, {65'535, 0x0FFFFFFF}, {13}})
    ->Args({1, 65'535, 7})
    ->Unit(benchmark::kMillisecond);

/// The same page recorded for the preview at a scale of N %, in parts where the paper reaches beyond a picture's
/// coordinates, with style 13 or double lines (7).
void PreviewABorderOverTheWholeSheet(benchmark::State& state)
{
    PrintedSheet fixture(65'535);
    tbTabulon& sheet = fixture.sheet;
    sheet.SelectAll(1, 1, false);
    sheet.SetSelectedCellsBorder(tbBorder(tbEdge{static_cast<TBEdgeStyle>(state.range(1)), 0}), false);
    fixture.Enter(1, 1, "First");
    sheet.GetPrintSession().SetPaperScale(static_cast<int16_t>(state.range(0)));
    const std::unique_ptr<PrintPages> pages = sheet.PaginateForPreview();
    int64_t bytes = 0;
    for (auto _ : state) {
        const std::unique_ptr<PagePicture> page = pages->RenderPage(1);
        bytes = 0;
        for (const PagePicture::Part& part : page->GetParts())
            bytes += part.fImage->GetSize();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PreviewABorderOverTheWholeSheet)
    ->ArgNames({"scale", "style"})
    ->ArgsProduct({{2, 1}, {13}})
    ->Args({1, 7})
    ->Unit(benchmark::kMillisecond);

/// A heading in each of N columns, a text that runs on in every row of the first, and Print at a scale of M %: the free
/// cells of each row look for the texts beside them within reach, which at 1 % a page holds thousands of rows of.
void PrintTextsThatRunOn(benchmark::State& state)
{
    PrintedSheet fixture(65535);
    tbTabulon& sheet = fixture.sheet;
    for (int32_t column = 1; column <= state.range(1); ++column)
        sheet.SetCellValue(column, 1, std::make_unique<VReal>(column));
    for (int32_t row = 2; row <= sheet.GetCellRowCount(); ++row)
        fixture.Enter(1, row, "A text that runs on");
    sheet.GetPrinterSettings().AddRange(tbRange::WholeSheet());
    fixture.PrintAtScale(state, state.range(0));
}
BENCHMARK(PrintTextsThatRunOn)
    ->ArgNames({"scale", "columns"})
    ->ArgsProduct({{2, 1}, {100, 400}})
    ->Unit(benchmark::kMillisecond);

/// A text and five numbers in each of N rows, and Print to the spool folder, in C copies: a further copy lists the
/// pages again, where it recorded them and drew them again.
void PrintCopies(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    PrintedSheet fixture(65535);
    tbTabulon& sheet = fixture.sheet;
    for (int32_t row = 1; row <= rows; ++row) {
        fixture.Enter(1, row, "pear");
        for (int32_t column = 2; column <= 6; ++column)
            sheet.SetCellValue(column, row, std::make_unique<VReal>(row * column + 0.25));
    }
    const std::filesystem::path folder = fixture.file + ".spool";
    platform::SetSpoolFolder(folder);
    sheet.GetPrintSession().SetPrintDestination(kToPrinter, VText());
    sheet.GetPrintSession().SetJobNumCopies(static_cast<uint32_t>(state.range(1)));
    int32_t pages = 0;
    for (auto _ : state) {
        pages = fixture.Print();
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    platform::SetSpoolFolder({});
}
BENCHMARK(PrintCopies)
    ->ArgNames({"rows", "copies"})
    ->ArgsProduct({{1'025, 2'050}, {2}})
    ->Args({1'025, 1})
    ->Unit(benchmark::kMillisecond);

/// The page breaks that a window shows at the bottom of the sheet.
void PaintPageBreaksAtTheEnd(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    PrintedSheet fixture(rows);
    tbTabulon& sheet = fixture.sheet;
    sheet.TogglePageBreaks();
    const int32_t bottom = sheet.GetRowAxis().GetStart(rows, false);
    const VRect area(0, bottom - 800, 1280, 800);
    VOffscreenPainter painter(1280, 800);
    painter.AddOffset(0, -area.GetTop());
    for (auto _ : state)
        sheet.PaintPageBreaks(&painter, area, false);
}
BENCHMARK(PaintPageBreaksAtTheEnd)->ArgName("rows")->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

} // namespace
