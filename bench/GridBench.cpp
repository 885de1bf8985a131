// What the size of a grid costs: nothing here may grow much with the number of rows.
#include "gridview/VCellView.h"
#include "tests/support/ui/UiTest.h"

#include <benchmark/benchmark.h>

namespace {

/// A grid in a window, in which every tenth row has a height of its own.
struct ShownGrid : UiTest {
    explicit ShownGrid(int32_t rows)
        : view(*new VCellView(fWindow.get(), true, true, true, true, 256, rows, true, true, false))
    {
        view.SkipReset();
        for (int32_t row = 10; row <= rows; row += 10)
            view.SetRowHeight(30, row, RedrawMode::kNone);
        view.StopToSkipReset();
        view.DoRowsHeightChanged(RedrawMode::kNow);
    }

    void TestBody() override {}

    VCellView& view;
};

void JumpToLastRowAndPaint(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    ShownGrid grid(rows);
    for (auto _ : state) {
        grid.view.SetCurrentCell(1, 1, true, RedrawMode::kNone);
        grid.view.SetCurrentCell(1, rows, true, RedrawMode::kNone);
        grid.view.Redraw(RedrawMode::kNow);
    }
}
BENCHMARK(JumpToLastRowAndPaint)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void InsertAndDeleteFirstRow(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    ShownGrid grid(rows);
    for (int32_t row = 1; row <= rows; ++row)
        grid.view.SetVCell(1, row, std::make_unique<VCell>(), true);
    for (auto _ : state) {
        grid.view.InsertRows(1, 1, true);
        grid.view.DelRows(1, 1, true, true);
    }
}
BENCHMARK(InsertAndDeleteFirstRow)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

} // namespace

/// Odd rows selected over twenty cells and even rows over ten: apart, until taking the cells beyond ten out of the
/// selection lets them merge.
void RemoveARangeThatLetsTheSelectionMerge(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    ShownGrid grid(rows);
    VCellRangeList selection;
    for (int32_t row = 1; row <= rows; ++row)
        selection.emplace_back(1, row, row % 2 ? 20 : 10, row);
    for (auto _ : state) {
        state.PauseTiming();
        grid.view.SelectCellRanges(selection, CellSelectionAction::kReplace, 1, 1, false);
        state.ResumeTiming();
        grid.view.SelectCellRange(VCellRange::Columns(11, 20), CellSelectionAction::kRemove, 1, 1, false);
    }
    if (grid.view.GetSelection() != VCellRangeList{{1, 1, 10, rows}})
        state.SkipWithError("the rows must have merged into one range");
}
BENCHMARK(RemoveARangeThatLetsTheSelectionMerge)->Arg(4'000)->Arg(8'000)->Unit(benchmark::kMillisecond);
