// The decoders of picture files are loaded at the first picture that needs them, and kept: a load that memory failed
// is tried again at the next picture.
#include "platform/graphics/Pictures.h"
#include "platform/graphics/Ports.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
#include "tests/platform/graphics/Scene.h"
#include "tests/support/Paths.h"
#include "tests/support/platform/Canvas.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Before, a first picture that memory couldn't load the decoders for was said to be no picture, and so was every
// picture after it, for the rest of the process.
TEST(PicturesWithoutMemory, DecodersThatMemoryCouldNotLoadAreLoadedForTheNextPicture)
{
    const test::TemporaryFolder folder;
    test::Canvas original(40, 30);
    test::DrawScene();
    ASSERT_TRUE(platform::SavePortAsPNG(original.Port(), folder / "scene"));
    const std::string file = test::ReadFile(folder / "scene");
    const std::vector<uint8_t> contents(file.begin(), file.end());

    // Each attempt may allocate more than the last, until one ends. One that memory failed for good says so, or says
    // that it found no picture; the next, with memory, finds it.
    constexpr int64_t kMostAllocations = 100'000;
    std::optional<platform::PictureImport> outcome;
    platform::PictureBytes picture;
    int64_t allowed = 0;
    for (int64_t count = 0; !outcome && count < kMostAllocations; count += 1 + count / 8) {
        allowed = count;
        const test::FailingHeap heap;
        const test::NoMemoryLeft noMemory(count);
        try {
            outcome = platform::ImportPicture(contents, picture);
        } catch (const std::bad_alloc&) {
        }
    }
    ASSERT_TRUE(outcome);
    EXPECT_EQ(platform::ImportPicture(contents, picture), platform::PictureImport::Done)
        << "after an attempt with " << allowed << " allocations";
}

} // namespace
