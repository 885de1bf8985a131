// A cell view that fills a window and answers the mouse as a sheet does, and ways to compare what the screen shows.
#pragma once

#include "gridview/VCellView.h"
#include "gridview/panes/VCellScrolledView.h"
#include "tests/support/ui/UiTest.h"

namespace test {

/// Every cell shows its own name, so that a cell in the wrong place is a wrong picture.
class LabelledGrid : public VCellView {
public:
    static constexpr int32_t kFittedWidth = 33;

    LabelledGrid(VView* parent, int32_t columns, int32_t rows);

    void DoPaintCell(VPainter* painter, const VRegion* region, VSplittedPane* pane, int32_t column, int32_t row,
                     const VRect& rect, bool isActivePane, int16_t pass, bool scaled) override;
    void DoClicInCell(VCellScrolledView* strip, int32_t, int32_t, VClic& clic) override;
    void DoClicInColHeader(VCellScrolledView* strip, int32_t, int32_t, VClic& clic) override;
    void DoClicInRowHeader(VCellScrolledView* strip, int32_t, int32_t, VClic& clic) override;
    int32_t GetColMinWidth(int32_t, int32_t, int32_t) override { return kFittedWidth; }
    bool CatchClicInCell(VCellScrolledView*, VClic&) override { return fCatchesClics; }

    bool fCatchesClics = false;
    int32_t fCellsPainted = 0;
};

class PaneTest : public UiTest {
protected:
    PaneTest();

    VSplittedPane& Pane(int16_t column = 1, int16_t row = 1) const { return *fGrid->FindPane(column, row); }
    VCellScrolledView& Area(int16_t column = 1, int16_t row = 1) const;
    /// Global points: the middle of a cell of the first pane, and of its headers.
    platform::Point AtCell(int32_t column, int32_t row) const;
    platform::Point AtColHeader(int32_t column) const;
    platform::Point AtRowHeader(int32_t row) const;

    /// Plays the script, and then says whether a full repaint would leave the screen as it is.
    testing::AssertionResult ShowsAsRepainted();
    /// Saves the screen in the folder that ZIVU_PICTURES names, if it names one.
    static void KeepPicture(const std::string& name);

    /// 40 columns and 5,000 rows.
    LabelledGrid* fGrid;
};

} // namespace test

using test::PaneTest;
