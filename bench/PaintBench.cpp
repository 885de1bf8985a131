// A full repaint of the cells and headers of a 1280 x 800 window, in the middle of sheets of growing size.
#include "core/values/VScalars.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>

namespace {

struct Sheet : SheetTest {
    void TestBody() override {}
};

void RepaintWindow(benchmark::State& state)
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
    sheet.SetCurrentCell(1, rows / 2 + 1, false, RedrawMode::kNone);
    sheet.ShowCurrentCell(ShowCellKind::kTopLeft, true, RedrawMode::kNone);
    if (state.range(1))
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
BENCHMARK(RepaintWindow)
    ->ArgNames({"rows", "selected"})
    ->Args({0, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({50000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
