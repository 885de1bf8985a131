// Formulas that fail for what they read: one long cycle, and a chain whose last formula reads beyond the sheet. The
// first request walks the cycle or the chain once; the failure then stands until something that the formulas read
// changes, so exporting, copying and painting them grow with the length, not with its square. Each round changes the
// cell that every formula reads, and then asks.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VScalars.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "model/cells/tbCellData.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>

namespace {

/// Column A holds the formulas, which all read B1.
struct FailingSheet : SheetTest {
    /// Marks every formula of column A.
    void Change(double number) { sheet.SetCellValue(2, 1, std::make_unique<VReal>(number)); }

    bool Fails(int32_t row, const char* error)
    {
        VText shown;
        sheet.GetCellString(shown, 1, row);
        return shown.ToUTF8().find(error) != std::string::npos;
    }

    void TestBody() override {}
};

/// Each cell reads the one above it and B1, and A1 reads the last.
struct CycleSheet : FailingSheet {
    static constexpr const char* kError = "Circular";
    static constexpr auto kExport = &tbTabulon::WriteHtmlDocument;

    explicit CycleSheet(int32_t length)
    {
        sheet.SetCellRowCount(length + 1, true);
        const std::u16string last = u"=A" + Digits(length) + u"+$B$1";
        sheet.SetCellValue(1, 1, std::make_unique<VText>(last.c_str()));
        for (int32_t row = 2; row <= length; ++row)
            sheet.SetCellValue(1, row, std::make_unique<VText>(u"=C[0]R[-1]+$B$1"));
    }

private:
    static std::u16string Digits(int32_t number)
    {
        const std::string digits = std::to_string(number);
        return {digits.begin(), digits.end()};
    }
};

/// Filled down from its first cell: each cell doubles the one below it and adds B1; the last row reads the row after
/// it, or holds `last`.
struct ChainSheet : FailingSheet {
    static constexpr const char* kError = "No such cell";
    static constexpr auto kExport = &tbTabulon::WriteSylkDocument;

    /// `prepare` comes first.
    explicit ChainSheet(int32_t length, const char16_t* last = nullptr, void (*prepare)(FailingSheet&) = nullptr)
    {
        if (prepare)
            prepare(*this);
        sheet.SetCellRowCount(length, true);
        sheet.SetCellValue(1, 1, std::make_unique<VText>(u"=C[0]R[1]*2+$B$1"));
        const tbCellData& first = *sheet.GetCellData(1, 1);
        for (int32_t row = 2; row <= length; ++row)
            sheet.SetCellData(1, row, first.Clone());
        if (last)
            sheet.SetCellValue(1, length, std::make_unique<VText>(last));
    }
};

/// The chain while the area's marks wait: each change still reaches the failures, which are computed again once.
struct WaitingChainSheet : ChainSheet {
    explicit WaitingChainSheet(int32_t length)
        : ChainSheet(length)
    {
        sheet.SetComputeNow(false);
    }
};

/// The chain in an area whose column C shows the host's records; the last formula reads a text among them.
struct LinkedChainSheet : ChainSheet {
    static constexpr const char* kError = "Wrong kind";

    explicit LinkedChainSheet(int32_t length)
        : ChainSheet(length, u"=$C$2*2", &Link)
    {
    }

private:
    static void Link(FailingSheet& fixture)
    {
        fixture.data.database.Execute(
            "CREATE TABLE Stock (Item VARCHAR(20)); INSERT INTO Stock VALUES ('nails'), ('bolts')");
        fixture.data.database.Select(1);
        VArrayLong tables(1);
        VArrayLong fields(1);
        tables.FromLong(1, 1);
        fields.FromLong(1, 1);
        fixture.sheet.SetLinkedFieldColumns(1, 3, 1, tables, fields, nullptr);
    }
};

/// The chain's last formula calls a method that the area doesn't allow.
struct RefusedChainSheet : ChainSheet {
    static constexpr const char* kError = "Not allowed in this area";

    explicit RefusedChainSheet(int32_t length)
        : ChainSheet(length, u"=Weigh*2", &Restrict)
    {
    }

private:
    static void Restrict(FailingSheet& fixture)
    {
        fixture.data.language.Methods().Define("Weigh", [](auto) { return workbench::Value(1.0); });
        fixture.sheet.SetNoExternalCall(true);
    }
};

/// The chain's last formula reads an area that isn't there.
struct ChainToAMissingAreaSheet : ChainSheet {
    static constexpr const char* kError = "No such area";

    explicit ChainToAMissingAreaSheet(int32_t length)
        : ChainSheet(length, u"=Missing.$A$1*2")
    {
    }
};

void Lengths(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("cells")->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
}

/// For the failures that each request computed again until lately, whose square made larger sheets too slow to time.
void ShorterLengths(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("cells")->Arg(5'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
}

template <class Sheet>
void Export(benchmark::State& state)
{
    const auto length = static_cast<int32_t>(state.range(0));
    Sheet fixture(length);
    double number = 0;
    for (auto _ : state) {
        fixture.Change(++number);
        VHandle handle = nullptr;
        VHandleStream stream(&handle);
        stream.OpenWriting();
        (fixture.sheet.*Sheet::kExport)(&stream, false);
        stream.CloseWriting();
        state.counters["bytes"] = stream.GetSize();
        gMemory->DisposeHandle(handle);
    }
    if (!fixture.Fails(length, Sheet::kError))
        state.SkipWithError("the formulas do not fail");
}

template <class Sheet>
void Copy(benchmark::State& state)
{
    const auto length = static_cast<int32_t>(state.range(0));
    Sheet fixture(length);
    fixture.sheet.SelectAll(kAutoCell, kAutoCell, false);
    double number = 0;
    for (auto _ : state) {
        fixture.Change(++number);
        if (!fixture.sheet.DoCopy(true, false))
            state.SkipWithError("the copy failed");
    }
    if (!fixture.Fails(1, Sheet::kError))
        state.SkipWithError("the formulas do not fail");
}

/// The window shows the middle of column A; before, the first cell that it painted walked the cycle, and every cell
/// the chain from there to its end.
template <class Sheet>
void Repaint(benchmark::State& state)
{
    const auto length = static_cast<int32_t>(state.range(0));
    Sheet fixture(length);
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
    if (!fixture.Fails(length / 2, Sheet::kError))
        state.SkipWithError("the formulas do not fail");
}

void ExportACycleAsHtml(benchmark::State& state)
{
    Export<CycleSheet>(state);
}
BENCHMARK(ExportACycleAsHtml)->Apply(Lengths);

void CopyACycle(benchmark::State& state)
{
    Copy<CycleSheet>(state);
}
BENCHMARK(CopyACycle)->Apply(Lengths);

void RepaintACycle(benchmark::State& state)
{
    Repaint<CycleSheet>(state);
}
BENCHMARK(RepaintACycle)->ArgName("cells")->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void ExportAChainAsSylk(benchmark::State& state)
{
    Export<ChainSheet>(state);
}
BENCHMARK(ExportAChainAsSylk)->Apply(Lengths);

void CopyAChain(benchmark::State& state)
{
    Copy<ChainSheet>(state);
}
BENCHMARK(CopyAChain)->Apply(Lengths);

void RepaintAChain(benchmark::State& state)
{
    Repaint<ChainSheet>(state);
}
BENCHMARK(RepaintAChain)->Apply(Lengths);

void CopyAChainWhileMarksWait(benchmark::State& state)
{
    Copy<WaitingChainSheet>(state);
}
BENCHMARK(CopyAChainWhileMarksWait)->Apply(ShorterLengths);

void ExportAChainWhileMarksWait(benchmark::State& state)
{
    Export<WaitingChainSheet>(state);
}
BENCHMARK(ExportAChainWhileMarksWait)->Apply(ShorterLengths);

void CopyAChainBesideALinkedRange(benchmark::State& state)
{
    Copy<LinkedChainSheet>(state);
}
BENCHMARK(CopyAChainBesideALinkedRange)->Apply(ShorterLengths);

void CopyAChainThatTheAreaRefuses(benchmark::State& state)
{
    Copy<RefusedChainSheet>(state);
}
BENCHMARK(CopyAChainThatTheAreaRefuses)->Apply(ShorterLengths);

void CopyAChainToAMissingArea(benchmark::State& state)
{
    Copy<ChainToAMissingAreaSheet>(state);
}
BENCHMARK(CopyAChainToAMissingArea)->Apply(ShorterLengths);

void ExportAChainToAMissingArea(benchmark::State& state)
{
    Export<ChainToAMissingAreaSheet>(state);
}
BENCHMARK(ExportAChainToAMissingArea)->Apply(ShorterLengths);

} // namespace
