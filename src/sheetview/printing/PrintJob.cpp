#include "sheetview/printing/PrintJob.h"

#include "graphics/printing/VPrintSession.h"
#include "host/VEngine.h"
#include "host/package/VPackage.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"
#include "system/files/VFile.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

namespace {

constexpr int16_t kPrintFileDialog = 12258;
constexpr int32_t kToPrinter = 1;
constexpr uint32_t kUpToLastPage = UINT32_MAX;

} // namespace

PrintJob::PrintJob(tbTabulon& view, VPrintSession& session)
    : fView(view)
    , fSession(session)
    // A session that prints already is held by a job of its own area that is under way.
    , fBusy(session.IsPrinting())
    , fOpen(session.Open())
{
}

PrintJob::~PrintJob()
{
    // A job that a failure interrupts leaves no file of the pages that it had made.
    if (fPrinting && fSession.IsPrinting())
        fSession.AbortPrinting();
    if (fOpen)
        fSession.Close();
}

bool PrintJob::Report(bool accepted) const
{
    if (fView.GetPlugIn()->IsLanguageCall())
        gEngine->SetVariableOK(accepted);
    return accepted;
}

bool PrintJob::RunPaperDialog()
{
    return !IsRefused(true) && Report(fSession.RunPaperDialog(fView.GetParent()));
}

bool PrintJob::RunJobDialog()
{
    return !IsRefused(true) && Report(fSession.RunJobDialog(fView.GetParent()));
}

bool PrintJob::IsRefused(bool dialog)
{
    // A take that memory failed may work now; if not, the session's own steps meet the want of memory, as ever.
    if (!fOpen)
        fOpen = fSession.Open();
    if ((fOpen && !fBusy) || (!fOpen && fSession.LackedMemory()))
        return false;
    // Without the printer a dialog would end as if cancelled, and a job would print nothing without a word.
    if (dialog)
        Report(false);
    fView.ReportPrintError(TBLanguageErrorKind::kPrinterInUse);
    return true;
}

bool PrintJob::SettleDestination()
{
    int32_t kind = kToPrinter;
    VText path;
    fSession.GetPrintDestination(kind, path);
    if (kind == kToPrinter || !path.IsEmpty())
        return true;
    const auto file = VSystem::DialogPutFile(fView.GetParent()->GetTitle(), gResFile, kPrintFileDialog);
    if (file)
        fSession.SetPrintDestination(kind, file->GetPath());
    return Report(file != nullptr);
}

void PrintJob::GetPages(int32_t pageCount, int32_t& first, int32_t& last)
{
    const uint32_t lastAsked = fSession.GetJobLastPage();
    if (lastAsked < fSession.GetJobFirstPage())
        fSession.SetJobFirstPage(lastAsked);
    first = static_cast<int32_t>(std::clamp<uint32_t>(fSession.GetJobFirstPage(), 1, INT32_MAX));
    last = static_cast<int32_t>(std::min(lastAsked, static_cast<uint32_t>(pageCount)));
    if (static_cast<uint32_t>(pageCount) < lastAsked)
        fSession.SetJobLastPage(kUpToLastPage);
}

void PrintJob::Print(int32_t first, int32_t last, const std::function<void(VPainter&, int32_t)>& paint)
{
    if (last < first || IsRefused(false))
        return;
    VText name;
    fSession.GetJobName(name);
    if (name.IsEmpty() && gPackage)
        gPackage->GetPlugInName(name, fView.GetPlugIn()->GetSelector());
    VPainter* painter = fSession.BeginPrinting(&name);
    if (!painter) {
        // Nothing to cancel stands between a job and its file, so a file that can't be made is a failure to tell.
        int32_t kind = kToPrinter;
        VText path;
        fSession.GetPrintDestination(kind, path);
        if (kind != kToPrinter)
            fView.ReportPrintError(TBLanguageErrorKind::kFileFailure);
        return;
    }
    fPrinting = true;
    for (int32_t page = first;; ++page) {
        paint(*painter, page);
        if (page == last || !fSession.NextPage())
            break;
    }
    fPrinting = false;
    if (!fSession.EndPrinting())
        fView.ReportPrintError(TBLanguageErrorKind::kFileFailure);
}
