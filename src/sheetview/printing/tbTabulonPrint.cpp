// The document's ways to paper: its pages, a band of a host's form, and the list of its formulas.
#include "graphics/painters/VPainter.h"
#include "graphics/printing/VPrintSession.h"
#include "model/ISheetArea.h"
#include "model/document/ErrorAlerts.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"
#include "sheetview/painting/CellBlock.h"
#include "sheetview/printing/FormulaListing.h"
#include "sheetview/printing/PrintJob.h"
#include "sheetview/printing/PrintPages.h"
#include "sheetview/printing/PrintedTable.h"
#include "sheetview/printing/tbPrintRequest.h"

/// Shared, since a host method that runs during a job may empty the document.
struct tbTabulon::PageLayouts {
    // Null until GetPrintSession or SetPrintSession puts a session here.
    std::shared_ptr<VPrintSession> fDocument;
    // The list of formulas has a session of its own, so its paper and job settings stay apart from
    // the document's.
    std::shared_ptr<VPrintSession> fListing;
};

namespace {

constexpr double kPageBreakWidth = 3;

/// Calls `draw` with the position of each page break between two positions, which count from `origin` in the grid.
/// Costs the pages between them, and the lines with records, however far down they lie.
template <class Draw>
void ForEachPageBreak(const PageAxis& pages, const GridAxis& axis, int64_t origin, int32_t from, int32_t to,
                      bool scaled, Draw draw)
{
    const PageRuns runs(pages, {1, axis.fVisibleCount});
    const int32_t first = std::max(axis.Find(std::max<int64_t>(origin + from, 0), scaled), 1);
    // Page 0 has no break before it. A repeated first line has no page of its own, and its
    // negative number is raised to 1 as well.
    for (int64_t page = std::max<int64_t>(runs.FindPage(first), 1); page < runs.GetCount(); ++page) {
        // The break lies before the page's own lines, not before the repeated ones. With the
        // origin at 1000, a page whose lines start at 1300 has its break at 300.
        const int64_t position = axis.GetStart(runs.GetOwnLines(page).fFirst, scaled) - origin;
        if (position > to)
            break;
        // Between `from` and `to` the position surely fits into 32 bits, which the cast needs.
        if (position >= from)
            draw(static_cast<int32_t>(position));
    }
}

} // namespace

// Creates the session when there is none. To ask whether one exists, call FindPrintSession, which
// leaves things as they are.
VPrintSession& tbTabulon::GetPrintSession()
{
    if (!FindPrintSession())
        SetPrintSession(std::make_unique<VPrintSession>(false));
    return *FindPrintSession();
}

VPrintSession* tbTabulon::FindPrintSession() const
{
    return fPageLayouts->fDocument.get();
}

// Replaces the document's hold on the old session only. A job that took its own shared pointer
// keeps the old one alive.
void tbTabulon::SetPrintSession(std::unique_ptr<VPrintSession> session)
{
    fPageLayouts->fDocument = std::move(session);
}

void tbTabulon::GetPageSize(int32_t& width, int32_t& height)
{
    const Paper paper = Paper::Of(GetPrintSession());
    width = paper.fWidth;
    height = paper.fHeight;
}

// The settings hold the margins in pixels and the session in paper lengths, so they are converted
// on the way into the dialog and again on the way out. When the dialog is cancelled, the settings
// keep their values and the document isn't marked as changed.
bool tbTabulon::RunPageSetup()
{
    VPrintSession& session = GetPrintSession();
    tbPrintSettings& settings = GetPrinterSettings();
    PrintJob job(*this, session);
    session.SetPhysicalUserMargins(
        PixelsToPaperLength(settings.GetLeftMargin()), PixelsToPaperLength(settings.GetTopMargin()),
        PixelsToPaperLength(settings.GetRightMargin()), PixelsToPaperLength(settings.GetBottomMargin()));
    if (!job.RunPaperDialog())
        return false;

    PageMargins margins;
    session.GetPhysicalUserMargins(margins.fLeft, margins.fTop, margins.fRight, margins.fBottom);
    margins = margins.InPixels();
    // The settings take 16-bit margins, so a larger value is held at the limit: 40000 becomes
    // 32767 instead of wrapping to a negative number.
    settings.SetLeftMargin(Saturate<int16_t>(margins.fLeft));
    settings.SetTopMargin(Saturate<int16_t>(margins.fTop));
    settings.SetRightMargin(Saturate<int16_t>(margins.fRight));
    settings.SetBottomMargin(Saturate<int16_t>(margins.fBottom));
    SetDirtyDocument(true);
    CheckRedraw();
    return true;
}

// During a language call the error goes to the caller, otherwise the user sees an alert. As the
// alert comes back, callers must still return by themselves.
void tbTabulon::ReportPrintError(TBLanguageErrorKind error)
{
    if (fArea->IsLanguageCall())
        ThrowError(error);
    AlertLanguageError(error);
}

bool tbTabulon::PrepareToPrint(bool pageSetup)
{
    // Open input is ended before the cells are examined, so that the test below and the pages see
    // the document in a settled state.
    if (fInputOpen)
        EndInput(false);
    tbCell last;
    // Checked ahead of the page setup, so nobody goes through a dialog for an empty document. When
    // print ranges are set, the last cell isn't looked for.
    if (GetPrinterSettings().GetRanges().GetCount() == 0 && !GetLastPrintableCell(last.fColumn, last.fRow)) {
        ReportPrintError(TBLanguageErrorKind::kNothingToPrint);
        return false;
    }
    // This has to be asked before anything calls GetPrintSession, which would create the session.
    if (!FindPrintSession()) {
        SetDirtyDocument(true);
        pageSetup = true;
    }
    if (pageSetup && !RunPageSetup())
        return false;
    // Margins that leave nothing to print on would give a blank page for every line, and say that they printed. A paper
    // of no size is one that no printer has described yet: the job tells why it can't print.
    const Paper paper = Paper::Of(GetPrintSession());
    const bool described = paper.fWidth > 0 && paper.fHeight > 0;
    if (described && !PageLayout(*this, paper, PageLayout::Use::kPrinting).HasRoomForCells()) {
        ReportPrintError(TBLanguageErrorKind::kBadPrintValue);
        return false;
    }
    return true;
}

// Returns null when the preparation fails or is cancelled; the user or caller has then been told
// where there was an error.
std::unique_ptr<PrintPages> tbTabulon::PaginateForPreview()
{
    if (!PrepareToPrint(false))
        return nullptr;
    auto pages = std::make_unique<PrintPages>(*this, Paper::Of(GetPrintSession()));
    fPrintPageCount = pages->GetPageCount();
    return pages;
}

void tbTabulon::PrintDocument(const tbPrintRequest& request)
{
    if (!PrepareToPrint(request.fPageSetup))
        return;
    // The job below refers to the session, so this pointer has to be declared before it and
    // outlive it.
    const std::shared_ptr<VPrintSession> session = fPageLayouts->fDocument;
    PrintJob job(*this, *session);

    const bool counts =
        request.fCountPages || request.fJobDialog || request.fSinglePage != 0 || GetPrinterSettings().NeedsPageCount();
    // `counts` also decides about trimming. A job that needs no page count takes the ranges uncut
    // and doesn't ask about empty ones.
    const PrintPages pages(*this, Paper::Of(*session), counts);
    fPrintPageCount = counts ? pages.GetPageCount() : PrintJob::kUncounted;

    // A single page that doesn't exist gives an empty span: page 7 of 5 gives first 7 and last 5.
    // For 0 both values are replaced by GetPages below.
    int32_t first = std::max(request.fSinglePage, 1);
    int32_t last = std::min(request.fSinglePage, pages.GetPageCount());
    if (request.fSinglePage == 0) {
        session->SetJobMaxPage(static_cast<uint32_t>(fPrintPageCount));
        if (request.fJobDialog) {
            if (!job.RunJobDialog())
                return;
            SetDirtyDocument(true);
        }
        job.GetPages(pages.GetPageCount(), first, last);
    }
    if (job.SettleDestination())
        job.Print(first, last, [&](VPainter& painter, int32_t n) { pages.PaintPage(painter, n, request.fPaintCells); });
}

void tbTabulon::PrintFormulas()
{
    const bool firstUse = !fPageLayouts->fListing;
    if (firstUse)
        fPageLayouts->fListing = std::make_shared<VPrintSession>(false);
    const std::shared_ptr<VPrintSession> session = fPageLayouts->fListing;
    PrintJob job(*this, *session);
    if (firstUse && !job.RunPaperDialog())
        return;
    // The list is cut into pages only after the job dialog, so no count is known yet.
    session->SetJobMaxPage(static_cast<uint32_t>(PrintJob::kUncounted));
    if (!job.RunJobDialog())
        return;

    // Built from the paper as the session has it once the dialogs are done.
    const FormulaListing listing(*this, Paper::Of(*session));
    int32_t first = 0;
    int32_t last = 0;
    job.GetPages(listing.GetPageCount(), first, last);
    job.Print(first, last, [&](VPainter& painter, int32_t page) { listing.PaintPage(painter, page); });
}

void tbTabulon::PrintRows(VPainter* painter, int32_t firstRow, int32_t lastRow)
{
    tbCell last;
    // Draws nothing when no cell is used or the rows are out of order.
    if (!GetLastUsedCell(last.fColumn, last.fRow) || firstRow < 1 || lastRow < firstRow)
        return;
    const bool headers = GetPrinterSettings().GetHeaders();
    const PrintedTable table{{{1, std::min(last.fColumn, GetCellColCount())}},
                             {{firstRow, std::min(lastRow, GetCellRowCount())}},
                             headers ? GetRowHeaderWidth(false) : 0,
                             headers ? GetColHeaderHeight(false) : 0,
                             true};
    // Borders may reach beyond the outermost cells. The shift leaves room for them at the top and
    // left, and must be undone for the caller afterwards.
    painter->AddOffset(CellBlock::kBorderReach, CellBlock::kBorderReach);
    table.Paint(*this, *painter);
    painter->RestoreOffset();
}

void tbTabulon::PaintPageBreaks(VPainter* painter, const VRect& area, bool scaled)
{
    if (!fPageBreaksVisible)
        return;
    // Works on a copy of the paper, so the unprintable margins set here affect only the layout for
    // the screen.
    Paper paper = Paper::Of(GetPrintSession());
    paper.fUnprintable = PageMargins::Unprintable(GetPrintSession());
    const PageLayout layout(*this, paper, PageLayout::Use::kScreen);

    painter->SetLineWidth(kPageBreakWidth);
    painter->SetLineStdPattern(PatternStyle::kGray);
    painter->SetLineStdColor(StdColor::kBlack);
    painter->SetEraseStdColor(StdColor::kWhite);
    // A line is thick enough to reach into an area that it only touches.
    ForEachPageBreak(layout.fColumns, fCols, GetOriginX(scaled), area.GetLeft() - 1, area.GetRight(), scaled,
                     [&](int32_t x) { painter->DrawVLine(x, area.GetTop(), x, area.GetBottom()); });
    ForEachPageBreak(layout.fRows, fRows, GetOriginY(scaled), area.GetTop() - 1, area.GetBottom(), scaled,
                     [&](int32_t y) { painter->DrawVLine(area.GetLeft(), y, area.GetRight(), y); });
    // Width and pattern are set for whoever draws next with this painter.
    painter->SetLineWidth(1);
    painter->SetLineStdPattern(PatternStyle::kSolid);
}
