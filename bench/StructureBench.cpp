// Sorting must not depend on the order that the data comes in, and changes of structure must grow with the cells.
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "formula/tbCellFormula.h"
#include "model/cells/tbCellValue.h"
#include "model/styles/tbStyle.h"
#include "model/undo/tbUndoMgr.h"
#include "tests/support/model/SheetTest.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <random>
#include <string>

namespace {

constexpr int32_t kColumns = 20;

struct Sheet : SheetTest {
    template <class Number>
    Sheet(int32_t columns, int32_t rows, Number number)
    {
        sheet.SetCellRowCount(rows + 1, true);
        for (int32_t column = 1; column <= columns; ++column) {
            for (int32_t row = 1; row <= rows; ++row)
                sheet.SetCellData(column, row, std::make_unique<tbCellValue>(std::make_unique<VReal>(number(row))));
        }
    }
    void TestBody() override {}
};

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// Times the change alone, on a fresh sheet each time, in the process's CPU time, which other work on the machine
/// disturbs less than the clock on the wall. The benchmark must use manual time.
template <class Number, class Change>
void Measure(benchmark::State& state, int32_t columns, Number number, Change change)
{
    for (auto _ : state) {
        auto fixture = std::make_unique<Sheet>(columns, static_cast<int32_t>(state.range(0)), number);
        const double start = CpuSeconds();
        change(fixture->sheet);
        state.SetIterationTime(CpuSeconds() - start);
        fixture.reset();
    }
}

double Ordered(int32_t row)
{
    return row;
}

double Equal(int32_t)
{
    return 1;
}

double Shuffled(int32_t)
{
    static std::mt19937 random(1);
    return static_cast<double>(random() % 1000);
}

void SortByTwoKeys(benchmark::State& state, int32_t columns, double (*number)(int32_t))
{
    Measure(state, columns, number, [](tbTabulon& sheet) { sheet.SortCols(VCellRange::All(), {{{1}, {2}}}); });
}
BENCHMARK_CAPTURE(SortByTwoKeys, ordered, 2, Ordered)->Arg(50'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortByTwoKeys, equal, 2, Equal)->Arg(50'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortByTwoKeys, shuffled, 2, Shuffled)->Arg(50'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortByTwoKeys, wide, kColumns, Shuffled)
    ->Arg(25'000)
    ->Arg(50'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Sorting many rows is mostly memory access: its time should grow with the rows, and not by much more.
BENCHMARK_CAPTURE(SortByTwoKeys, long, kColumns, Shuffled)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// A sheet sorted once, sorted again by two other keys: its cells now lie in memory in another order than their rows.
void SortAgainByTwoOtherKeys(benchmark::State& state)
{
    for (auto _ : state) {
        auto fixture = std::make_unique<Sheet>(kColumns, static_cast<int32_t>(state.range(0)), Shuffled);
        fixture->sheet.SortCols(VCellRange::All(), {{{1}, {2}}});
        const double start = CpuSeconds();
        fixture->sheet.SortCols(VCellRange::All(), {{{3}, {4}}});
        state.SetIterationTime(CpuSeconds() - start);
        fixture.reset();
    }
}
BENCHMARK(SortAgainByTwoOtherKeys)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// A thousand rows of numbers and one more in the last row of the range: what the rows between cost, empty as they
/// are, is what grows from one size to the other.
void SortToAFarRow(benchmark::State& state)
{
    const auto last = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<Sheet>(2, 1000, Shuffled);
        fixture->sheet.SetCellRowCount(last, true);
        fixture->sheet.SetCellData(1, last, std::make_unique<tbCellValue>(std::make_unique<VReal>(-1)));
        state.ResumeTiming();
        fixture->sheet.SortCols({1, 1, 2, last}, {{{1}}});
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(SortToAFarRow)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

/// A look of its own on every cell of column B and of row 2, a value in the first rows and in the far corner, and the
/// whole sheet sorted by column A: each row that the sort carries along meets the styled row, and once kept a cell at
/// each of its columns, rows times columns of them. Rows that hold so few cells exchange one by one, and `formula`
/// puts one in B1, which makes them do so in any case. The time should follow the rows, and not the columns of the
/// styled row.
void SortUnderAStyledColumnAndRow(benchmark::State& state, bool formula)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    constexpr int32_t kStyledColumns = 2048;
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<Sheet>(0, 0, Equal);
        tbTabulon& sheet = fixture->sheet;
        sheet.SetCellRowCount(rows, true);
        sheet.SetCellColCount(kStyledColumns, true);
        tbStyle large;
        large.GetFont().SetSize(20);
        for (int32_t row = 1; row <= rows; ++row)
            sheet.AddRangeStyle({2, row, 2, row}, large);
        for (int32_t column = 1; column <= kStyledColumns; ++column)
            sheet.AddRangeStyle({column, 2, column, 2}, large);
        sheet.SetCellData(1, 1, std::make_unique<tbCellValue>(std::make_unique<VReal>(5)));
        sheet.SetCellData(1, 3, std::make_unique<tbCellValue>(std::make_unique<VReal>(8)));
        sheet.SetCellData(1, rows, std::make_unique<tbCellValue>(std::make_unique<VReal>(9)));
        sheet.SetCellData(kStyledColumns, rows, std::make_unique<tbCellValue>(std::make_unique<VReal>(7)));
        if (formula)
            fixture->Enter("B1", "=A1*2");
        state.ResumeTiming();
        sheet.SortCols(VCellRange::All(), {{{1, true}}});
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(SortUnderAStyledColumnAndRow, beside a formula, true)
    ->Arg(8'000)
    ->Arg(65'535)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortUnderAStyledColumnAndRow, values only, false)
    ->Arg(8'000)
    ->Arg(65'535)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/// Undoing a sort puts every cell back where it was: it should cost about what the sort does, and grow as it does.
void UndoASort(benchmark::State& state)
{
    for (auto _ : state) {
        auto fixture = std::make_unique<Sheet>(kColumns, static_cast<int32_t>(state.range(0)), Shuffled);
        fixture->sheet.SortCols(VCellRange::All(), {{{1}, {2}}});
        const double start = CpuSeconds();
        fixture->sheet.DoUndo();
        state.SetIterationTime(CpuSeconds() - start);
        fixture.reset();
    }
}
BENCHMARK(UndoASort)->Arg(100'000)->Arg(200'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void InsertAndDeleteARow(benchmark::State& state)
{
    Measure(state, kColumns, Ordered, [](tbTabulon& sheet) {
        sheet.InsertRows(2, 1, true);
        sheet.DelRows(1, 1, true, true);
    });
}
BENCHMARK(InsertAndDeleteARow)->Arg(25'000)->Arg(50'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Each of the rows holds a formula that reads the value beside it and the formula above, all of which follow the
/// change, timed alone.
template <class Change>
void ChangeAColumnOfFormulas(benchmark::State& state, Change change)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<Sheet>(1, rows, Ordered);
        tbTabulon& sheet = fixture->sheet;
        for (int32_t row = 1; row <= rows; ++row) {
            VText text;
            text.FromUTF8(row == 1 ? std::string("=A1") : "=A" + std::to_string(row) + "+B" + std::to_string(row - 1));
            auto formula = std::make_unique<tbCellFormula>();
            formula->SetFormula(sheet, text, 2, row);
            sheet.SetCellData(2, row, std::move(formula));
        }
        state.ResumeTiming();
        change(sheet, rows);
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}

void InsertAndDeleteARowOfFormulas(benchmark::State& state)
{
    ChangeAColumnOfFormulas(state, [](tbTabulon& sheet, int32_t) {
        sheet.InsertRows(2, 1, true);
        sheet.DelRows(1, 1, true, true);
    });
}
BENCHMARK(InsertAndDeleteARowOfFormulas)->Arg(25'000)->Arg(50'000)->Iterations(3)->Unit(benchmark::kMillisecond);

/// A cell inserted into the column of formulas, which shifts down the rest of it, and deleted again.
void InsertAndDeleteACellOfFormulas(benchmark::State& state)
{
    ChangeAColumnOfFormulas(state, [](tbTabulon& sheet, int32_t) {
        const int32_t last = sheet.GetCellRowCount();
        sheet.MoveCells({2, 2, 2, last}, 2, 3, TBCellMoveMode::kShiftDown);
        sheet.MoveCells({2, 3, 2, last}, 2, 2, TBCellMoveMode::kShiftUp);
    });
}
BENCHMARK(InsertAndDeleteACellOfFormulas)->Arg(25'000)->Arg(50'000)->Iterations(3)->Unit(benchmark::kMillisecond);

/// The same shift down, undone and redone, which is timed alone: a replay records nothing, and holds what it needs to
/// be taken back itself.
void UndoAndRedoACellOfFormulas(benchmark::State& state)
{
    ChangeAColumnOfFormulas(state, [&state](tbTabulon& sheet, int32_t) {
        state.PauseTiming();
        sheet.MoveCells({2, 2, 2, sheet.GetCellRowCount()}, 2, 3, TBCellMoveMode::kShiftDown);
        state.ResumeTiming();
        sheet.GetUndoManager().DoUndo(sheet);
        const bool undone = sheet.GetCellData(2, 2) != nullptr;
        sheet.GetUndoManager().DoRedo(sheet);
        if (!undone || sheet.GetCellData(2, 2))
            state.SkipWithError("the shift was not undone and redone");
    });
}
BENCHMARK(UndoAndRedoACellOfFormulas)->Arg(25'000)->Arg(50'000)->Iterations(3)->Unit(benchmark::kMillisecond);

void MoveEverything(benchmark::State& state)
{
    Measure(state, kColumns, Ordered,
            [](tbTabulon& sheet) { sheet.MoveCells(VCellRange::All(), 2, 2, TBCellMoveMode::kMove); });
}
BENCHMARK(MoveEverything)->Arg(25'000)->Arg(50'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The row height that the dialog proposes over column A of a sheet of N rows, with a record of its own for a thousand
/// rows at its end, all of one height: those and the default are read, and the time may not grow with the rows.
void ProposeARowHeightOverAColumn(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    auto fixture = std::make_unique<Sheet>(1, 1, Ordered);
    tbTabulon& sheet = fixture->sheet;
    sheet.SetCellRowCount(rows, true);
    const int32_t height = sheet.GetRowHeight(kDefaultLine, false);
    for (int32_t row = rows - 999; row <= rows; ++row)
        sheet.SetRowHeight(height + 10, row, RedrawMode::kNone);
    sheet.SelectCellRange(VCellRange::Columns(1, 1), CellSelectionAction::kReplace, 1, 1, false);
    int64_t read = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet.GetSelectedLinesSize(false, true, &read));
    if (read > 1001)
        state.SkipWithError("the proposal read the rows without a record");
    // Over the rows with a record, each of them is read.
    sheet.SelectCellRange(VCellRange::Rows(rows - 999, rows), CellSelectionAction::kReplace, 1, rows - 999, false);
    const int32_t got = sheet.GetSelectedLinesSize(false, false, &read);
    if (got != height + 10 || read != 1000)
        state.SkipWithError("the rows with a record share one height, and are read once");
}
BENCHMARK(ProposeARowHeightOverAColumn)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

} // namespace
