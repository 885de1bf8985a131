// A selection of many ranges, as the Find's Select All leaves: clearing what it holds and undoing that grow with the
// number of ranges. Undoing makes each cleared cell current in turn, which asks whether the cell is selected.
#include "core/values/VScalars.h"
#include "gridview/VCellView.h"
#include "tests/support/model/SheetTest.h"
#include "tests/support/ui/UiTest.h"

#include <benchmark/benchmark.h>

namespace {

/// "pear" in column A of every other row, each cell selected alone.
struct FoundCells : SheetTest {
    explicit FoundCells(int32_t cells)
    {
        sheet.SetCellRowCount(2 * cells, true);
        for (int32_t row = 1; row < 2 * cells; row += 2) {
            sheet.SetCellValue(1, row, std::make_unique<VText>(u"pear"));
            found.push_back(VCellRange::Cell(1, row));
        }
    }

    void TestBody() override {}

    VCellRangeList found;
};

void UndoAClearOfFoundCells(benchmark::State& state)
{
    FoundCells sheet(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        sheet.sheet.SelectCellRanges(sheet.found, CellSelectionAction::kReplace, 1, 1, false);
        sheet.sheet.DoClear(
            {.fValues = true, .fFormulas = true, .fFormats = false, .fBorders = false, .fChanged = true});
        state.ResumeTiming();
        sheet.sheet.DoUndo();
    }
    VText text;
    sheet.sheet.GetCellString(text, 1, 3);
    if (text.ToUTF8() != "pear")
        state.SkipWithError("The undo didn't bring the cells back");
}
BENCHMARK(UndoAClearOfFoundCells)->Arg(20'000)->Arg(80'000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A grid in a window with the first cell of its odd rows selected, one range each, as found cells are.
struct ShownRows : UiTest {
    explicit ShownRows(int32_t ranges)
        : view(*new VCellView(fWindow.get(), true, true, true, true, 12, 2 * ranges, true, true, false))
    {
        view.SetCellSelectionMode(CellSelectionMode::kCellRanges);
        view.SetSelectionHilite(true);
        for (int32_t row = 1; row < 2 * ranges; row += 2)
            odd.push_back(VCellRange::Cell(1, row));
    }

    void TestBody() override {}

    VCellView& view;
    VCellRangeList odd;
};

/// What the Down key does from such a selection: the next cell alone is selected, shown at once.
void StepOutOfManySelectedCells(benchmark::State& state)
{
    ShownRows grid(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        grid.view.SelectCellRanges(grid.odd, CellSelectionAction::kReplace, 1, 1, false);
        grid.view.Redraw(RedrawMode::kNow);
        state.ResumeTiming();
        grid.view.SelectCell(1, 2, CellSelectionAction::kReplace, 1, 2, true);
    }
    if (grid.view.GetSelRangesCount() != 1)
        state.SkipWithError("The step didn't leave one cell");
}
BENCHMARK(StepOutOfManySelectedCells)->Arg(500'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Whole rows given as a list of ranges, each open to the end of the grid, as the language's command may give them.
void SelectManyWholeRows(benchmark::State& state)
{
    ShownRows grid(static_cast<int32_t>(state.range(0)));
    VCellRangeList rows;
    for (const VCellRange& cell : grid.odd)
        rows.push_back(VCellRange::Rows(cell.GetTop(), cell.GetTop()));
    for (auto _ : state)
        grid.view.SelectCellRanges(rows, CellSelectionAction::kReplace, 1, 1, false);
    if (grid.view.GetSelection() != rows)
        state.SkipWithError("The rows weren't selected each alone");
}
BENCHMARK(SelectManyWholeRows)->Arg(2'000)->Arg(8'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
