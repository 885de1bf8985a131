// Styling row by row, and resolving what is painted. Twice the count should cost about twice as much.
#include "model/styles/tbRangeStyleList.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kColumns = 10;

struct Document : SheetTest {
    void TestBody() override {}
};

void AtTwoSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(25'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
}

void StyleEachRow(tbTabulon& sheet, int32_t rows)
{
    tbStyle style;
    for (int32_t row = 1; row <= rows; ++row) {
        style.SetBackColor(tbColor(row));
        sheet.AddRangeStyle({1, row, kColumns, row}, style);
    }
}

void StyleRowsThenAColumnAcrossThem(benchmark::State& state)
{
    Document document;
    tbStyle bold;
    bold.GetFont().GetFace().SetBold(kFlagOn);
    for (auto _ : state) {
        document.sheet.GetRangeStyleList().Destroy();
        StyleEachRow(document.sheet, static_cast<int32_t>(state.range()));
        document.sheet.AddRangeStyle({3, 1, 3, kOpenBound}, bold);
    }
}
BENCHMARK(StyleRowsThenAColumnAcrossThem)->Apply(AtTwoSizes);

void ResolveCellsOfStyledRows(benchmark::State& state)
{
    Document document;
    StyleEachRow(document.sheet, static_cast<int32_t>(state.range()));
    tbStyle style;
    for (auto _ : state) {
        for (int32_t row = 1; row <= state.range(); ++row) {
            for (int32_t column = 1; column <= kColumns; ++column)
                document.sheet.GetCellStyle(style, column, row, true);
        }
        benchmark::DoNotOptimize(style);
    }
}
BENCHMARK(ResolveCellsOfStyledRows)->Apply(AtTwoSizes);

} // namespace
