// Printing and its dialogs as the area's menus, keys and tool bars reach them.
#include "model/UserCommands.h"
#include "model/printing/tbPrintSettings.h"
#include "platform/events/Events.h"
#include "platform/events/InputScript.h"
#include "platform/graphics/Ports.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/PrintSession.h"
#include "platform/windows/Windows.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/platform/Pdf.h"
#include "workbench/faces/PrintFaces.h"
#include "workbench/forms/Form.h"
#include "workbench/forms/FormScript.h"
#include "workbench/forms/widgets/Widget.h"

#include <filesystem>

namespace {

// Each test builds its sheet under the script's global `area`; scripts and direct calls of
// DoCommand then act on that same area.
class PrintFromTheInterface : public AreaTest {
protected:
    tbPlugIn& Open()
    {
        Run("area = qx.window{title = 'Sheet'}");
        return AreaOf("area");
    }

    /// A sheet of 400 lines whose print goes to a file in the folder "jobs", which is there and empty.
    void OpenALongJob()
    {
        // The lines fill far more than two pages (the preview test below fits 40 on a page), so a
        // job stopped after its second page has most of its work left.
        Open();
        Run(R"(
            for row = 1, 400 do zivu.SetCellString(area, 1, row, "Line " .. row) end
            zivu.SetPrintProperty(area, 24, 6, qx.path(folder .. "/jobs/long.pdf")))");
        // Nothing else is put here, so a single entry after a stopped job is a file or a draft
        // that it left.
        std::filesystem::create_directory(folder / "jobs");
    }
};

TEST_F(PrintFromTheInterface, AnEmptySheetIsToldOnceAndNeitherPrintsNorPreviews)
{
    tbPlugIn& area = Open();
    Run(R"(qx.key("ctrl+p") equal(#qx.alerts(), 1))");
    // A form that opened would be left without a script, and the test would fail.
    area.DoCommand(nullptr, kUserPrintPreview, 0);
    Run(R"(
        equal(qx.alerts(), {"There is nothing to print."})
        fails(81, zivu.ExecuteCommand, area, 112)
        fails(81, zivu.ExecuteCommand, area, 114))");
}

TEST_F(PrintFromTheInterface, ThePreviewPrintsThePageThatItShows)
{
    tbPlugIn& area = Open();
    Run(R"(
        for row = 1, 120 do zivu.SetCellString(area, 1, row, "Line " .. row) end
        zivu.SetPrintHeader(area, 2, "Page #p of #P")
        zivu.SetPrintProperty(area, 24, 6, qx.path(folder .. "/preview.pdf")))");
    // The steps are laid down before the command that opens the form, and are played while
    // DoCommand runs. Printing leaves the preview open on its page: the step after bPrint still
    // reads page 2, and bClose ends it.
    workbench::FormScript()
        .Do([](workbench::Form& form) { EXPECT_EQ(form["pageholder"].Text(), "Page 1 of 3"); })
        .Click("bNext")
        .Click("bPrint")
        .Do([](workbench::Form& form) { EXPECT_EQ(form["pageholder"].Text(), "Page 2 of 3"); })
        .Click("bClose");
    area.DoCommand(nullptr, kUserPrintPreview, 0);
    const std::string words = test::WordsOfPdf(folder / "preview.pdf");
    EXPECT_TRUE(words.starts_with("Page 2 of 3 Line 41")) << words;
    // The header stands once on each page; its last occurrence at position 0 is also its first.
    EXPECT_EQ(words.rfind("Page"), 0u) << "one page only";
    Run(R"(equal(qx.alerts(), {}))");
}

TEST_F(PrintFromTheInterface, TheSettingsDialogChangesTheDocument)
{
    tbPlugIn& area = Open();
    // Building the sheet may have marked the document as changed, and the last check would then
    // pass whatever the dialog did.
    area.GetTabulon()->SetDirtyDocument(false);
    workbench::FormScript().Enter("vBottomCenter", "#p").Click("bOK");
    Run(R"(
        zivu.ExecuteCommand(area, 111)
        equal(qx.get("OK"), 1)
        equal(zivu.GetPrintHeader(area, 5), "#p"))");
    EXPECT_TRUE(area.GetTabulon()->IsDirtyDocument());
}

TEST_F(PrintFromTheInterface, OnlyTheFirstPrintAsksForThePaperBeforeTheJob)
{
    tbPlugIn& area = Open();
    // An empty sheet would be refused before any dialog.
    Run(R"(zivu.SetCellString(area, 1, 1, "Text"))");
    std::vector<std::string> asked;
    // Both answers are queued in both rounds, so `asked` tells which dialogs ran, and in which
    // order.
    for (int32_t print = 1; print <= 2; ++print) {
        platform::QueuePageSetupAnswer([&](platform::PageFormat&) { return asked.push_back("paper"), true; });
        platform::QueuePrintAnswer([&](platform::PrintSettings& job) {
            job.destinationPath = folder / "job.pdf";
            return asked.push_back("job"), true;
        });
        area.DoCommand(nullptr, kUserPrintDocument, 0);
        // The second print leaves its paper answer untaken; it must not wait for a later dialog.
        platform::ClearPrintDialogAnswers();
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"paper", "job", "job"}));
    EXPECT_EQ(test::WordsOfPdf(folder / "job.pdf"), "Text ");
}

TEST_F(PrintFromTheInterface, ALongJobShowsItsPageAndEscapeStopsItLeavingNoFile)
{
    OpenALongJob();
    workbench::PrintProgress progress(*bench, std::chrono::seconds(0));
    std::vector<std::string> shown;
    platform::InstallPrintProgress([&](const std::string& job, uint32_t pages, bool ended) {
        progress.Heard(job, pages, ended);
        shown.push_back(progress.Shown());
        // The callback itself returns true throughout, so it is the key that stops the job, not
        // this answer.
        if (pages == 2 && !ended)
            platform::PostEvent(platform::kKeyDownEvent,
                                platform::MakeKeyMessage(platform::kEscapeKey, platform::kEscapeCharacter));
        return true;
    });
    Run("zivu.Print(area)");
    // The callback holds references to locals of this test and must be gone before they are.
    platform::InstallPrintProgress(nullptr);

    // One report for each of the two pages, and one for the end.
    ASSERT_EQ(shown.size(), 3u) << "the job stops after its second page";
    EXPECT_EQ(shown[0], "Printing “Di Zivu”: page 1 is done. Press Escape to stop.");
    // The window may still show the first page's text when the second is reported.
    EXPECT_TRUE(shown[1] == shown[0] || shown[1] == "Printing “Di Zivu”: page 2 is done. Press Escape to stop.");
    EXPECT_EQ(shown[2], "") << "the window goes with the job";
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder / "jobs")), 0);
}

TEST_F(PrintFromTheInterface, TheStopButtonOfALongJobStopsIt)
{
    OpenALongJob();
    workbench::PrintProgress progress(*bench, std::chrono::seconds(0));
    uint32_t lastPage = 0;
    platform::InstallPrintProgress([&](const std::string& job, uint32_t pages, bool ended) {
        // The click is posted before Heard is told of page 2, so that this same call can meet it
        // and answer for the job.
        if (pages == 2 && !ended) {
            // The person clicks the middle of the button of the window that shows the first page.
            const workbench::Form* shown = workbench::Form::Front();
            // LocalToGlobal converts from the current port, which must be the window's.
            const platform::PortScope port(platform::GetWindowPort(shown->GetWindow()));
            const platform::Rect& stop = shown->Find("stop")->GetBounds();
            // A point takes its vertical part first: a button from top 10 to bottom 30 gives 20
            // there.
            const platform::Point middle =
                platform::LocalToGlobal({static_cast<int16_t>((stop.top + stop.bottom) / 2),
                                         static_cast<int16_t>((stop.left + stop.right) / 2)});
            platform::InputScript().MoveTo(middle);
            platform::EventRecord event;
            // An empty mask takes no event; the call lets the scripted move happen before the
            // button goes down.
            platform::WaitNextEvent(0, event, 0);
            platform::PostEvent(platform::kMouseDownEvent, 0);
        }
        // The closing report passes here too, and the maximum keeps its count from lowering the
        // result.
        lastPage = std::max(lastPage, pages);
        return progress.Heard(job, pages, ended);
    });
    Run("zivu.Print(area)");
    platform::InstallPrintProgress(nullptr);

    EXPECT_EQ(lastPage, 2u) << "the job stops after its second page";
    EXPECT_EQ(progress.Shown(), "");
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder / "jobs")), 0);
}

} // namespace
