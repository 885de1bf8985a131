// Painting one screen of linked columns over selections of growing size. Each paint finds the row caches dropped,
// as after a change of the selection, so it reads its rows from the host again.
#include "core/values/VArrayNumbers.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "model/linked/tbLinkedRange.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Sheet : SheetTest {
    void TestBody() override {}
};

void PaintLinkedScreen(benchmark::State& state)
{
    // Each argument of the registration below arrives here as the number of orders, 1000 or
    // 1000000.
    const auto records = static_cast<int32_t>(state.range(0));
    Sheet fixture;
    // The recursive query counts i from 1 to records, so the table holds exactly that many rows; i
    // = 3 gives 'Customer 3' with a total of 4.5.
    fixture.data.database.Execute(R"(CREATE TABLE Orders (Customer VARCHAR(20), Total REAL, Placed DATE);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )"
                                  + std::to_string(records) + R"()
        INSERT INTO Orders SELECT 'Customer ' || i, i * 1.5, '2026-01-01' FROM n)");
    tbTabulon& sheet = fixture.sheet;
    sheet.SetSize(1280, 800, RedrawMode::kNone);
    VArrayLong tables(3);
    VArrayLong fields(3);
    // All three columns name table 1, and column k takes field k.
    for (int32_t k = 1; k <= 3; ++k) {
        tables.FromLong(1, k);
        fields.FromLong(k, k);
    }
    sheet.SetLinkedFieldColumns(1, 1, 1, tables, fields, nullptr);
    // Starts in the middle of the selection, at row 501 of 1000 records, so both sizes have rows
    // enough below to fill the screen.
    sheet.SetCurrentCell(1, records / 2 + 1, false, RedrawMode::kNone);
    sheet.ShowCurrentCell(ShowCellKind::kTopLeft, true, RedrawMode::kNone);

    VOffscreenPainter painter(1280, 800);
    auto* cells = VCellView::GetCellArea(sheet.FindPane(1, 1));
    for (auto _ : state) {
        // Must stay inside the timed loop: otherwise later rounds could paint from rows already
        // read.
        sheet.GetLinkedRange()->SetDirtyRows();
        sheet.UpdateLinkedRange();
        // Moves the shown part of the pane to the painter's origin; without the restore after
        // painting, the offsets would add up from round to round.
        painter.AddOffset(-cells->GetVirtualX(), -cells->GetVirtualY());
        painter.ClipVRect(cells->GetShownRect());
        cells->DoPaint(&painter);
        painter.RestoreOffset();
    }
    // Divides the count by the rounds, giving requests per paint.
    state.counters["requests"] =
        benchmark::Counter(sheet.GetLinkedRange()->GetRequestCount(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PaintLinkedScreen)->ArgName("records")->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
