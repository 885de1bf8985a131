// Styling row by row, and resolving what is painted. Twice the count should cost about twice as much.
#include "core/values/VScalars.h"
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

/// What the command states read of a selection of cells that hold numbers, four of which have an own style: the
/// cost must not grow with the number of cells selected.
void CommonStyleOfASelectionWithFewOwnStyles(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range());
    Document document;
    tbTabulon& sheet = document.sheet;
    for (int32_t row = 1; row <= rows; ++row) {
        for (int32_t column = 1; column <= kColumns; ++column)
            sheet.SetCellValue(column, row, std::make_unique<VReal>(row));
    }
    tbStyle large;
    large.GetFont().SetSize(20);
    for (const int32_t row : {7, rows / 5, rows / 2, rows - 1})
        sheet.AddRangeStyle({4, row, 4, row}, large);
    sheet.SelectCellRange({1, 1, kColumns, rows}, CellSelectionAction::kReplace, 1, 1, false);
    tbStyle style;
    for (auto _ : state) {
        sheet.GetSelectedCellsStyle(style, true);
        benchmark::DoNotOptimize(style);
    }
    if (style.GetFont().GetSize() != kCodeUnset)
        state.SkipWithError("the sizes differ, so none is common");
}
// 50,000 and 100,000 cells.
BENCHMARK(CommonStyleOfASelectionWithFewOwnStyles)->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
