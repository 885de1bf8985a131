// What hiding and sizing rows costs against how many they are: the rows hidden or sized together are one run, and
// so is the undo of the change, so neither time nor memory may grow with the rows. So are the pages of sized rows, a
// fit of them, and the copy of a document that a reading in its place keeps.
#include "model/tbTabulon.h"
#include "sheetview/printing/PageAxis.h"
#include "tests/support/area/AreaTest.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

struct Sheet : test::AreaTest {
    Sheet() { Run("area = zivu.NewOffscreenArea(); zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)"); }
    void TestBody() override {}
    void Run(std::string_view source) { script->RunText(source); }
    tbTabulon& View() { return *AreaOf("area").GetTabulon(); }
};

/// Hide Rows over rows 2 to N of the largest sheet, then Undo.
void HideRowsAndUndo(benchmark::State& state)
{
    Sheet sheet;
    const std::string last = std::to_string(state.range(0));
    sheet.Run("zivu.SelectRange(area, 1, 2, 2048, " + last + ", 0)");
    for (auto _ : state)
        sheet.Run("zivu.ExecuteCommand(area, 181); zivu.ExecuteCommand(area, 1)");
    sheet.Run("zivu.ExecuteCommand(area, 181); assert(zivu.GetRowHeight(area, " + last
              + ") == 0 and zivu.GetRowHeight(area, 1) > 0)");
}
BENCHMARK(HideRowsAndUndo)->ArgName("rows")->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMicrosecond);

/// A height of their own for rows 2 to N, then the default one again.
void SizeRowsAndSizeThemBack(benchmark::State& state)
{
    Sheet sheet;
    const std::string last = std::to_string(state.range(0));
    for (auto _ : state)
        sheet.Run("zivu.SetRowsHeight(area, 2, " + last + ", 40); zivu.SetRowsHeight(area, 2, " + last
                  + ", zivu.GetRowHeight(area, 0))");
    sheet.Run("zivu.SetRowsHeight(area, 2, " + last + ", 40); assert(zivu.GetRowHeight(area, " + last + ") == 40)");
}
BENCHMARK(SizeRowsAndSizeThemBack)->ArgName("rows")->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMicrosecond);

/// The pages of the largest sheet whose rows 1 to N have a height of their own.
void PaginateSizedRows(benchmark::State& state)
{
    Sheet sheet;
    const std::string last = std::to_string(state.range(0));
    sheet.Run("zivu.SetRowsHeight(area, 1, " + last + ", 31)");
    const PageAxis rows(sheet.View().GetRowAxis(), {}, 700);
    int64_t pages = 0;
    for (auto _ : state)
        pages = PageRuns(rows, {1, 0x0FFFFFFF}).GetCount();
    if (pages < state.range(0) / 22)
        state.SkipWithError("too few pages");
}
BENCHMARK(PaginateSizedRows)->ArgName("rows")->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMicrosecond);

/// Fit Rows over rows 1 to N of the largest sheet, whose default height is below what an empty row needs, then Undo.
void FitRowsAndUndo(benchmark::State& state)
{
    Sheet sheet;
    const std::string last = std::to_string(state.range(0));
    sheet.Run("zivu.SetRowsHeight(area, 0, 0, 6); zivu.SetCellString(area, 1, 5, 'text'); zivu.SelectRows(area, 1, "
              + last + ", 0)");
    for (auto _ : state)
        sheet.Run("zivu.ExecuteCommand(area, 177); zivu.ExecuteCommand(area, 1)");
    sheet.Run("zivu.ExecuteCommand(area, 177); assert(zivu.GetRowHeight(area, " + last + ") > 6)");
}
BENCHMARK(FitRowsAndUndo)->ArgName("rows")->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMicrosecond);

/// A damaged document read in place of one whose rows 1 to N are hidden: the document before it comes back.
void PutBackHiddenRows(benchmark::State& state)
{
    Sheet sheet;
    const std::string last = std::to_string(state.range(0));
    sheet.Run("other = zivu.NewOffscreenArea(); local whole = zivu.AreaToBlob(other); cut = whole:sub(1, #whole // 2)");
    sheet.Run("zivu.SetCellReal(area, 1, 1, 21); zivu.SelectRows(area, 1, " + last
              + ", 0); zivu.ExecuteCommand(area, 181)");
    for (auto _ : state)
        sheet.Run("assert(not pcall(zivu.BlobToArea, area, cut))");
    sheet.Run("assert(zivu.GetRowHeight(area, " + last + ") == 0 and zivu.GetCellReal(area, 1, 1) == 21)");
}
BENCHMARK(PutBackHiddenRows)->ArgName("rows")->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);

} // namespace
