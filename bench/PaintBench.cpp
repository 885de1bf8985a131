// A full repaint of the cells and headers of a 1280 x 800 window, in the middle of a sheet of 1,000 cells and of one of
// 1,000,000, with nothing or everything selected.
#include "core/values/VScalars.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

struct Sheet : SheetTest {
    void TestBody() override {}
};

void RepaintWindow(benchmark::State& state, bool selected)
{
    constexpr int32_t kColumns = 20;
    const auto rows = static_cast<int32_t>(state.range(0));
    Sheet fixture;
    tbTabulon& sheet = fixture.sheet;
    sheet.SetSize(1280, 800, RedrawMode::kNone);
    for (int32_t row = 1; row <= rows; ++row) {
        for (int32_t column = 1; column <= kColumns; ++column)
            sheet.SetCellValue(column, row, std::make_unique<VReal>(row * 1.25 + column));
    }
    // The small sheet shows from its top, so that both windows are full of cells.
    sheet.SetCurrentCell(1, std::max(1, rows / 2 - 49), false, RedrawMode::kNone);
    sheet.ShowCurrentCell(ShowCellKind::kTopLeft, true, RedrawMode::kNone);
    if (selected)
        sheet.SelectAll(kAutoCell, kAutoCell, false);

    VOffscreenPainter painter(1280, 800);
    const VSplittedPane* pane = sheet.FindPane(1, 1);
    VFrame* const strips[] = {VCellView::GetCellArea(pane), pane->GetTopFrame(), pane->GetLeftFrame()};
    for (auto _ : state) {
        for (VFrame* frame : strips) {
            auto* strip = static_cast<VCellScrolledView*>(frame);
            painter.AddOffset(-strip->GetVirtualX(), -strip->GetVirtualY());
            painter.ClipVRect(strip->GetShownRect());
            strip->DoPaint(&painter);
            painter.RestoreOffset();
        }
    }
    VCellRange shown;
    sheet.GetVisibleRange(VCellView::GetCellArea(pane), shown);
    state.counters["cells"] = shown.GetWidth() * shown.GetHeight();
}
BENCHMARK_CAPTURE(RepaintWindow, plain, false)->ArgName("rows")->Arg(50)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintWindow, selected, true)->ArgName("rows")->Arg(50)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace
