// A grid whose lines reach far beyond 32 bits of pixels: its far lines are reached, painted and clicked as near ones.
#include "platform/graphics/Ports.h"
#include "platform/windows/Windows.h"
#include "tests/support/gridview/PaneTest.h"
#include "ui/scrolling/VScrollBar.h"

using platform::InputScript;

namespace {

constexpr int32_t kLargest = 0x0FFFFFFF;

class FarLines : public PaneTest {
protected:
    FarLines()
    {
        fGrid->SetCellColCount(kLargest, true);
        fGrid->SetCellRowCount(kLargest, true);
    }

    /// The window with the grid scrolled as far as it goes both ways.
    std::vector<uint32_t> FarCorner()
    {
        fGrid->Scroll(int64_t{1} << 50, int64_t{1} << 50, 1, 1, RedrawMode::kInvalidate, true);
        Play();
        const auto pixels = platform::GetPortPixels(platform::GetWindowPort(fWindow->GetParentMacHwnd()));
        return {pixels.begin(), pixels.end()};
    }

    void DragThumbToTheEnd(const VScrollBar& bar, bool vertical)
    {
        int16_t left, top, right, bottom;
        bar.GetThumbCoords(left, top, right, bottom);
        if (vertical)
            InputScript().Drag(At(bar, 8, top + 6), At(bar, 8, bar.GetHeight() + 40));
        else
            InputScript().Drag(At(bar, left + 6, 8), At(bar, bar.GetWidth() + 40, 8));
        Play();
    }
};

TEST_F(FarLines, TheFarCornerShowsAsTheSameLinesDoNearTheStart)
{
    ASSERT_GT(fGrid->GetRowAxis().GetExtent(kLargest, true), INT32_MAX);
    ASSERT_GT(fGrid->GetColAxis().GetExtent(kLargest, true), INT32_MAX);
    const std::vector<uint32_t> far = FarCorner();
    KeepPicture("far corner");

    // The same last lines at the same sizes, with every line before them a pixel wide: the whole grid now fits in
    // 32 bits, and must look the same.
    constexpr int32_t kSized = 80;
    const int32_t width = fGrid->GetColWidth(kDefaultLine, false);
    const int32_t height = fGrid->GetRowHeight(kDefaultLine, false);
    fGrid->SkipReset();
    fGrid->SetColWidth(1, kDefaultLine, RedrawMode::kNone);
    fGrid->SetRowHeight(1, kDefaultLine, RedrawMode::kNone);
    for (int32_t line = kLargest - kSized + 1; line <= kLargest; ++line) {
        fGrid->SetColWidth(width, line, RedrawMode::kNone);
        fGrid->SetRowHeight(height, line, RedrawMode::kNone);
    }
    fGrid->StopToSkipReset();
    fGrid->DoColsWidthChanged(RedrawMode::kInvalidate);
    fGrid->DoRowsHeightChanged(RedrawMode::kInvalidate);
    ASSERT_LT(fGrid->GetRowAxis().GetExtent(kLargest, true), INT32_MAX);
    ASSERT_LT(fGrid->GetColAxis().GetExtent(kLargest, true), INT32_MAX);
    EXPECT_TRUE(FarCorner() == far);
    KeepPicture("near corner");
}

TEST_F(FarLines, TheThumbsReachTheLastLinesAndAClickThereHitsItsCell)
{
    DragThumbToTheEnd(*Pane().GetVScrollBar(), true);
    DragThumbToTheEnd(*Pane().GetHScrollBar(), false);
    VCellRange shown;
    fGrid->GetVisibleRange(&Area(), shown);
    EXPECT_EQ(shown.GetBottom(), kLargest);
    EXPECT_EQ(shown.GetRight(), kLargest);
    EXPECT_EQ(Pane().GetVScrollBar()->GetScroll(), Area().GetVirtualY());

    InputScript().Click(AtCell(kLargest - 1, kLargest - 2));
    Play();
    int32_t column = 0;
    int32_t row = 0;
    fGrid->GetCurrentCell(column, row);
    EXPECT_EQ(column, kLargest - 1);
    EXPECT_EQ(row, kLargest - 2);
    EXPECT_TRUE(ShowsAsRepainted());

    // Back at the start, the grid shows its first cells where it always has.
    InputScript().MoveTo(At(Area(), 100, 50)).Wheel(1);
    fGrid->Scroll(-(int64_t{1} << 50), -(int64_t{1} << 50), 1, 1, RedrawMode::kInvalidate, true);
    Play();
    EXPECT_EQ(Area().GetVirtualY(), 0);
    EXPECT_EQ(Area().GetContentY(), 0);
    InputScript().Click(AtCell(2, 3));
    Play();
    fGrid->GetCurrentCell(column, row);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(ShowsAsRepainted());
}

} // namespace
