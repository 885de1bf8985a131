// Formulas that read each other in one long cycle. The first request that meets the cycle walks it once; the failure
// then stands until something that the formulas read changes, so exporting, copying and painting them grow with the
// cycle's length, not with its square. Each round changes the cell that every formula reads, and then asks.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/values/VScalars.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>

namespace {

/// Column A holds the cycle: each cell reads the one above it and B1, and A1 reads the last.
struct CycleSheet : SheetTest {
    explicit CycleSheet(int32_t length)
    {
        sheet.SetCellRowCount(length + 1, true);
        const std::u16string last = u"=A" + Digits(length) + u"+$B$1";
        sheet.SetCellValue(1, 1, std::make_unique<VText>(last.c_str()));
        for (int32_t row = 2; row <= length; ++row)
            sheet.SetCellValue(1, row, std::make_unique<VText>(u"=C[0]R[-1]+$B$1"));
    }

    /// Marks every formula of the cycle.
    void Change(double number) { sheet.SetCellValue(2, 1, std::make_unique<VReal>(number)); }

    bool Fails(int32_t row)
    {
        VText shown;
        sheet.GetCellString(shown, 1, row);
        return shown.ToUTF8().find("Circular") != std::string::npos;
    }

    void TestBody() override {}

private:
    static std::u16string Digits(int32_t number)
    {
        const std::string digits = std::to_string(number);
        return {digits.begin(), digits.end()};
    }
};

void CycleLengths(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("cells")->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
}

void ExportACycleAsHtml(benchmark::State& state)
{
    const auto length = static_cast<int32_t>(state.range(0));
    CycleSheet fixture(length);
    double number = 0;
    for (auto _ : state) {
        fixture.Change(++number);
        VHandle handle = nullptr;
        VHandleStream stream(&handle);
        stream.OpenWriting();
        fixture.sheet.WriteHtmlDocument(&stream, false);
        stream.CloseWriting();
        state.counters["bytes"] = stream.GetSize();
        gMemory->DisposeHandle(handle);
    }
    if (!fixture.Fails(length))
        state.SkipWithError("the cycle does not fail");
}
BENCHMARK(ExportACycleAsHtml)->Apply(CycleLengths);

void CopyACycle(benchmark::State& state)
{
    const auto length = static_cast<int32_t>(state.range(0));
    CycleSheet fixture(length);
    fixture.sheet.SelectAll(kAutoCell, kAutoCell, false);
    double number = 0;
    for (auto _ : state) {
        fixture.Change(++number);
        if (!fixture.sheet.DoCopy(true, false))
            state.SkipWithError("the copy failed");
    }
}
BENCHMARK(CopyACycle)->Apply(CycleLengths);

/// The window shows the cycle's middle; the first cell that it paints walks the whole cycle.
void RepaintACycle(benchmark::State& state)
{
    const auto length = static_cast<int32_t>(state.range(0));
    CycleSheet fixture(length);
    tbTabulon& sheet = fixture.sheet;
    sheet.SetSize(1280, 800, RedrawMode::kNone);
    sheet.SetCurrentCell(1, length / 2, false, RedrawMode::kNone);
    sheet.ShowCurrentCell(ShowCellKind::kTopLeft, true, RedrawMode::kNone);
    VOffscreenPainter painter(1280, 800);
    VFrame* const cells = VCellView::GetCellArea(sheet.FindPane(1, 1));
    auto* strip = static_cast<VCellScrolledView*>(cells);
    double number = 0;
    for (auto _ : state) {
        fixture.Change(++number);
        painter.AddOffset(-strip->GetVirtualX(), -strip->GetVirtualY());
        painter.ClipVRect(strip->GetShownRect());
        strip->DoPaint(&painter);
        painter.RestoreOffset();
    }
    if (!fixture.Fails(length / 2))
        state.SkipWithError("the cycle does not fail");
}
BENCHMARK(RepaintACycle)->ArgName("cells")->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
