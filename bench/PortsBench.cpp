// What a full repaint of a sheet asks of the platform.
#include "platform/graphics/Drawing.h"
#include "platform/graphics/Text.h"

#include <benchmark/benchmark.h>

using namespace platform;

// Each round draws 1280 / 80 = 16 columns by 800 / 16 = 50 rows, so 800 cells, into a new buffer
// and copies it out once.
static void RepaintGridThroughBuffer(benchmark::State& state)
{
    constexpr Rect kWindow = MakeRect(0, 0, 1280, 800);
    constexpr int32_t kCellWidth = 80, kCellHeight = 16;
    // Created once, outside the loop, so its cost isn't timed, while that of the buffer is.
    const OwnedPort window(NewGWorld(kWindow));
    for (auto _ : state) {
        const OwnedPort buffer(NewGWorld(kWindow));
        // The drawing calls below name no port. Declared after the buffer, this scope ends before
        // the buffer is released.
        const PortScope scope(buffer.get());
        for (int32_t top = 0; top < kWindow.bottom; top += kCellHeight) {
            for (int32_t left = 0; left < kWindow.right; left += kCellWidth) {
                const Rect cell = MakeRect(left, top, left + kCellWidth, top + kCellHeight);
                const ClipScope clip(cell);
                EraseRect(cell);
                FrameRect(cell);
                TETextBox("12,345.67", cell, kJustifyRight, TextBoxBackground::Transparent);
            }
        }
        CopyBits(GetGWorldPixMap(buffer.get()), window.get(), kWindow, kWindow, kSrcCopy);
    }
}
BENCHMARK(RepaintGridThroughBuffer)->Unit(benchmark::kMillisecond);
