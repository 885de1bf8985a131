// What a number costs in a cell: the time to enter it, with its undo, and the memory that it keeps.
#include "core/values/VScalars.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

struct Sheet : SheetTest {
    void TestBody() override {}
};

void EnterNumbers(benchmark::State& state)
{
    constexpr int32_t kColumns = 20;
    const auto rows = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<Sheet>();
        const size_t before = mallinfo2().uordblks;
        state.ResumeTiming();

        for (int32_t row = 1; row <= rows; ++row) {
            for (int32_t column = 1; column <= kColumns; ++column)
                fixture->sheet.SetCellValue(column, row, std::make_unique<VReal>(row));
        }

        state.PauseTiming();
        state.counters["bytes_per_cell"] = static_cast<double>(mallinfo2().uordblks - before) / (rows * kColumns);
        fixture.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows * kColumns);
}
BENCHMARK(EnterNumbers)->Arg(25'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace
