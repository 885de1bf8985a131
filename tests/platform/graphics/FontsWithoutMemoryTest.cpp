// A font file is kept for the life of the process once it is open: one that memory couldn't open or read is opened
// again when next asked for, and is never taken for a missing file.
#include "platform/graphics/text/FontFile.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Before, a face whose file the C library had no memory to open was kept as missing, and every text in it drew nothing
// for the rest of the process, with memory back.
TEST(FontsWithoutMemory, AFaceThatMemoryCouldNotOpenIsOpenedWhenNextAskedFor)
{
    // A face that no other test draws with, so that it is not open yet.
    constexpr size_t kNarrowBoldItalic = 15;
    platform::FontFile& file = platform::FontFile::Get(kNarrowBoldItalic);
    // The catalogue of the system's fonts is read first: its library is called only with room for it, which a heap
    // that fails one allocation in turn can't show.
    ASSERT_FALSE(platform::FontFile::FindPath(kNarrowBoldItalic).empty());
    constexpr int64_t kMostAllocations = 10'000;
    std::optional<platform::GlyphMask> glyph;
    int64_t count = 0;
    for (; !glyph && count < kMostAllocations; ++count) {
        const test::FailingHeap heap;
        const test::NoMemoryLeft noMemory(count);
        try {
            glyph = file.Render(u'W', 14, 14, true);
        } catch (const std::bad_alloc&) {
        }
    }
    ASSERT_TRUE(glyph);
    EXPECT_FALSE(glyph->coverage.empty()) << "after " << count - 1 << " allocations";
}

} // namespace
