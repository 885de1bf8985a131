/*
 * Asks for the paper and the print job, and shows a job's progress. The two dialogs copy the
 * settings into form variables, correct related fields in Used while they run, and write back to
 * the caller only after acceptance. JobFace borrows the file dialog to choose a path and remembers
 * what was confirmed there. PrintProgress is told of each finished page, so it also looks for a
 * click on Stop and draws its window itself.
 */
#include "workbench/faces/PrintFaces.h"

#include "platform/events/Events.h"
#include "platform/files/PathText.h"
#include "platform/graphics/Ports.h"
#include "platform/intl/Encodings.h"
#include "platform/windows/Windows.h"
#include "workbench/Workbench.h"
#include "workbench/faces/FileFace.h"
#include "workbench/faces/Messages.h"
#include "workbench/forms/widgets/Widget.h"

#include <cmath>

namespace workbench {

using namespace platform;

namespace {

struct Paper {
    const char* name;
    double width; ///< In points.
    double height;
};

// The popup lists these in this order with "Other size" last, and its items count from 1, so item
// 2 is A4.
constexpr Paper kPapers[] = {{"A3", 842, 1191},       {"A4", 595, 842},        {"A5", 420, 595},
                             {"US Letter", 612, 792}, {"US Legal", 612, 1008}, {"Tabloid", 792, 1224}};
constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kLeastSide = 50; ///< In millimetres, like the next.
constexpr double kGreatestSide = 2000;
constexpr double kLeastScale = 10;
constexpr double kGreatestScale = 400;
constexpr uint32_t kMostPages = 99999;
constexpr std::string_view kPdfExtension = ".pdf";

} // namespace

// PaperFace

bool PaperFace::Ask(PageFormat& format)
{
    fFormat = format;
    std::vector<std::string> papers;
    for (const Paper& paper : kPapers)
        papers.emplace_back(paper.name);
    papers.emplace_back("Other size");
    fVariables["paper"].Fill(std::move(papers));
    ShowPaper();
    fVariables[format.IsLandscape() ? "landscape" : "portrait"].Set(1);
    SetNumber("scale", format.scale, kLeastScale, kGreatestScale);
    if (!Run("Paper"))
        return false;

    // Written only when the choice differs, so that an orientation with more detail than portrait
    // or landscape is kept.
    if (const bool landscape = fVariables["landscape"].Long(); landscape != format.IsLandscape())
        fFormat.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    fFormat.scale = fVariables["scale"].Real();
    format = fFormat;
    return true;
}

void PaperFace::ShowPaper()
{
    // The fields show whole millimetres, so up to half of one is allowed either way: 210 by 297
    // typed gives 595.28 by 841.89 points and still counts as A4.
    const auto paper = std::ranges::find_if(kPapers, [this](const Paper& each) {
        return std::abs(each.width - fFormat.paperWidth) < kPointsPerMillimetre / 2
               && std::abs(each.height - fFormat.paperHeight) < kPointsPerMillimetre / 2;
    });
    // With no match, `paper` is the table's end, and the number is that of "Other size".
    fVariables["paper"].Set(int32_t(paper - kPapers) + 1);
    SetNumber("width", std::round(fFormat.paperWidth / kPointsPerMillimetre), kLeastSide, kGreatestSide);
    SetNumber("height", std::round(fFormat.paperHeight / kPointsPerMillimetre), kLeastSide, kGreatestSide);
}

void PaperFace::Used(const std::string& name)
{
    const int32_t item = fVariables["paper"].Long();
    // Leaves before the table is read past its end, and before ShowPaper selects the matching
    // paper again.
    if (name == "paper" && item > std::ssize(kPapers))
        return fForm->SetFocus(fForm->Find("width"));

    if (name == "paper") {
        fFormat.paperWidth = kPapers[item - 1].width;
        fFormat.paperHeight = kPapers[item - 1].height;
    } else if (name == "width" || name == "height") {
        (name == "width" ? fFormat.paperWidth : fFormat.paperHeight) = fVariables[name].Real() * kPointsPerMillimetre;
    }
    ShowPaper();
}

// JobFace

bool JobFace::Ask(PrintSettings& settings)
{
    const uint32_t most = std::min(settings.maxPage, kMostPages);
    const bool all = settings.firstPage <= 1 && settings.lastPage >= most;
    fVariables["path"].Set(ProposePath(settings));
    fVariables[all ? "all" : "some"].Set(1);
    SetNumber("first", settings.firstPage, 1, most);
    // An open end shows as the job's last page, 20 for a job of 20. Where that is unknown too, the
    // first page stands in, so the range begins as one page.
    SetNumber("last",
              settings.lastPage < kMostPages ? settings.lastPage
              : most < kMostPages            ? most
                                             : settings.firstPage,
              1, most);
    fVariables["colors"].Set(int32_t(std::min(settings.colorMode, PrintColorMode::Color)));
    if (!Run("PrintJob"))
        return false;

    const bool some = fVariables["some"].Long();
    settings.firstPage = some ? fVariables["first"].Long() : 1;
    settings.lastPage = some ? fVariables["last"].Long() : PrintSettings::kAllPages;
    settings.colorMode = PrintColorMode(fVariables["colors"].Long());
    settings.destinationPath = GetPath();
    fFolder = ParentPath(settings.destinationPath);
    return true;
}

std::string JobFace::GetFolder() const
{
    FSRef folder = GetRootFolder();
    FSPathMakeRef(fFolder.empty() ? "." : fFolder, folder);
    return folder.NativePath();
}

std::string JobFace::ProposePath(const PrintSettings& settings) const
{
    if (!settings.destinationPath.empty())
        return settings.destinationPath;
    const std::string name = NameToNative(MacRomanToUTF16(settings.jobName)).value_or("Untitled");
    // The "./" keeps a job name that starts with "~/" or "/" from being read as a home or absolute
    // path.
    return ResolveTypedPath(GetFolder(), "./" + name + std::string(kPdfExtension));
}

std::string JobFace::GetPath()
{
    return ResolveTypedPath(GetFolder(), fVariables["path"].Text());
}

void JobFace::Used(const std::string& name)
{
    if (name == "choose")
        ChoosePath();
    else if (name == "first" || name == "last")
        fVariables["some"].Set(1);
    // The page just changed wins: with 5 to 9, a last page of 3 makes the first 3 as well, and a
    // first page of 12 makes the last 12.
    if (fVariables["first"].Long() > fVariables["last"].Long())
        fVariables[name == "last" ? "first" : "last"].Set(fVariables[name == "last" ? "last" : "first"].value);
}

void JobFace::ChoosePath()
{
    const FSRef proposed(GetPath());
    FileDialog dialog;
    dialog.saving = true;
    dialog.startFolder = GetParentRef(proposed);
    dialog.proposedName = GetItemName(proposed);
    dialog.formats = {{u"PDF document", UTF8ToUTF16(kPdfExtension.substr(1))}};
    const FileDialogReply reply = FileFace(fWorkbench, dialog, fFolder).Ask();
    if (reply.action != UserAction::kAccept)
        return;
    // Remembered so that CanAccept doesn't ask about the same file again; once the path is edited,
    // the two differ and it asks.
    if (const std::optional<FSRef> file = GetChildRef(reply.items.front(), reply.saveName))
        fVariables["path"].Set(fConfirmedPath = file->NativePath());
}

bool JobFace::CanAccept()
{
    const std::string path = GetPath();
    fVariables["problem"].Set(FindSavingProblem(path));
    if (!fVariables["problem"].Text().empty())
        return false;
    FSRef old;
    return path == fConfirmedPath || FSPathMakeRef(path, old) != noErr || ConfirmReplacing(fWorkbench, path);
}

// PrintProgress

bool PrintProgress::Heard(const std::string& jobName, uint32_t pages, bool ended)
{
    // Showing the page more often than this would cost the job more than the person gains.
    constexpr auto kRefresh = std::chrono::milliseconds(100);
    const Clock::time_point now = Clock::now();
    if (ended) {
        fForm.reset();
        return true;
    }
    if (pages == 1)
        fStart = now;
    // Comes before the early return below, so that Stop is noticed at each page and not only at a
    // refresh.
    if (StopIsPressed())
        return false;
    // With the default delay and a page every 30 ms, the window opens at page 18 and changes next
    // at page 22.
    if (now - fStart < fDelay || (fForm && now - fShown < kRefresh))
        return true;
    const std::string name = jobName.empty() ? "Untitled" : jobName;
    fVariables["message"].Set("Printing “" + name + "”: page " + std::to_string(pages)
                              + " is done. Press Escape to stop.");
    if (!fForm) {
        fForm = Form::Open(fWorkbench, "PrintProgress", fVariables);
        if (!fForm)
            return true;
        fForm->Show();
    }
    fForm->Invalidate();
    // Invalidating only marks the window; this draws it while the job still has control.
    fWorkbench.loop.UpdateWindows();
    fShown = now;
    return true;
}

bool PrintProgress::StopIsPressed() const
{
    EventRecord press;
    // This only looks: a click elsewhere stays queued for its own window.
    if (!fForm || !EventQueued(kMouseDownMask, press))
        return false;
    const Widget* stop = fForm->Find("stop");
    // GlobalToLocal converts for the current port, so the window's must be set first.
    const PortScope port(GetWindowPort(fForm->GetWindow()));
    WindowRef pressed = nullptr;
    FindWindow(press.where, &pressed);
    if (!stop || pressed != fForm->GetWindow() || !stop->Holds(GlobalToLocal(press.where)))
        return false;
    // The button is not pressed and released as in a dialog: the job ends before the release comes.
    GetNextEvent(kMouseDownMask, press);
    // Drops a release already queued, which would otherwise turn up without its press.
    FlushEvents(kMouseUpMask);
    return true;
}

std::string PrintProgress::Shown() const
{
    // The variables keep the last message when the window is gone, so the form decides.
    return fForm ? fForm->operator[]("message").Text() : std::string();
}

} // namespace workbench
