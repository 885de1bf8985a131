// The lists of commands and methods that an area's formulas may reach, given as long host arrays. A list is sorted
// once it is whole, so setting it grows with its length, not with its square.
#include "tests/support/area/AreaTest.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class Host : public test::AreaTest {
public:
    void TestBody() override {}
    void Run(std::string_view source) { script->RunText(source); }
};

/// Command numbers in descending order, each ten times, as a host array of that many elements.
void SetALongAllowedList(benchmark::State& state)
{
    Host host;
    host.Run("area = zivu.NewOffscreenArea(); numbers = {}; for i = 1, " + std::to_string(state.range(0))
             + " do numbers[i] = 30000 - i // 10 % 29000 end");
    for (auto _ : state)
        host.Run("zivu.SetAllowedCommands(area, numbers)");
}
BENCHMARK(SetALongAllowedList)->ArgName("elements")->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

} // namespace
