// An HTML page of a sheet whose rows are striped, even and odd in colours of their own, with one number in the far
// corner. Each row is then a row of the page, so the page grows with the rows; one that would pass what a file holds
// is refused after a count that costs what the sheet holds, however many rows the stripes cover.
#include "core/values/VScalars.h"
#include "model/SheetTypes.h"
#include "tests/support/model/SheetTest.h"
#include "tests/support/persistence/CountingSink.h"
#include "tests/support/sheetview/SampleSheet.h"

#include <benchmark/benchmark.h>

namespace {

struct StripedSheet : SheetTest {
    explicit StripedSheet(int32_t rows)
    {
        sheet.SetCellRowCount(rows, true);
        sheet.SetCellValue(sheet.GetCellColCount(), rows, std::make_unique<VReal>(7));
        test::Colour(sheet, {1, 1, 0x7FFFFFFF, 0x7FFFFFFF}, 0x111111, 0x222222);
    }

    void TestBody() override {}
};

void ExportStripedRowsAsHtml(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    StripedSheet fixture(rows);
    for (auto _ : state) {
        test::CountingSink sink(UINT32_MAX);
        sink.OpenWriting();
        fixture.sheet.WriteHtmlDocument(&sink, false);
        state.counters["bytes"] = sink.size;
        state.counters["refused"] = sink.GetLastError() == kErrTooLarge;
    }
}
BENCHMARK(ExportStripedRowsAsHtml)
    ->ArgName("rows")
    ->Arg(65'535)
    ->Arg(131'070)
    ->Arg(kMostSheetLines / 2)
    ->Arg(kMostSheetLines)
    ->Unit(benchmark::kMillisecond);

} // namespace
