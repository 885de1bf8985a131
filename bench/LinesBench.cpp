// What hiding and sizing rows costs against how many they are: the rows hidden or sized together are one run, and
// so is the undo of the change, so neither time nor memory may grow with the rows.
#include "tests/support/area/AreaTest.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

struct Sheet : test::AreaTest {
    Sheet() { Run("area = zivu.NewOffscreenArea(); zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)"); }
    void TestBody() override {}
    void Run(std::string_view source) { script->RunText(source); }
};

/// Hide Rows over rows 2 to N of the largest sheet, then Undo.
void HideRowsAndUndo(benchmark::State& state)
{
    Sheet sheet;
    const std::string last = std::to_string(state.range(0));
    sheet.Run("zivu.SelectRange(area, 1, 2, 2048, " + last + ", 0)");
    for (auto _ : state)
        sheet.Run("zivu.ExecuteCommand(area, 181); zivu.ExecuteCommand(area, 1)");
    sheet.Run("zivu.ExecuteCommand(area, 181); assert(zivu.GetRowHeight(area, " + last
              + ") == 0 and zivu.GetRowHeight(area, 1) > 0)");
}
BENCHMARK(HideRowsAndUndo)->ArgName("rows")->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMicrosecond);

/// A height of their own for rows 2 to N, then the default one again.
void SizeRowsAndSizeThemBack(benchmark::State& state)
{
    Sheet sheet;
    const std::string last = std::to_string(state.range(0));
    for (auto _ : state)
        sheet.Run("zivu.SetRowsHeight(area, 2, " + last + ", 40); zivu.SetRowsHeight(area, 2, " + last
                  + ", zivu.GetRowHeight(area, 0))");
    sheet.Run("zivu.SetRowsHeight(area, 2, " + last + ", 40); assert(zivu.GetRowHeight(area, " + last + ") == 40)");
}
BENCHMARK(SizeRowsAndSizeThemBack)->ArgName("rows")->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMicrosecond);

} // namespace
