// A document cut into pages, once, and the drawing of any of them. The document must not change meanwhile.
#pragma once

#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "model/ranges/tbRange.h"
#include "sheetview/printing/PageLayout.h"
#include "sheetview/printing/UsedPages.h"

class PagePicture;
class VPainter;
enum class tbPrintText : int32_t;

class PrintPages {
public:
    /// With `trim`, the ranges are cut after their last printable cell where the settings ask for it, and the user
    /// says whether the empty ones are printed. Of a range that holds something only the pages that hold something
    /// are printed (see UsedPages); an empty one that is printed prints all of its pages.
    PrintPages(tbTabulon& view, const Paper& paper, bool trim = true);
    PrintPages(const PrintPages&) = delete;

    int32_t GetPageCount() const { return fPageCount; }
    /// Pages count from 1: range by range, each across and then down. The painter's origin is the paper's corner.
    void PaintPage(VPainter& painter, int32_t page, bool withCells = true) const;
    /// The same as a picture of the paper's size, in parts where the paper reaches beyond a picture's coordinates;
    /// null for a page that doesn't exist.
    std::unique_ptr<PagePicture> RenderPage(int32_t page, bool withCells = true) const;

private:
    /// The pages of one range.
    struct Section {
        PageRuns fColumns;
        PageRuns fRows;
        UsedPages fUsed;
    };

    struct PrintedRange {
        tbRange fCells;
        bool fHoldsSomething;
    };

    std::vector<PrintedRange> ListRanges(bool trim) const;
    void PaintTextBand(VPainter& painter, int32_t page, bool isHeader) const;
    void PaintTable(VPainter& painter, const PageLines& columns, const PageLines& rows, bool withCells) const;

    tbTabulon& fView;
    PageLayout fLayout;
    std::vector<std::unique_ptr<Section>> fSections; ///< Each refers to the layout.
    int32_t fPageCount = 0;
    int32_t fScale; ///< Of the paper, in percent.
    VText fTitle;
    VDate fDate;
    VHour fTime;
};
