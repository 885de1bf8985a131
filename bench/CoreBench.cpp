// What the toolbox does once per cell. Twice the count should cost about twice as much.
#include "core/containers/VIndexedList.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/strings/VString.h"
#include "tests/support/core/CoreTest.h"

#include <benchmark/benchmark.h>

namespace {

// The table shows the second size over the first, so work that grows with the count comes out near
// 2.
void AtTwoSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(500'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

void MakeAndFreeTexts(benchmark::State& state)
{
    const CoreSession core;
    // Made before the loop, so the time covers the texts and not the array that holds them.
    std::vector<std::unique_ptr<VText>> texts(state.range());
    for (auto _ : state) {
        for (auto& text : texts)
            text = std::make_unique<VText>(u"Quarterly total");
        // A second pass, so that all the texts exist at once before the first is freed.
        for (auto& text : texts)
            text.reset();
    }
}
BENCHMARK(MakeAndFreeTexts)->Apply(AtTwoSizes);

void StreamSmallWrites(benchmark::State& state)
{
    const CoreSession core;
    for (auto _ : state) {
        VHandleStream stream;
        stream.OpenWriting();
        for (int32_t value = 0; value < state.range(); ++value)
            stream.PutLong(value);
        stream.CloseWriting();
        // Freed inside the loop, so the release is part of the measured time.
        gMemory->DisposeHandle(stream.GetHandle());
    }
}
BENCHMARK(StreamSmallWrites)->Apply(AtTwoSizes);

/// Each insertion shifts half of the entries.
void InsertIntoIndexedList(benchmark::State& state)
{
    const VObject object;
    for (auto _ : state) {
        VIndexedList list;
        for (int32_t count = 0; count < state.range(); ++count) {
            // Positions count from 1: with four entries the new one goes to 3 and two move up.
            list.Insert(count / 2 + 1, 1);
            list.SetNth(&object, count / 2 + 1);
        }
    }
}
BENCHMARK(InsertIntoIndexedList)->Apply(AtTwoSizes);

} // namespace
