// Naming cells one after the other, each read by a formula, as a script does it. Each name is one step of undo, which
// keeps only what its cell had: twice the names should cost about twice as much.
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class NamedSheet : public SheetTest {
public:
    /// Row r of column A holds r and the name "amount" r, and column B reads it by that name.
    void NameRows(int32_t count)
    {
        for (int32_t row = 1; row <= count; ++row) {
            const std::string name = "amount" + std::to_string(row);
            sheet.SetCellValue(1, row, std::make_unique<VReal>(row));
            sheet.SetCellName(1, row, VText(name.c_str()));
            sheet.SetCellValue(2, row, std::make_unique<VText>(("=" + name + "*2").c_str()));
        }
    }

private:
    void TestBody() override {}
};

void NameCellsAndReadThem(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<NamedSheet>();
        state.ResumeTiming();
        fixture->NameRows(count);
        state.PauseTiming();
        double number = 0;
        if (!fixture->sheet.GetCellReal(number, 2, count) || number != 2.0 * count)
            state.SkipWithError("the formulas don't read the names");
        fixture.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(NameCellsAndReadThem)->ArgName("names")->Arg(3'000)->Arg(6'000)->Unit(benchmark::kMillisecond);

} // namespace
