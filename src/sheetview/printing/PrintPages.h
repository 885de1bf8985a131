// A document cut into pages, once, and the drawing of any of them. The document must not change meanwhile.
#pragma once

#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "model/ranges/tbRange.h"
#include "sheetview/printing/PageLayout.h"

class VPainter;
class VPicture;
enum class tbPrintText : int32_t;

class PrintPages {
public:
    /// With `trim`, the ranges are cut after their last printable cell where the settings ask for it, and the user
    /// says whether the empty ones are printed.
    PrintPages(tbTabulon& view, const Paper& paper, bool trim = true);

    int32_t GetPageCount() const { return fPageCount; }
    /// Pages count from 1: range by range, each across and then down. The painter's origin is the paper's corner.
    void PaintPage(VPainter& painter, int32_t page, bool withCells = true) const;
    /// The same as a picture of the paper's size; null for a page that doesn't exist.
    std::unique_ptr<VPicture> RenderPage(int32_t page, bool withCells = true) const;

private:
    /// The pages of one range.
    struct Section {
        std::vector<PageLines> fColumns;
        std::vector<PageLines> fRows;

        size_t CountPages() const { return fColumns.size() * fRows.size(); }
    };

    std::vector<tbRange> ListRanges(bool trim) const;
    void PaintTextBand(VPainter& painter, int32_t page, bool isHeader) const;
    void PaintTable(VPainter& painter, const PageLines& columns, const PageLines& rows, bool withCells) const;

    tbTabulon& fView;
    PageLayout fLayout;
    std::vector<Section> fSections;
    int32_t fPageCount = 0;
    VText fTitle;
    VDate fDate;
    VHour fTime;
};
