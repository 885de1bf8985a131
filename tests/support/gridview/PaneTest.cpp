/*
 * Paints cells that carry their own column and row, turns clicks into selecting and resizing, and
 * compares the window's pixels before and after a full repaint. PaneTest puts such a grid of 40 by
 * 5000 cells into the window and computes the global points at which a test can click.
 */
#include "tests/support/gridview/PaneTest.h"

#include "graphics/painters/VPainter.h"
#include "platform/graphics/Ports.h"
#include "platform/windows/Screen.h"
#include "platform/windows/Windows.h"
#include "ui/events/VClic.h"

#include <cstdlib>

namespace test {

namespace {

std::vector<uint32_t> PixelsOf(const VWindow& window)
{
    const auto pixels = platform::GetPortPixels(platform::GetWindowPort(window.GetParentMacHwnd()));
    // The caller gets its own copy, so a picture taken before a repaint does not change with it.
    return {pixels.begin(), pixels.end()};
}

} // namespace

LabelledGrid::LabelledGrid(VView* parent, int32_t columns, int32_t rows)
    : VCellView(parent, true, true, true, true, columns, rows, true, true, false)
{
    SetCellSelectionMode(CellSelectionMode::kAll);
    SetHeadersActiveLook(true);
    SetSelectionHilite(true);
    SetCurrentCellHilite(true);
}

void LabelledGrid::DoPaintCell(VPainter* painter, const VRegion* region, VSplittedPane* pane, int32_t column,
                               int32_t row, const VRect& rect, bool isActivePane, int16_t pass, bool scaled)
{
    ++fCellsPainted;
    // A patterned line is anchored to the port, and so differs with the way that it came to the screen.
    painter->SetLineStdPattern(PatternStyle::kSolid);
    painter->SetLineStdColor(StdColor::kGray20);
    // Only in the kRepaint mode does the cell show its selection itself, by a yellow ground; in
    // other modes its ground stays white.
    const bool showsSelected = GetCellHiliteMode() == ESelectionHiliteMode::kRepaint && IsCellSelected(column, row);
    painter->SetEraseStdColor(showsSelected ? StdColor::kYellow : StdColor::kWhite);
    VCellView::DoPaintCell(painter, region, pane, column, row, rect, isActivePane, pass, scaled);

    // The label is clipped to its cell, so that a long one in a narrow column does not spill into
    // the neighbour. The former clip is put back for the next cell.
    painter->SaveClip();
    painter->ClipVRect(rect, true);
    painter->SetStdFont(StdFont::kText);
    painter->SetTextStdColor(StdColor::kBlack);
    painter->SetTextPos(rect.GetX() + 4, rect.GetY() + 14);
    painter->DrawText(VText((std::to_string(column) + "," + std::to_string(row)).c_str()));
    painter->RestoreClip();
}

void LabelledGrid::DoClicInCell(VCellScrolledView* strip, int32_t, int32_t, VClic& clic)
{
    // Only the press selects; the release is ignored.
    if (!clic.IsUp())
        SelectCellsByClic(strip, clic);
}

void LabelledGrid::DoClicInColHeader(VCellScrolledView* strip, int32_t, int32_t, VClic& clic)
{
    int32_t column, width;
    // SizeCol is asked only on a press, and column and width are read only if it returns true. Any
    // other click goes on to DoClicInCell, which selects on a press and ignores a release.
    if (!clic.IsUp() && SizeCol(strip, clic, column, width))
        SetColWidth(width == kFitSize ? kFittedWidth : width, column, RedrawMode::kInvalidate);
    else
        DoClicInCell(strip, 0, 0, clic);
}

void LabelledGrid::DoClicInRowHeader(VCellScrolledView* strip, int32_t, int32_t, VClic& clic)
{
    int32_t row, height;
    if (!clic.IsUp() && SizeRow(strip, clic, row, height))
        SetRowHeight(height, row, RedrawMode::kInvalidate);
    else
        DoClicInCell(strip, 0, 0, clic);
}

PaneTest::PaneTest()
    : fGrid(new LabelledGrid(fWindow.get(), 40, 5000))
{
    Play();
}

VCellScrolledView& PaneTest::Area(int16_t column, int16_t row) const
{
    return *VCellView::GetCellArea(&Pane(column, row));
}

platform::Point PaneTest::AtCell(int32_t column, int32_t row) const
{
    const StGridOrigin origin(*fGrid, &Area());
    VRect rect;
    fGrid->GetCellRect(column, row, rect, true);
    // The middle of the cell, less the content's offset: a cell at x 100 that is 60 wide, with the
    // content at 40, gives 90.
    return At(Area(), rect.GetX() + rect.GetWidth() / 2 - Area().GetContentX(),
              rect.GetY() + rect.GetHeight() / 2 - Area().GetContentY());
}

platform::Point PaneTest::AtColHeader(int32_t column) const
{
    // The cell supplies only the horizontal place, so any row would do. The height is taken 10
    // below the pane's top, within the header.
    return platform::MakePoint(AtCell(column, 1).h, At(Pane(), 10, 10).v);
}

platform::Point PaneTest::AtRowHeader(int32_t row) const
{
    return platform::MakePoint(At(Pane(), 10, 10).h, AtCell(1, row).v);
}

testing::AssertionResult PaneTest::ShowsAsRepainted()
{
    // Pending work is played first, so that the first picture is what the test's actions really
    // left on the screen.
    Play();
    const std::vector<uint32_t> shown = PixelsOf(*fWindow);
    fGrid->Redraw(RedrawMode::kInvalidate);
    Play();
    const std::vector<uint32_t> repainted = PixelsOf(*fWindow);
    // Two empty pictures would be equal, so missing pixels must fail here rather than pass.
    if (shown.size() != static_cast<size_t>(fWindow->GetWidth() * fWindow->GetHeight()))
        return testing::AssertionFailure() << "the window has no pixels to compare";
    const auto first = std::mismatch(shown.begin(), shown.end(), repainted.begin()).first - shown.begin();
    if (first == std::ssize(shown))
        return testing::AssertionSuccess();
    // The index runs row by row: in a window 400 wide, index 2010 is reported as "10, 5".
    return testing::AssertionFailure() << "differs at " << first % fWindow->GetWidth() << ", "
                                       << first / fWindow->GetWidth();
}

void PaneTest::KeepPicture(const std::string& name)
{
    if (const char* folder = std::getenv("ZIVU_PICTURES"))
        platform::SaveScreenAsPng(std::string(folder) + "/" + name + ".png");
}

} // namespace test
