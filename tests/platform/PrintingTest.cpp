/*
 * Prints small jobs to PDF files in a temporary folder and examines them with poppler's tools;
 * further tests cover stored settings and dialogs. Print makes the session's calls in the order
 * they need: begin the document, begin, draw and end each page, then end the document, which gives
 * the job's result. Tests steer it through fSettings and fFormat, and without a destination path
 * the file goes to the spool folder. That folder, the held images and the progress hook outlast a
 * session, so what one test sets can reach the next.
 */
#include "platform/events/Events.h"
#include "platform/graphics/Pictures.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/PrintImages.h"
#include "platform/printing/PrintSession.h"
#include "tests/platform/graphics/Scene.h"
#include "tests/support/Paths.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing::ContainsRegex;
using testing::HasSubstr;

namespace {

class Printing : public testing::Test {
protected:
    Printing() { SetSpoolFolder(fFolder / "spool"); }
    ~Printing() override
    {
        // The session is released while fFolder still exists, since members are destroyed after
        // this body.
        PMRelease(fSession);
        SetSpoolFolder({});
    }

    // Draws pages from 1 on. A page that can't begin stops the loop without returning, so that the
    // document is still ended and its error reported; a document that can't begin is not ended.
    PrintError Print(int pages, const std::function<void(int)>& draw)
    {
        if (const PrintError error = PMSessionBeginDocument(fSession, fSettings); error != PrintError::None)
            return error;
        // fFormat is read at each page, so `draw` can change the format of the page after it.
        for (int page = 1; page <= pages && PMSessionBeginPage(fSession, fFormat) == PrintError::None; ++page) {
            // Makes the page's port current for `draw`, and lasts until the page has ended.
            const PortScope scope(PMSessionGetGraphicsContext(fSession));
            draw(page);
            PMSessionEndPage(fSession);
        }
        return PMSessionEndDocument(fSession);
    }

    /// What one of poppler's tools says about the last file printed.
    std::string Inspect(const std::string& tool, const std::string& after = "")
    {
        // The output stays in fFolder as the file "said", so the tests that count the folder's
        // entries don't call this. In `after`, "-" makes pdftotext write to its standard output
        // instead of a file.
        const std::string command = tool + " '" + GetLastPrintedFile() + "' " + after + " > '" + fFolder / "said" + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return test::ReadFile(fFolder / "said");
    }

    test::TemporaryFolder fFolder;
    PrintSession* fSession = PMCreateSession();
    PrintSettings fSettings;
    PageFormat fFormat;
};

} // namespace

TEST_F(Printing, ALandscapeJobAtHalfSizeHasItsPagesAndText)
{
    fFormat = {.orientation = Orientation::Landscape, .scale = 50};
    fSettings.destinationPath = fFolder / "report.pdf";
    fSettings.jobName = "Report";
    const auto draw = [](int page) {
        // Half size doubles the drawing area: 1512 x 1152 covers 756 x 576 points, which leaves 18
        // points on each side of a sheet of 792 x 612.
        EXPECT_EQ(GetPortBounds(GetGWorld()), MakeRect(0, 0, 1512, 1152));
        test::DrawScene();
        MoveTo(1400, 1100);
        DrawText("Sheet " + std::to_string(page));
    };
    ASSERT_EQ(Print(3, draw), PrintError::None);
    EXPECT_EQ(GetLastPrintedFile(), fSettings.destinationPath);
    EXPECT_THAT(Inspect("pdfinfo"), ContainsRegex("Title: +Report.*Pages: +3.*Page size: +792 x 612"));
    EXPECT_THAT(Inspect("pdftotext", "-"), ContainsRegex("Café total: 1,234.50.*Sheet 1.*Sheet 2.*Sheet 3"));
    // The text starts at 1400, which is 700 points at half size, and the margin of 18 makes 718.
    EXPECT_THAT(Inspect("pdftotext -bbox", "-"), HasSubstr("xMin=\"718.0"));
    if (const char* pictures = std::getenv("ZIVU_TEST_PICTURES"))
        Inspect("pdftoppm -png -singlefile -r 360 -W 950 -H 650", std::string(pictures) + "/paper");
}

TEST_F(Printing, PensCanBeFineAndInvertingLeavesNoMark)
{
    const auto draw = [](int) {
        // The column measured below crosses this square, so a mark left by inverting would add
        // dark pixels to those of the line.
        InvertRect(MakeRect(0, 0, 10, 10));
        // Scales the pen by 1/100: 25 becomes a quarter of a point, or 2 pixels at eight to the
        // point.
        PicComment(kPenFactorComment, std::array<uint8_t, 4>{0, 1, 0, 100});
        PenSize(25, 25);
        MoveTo(0, 1);
        LineTo(100, 1);
    };
    ASSERT_EQ(Print(1, draw), PrintError::None);
    // One column of pixels through the line, at eight to the point.
    const std::string image = Inspect("pdftoppm -gray -r 576 -x 160 -y 144 -W 1 -H 40");
    // The image has a header before its pixels, so the 1 x 40 pixels are the last 40 bytes. Taking
    // them as uint8_t keeps white at 255 where char is signed.
    const auto darkPixels = std::count_if(image.end() - 40, image.end(), [](uint8_t grey) { return grey < 128; });
    EXPECT_EQ(darkPixels, 2);
}

TEST_F(Printing, SpooledJobsHoldTheirCopiesAndStayInTheFolder)
{
    fSettings.jobName = "../Q1/Q2";
    fSettings.copies = 2;
    // The slashes become dashes and the leading dots go, so the name can't lead out of the spool
    // folder. The second job takes a new name instead of replacing the first file.
    for (const char* name : {"spool/-Q1-Q2.pdf", "spool/-Q1-Q2 2.pdf"}) {
        ASSERT_EQ(Print(2, [](int) { PaintRect(MakeRect(0, 0, 9, 9)); }), PrintError::None);
        EXPECT_EQ(GetLastPrintedFile(), fFolder / name);
    }
    // Two pages in two copies make four.
    EXPECT_THAT(Inspect("pdfinfo"), ContainsRegex("Pages: +4.*612 x 792"));
}

// Before, the further copies were the pages recorded and painted again, each held in memory until the job ended.
TEST_F(Printing, FurtherCopiesRepeatThePagesInOrderAndShareWhatTheyDraw)
{
    // Page 2 is landscape, and page 3 leaves the format at portrait, which the second job needs
    // for its own first page.
    const auto draw = [&](int page) {
        test::DrawScene();
        MoveTo(400, 500);
        DrawText("Sheet " + std::to_string(page));
        // The next page turns.
        fFormat.orientation = page == 1 ? Orientation::Landscape : Orientation::Portrait;
    };
    ASSERT_EQ(Print(3, draw), PrintError::None);
    const auto once = std::filesystem::file_size(GetLastPrintedFile());

    fSettings.copies = 3;
    ASSERT_EQ(Print(3, draw), PrintError::None);
    EXPECT_THAT(Inspect("pdfinfo", "2>&1"), ContainsRegex("Pages: +9\n"));
    EXPECT_THAT(Inspect("pdfinfo", "2>&1"), testing::Not(HasSubstr("rror")));
    EXPECT_THAT(Inspect("pdfinfo -f 1 -l 9", "2>&1"),
                ContainsRegex("Page +1 size: +612 x 792.*Page +2 size: +792 x 612.*Page +3 size: +612 x 792.*"
                              "Page +4 size: +612 x 792.*Page +5 size: +792 x 612.*Page +9 size: +612 x 792"));
    // The copies come one whole set after another, 1 2 3 1 2 3, and not page by page.
    EXPECT_THAT(Inspect("pdftotext", "-"), ContainsRegex("(Café total: 1,234.50.*Sheet 1.*Sheet 2.*Sheet 3.*){3}"));
    // With three pages to a copy, pages 4 and 7 begin the second and third copies and must look
    // like page 1.
    for (const int page : {4, 7}) {
        const std::string first = Inspect("pdftoppm -r 36 -f 1 -l 1");
        EXPECT_EQ(Inspect("pdftoppm -r 36 -f " + std::to_string(page) + " -l " + std::to_string(page)), first);
    }
    // What the pages draw is in the file once.
    EXPECT_LT(std::filesystem::file_size(GetLastPrintedFile()), once + once / 4);
}

TEST_F(Printing, JobsShareTheImagesOfTheirPatternsAndPictures)
{
    fSettings.destinationPath = fFolder / "scene.pdf";
    ASSERT_EQ(Print(3, [](int) { test::DrawScene(); }), PrintError::None);
    // Images stay held after their job has ended. An equal amount after the same scene is printed
    // again shows that they were used again and not added twice.
    const size_t held = PrintImages::Held();
    EXPECT_GT(held, 0u);
    ASSERT_EQ(Print(3, [](int) { test::DrawScene(); }), PrintError::None);
    EXPECT_EQ(PrintImages::Held(), held);

    // Past their budget, those used longest ago go as the job ends.
    const std::vector<uint8_t> gray(3000 * 3000, 0x80);
    // The map points into `gray` without owning it, so `gray` must live until the job has drawn
    // it.
    const PixMap large{gray.data(), 3000, MakeRect(0, 0, 3000, 3000), 8};
    ASSERT_EQ(Print(1, [&](int) { CopyBits(large, GetGWorld(), large.bounds, MakeRect(0, 0, 300, 300), kSrcCopy); }),
              PrintError::None);
    // At four bytes to a pixel the large image alone would take 36,000,000, so it can't have been
    // kept whole in that form.
    EXPECT_LT(PrintImages::Held(), 3000 * 3000 * 4);
    ASSERT_EQ(Print(3, [](int) { test::DrawScene(); }), PrintError::None);
    // The scene's images are held again in the same amount as before, whichever of them had gone.
    EXPECT_EQ(PrintImages::Held(), held);
    EXPECT_THAT(Inspect("pdftotext", "-"), HasSubstr("Wrapped words are"));
}

TEST_F(Printing, AJobThatFailsLeavesTheFolderAsItWas)
{
    fSettings.destinationPath = fFolder / "kept.pdf";
    test::WriteFile(fSettings.destinationPath, "earlier");
    // The error is set while page 1 is drawn, and ending the document must report that same error.
    EXPECT_EQ(Print(3, [&](int) { PMSessionSetError(fSession, PrintError::Cancelled); }), PrintError::Cancelled);
    EXPECT_EQ(test::ReadFile(fSettings.destinationPath), "earlier");
    // The one entry is kept.pdf: there is no draft, and no spool folder was made for a job with
    // its own destination.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(fFolder.Path())), 1);

    fSettings.destinationPath = fFolder / "missing/new.pdf";
    // A missing folder is not created for the job.
    EXPECT_EQ(Print(1, [](int) {}), PrintError::CannotWrite);
    // After the failed job the session has no document open, so a page can't begin and there is no
    // port to draw in.
    EXPECT_EQ(PMSessionBeginPage(fSession, fFormat), PrintError::OutOfOrder);
    EXPECT_EQ(PMSessionGetGraphicsContext(fSession), nullptr);
}

TEST_F(Printing, EscapeOrTheProgressHookCancelsBetweenPages)
{
    fSettings.destinationPath = fFolder / "long.pdf";
    std::vector<std::pair<uint32_t, bool>> heard;
    // The hook hears the number of pages done after each page, and its answer tells whether to go
    // on; 3 < 3 is false, so the third page is the last.
    InstallPrintProgress([&](const std::string& job, uint32_t pages, bool ended) {
        EXPECT_EQ(job, "Long");
        heard.emplace_back(pages, ended);
        return pages < 3;
    });
    fSettings.jobName = "Long";
    EXPECT_EQ(Print(10, [](int) { PaintRect(MakeRect(0, 0, 9, 9)); }), PrintError::Cancelled);
    // The final call repeats the count with `ended` set, even for a cancelled job.
    EXPECT_EQ(heard, (std::vector<std::pair<uint32_t, bool>>{{1, false}, {2, false}, {3, false}, {3, true}}));
    // The hook refers to `heard`, a local of this test, and would also cancel the next job at its
    // third page.
    InstallPrintProgress(nullptr);

    int drawn = 0;
    EXPECT_EQ(Print(10,
                    [&](int page) {
                        ++drawn;
                        if (page == 2)
                            PostEvent(kKeyDownEvent, MakeKeyMessage(kEscapeKey, kEscapeCharacter));
                    }),
              PrintError::Cancelled);
    // The key is noticed between pages: page 2 is drawn to its end and page 3 doesn't begin.
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(fFolder.Path())), 0);
}

TEST_F(Printing, AJobWhoseProcessIsKilledLeavesNoDraft)
{
    fSettings.destinationPath = fFolder / "killed.pdf";
    const auto killedWhilePrinting = [&] {
        const pid_t child = fork();
        if (child == 0) {
            PMSessionBeginDocument(fSession, fSettings);
            for (int page = 1; page <= 3; ++page) {
                PMSessionBeginPage(fSession, fFormat);
                const PortScope scope(PMSessionGetGraphicsContext(fSession));
                PaintRect(MakeRect(0, 0, 90, 90));
                PMSessionEndPage(fSession);
            }
            // Leaves without running destructors or exit handlers, so the child can't tidy up its
            // job or remove the folder that the parent still uses.
            _exit(0);
        }
        int status = 0;
        // The child must be gone before the folder is examined.
        waitpid(child, &status, 0);
    };
    killedWhilePrinting();
    // The unfinished draft must have no name in the folder.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(fFolder.Path())), 0);

    // Where a file must have a name from the start, the next job takes away what a killed one left.
    test::WriteFile(fFolder / ".print-999999999-1", "draft");
    // The first number in the name is a process ID. Process 1 runs, so its draft must stay, while
    // 999999999 is beyond the IDs that Linux gives out.
    test::WriteFile(fFolder / ".print-1-1", "draft of a process that runs");
    ASSERT_EQ(Print(1, [](int) {}), PrintError::None);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fFolder.Path()))
        names.push_back(entry.path().filename());
    // A directory is listed in no set order.
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{".print-1-1", "killed.pdf"}));
}

TEST_F(Printing, OnlyOurOwnWholeStoredFormsAreRead)
{
    // The fractional width shows whether the stored form keeps more than whole points.
    fFormat = {595.25, 842, Orientation::Landscape, 75};
    fSettings = {2, 5, 9, 3, PrintColorMode::Gray, "Budget", {}};
    EXPECT_EQ(PMUnflattenPageFormat(PMFlattenPageFormat(fFormat)), fFormat);
    EXPECT_EQ(PMUnflattenPrintSettings(PMFlattenPrintSettings(fSettings)), fSettings);
    EXPECT_EQ(PMFlattenPrintSettings(fSettings).back(), '>');
    // A stored form tells its kind, so settings are not taken for a page format.
    EXPECT_FALSE(PMUnflattenPageFormat(PMFlattenPrintSettings(fSettings)));

    const auto record = PMSessionMakeOldPrintRecord(fSettings, fFormat);
    EXPECT_EQ(PMSessionConvertOldPrintRecord(record).value().format, fFormat);
    // Tries each shorter length, from nothing to one byte less than the whole, and each must be
    // refused.
    for (size_t size = 0; size < record.size(); ++size)
        EXPECT_FALSE(PMSessionConvertOldPrintRecord({record.data(), size}));
}

TEST_F(Printing, DialogsTakeScriptedAnswersInTurn)
{
    // The comma gives the dialog's answer after the change is made. False means cancelled, so the
    // scale of 20 must not reach fFormat.
    QueuePageSetupAnswer([](PageFormat& format) { return format.scale = 20, false; });
    // An accepted answer is still checked: the width of -1 gives way to the default, while the
    // scale of 80 is kept.
    QueuePageSetupAnswer([](PageFormat& format) { return format = {.paperWidth = -1, .scale = 80}, true; });
    EXPECT_FALSE(PMSessionPageSetupDialog(fFormat));
    EXPECT_EQ(fFormat, PageFormat());
    EXPECT_TRUE(PMSessionPageSetupDialog(fFormat));
    EXPECT_EQ(fFormat, PageFormat{.scale = 80});

    fSettings.maxPage = 4;
    // The last page of 7 is brought down to maxPage, 4.
    QueuePrintAnswer([](PrintSettings& settings) { return settings.lastPage = 7, true; });
    EXPECT_TRUE(PMSessionPrintDialog(fSettings));
    // No answer is queued for this second call, which accepts the settings as they are.
    EXPECT_TRUE(PMSessionPrintDialog(fSettings));
    EXPECT_EQ(fSettings.lastPage, 4u);
}

TEST_F(Printing, PicturesPrintAsVectorsAndDamagedOnesDoNotSpoilTheJob)
{
    const auto draw = [](int page) {
        // Until ClosePicture, the scene is recorded into the picture, which DrawPicture then plays
        // onto the page.
        OpenPicture(test::kSceneBounds);
        test::DrawScene();
        PictureBytes picture = ClosePicture();
        // Seeding with the page number makes the same damage at each run, so a failure can be
        // repeated.
        std::mt19937 random(page);
        // Page 1 stays whole for the text check below; on each later page, four bytes chosen at
        // random are overwritten.
        for (int damage = 0; page > 1 && damage < 4; ++damage)
            picture[random() % picture.size()] = uint8_t(random());
        DrawPicture(picture, MakeRect(20, 20, 500, 320));
    };
    // None of the 199 pages with damage may turn into an error of the job.
    ASSERT_EQ(Print(200, draw), PrintError::None);
    EXPECT_THAT(Inspect("pdftotext -l 1", "-"), HasSubstr("Wrapped words are"));
}
