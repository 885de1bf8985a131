// Entering, reading and editing formulas. Twice the chain should cost about twice as much, and an edit the same among
// any number of formulas.
#include "core/values/VScalars.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>

namespace {

// The chain's column-crossing formula spells out this number less one as R[49999], so the two must
// change together.
constexpr int32_t kRowsPerColumn = 50'000;

/// A sheet whose cells are numbered down the columns, from 0.
class FormulaSheet : public SheetTest {
public:
    FormulaSheet() { sheet.SetCellRowCount(kRowsPerColumn, true); }

    void SetNumber(int32_t cell, double number) { Set(cell, std::make_unique<VReal>(number)); }
    void SetFormula(int32_t cell, const char16_t* text) { Set(cell, std::make_unique<VText>(text)); }

    /// Each cell after the first is the one before it plus 1.
    void EnterChain(int32_t length)
    {
        SetNumber(0, 0);
        // The end is inclusive: cells 0 to length are filled, and cell n comes to n. Cell 50,000
        // is row 1 of column 2, with no row above it, so its formula goes one column left and
        // 49,999 rows down, to row 50,000 of column 1.
        for (int32_t cell = 1; cell <= length; ++cell)
            SetFormula(cell, cell % kRowsPerColumn == 0 ? u"=C[-1]R[49999]+1" : u"=C[0]R[-1]+1");
    }

    bool Holds(int32_t cell, double expected)
    {
        double number = 0;
        // Exact comparison works because the whole numbers used here fit a double without
        // rounding.
        return sheet.GetCellReal(number, cell / kRowsPerColumn + 1, cell % kRowsPerColumn + 1) && number == expected;
    }

private:
    void TestBody() override {}
    void Set(int32_t cell, std::unique_ptr<VValue> value)
    {
        // Columns and rows count from 1: cell 50,001 is column 2, row 2.
        sheet.SetCellValue(cell / kRowsPerColumn + 1, cell % kRowsPerColumn + 1, std::move(value));
    }
};

void ChainLengths(benchmark::internal::Benchmark* benchmark)
{
    // One iteration, because the sheet outlives the loop and a second pass would overwrite
    // formulas instead of filling empty cells.
    benchmark->Arg(500'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void EnterFormulas(benchmark::State& state)
{
    FormulaSheet sheet;
    for (auto _ : state)
        sheet.EnterChain(state.range());
}
BENCHMARK(EnterFormulas)->Apply(ChainLengths);

void EnterReadAndEditAChain(benchmark::State& state)
{
    const auto length = static_cast<int32_t>(state.range());
    FormulaSheet sheet;
    for (auto _ : state) {
        sheet.EnterChain(length);
        // Reading before the edit has the end worked out once from 0, so the later read must
        // notice the change.
        const bool wasRight = sheet.Holds(length, length);
        sheet.SetNumber(0, 7);
        if (!wasRight || !sheet.Holds(length, length + 7))
            state.SkipWithError("wrong value at the end of the chain");
    }
}
BENCHMARK(EnterReadAndEditAChain)->Apply(ChainLengths);

void EditWithOneDependent(benchmark::State& state)
{
    const auto length = static_cast<int32_t>(state.range());
    FormulaSheet sheet;
    sheet.EnterChain(length);
    // The input at length + 1 is outside the chain, so this formula alone depends on it.
    sheet.SetFormula(length + 2, u"=C[0]R[-1]*2");
    double number = 0;
    for (auto _ : state) {
        // A new number each time, so that a result kept from the previous pass fails the check.
        sheet.SetNumber(length + 1, ++number);
        if (!sheet.Holds(length + 2, 2 * number))
            state.SkipWithError("the dependent is stale");
    }
}
BENCHMARK(EditWithOneDependent)->Arg(1'000)->Arg(1'000'000);

} // namespace
