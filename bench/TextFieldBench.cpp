// What a long text costs a field: laying it out, and a key typed into it, which lays it out again.
#include "platform/textedit/MultilingualText.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Appends whole lines of 55 units, so the text can pass `units` by up to 54: 1 << 20 gives 19,066
// lines, 1,048,630 units.
std::u16string LongText(size_t units)
{
    const std::u16string_view line = u"Café au lait, les œufs brouillés et un pain de seigle.\r";
    std::u16string text;
    text.reserve(units + line.size());
    while (text.size() < units)
        text += line;
    return text;
}

void AtTwoSizes(benchmark::internal::Benchmark* bench)
{
    // The second size is four times the first, so a linear cost takes about four times as long and
    // a quadratic one about sixteen.
    bench->ArgName("units")->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
}

} // namespace

static void LayOutALongTextInManyLines(benchmark::State& state)
{
    // Built before the loop, so that its cost isn't timed.
    const std::u16string text = LongText(size_t(state.range(0)));
    MultilingualText field({0, 0, 120, 60}, MultilingualText::Lines::kMultiple);
    for (auto _ : state) {
        field.SetText(text);
        benchmark::DoNotOptimize(field.GetTextBounds());
    }
}
BENCHMARK(LayOutALongTextInManyLines)->Apply(AtTwoSizes);

static void TypeIntoALongTextInManyLines(benchmark::State& state)
{
    MultilingualText field({0, 0, 120, 60}, MultilingualText::Lines::kMultiple);
    field.SetText(LongText(size_t(state.range(0))));
    // Both ends are equal, so the key replaces no selected text.
    field.Select(field.GetLength() / 2, field.GetLength() / 2);
    for (auto _ : state) {
        // The field isn't reset between rounds, so the typed characters add up.
        field.KeyDown(u'x', 0);
        benchmark::DoNotOptimize(field.GetCaretBox(field.GetCaret()));
    }
}
BENCHMARK(TypeIntoALongTextInManyLines)->Apply(AtTwoSizes);
