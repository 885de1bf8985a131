// A print job whose session runs out of memory, the C library's allocations failing in turn with the others, while
// the job begins and ends its document and its pages, or draws a page: the job makes its whole file, or throws
// std::bad_alloc and leaves no file and no draft; the process goes on, and the next job prints.
#include "platform/graphics/Drawing.h"
#include "platform/graphics/Shape.h"
#include "platform/graphics/Text.h"
#include "platform/printing/PrintSession.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
#include "tests/area/IgnoringLeaks.h"
#include "tests/platform/graphics/Scene.h"
#include "tests/support/Paths.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace platform;

namespace {

struct Job {
    const char* name;
    uint32_t copies;
    bool toFile;
};

const Job kJobs[] = {{"ToAFile", 1, true}, {"Spooled", 1, false}, {"SpooledTwice", 2, false}};

/// What a sheet draws on its pages: fills, patterns, frames and lines, smooth shapes, pictures and texts, through clips
/// of one box and of several.
void DrawPage()
{
    const PortStateScope keep;
    RGBForeColor(MakeColor(0x2060C0));
    RGBBackColor(MakeColor(0xFFF4D0));
    EraseRect(MakeRect(5, 5, 150, 90));
    PaintRect(MakeRect(13, 11, 70, 50));
    PenPat(kLightGrayPattern);
    PaintRect(MakeRect(13, 55, 70, 85));
    PenNormal();
    PenSize(3, 3);
    FrameRect(MakeRect(5, 5, 150, 90));
    MoveTo(80, 15);
    LineTo(135, 40);
    const Region cross = Region(MakeRect(160, 30, 230, 60)) | MakeRect(180, 10, 210, 85);
    FrameRgn(cross);
    {
        const ClipScope clip(cross.Inset(6, 6));
        PaintRect(test::kSceneBounds);
        PenPat(kGrayPattern);
        PaintRect(MakeRect(170, 20, 220, 75));
        PenNormal();
        MoveTo(150, 50);
        DrawText("Clipped");
    }
    const uint8_t indices[] = {0x01, 0x10, 0x12, 0x21, 0x12, 0x21, 0x01, 0x10};
    const RGBColor colors[] = {kWhiteColor, MakeColor(0xE08000), MakeColor(0x600060)};
    const PixMap icon{indices, 2, MakeRect(0, 0, 4, 4), 4, colors};
    CopyBits(icon, GetGWorld(), icon.bounds, MakeRect(130, 95, 162, 127), kSrcCopy);
    FillShape(Shape::Stroke({{250, 65}, {265, 80}, {300, 50}}, 5), MakeColor(0x108040), 0.6);
    SetTextStyle({GetFNum("Times"), 18, kFaceItalic | kFaceUnderline});
    MoveTo(10, 125);
    DrawText("Caf\x8E total: 1,234.50");
    SetTextStyle({kApplicationFont, 24, kFaceShadow});
    MoveTo(160, 170);
    DrawText("Shadow");
}

/// The session's calls of a job of two pages, in their order, with the drawing of each page between its beginning and
/// its end.
constexpr int kSteps = 8;

class PrintingWithoutMemory : public testing::TestWithParam<Job> {
protected:
    PrintingWithoutMemory()
    {
        SetSpoolFolder(fFolder / "spool");
        std::filesystem::create_directories(fFolder / "spool");
        fSettings.copies = GetParam().copies;
        if (GetParam().toFile)
            fSettings.destinationPath = fFolder / "spool/job.pdf";
    }
    ~PrintingWithoutMemory() override { SetSpoolFolder({}); }

    /// Two pages; `step` runs each call of the session, in turn.
    PrintError Print(const std::function<PrintError(int, const std::function<PrintError()>&)>& step)
    {
        PrintSession* const session = PMCreateSession();
        const auto release = [&] { PMRelease(session); };
        try {
            int next = 0;
            PrintError error = step(next++, [&] { return PMSessionBeginDocument(session, fSettings); });
            for (int page = 1; page <= 2 && error == PrintError::None; ++page) {
                error = step(next++, [&] { return PMSessionBeginPage(session, fFormat); });
                if (error != PrintError::None)
                    break;
                error = step(next++, [&] {
                    const PortScope scope(PMSessionGetGraphicsContext(session));
                    DrawPage();
                    return PrintError::None;
                });
                error = step(next++, [&] { return PMSessionEndPage(session); });
            }
            if (error == PrintError::None)
                error = step(kSteps - 1, [&] { return PMSessionEndDocument(session); });
            release();
            return error;
        } catch (...) {
            release();
            throw;
        }
    }

    int CountFiles() const
    {
        return int(std::ranges::distance(std::filesystem::directory_iterator(fFolder / "spool")));
    }

    /// Whether the one file holds all the pages, as a reader sees them, without a word of complaint.
    bool IsWhole() const
    {
        const std::filesystem::path file = std::filesystem::directory_iterator(fFolder / "spool")->path();
        const std::string said = fFolder / "said";
        const std::string command = "pdfinfo '" + file.string() + "' > '" + said + "' 2>&1";
        const std::string expected = "Pages:           " + std::to_string(2 * GetParam().copies) + "\n";
        return std::system(command.c_str()) == 0 && test::ReadFile(said).find(expected) != std::string::npos
               && test::ReadFile(said).find("rror") == std::string::npos;
    }

    void RemoveFiles() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(fFolder / "spool"))
            std::filesystem::remove(entry.path());
    }

    test::TemporaryFolder fFolder;
    PrintSettings fSettings;
    PageFormat fFormat;
};

// Before, cairo crashed as a page of a job of two copies went, which was recorded to be painted again, or as an image
// that the pages had painted with went after the document, when memory failed the copy that cairo made of it.
TEST_P(PrintingWithoutMemory, EachJobPrintsWholeOrFailsAndLeavesNoFile)
{
    const auto plain = [](int, const std::function<PrintError()>& call) { return call(); };
    ASSERT_EQ(Print(plain), PrintError::None);
    ASSERT_EQ(CountFiles(), 1);
    ASSERT_TRUE(IsWhole());
    for (int failing = 0; failing < kSteps; ++failing) {
        for (const int64_t then : {int64_t{-1}, int64_t{0}}) {
            int64_t failures = 0;
            for (int64_t attempt = 0; !HasFailure(); ++attempt) {
                SCOPED_TRACE("step " + std::to_string(failing) + ", allocation " + std::to_string(attempt) + ", then "
                             + std::to_string(then));
                RemoveFiles();
                bool failed = false;
                const auto step = [&](int index, const std::function<PrintError()>& call) {
                    if (index != failing)
                        return call();
                    const test::FailingAllocations failingAllocations(attempt, then < 0 ? INT64_MAX : then);
                    const test::FailingHeap heap;
                    struct Tell {
                        const test::FailingAllocations& allocations;
                        bool& failed;
                        ~Tell() { failed = allocations.HasFailed(); }
                    } tell{failingAllocations, failed};
                    return call();
                };
                std::optional<PrintError> error;
                // cairo leaves some of its blocks behind when memory fails it.
                const test::IgnoringLeaks ignoring;
                try {
                    error = Print(step);
                } catch (const std::bad_alloc&) {
                }
                failures += failed;
                if (error == PrintError::None) {
                    EXPECT_EQ(CountFiles(), 1);
                    EXPECT_TRUE(CountFiles() != 1 || IsWhole());
                } else
                    EXPECT_EQ(CountFiles(), 0) << (error ? int(*error) : -1);
                if (!failed)
                    break;
            }
            EXPECT_GT(failures, 0);
            RemoveFiles();
            EXPECT_EQ(Print(plain), PrintError::None);
            EXPECT_EQ(CountFiles(), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, PrintingWithoutMemory, testing::ValuesIn(kJobs),
                         [](const testing::TestParamInfo<Job>& info) { return std::string(info.param.name); });

/// The bytes of the blocks that the process holds; 0 where the build can't tell.
size_t HeldBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return 0;
#endif
}

/// A page of as many small pictures, each of its own pixels, beginning with the pixel value `first`.
void DrawPictures(uint32_t first, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t pixels[4] = {first + uint32_t(i), 0x2060C0, 0xFFF4D0, 0x108040};
        const PixMap picture{reinterpret_cast<const uint8_t*>(pixels), 8, MakeRect(0, 0, 2, 2), 32};
        const int16_t x = int16_t(10 + i % 40 * 12), y = int16_t(10 + i / 40 * 12);
        CopyBits(picture, GetGWorld(), picture.bounds, MakeRect(x, y, x + 8, y + 8), kSrcCopy);
    }
}

// A job that memory failed kept about a kilobyte for each picture that its pages painted with, for the rest of the
// process, and a cancelled one kept the pictures themselves, as a job that printed does, for the next.
TEST(PrintingImages, AJobThatFailsOrIsCancelledLeavesNothingHeld)
{
    if (HeldBytes() == 0)
        GTEST_SKIP() << "needs the address sanitizer";
    test::TemporaryFolder folder;
    SetSpoolFolder(folder / "spool");
    std::filesystem::create_directories(folder / "spool");
    PrintSettings settings;
    settings.destinationPath = folder / "spool/job.pdf";
    constexpr int kPictures = 400;
    // Ends the document in its own way, and tells whether the job failed.
    const auto print = [&](uint32_t first, const std::function<bool(PrintSession*)>& end) {
        PrintSession* const session = PMCreateSession();
        bool failed = true;
        try {
            if (PMSessionBeginDocument(session, settings) == PrintError::None
                && PMSessionBeginPage(session, PageFormat()) == PrintError::None) {
                {
                    const PortScope scope(PMSessionGetGraphicsContext(session));
                    DrawPictures(first, kPictures);
                }
                failed = end(session);
            }
        } catch (const std::bad_alloc&) {
        }
        PMRelease(session);
        return failed;
    };
    const auto plainEnd = [](PrintSession* session) {
        return PMSessionEndPage(session) != PrintError::None || PMSessionEndDocument(session) != PrintError::None;
    };
    const auto cancelled = [](PrintSession* session) {
        PMSessionSetError(session, PrintError::Cancelled);
        PMSessionEndPage(session);
        return PMSessionEndDocument(session) != PrintError::None;
    };
    // Memory fails cairo as the page ends, at one of its allocations after another.
    int64_t attempt = 0;
    const auto withoutMemory = [&](PrintSession* session) {
        const test::FailingAllocations failing(attempt++ * 5);
        const test::FailingHeap heap;
        return plainEnd(session);
    };
    // What the growth of the process's blocks was over the jobs that failed.
    const auto failingJobs = [&](uint32_t first, int count) {
        const test::IgnoringLeaks ignoring;
        int64_t growth = 0;
        for (int failed = 0, job = 0; failed < count && job < 20 * count; ++job) {
            const size_t before = HeldBytes();
            if (print(first + job * kPictures, withoutMemory)) {
                growth += int64_t(HeldBytes()) - int64_t(before);
                ++failed;
            }
        }
        return growth;
    };
    ASSERT_FALSE(print(0x100000, plainEnd));
    ASSERT_FALSE(print(0x200000, plainEnd));
    // What the first of each keeps aside for the next.
    ASSERT_TRUE(print(0x300000, cancelled));
    failingJobs(0x400000, 1);

    const size_t before = HeldBytes();
    for (uint32_t job = 1; job <= 4; ++job)
        EXPECT_TRUE(print(0x500000 + job * kPictures, cancelled));
    EXPECT_LT(HeldBytes(), before + 4096) << HeldBytes() - before;
    EXPECT_LT(failingJobs(0x600000, 6), 4096);
    EXPECT_GE(attempt, 6);
    // And the next job prints.
    EXPECT_FALSE(print(0x700000, plainEnd));
    SetSpoolFolder({});
}

} // namespace
