#include "sheetview/printing/PrintPages.h"

#include "graphics/images/VPictData.h"
#include "graphics/painters/StPainterOffset.h"
#include "graphics/painters/VPictureRecorder.h"
#include "graphics/painters/VPrinterPainter.h"
#include "host/VEngine.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"
#include "sheetview/painting/CellBlock.h"
#include "sheetview/printing/PagePicture.h"
#include "sheetview/printing/PrintedTable.h"
#include "system/resources/VResourceFile.h"

namespace {

constexpr int16_t kPrintEmptyRangesQuestion = 21;
/// The finest detail that a printed page shows is taken as a sixteenth of a point; at full scale a pixel of the page is
/// a point.
constexpr int32_t kDetailsToThePoint = 16;

/// For a scope, the painter knows how long a gap it draws can be without showing.
class StUnseenLength {
public:
    StUnseenLength(VPainter& painter, int32_t length)
        : fPainter(painter)
        , fBefore(painter.GetUnseenLength())
    {
        painter.SetUnseenLength(length);
    }
    StUnseenLength(const StUnseenLength&) = delete;
    ~StUnseenLength() { fPainter.SetUnseenLength(fBefore); }

private:
    VPainter& fPainter;
    int32_t fBefore;
};

} // namespace

PrintPages::PrintPages(tbTabulon& view, const Paper& paper, bool trim)
    : fView(view)
    , fLayout(view, paper, PageLayout::Use::kPrinting)
    , fScale(std::max(paper.fScale, 1))
{
    int64_t count = 0;
    for (const auto& [range, holdsSomething] : ListRanges(trim)) {
        PageRuns columns(fLayout.fColumns, {range.GetLeft(), range.GetRight()});
        PageRuns rows(fLayout.fRows, {range.GetTop(), range.GetBottom()});
        // A range that reaches the sheet's end prints the pages that hold something; another one all of its pages.
        const bool farReaching =
            range.GetRight() >= view.GetCellColCount() || range.GetBottom() >= view.GetCellRowCount();
        UsedPages used =
            holdsSomething && farReaching ? UsedPages::Find(view, range, columns, rows) : UsedPages::All(columns, rows);
        fSections.push_back(std::make_unique<Section>(std::move(columns), std::move(rows), std::move(used)));
        count = Saturate<int32_t>(count + fSections.back()->fUsed.GetCount());
    }
    fPageCount = static_cast<int32_t>(count);

    if (const VString* title = view.GetParent()->GetTitle())
        fTitle = *title;
    fDate.FromToday();
    fTime.FromNow();
}

std::vector<PrintPages::PrintedRange> PrintPages::ListRanges(bool trim) const
{
    const tbPrintSettings settings = fView.GetPrinterSettings();
    tbCell last;
    if (settings.GetRanges().GetCount() == 0) {
        fView.GetLastPrintableCell(last.fColumn, last.fRow);
        tbRange whole(1, 1, last.fColumn, last.fRow);
        whole.Intersect(fView.GetSheetRange());
        return whole.IsEmpty() ? std::vector<PrintedRange>() : std::vector{PrintedRange{whole, true}};
    }

    std::vector<PrintedRange> ranges;
    std::optional<bool> keepsEmptyRanges;
    for (tbRange range : settings.GetRanges()) {
        range.Intersect(fView.GetSheetRange());
        if (range.IsEmpty())
            continue;
        const VCellRange cells = range.ToVCellRange();
        const bool printable = fView.GetLastPrintableCell(last.fColumn, last.fRow, &cells)
                               && last.fColumn >= range.GetLeft() && last.fRow >= range.GetTop();
        if (trim) {
            if (!printable && !keepsEmptyRanges)
                keepsEmptyRanges = gEngine->Confirm(*gResFile, kSheetMessages, kPrintEmptyRangesQuestion);
            if (!printable && !*keepsEmptyRanges)
                continue;
            if (printable && settings.GetCompact())
                range.Intersect({1, 1, last.fColumn, last.fRow});
        }
        ranges.push_back({range, printable});
    }
    return ranges;
}

void PrintPages::PaintPage(VPainter& painter, int32_t page, bool withCells) const
{
    if (page < 1 || page > fPageCount)
        return;
    auto section = fSections.begin();
    int64_t index = page - 1;
    while (index >= (*section)->fUsed.GetCount())
        index -= (*section++)->fUsed.GetCount();
    const auto [rowPage, columnPage] = (*section)->fUsed.Get(index);

    // At a small scale, a gap of a few pixels is too short for any printer to show, and borders may close it.
    const StUnseenLength unseen(painter, Paper::kFullScale / (kDetailsToThePoint * fScale));

    PaintPaper(painter, fLayout.fWidth, fLayout.fHeight, [&] {
        painter.SaveClip();
        painter.ClipVRectInClip({0, 0, fLayout.fWidth, fLayout.fHeight});
        if (fLayout.fHeaderBand > 0)
            PaintTextBand(painter, page, true);
        if (fLayout.fFooterBand > 0)
            PaintTextBand(painter, page, false);
        PaintTable(painter, (*section)->fColumns.GetLines(columnPage), (*section)->fRows.GetLines(rowPage), withCells);
        painter.RestoreClip();
    });
}

std::unique_ptr<PagePicture> PrintPages::RenderPage(int32_t page, bool withCells) const
{
    if (page < 1 || page > fPageCount)
        return nullptr;
    // Each part is recorded with its corner at the picture's, and the page is painted through it once for each.
    const int32_t width = std::max(fLayout.fWidth, 1);
    const int32_t height = std::max(fLayout.fHeight, 1);
    std::vector<PagePicture::Part> parts;
    for (int32_t top = 0; top < height; top = AddCoords(top, kPaperPart)) {
        for (int32_t left = 0; left < width; left = AddCoords(left, kPaperPart)) {
            const VRect place(left, top, std::min(kPaperPart, width - left), std::min(kPaperPart, height - top));
            VPictureRecorder recorder(0, 0, place.GetWidth(), place.GetHeight());
            recorder.SetEraseStdColor(StdColor::kWhite);
            recorder.EraseVRect(0, 0, place.GetWidth(), place.GetHeight());
            recorder.ClipVRect({0, 0, place.GetWidth(), place.GetHeight()});
            const StPainterOffset corner(recorder, -left, -top);
            PaintPage(recorder, page, withCells);
            parts.push_back({place, recorder.GetImage()});
        }
    }
    return std::make_unique<PagePicture>(fLayout.fWidth, fLayout.fHeight, std::move(parts));
}

void PrintPages::PaintTextBand(VPainter& painter, int32_t page, bool isHeader) const
{
    const tbPrintSettings& settings = fView.GetPrinterSettings();
    tbStyle style;
    settings.GetStyle().PrepareStyle(&fView, style, true, false);
    style.GetFont().DoSetFont(&fView, &painter, false);

    const int32_t height = painter.GetFontHeight();
    const int32_t left = fLayout.fMargins.fLeft;
    const int32_t right = fLayout.fWidth - fLayout.fMargins.fRight;
    const int32_t top = isHeader ? fLayout.fMargins.fTop : fLayout.fHeight - fLayout.fMargins.fBottom - height;
    FillOnPaper(painter, {left, isHeader ? top : top + 1, right - left, height - 1},
                style.GetBackColor().GetEvenColor());
    if (settings.GetBorder()) {
        const int32_t y = isHeader ? top + height : top;
        painter.SetLineWidth(1);
        painter.SetLineStdPattern(PatternStyle::kBlack);
        painter.SetLineStdColor(StdColor::kBlack);
        painter.DrawVLine(left, y, right, y);
    }

    const auto draw = [&](tbPrintText place, int32_t anchor, double shareBeforeAnchor) {
        VText text;
        if (!settings.ComputeText(place, text, {fTitle, page, fPageCount, fDate, fTime}))
            return;
        const auto before = Saturate<int32_t>(shareBeforeAnchor * painter.GetTextWidth(text));
        painter.SetTextPos(anchor - before, top + painter.GetFontAscent());
        painter.DrawText(text);
    };
    draw(isHeader ? tbPrintText::kTopLeft : tbPrintText::kBottomLeft, left, 0);
    draw(isHeader ? tbPrintText::kTopCenter : tbPrintText::kBottomCenter, left + ((right - left) >> 1), 0.5);
    draw(isHeader ? tbPrintText::kTopRight : tbPrintText::kBottomRight, right, 1);
}

void PrintPages::PaintTable(VPainter& painter, const PageLines& columns, const PageLines& rows, bool withCells) const
{
    constexpr int32_t kReach = CellBlock::kBorderReach;
    // Repeated lines may run to the end of the sheet; only those that reach the page are drawn.
    const PageLines shownColumns = fLayout.fColumns.CutToRoom(columns, fLayout.fCellsWidth);
    const PageLines shownRows = fLayout.fRows.CutToRoom(rows, fLayout.fCellsHeight);
    // The block ends with the last pixel of its last lines, which its grid and borders share with the next page's:
    // whatever the next page's borders draw beyond stays off this one. A line that is larger than the page is cut
    // before it reaches the margins or the footer.
    const auto blockEnd = [](int32_t header, int32_t used, int32_t room) {
        return AddCoords(header, std::clamp(used, 0, std::max(room, 0)));
    };
    const int32_t right =
        blockEnd(fLayout.fRowHeaderWidth, fLayout.fColumns.Measure(shownColumns), fLayout.fCellsWidth);
    const int32_t bottom = blockEnd(fLayout.fColHeaderHeight, fLayout.fRows.Measure(shownRows), fLayout.fCellsHeight);
    const auto inset = [&](int32_t available, int32_t used) {
        return fView.GetPrinterSettings().GetCentered() && used < available ? (available - used) / 2 : 0;
    };
    painter.AddOffset(fLayout.fMargins.fLeft, fLayout.fMargins.fTop + fLayout.fHeaderBand);
    painter.AddOffset(inset(fLayout.fCellsWidth, fLayout.fColumns.Measure(columns)),
                      inset(fLayout.fCellsHeight, fLayout.fRows.Measure(rows)));
    painter.SaveClip();
    painter.ClipVRectInClip({-kReach, -kReach, right + kReach, bottom + kReach});
    PrintedTable{shownColumns, shownRows, fLayout.fRowHeaderWidth, fLayout.fColHeaderHeight, false, withCells}.Paint(
        fView, painter);
    painter.RestoreClip();
    painter.RestoreOffset();
    painter.RestoreOffset();
}
