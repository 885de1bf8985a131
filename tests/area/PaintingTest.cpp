// What a sheet in a window shows.
#include "gridview/panes/VCellScrolledView.h"
#include "model/UserCommands.h"
#include "platform/windows/Screen.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/sheetview/SampleSheet.h"
#include "ui/docking/VToolBar.h"
#include "ui/docking/VToolBarWindow.h"

#include <ctime>

namespace {

using namespace test;

constexpr uint32_t kWhite = 0xFFFFFF;

class Painting : public AreaTest {
protected:
    Painting()
    {
        Run("area = qx.window{}");
        sheet = AreaOf("area").GetTabulon();
        sheet->SetCurrentCell(1, 20, false, RedrawMode::kNone);
    }

    void Repaint()
    {
        sheet->CheckRedraw();
        bench->loop.Settle();
    }

    /// On the screen, in the first pane.
    VRect PlaceOf(int32_t column, int32_t row) const
    {
        const VCellScrolledView* strip = VCellView::GetCellArea(sheet->FindPane(1, 1));
        const StGridOrigin origin(*sheet, strip);
        VRect rect;
        sheet->GetCellRect(column, row, rect, true);
        int32_t x = 0;
        int32_t y = 0;
        strip->GetPosInDesktop(x, y);
        rect.SetPosByOffset(x - strip->GetContentX(), y - strip->GetContentY());
        return rect;
    }

    static uint32_t At(int32_t x, int32_t y) { return platform::GetScreenPixel(platform::MakePoint(x, y)); }
    uint32_t BackOf(int32_t column, int32_t row) const
    {
        return At(PlaceOf(column, row).GetX() + 30, PlaceOf(column, row).GetY() + 1);
    }

    static std::vector<uint32_t> PixelsIn(const VRect& rect)
    {
        std::vector<uint32_t> pixels;
        for (int32_t y = rect.GetTop(); y < rect.GetBottom(); ++y) {
            for (int32_t x = rect.GetLeft(); x < rect.GetRight(); ++x)
                pixels.push_back(At(x, y));
        }
        return pixels;
    }

    /// Whether the left half of the cell holds more than one colour.
    bool HasInk(int32_t column, int32_t row) const
    {
        VRect inside = PlaceOf(column, row);
        inside.SetSize(inside.GetWidth() / 2, inside.GetHeight() - 1);
        const std::vector<uint32_t> pixels = PixelsIn(inside);
        return std::ranges::count(pixels, pixels.front()) != std::ssize(pixels);
    }

    static void KeepPicture(const std::string& name)
    {
        if (const char* pictures = std::getenv("ZIVU_PICTURES"))
            platform::SaveScreenAsPng(pictures + ("/" + name + ".png"));
    }

    tbTabulon* sheet;
};

TEST_F(Painting, ShowsEveryLayerAtEachZoom)
{
    FillSample(*sheet);
    for (const int32_t zoom : {100, 200}) {
        SCOPED_TRACE(zoom);
        sheet->SetZoom(zoom, RedrawMode::kInvalidate);
        Repaint();
        KeepPicture("sheet" + std::to_string(zoom));
        EXPECT_TRUE(HasInk(3, 1));
        EXPECT_TRUE(HasInk(2, 2));
        EXPECT_FALSE(HasInk(3, 2)) << "a filled cell stops the overflow";
        EXPECT_GT(PlaceOf(1, 4).GetHeight(), 2 * PlaceOf(1, 3).GetHeight());
        for (int32_t column = 1; column <= 4; ++column)
            EXPECT_TRUE(HasInk(column, 4)) << "wrapped and turned text in column " << column;
        EXPECT_TRUE(HasInk(3, 14));
        EXPECT_EQ(BackOf(4, 6), 0xDCE9F9u);
        EXPECT_EQ(BackOf(4, 7), 0xF6F9FEu);
        EXPECT_EQ(At(PlaceOf(4, 9).GetX() + 9, PlaceOf(4, 9).GetBottom() - 1), 0x203060u);
        EXPECT_EQ(BackOf(1, 11), 0xFFE08Au);
        EXPECT_TRUE(HasInk(1, 11));
        EXPECT_EQ(BackOf(3, 11), 0x5BB98Cu);
        EXPECT_FALSE(HasInk(3, 11));
    }
}

TEST_F(Painting, TheLastRowOfTheLargestSheetShowsWithItsWholeNumber)
{
    constexpr int32_t kLast = 0x0FFFFFFF;
    Run("zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF); zivu.SetCellText(area, 1, 0x0FFFFFFF, 'last')");
    sheet->AskFocus();
    Run("qx.key('end'); qx.play()");
    Repaint();
    KeepPicture("last row");
    EXPECT_TRUE(HasInk(1, kLast));

    // The number has ink in the middle of its header, and none at the header's sides.
    const auto* strip = static_cast<const VCellScrolledView*>(sheet->FindPane(1, 1)->GetLeftFrame());
    int32_t x = 0;
    int32_t y = 0;
    strip->GetPosInDesktop(x, y);
    const VRect cell = PlaceOf(1, kLast);
    const VRect header(x, cell.GetY(), strip->GetWidth(), cell.GetHeight());
    const auto column = [&](int32_t at) { return PixelsIn({at, header.GetY() + 2, 1, header.GetHeight() - 4}); };
    const auto plain = [&](int32_t at) {
        const std::vector<uint32_t> pixels = column(at);
        return std::ranges::count(pixels, pixels.front()) == std::ssize(pixels);
    };
    EXPECT_FALSE(plain(header.GetX() + header.GetWidth() / 2));
    for (const int32_t side : {header.GetX() + 1, header.GetRight() - 2})
        EXPECT_TRUE(plain(side)) << side - header.GetX();
}

TEST_F(Painting, AZoomKeepsTheCellAtEachPanesCornerThere)
{
    ASSERT_TRUE(sheet->DoSplit(true, 1, 200, false, false));
    ASSERT_TRUE(sheet->DoSplit(false, 1, 300, false, false));
    const auto corner = [&](int16_t paneColumn, int16_t paneRow) {
        const VCellScrolledView* strip = VCellView::GetCellArea(sheet->FindPane(paneColumn, paneRow));
        return std::pair{sheet->FindCol(strip->GetVirtualX() + 1, true),
                         sheet->FindRow(strip->GetVirtualY() + 1, true)};
    };
    const struct {
        int16_t paneColumn, paneRow;
        int32_t column, row;
    } panes[] = {{1, 1, 1, 1}, {2, 1, 4, 1}, {1, 2, 1, 30}, {2, 2, 6, 240}};
    for (const auto& pane : panes) {
        // A little into the cell, as a scroll bar leaves it.
        sheet->FindPane(pane.paneColumn, pane.paneRow)
            ->SetVirtualPos(sheet->GetColLeft(pane.column, true) + 3, sheet->GetRowTop(pane.row, true) + 3, true,
                            RedrawMode::kNone);
    }
    for (const int32_t zoom : {200, 50, 100}) {
        sheet->SetZoom(zoom, RedrawMode::kInvalidate);
        Repaint();
        for (const auto& pane : panes) {
            EXPECT_EQ(corner(pane.paneColumn, pane.paneRow), std::pair(pane.column, pane.row))
                << zoom << " in pane " << pane.paneColumn << ", " << pane.paneRow;
        }
    }
}

TEST_F(Painting, RepaintingAnyOneCellLeavesTheSamePixelsInEveryPane)
{
    FillSample(*sheet);
    Restyle(*sheet, {2, 1, 2, 1}, [](tbStyle& style) { style.SetLocked(kFlagOn); });
    sheet->SelectCellRange({2, 6, 3, 8}, CellSelectionAction::kReplace, 2, 6, false);
    ASSERT_TRUE(sheet->DoSplit(false, 1, 520, false, false));
    sheet->SetSortMark(2, true);
    Repaint();
    KeepPicture("split");
    const VRect screen(0, 0, 700, PlaceOf(1, 16).GetBottom());
    const std::vector<uint32_t> whole = PixelsIn(screen);
    for (int32_t row = 1; row <= 14; ++row) {
        for (int32_t column = 1; column <= 4; ++column) {
            sheet->DoPaintRange(VCellRange::Cell(column, row), true, true, true, false,
                                VCellView::ESplittedPaneDrawMode::kAllPanes);
        }
    }
    EXPECT_TRUE(PixelsIn(screen) == whole);

    sheet->HiliteFormula(VCellRange::Columns(2, 2));
    EXPECT_EQ(BackOf(2, 16), 0u);
    sheet->HiliteFormula(VCellRange::Columns(2, 2));
    EXPECT_TRUE(PixelsIn(screen) == whole);
}

TEST_F(Painting, OwnColourLiesOverRangeOverStyleSheetOverDefault)
{
    tbStyle style = sheet->GetDefaultStyle();
    style.SetBackColor({Color(0xFFFF00), kNoBackground});
    sheet->SetDefaultStyle(style);
    const uint16_t id = sheet->AddStyleSheet(VText("Red"));
    style = {};
    style.SetBackColor(tbColor(Color(0xFF0000)));
    sheet->SetStyleSheetStyle(id, style);
    Restyle(*sheet, {2, 2, 3, 2}, [&](tbStyle& own) { own.SetBaseStyle(id); });
    Colour(*sheet, VCellRange::Columns(3, 4), 0x00FF00, 0x00FF00);
    Colour(*sheet, {4, 2, 4, 2}, 0x0000FF, 0x0000FF);
    Restyle(*sheet, {4, 4, 4, 4}, [](tbStyle& own) { own.SetBackColor(tbColor(kNoBackground)); });
    Repaint();
    const std::tuple<int32_t, int32_t, uint32_t> cases[] = {{1, 1, kWhite},   {1, 2, 0xFFFF00}, {2, 2, 0xFF0000},
                                                            {3, 2, 0x00FF00}, {4, 2, 0x0000FF}, {4, 4, kWhite}};
    for (const auto& [column, row, expected] : cases)
        EXPECT_EQ(BackOf(column, row), expected) << column << ", " << row;
}

TEST_F(Painting, ALineGoesOnlyBetweenTwoCellsThatHideItAndHiddenCellsKeepTheirs)
{
    Restyle(*sheet, {1, 1, 2, 1}, [](tbStyle& style) { style.SetGridHidden(kFlagOn); });
    Restyle(*sheet, {1, 3, 1, 3}, [](tbStyle& style) { style.SetHidden(kFlagOn); });
    Type(*sheet, 1, 3, "Secret");
    Repaint();
    const auto rightLine = [&](int32_t c, int32_t r) {
        return At(PlaceOf(c, r).GetRight() - 1, PlaceOf(c, r).GetY() + 2);
    };
    EXPECT_EQ(rightLine(1, 1), kWhite);
    EXPECT_NE(rightLine(2, 1), kWhite);
    EXPECT_NE(At(PlaceOf(1, 1).GetX() + 5, PlaceOf(1, 1).GetBottom() - 1), kWhite);
    EXPECT_NE(rightLine(1, 3), kWhite);
    EXPECT_FALSE(HasInk(1, 3));
}

TEST_F(Painting, NoGridLineCrossesATextThatRunsOnIntoEmptyCells)
{
    Run(R"(
        zivu.SetCellString(area, 1, 1, "A long text that runs on into the empty cells")
        zivu.SetCellString(area, 3, 3, "Centred, it runs on both ways")
        zivu.SetCellProperty(area, 3, 3, 29, 2)
        zivu.SetCellString(area, 4, 5, "Right-aligned, it runs to the left")
        zivu.SetCellProperty(area, 4, 5, 29, 3)
        zivu.SetCellProperty(area, 4, 5, 22, 1)
    )");
    Repaint();
    KeepPicture("spread");
    // The right line of a cell, from its top to above its bottom line.
    const auto line = [&](int32_t column, int32_t row) {
        VRect rect = PlaceOf(column, row);
        return PixelsIn({rect.GetRight() - 1, rect.GetTop(), 1, rect.GetHeight() - 1});
    };
    const uint32_t grid = line(9, 9).front();
    ASSERT_NE(grid, kWhite);
    const std::tuple<int32_t, int32_t, bool> cases[] = {
        {1, 1, false}, {2, 1, false}, {3, 1, true}, {1, 2, true},  {1, 3, true}, {2, 3, false},
        {3, 3, false}, {4, 3, true},  {2, 5, true}, {3, 5, false}, {4, 5, true},
    };
    const std::vector<uint32_t> screen = PixelsIn({0, 0, 700, PlaceOf(1, 6).GetBottom()});
    for (const auto& [column, row, crossed] : cases) {
        // A glyph's smoothed edge may happen to have the grid's colour, but not a line of it.
        const auto greys = std::ranges::count(line(column, row), grid);
        EXPECT_TRUE(crossed ? greys == std::ssize(line(column, row)) : greys <= 2) << column << ", " << row;
    }
    for (int32_t column = 1; column <= 4; ++column) {
        sheet->DoPaintRange(VCellRange::Cell(column, 1), true, false, false, false,
                            VCellView::ESplittedPaneDrawMode::kAllPanes);
    }
    EXPECT_TRUE(PixelsIn({0, 0, 700, PlaceOf(1, 6).GetBottom()}) == screen) << "whichever cell is repainted";
}

// A text looks beside it for room to run on into. Columns without width give none, and were looked at one by one to
// the grid's end, at each paint: the columns after a text, hidden on a wide sheet, cost seconds a repaint. A run of
// them is passed at once, and a hidden cell that holds something still stops the text.
TEST_F(Painting, ATextPassesTheColumnsWithoutWidthBesideItAtOnce)
{
    Run(R"(
        zivu.SetDocumentProperty(area, 0, 4000000)
        zivu.SetColumnsWidth(area, 2, 4, 0)
        zivu.SelectColumns(area, 7, 4000000, 0)
        zivu.ExecuteCommand(area, 179)
        zivu.SetCellString(area, 1, 1, ("A long text "):rep(8))
        zivu.SetCellString(area, 1, 3, ("A long text "):rep(8))
        zivu.SetCellReal(area, 3, 3, 1)
    )");
    // The processor's time, which a loaded machine doesn't stretch: the walk to the grid's end took 9 s here.
    const std::clock_t started = std::clock();
    Repaint();
    EXPECT_LT(double(std::clock() - started) / CLOCKS_PER_SEC, 2.0);
    const auto inked = [&](int32_t column, int32_t row) {
        VRect inside = PlaceOf(column, row);
        inside.Inset(2, 2);
        return std::ranges::count(PixelsIn(inside), kWhite) < inside.GetWidth() * inside.GetHeight();
    };
    EXPECT_TRUE(inked(5, 1));
    EXPECT_TRUE(inked(6, 1));
    EXPECT_FALSE(inked(5, 3));
}

TEST_F(Painting, ANumberInTheStandardFormatShowsTheDigitsThatFitWhereOtherFormatsShowHashMarks)
{
    Run(R"(
        local function text(column, row, shown)
            zivu.SetCellString(area, column, row, "'" .. shown)
            zivu.SetCellProperty(area, column, row, 29, 3)
        end
        zivu.SetCellFormula(area, 1, 1, "=200/3")
        text(1, 2, "66.666666666667")
        zivu.SetCellFormula(area, 1, 3, "=-2/3")
        text(1, 4, "-0.666666666667")
        zivu.SetCellProperty(area, 1, 4, 13, zivu.RGBToColor(255, 0, 0))
        zivu.SetRangeProperty(area, 4, 1, 4, 4, 100, 40)
        zivu.SetCellFormula(area, 4, 1, "=1/7000000")
        text(4, 2, "1E-7")
        zivu.SetCellFormula(area, 4, 3, "=123456789")
        text(4, 4, "1E+8")
        for row = 1, 4 do
            zivu.SetCellString(area, row <= 2 and 2 or 3, row, "x")
        end
        for row = 1, 2 do
            zivu.SetCellProperty(area, 3, row, 7, 3)
        end
        zivu.SetCellReal(area, 3, 1, 123456789012345)
        zivu.SetCellReal(area, 3, 2, 987654321098765)
    )");
    Repaint();
    KeepPicture("numbers");
    const auto same = [&](tbCell first, tbCell second) {
        return PixelsIn(PlaceOf(first.fColumn, first.fRow)) == PixelsIn(PlaceOf(second.fColumn, second.fRow));
    };
    EXPECT_TRUE(same({1, 1}, {1, 2}));
    EXPECT_TRUE(same({1, 3}, {1, 4}));
    EXPECT_TRUE(same({4, 1}, {4, 2}));
    EXPECT_TRUE(same({4, 3}, {4, 4}));
    EXPECT_TRUE(same({3, 1}, {3, 2})) << "two numbers too long for their pattern show the same hash marks";
    EXPECT_TRUE(HasInk(3, 1));
}

// Each header asked whether its line was selected whole by going over every selected range: the odd rows of a large
// block, found by their colour and selected, made each repaint take seconds (8,000,000 ranges: 1.6 s for a Page Down,
// 3.2 s for the whole window, in the release build; three Page Downs over 400,000 ranges 17-19 s in the debug build).
// A strip now works that out for a stretch of lines at once.
TEST_F(Painting, HeadersShowTheirLinesSelectedWholeAtOnceHoweverManyRangesTheSelectionHolds)
{
    constexpr int32_t kRanges = 400000;
    Run("zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)");
    VCellRangeList ranges;
    for (int32_t row = 1; row < 2 * kRanges; row += 2)
        ranges.push_back(VCellRange::Rows(row, row));
    sheet->SelectFoundRanges(ranges);
    ASSERT_GE(sheet->GetSelRangesCount(), kRanges);
    sheet->AskFocus();
    // The processor's time, not the clock's: a loaded machine stretches the second several times over.
    const std::clock_t start = std::clock();
    Run("qx.play(function() for i = 1, 3 do qx.key('pagedown') end end)");
    Repaint();
    EXPECT_LT(std::clock() - start, 6 * CLOCKS_PER_SEC);

    // An odd row's header is pressed and an even row's isn't; no column is selected whole.
    const int32_t first = sheet->FindRowAt(sheet->FindPane(1, 1)->GetUserFrame()->GetVirtualY(), true);
    const int32_t odd = first % 2 == 1 ? first + 2 : first + 1;
    const auto* rowStrip = static_cast<const VCellScrolledView*>(sheet->FindPane(1, 1)->GetLeftFrame());
    const auto* columnStrip = static_cast<const VCellScrolledView*>(sheet->FindPane(1, 1)->GetTopFrame());
    int32_t x = 0;
    int32_t y = 0;
    rowStrip->GetPosInDesktop(x, y);
    const auto rowFace = [&](int32_t row) {
        const VRect cell = PlaceOf(1, row);
        return At(x + 3, cell.GetY() + cell.GetHeight() / 2);
    };
    EXPECT_NE(rowFace(odd), rowFace(odd + 1));
    EXPECT_EQ(rowFace(odd), rowFace(odd + 2));
    int32_t columnsX = 0;
    int32_t columnsY = 0;
    columnStrip->GetPosInDesktop(columnsX, columnsY);
    EXPECT_NE(At(PlaceOf(2, odd).GetX() + 3, columnsY + columnStrip->GetHeight() / 2), rowFace(odd));

    // Every range but one gone, the headers follow.
    sheet->SelectCellRange(VCellRange::Rows(odd + 1, odd + 1), CellSelectionAction::kReplace, 1, odd + 1, false);
    Repaint();
    EXPECT_EQ(rowFace(odd), rowFace(odd + 2));
    EXPECT_NE(rowFace(odd), rowFace(odd + 1));
}

TEST_F(Painting, TheSelectionIsTintedAndTheCurrentCellFramed)
{
    sheet->AskFocus();
    ASSERT_TRUE(sheet->IsFocused());
    sheet->SelectCellRange({2, 2, 3, 4}, CellSelectionAction::kReplace, 2, 2, true);
    Repaint();
    EXPECT_NE(BackOf(3, 3), kWhite);
    EXPECT_EQ(BackOf(4, 3), kWhite);
    EXPECT_EQ(BackOf(2, 2), kWhite);
    EXPECT_EQ(At(PlaceOf(2, 2).GetX(), PlaceOf(2, 2).GetY() + 4), 0u);

    sheet->SelectCellRange(VCellRange::Cell(5, 5), CellSelectionAction::kReplace, 5, 5, true);
    EXPECT_EQ(BackOf(3, 3), kWhite);
    EXPECT_EQ(At(PlaceOf(2, 2).GetX(), PlaceOf(2, 2).GetY() + 4), kWhite);
}

// A floating picture of 4,000 by 3,000 pixels holding a diagonal line and an upright one, drawn at every zoom and
// wherever the window is scrolled over it, in one paint or a strip at a time: at 1000 % it reaches past the plane of a
// picture's coordinates, 32,767 pixels each way.
// A tiled picture is copied from a block of its tiles, which each repaint made and freed: as large as the tile, here
// 2.5 MB.
TEST_F(Painting, ARepaintTilesAPictureFromTheBlockOfTheLast)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer";
    constexpr size_t kBlock = 2 << 20;
    Run("zivu.SetCellString(area, 1, 1, 'x'); zivu.SetRangeProperty(area, 1, 1, 1, 1, 12, 0xFF0000)"
        "picture = zivu.CreatePicture(area, 1, 1, 8, 40, 0); zivu.SelectRange(area, 2, 3, 2, 3, 0)"
        "tiled = zivu.AddPicture(area, picture, '', 0, 0); zivu.SetPictureProperty(area, tiled, 9, 3)"
        "zivu.SetPictureProperty(area, tiled, 6, 1100); zivu.SetPictureProperty(area, tiled, 7, 300)"
        "zivu.SelectRange(area, 20, 1, 20, 1, 0); qx.wait(1)"
        "assert(zivu.GetPictureProperty(area, tiled, 4) * zivu.GetPictureProperty(area, tiled, 5) * 4 > "
        + std::to_string(kBlock) + ")");
    const auto repaint = [&] {
        const test::AllocationWatch watch;
        Run("zivu.Redraw(area); qx.wait(1)");
        Repaint();
        return watch.GetLargest();
    };
    const VRect shown(PlaceOf(2, 3).GetX(), PlaceOf(2, 3).GetY(), 1100, 300);
    repaint();
    const std::vector<uint32_t> first = PixelsIn(shown);
    ASSERT_GT(first.size() - std::ranges::count(first, kWhite), first.size() / 20);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(repaint(), kBlock / 2);
        EXPECT_TRUE(PixelsIn(shown) == first);
    }
}

// A floating bar's window, repainted as its boxes follow the current cell, made a picture of its size to paint through
// each time, and freed it after.
TEST_F(Painting, AFloatingBarPaintsInThePictureOfItsLastPaint)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer";
    Run("zivu.SetCellString(area, 1, 1, 'plain'); zivu.SetCellString(area, 2, 1, 'other')"
        "zivu.SetRangeProperty(area, 2, 1, 2, 1, 20, 24); zivu.SetRangeProperty(area, 2, 1, 2, 1, 22, 1)");
    FloatBar(AreaOf("area"), kStyleBarID, 12);
    const VToolBarWindow& floater = *AreaOf("area").GetToolBar(kStyleBarID)->GetFloater();
    const size_t picture = size_t(floater.GetWidth()) * floater.GetHeight() * sizeof(uint32_t);
    int32_t x = 0;
    int32_t y = 0;
    floater.GetPosInDesktop(x, y);
    const VRect shown(x, y, floater.GetWidth(), floater.GetHeight());
    std::vector<uint32_t> faces[2];
    for (int step = 0; step < 6; ++step) {
        const test::AllocationWatch watch;
        Run("zivu.SelectRange(area, " + std::to_string(1 + step % 2) + ", 1, " + std::to_string(1 + step % 2)
            + ", 1, 0); qx.wait(5)");
        if (step >= 2) {
            EXPECT_LT(watch.GetLargest(), picture / 2) << step;
            EXPECT_TRUE(PixelsIn(shown) == faces[step % 2]) << step;
        } else
            faces[step] = PixelsIn(shown);
    }
    EXPECT_FALSE(faces[0] == faces[1]);
}

TEST_F(Painting, AFloatingPictureShowsItsLinesWhereTheyLieAtAnyZoomAndScroll)
{
    sheet->SetCurrentCell(100, 60000, false, RedrawMode::kNone);
    Run(R"(
        local body = string.pack(">I2I2", 0x0011, 0x02FF)
            .. string.pack(">I2i2i2I4I4i2i2i2i2I4", 0x0C00, -2, 0, 72 << 16, 72 << 16, 0, 0, 1000, 1000, 0)
            .. string.pack(">I2I2i2i2i2i2", 0x0001, 10, 0, 0, 1000, 1000)
            .. string.pack(">I2i2i2", 0x0007, 2, 2)
            .. string.pack(">I2i2i2i2i2", 0x0020, 100, 0, 900, 1000)
            .. string.pack(">I2i2i2i2i2", 0x0020, 0, 500, 1000, 500)
            .. string.pack(">I2", 0x00FF)
        local lines = string.pack(">I2i2i2i2i2", 0, 0, 0, 1000, 1000) .. body
        local picture = zivu.AddPicture(area, lines, "", 0, 0)
        for property, value in pairs({[0] = 1, [1] = 1, [9] = 5, [6] = 4000, [7] = 3000}) do
            zivu.SetPictureProperty(area, picture, property, value)
        end
    )");
    int32_t anchorColumn = 1;
    int32_t anchorRow = 1;
    const auto expectTheLinesWhereTheyLie = [&](int32_t zoom) {
        const VCellScrolledView* strip = VCellView::GetCellArea(sheet->FindPane(1, 1));
        int32_t stripX = 0;
        int32_t stripY = 0;
        strip->GetPosInDesktop(stripX, stripY);
        // From (0, 300) to (4,000, 2,700) of the picture's pixels, and upright at 2,000, with a pen of 8 by 6 that
        // hangs below and right of them.
        const double scale = zoom / 100.0;
        const VRect picture = PlaceOf(anchorColumn, anchorRow);
        const auto lineAt = [&](double x) { return picture.GetY() + 300 * scale + 0.6 * (x - picture.GetX()); };
        const double right = picture.GetX() + 4000 * scale;
        const double upright = picture.GetX() + 2000 * scale;
        const double penWidth = 8 * scale;
        const double penHeight = 6 * scale;
        int32_t inked = 0;
        int32_t astray = 0;
        // Every third column is enough to catch a piece astray.
        for (int32_t x = stripX; x < stripX + strip->GetWidth(); x += 3) {
            if (x < picture.GetX() || x >= right || (x >= upright - 1 && x <= upright + penWidth + 1))
                continue;
            const double top = lineAt(std::max<double>(x - penWidth, picture.GetX())) - 1;
            const double bottom = lineAt(x) + penHeight + 1;
            for (int32_t y = stripY; y < stripY + strip->GetHeight(); ++y) {
                if (At(x, y) == 0)
                    ++(y >= top && y <= bottom ? inked : astray);
            }
        }
        EXPECT_EQ(astray, 0);
        const double shownLeft = std::max<double>(stripX, picture.GetX());
        const double shownRight = std::min<double>(stripX + strip->GetWidth(), right);
        const bool crosses = shownLeft < shownRight && lineAt(shownRight) + penHeight >= stripY
                             && lineAt(shownLeft) < stripY + strip->GetHeight();
        EXPECT_EQ(inked > 0, crosses) << inked;
        return crosses;
    };

    const struct {
        int32_t zoom, x, y;
    } places[] = {{25, 0, 0},           {100, 0, 0},          {100, 2000, 1300},    {400, 0, 1000},
                  {400, 13000, 9000},   {1000, 0, 2700},      {1000, 0, 15000},     {1000, 0, 20800},
                  {1000, 31000, 21600}, {1000, 34560, 23580}, {1000, 36000, 24700}, {1000, 38000, 25900}};
    for (const auto& [zoom, x, y] : places) {
        SCOPED_TRACE(testing::Message() << zoom << " % at " << x << ", " << y);
        Run("zivu.SetAreaProperty(area, 36, " + std::to_string(zoom) + "); zivu.ScrollDocument(area, "
            + std::to_string(x) + ", " + std::to_string(y) + ", 0)");
        Repaint();
        expectTheLinesWhereTheyLie(zoom);
    }
    // The wheel moves what is shown and paints only the strip that comes into view.
    const VCellScrolledView* strip = VCellView::GetCellArea(sheet->FindPane(1, 1));
    VPoint inside;
    strip->GetPosInDesktop(inside);
    inside.SetPosByOffset(strip->GetWidth() / 2, strip->GetHeight() / 2);
    for (const auto& [x, y] : {std::pair{0, 17000}, std::pair{34560, 22000}}) {
        Run("zivu.ScrollDocument(area, " + std::to_string(x) + ", " + std::to_string(y) + ", 0)");
        Repaint();
        for (int notch = 1; notch <= 5; ++notch) {
            SCOPED_TRACE(testing::Message() << "from " << x << ", " << y << ", notch " << notch);
            const int32_t before = strip->GetContentY();
            Run("qx.move(" + std::to_string(inside.GetX()) + ", " + std::to_string(inside.GetY()) + "); qx.wheel(-1)");
            Repaint();
            ASSERT_GT(strip->GetContentY(), before);
            expectTheLinesWhereTheyLie(1000);
        }
    }

    // At the far corner of the largest sheet, which lies beyond 32 bits of pixels at 1000 %.
    constexpr int32_t kLast = 0x0FFFFFFF;
    Run(R"(
        zivu.SetDocumentProperty(area, 0, 0x0FFFFFFF)
        zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)
        zivu.SetPictureProperty(area, 1, 6, 400)
        zivu.SetPictureProperty(area, 1, 7, 300)
    )");
    for (const auto& [zoom, column, row] :
         {std::tuple{1000, kLast, kLast - 2}, std::tuple{100, kLast - 5, kLast - 25}}) {
        SCOPED_TRACE(testing::Message() << zoom << " % at the far corner");
        anchorColumn = column;
        anchorRow = row;
        Run("zivu.SetPictureProperty(area, 1, 0, " + std::to_string(column) + "); zivu.SetPictureProperty(area, 1, 1, "
            + std::to_string(row) + "); zivu.SetAreaProperty(area, 36, " + std::to_string(zoom)
            + "); zivu.ScrollDocument(area, 0x0FFFFFFF, 0x0FFFFFFF, 2)");
        Repaint();
        EXPECT_TRUE(expectTheLinesWhereTheyLie(zoom / 10)) << "the line is in sight";
    }
}

// Each repaint made a picture of the whole window to paint in, and freed it after: 4 MB for a window of 1280 by 800,
// which could come from fresh pages every time. A step of the wheel copied what stays in sight before it moved it.
TEST_F(Painting, ARepaintPaintsInThePictureOfTheLastUntilTheWindowChangesSizeAndAScrollMovesPixelsInPlace)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer";
    FillSample(*sheet);
    const auto repaint = [&] {
        const test::AllocationWatch watch;
        Run("zivu.Redraw(area); qx.wait(1)");
        Repaint();
        return watch.GetLargest();
    };
    const auto windowPicture = [&] {
        const VRect window = AreaOf("area").GetRectInWindow();
        return size_t(window.GetWidth()) * window.GetHeight() * sizeof(uint32_t);
    };
    const VRect shown(0, 0, 700, PlaceOf(1, 16).GetBottom());
    repaint();
    const std::vector<uint32_t> first = PixelsIn(shown);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(repaint(), windowPicture() / 4);
        EXPECT_TRUE(PixelsIn(shown) == first);
    }

    // A step of the wheel moves the pixels that stay in sight where they are.
    const VCellScrolledView* strip = VCellView::GetCellArea(sheet->FindPane(1, 1));
    VPoint inside;
    strip->GetPosInDesktop(inside);
    inside.SetPosByOffset(strip->GetWidth() / 2, strip->GetHeight() / 2);
    // The first makes the picture that the scrolled part paints through.
    for (int step = 0; step < 6; ++step) {
        const test::AllocationWatch watch;
        Run("qx.move(" + std::to_string(inside.GetX()) + ", " + std::to_string(inside.GetY()) + "); qx.wheel("
            + (step < 3 ? "-1" : "1") + ")");
        Repaint();
        if (step > 0) {
            EXPECT_LT(watch.GetLargest(), windowPicture() / 4) << step;
        }
    }
    EXPECT_TRUE(PixelsIn(shown) == first);

    // The window made smaller, its first repaint makes a picture of the new size, and the sheet shows as it did.
    const size_t before = windowPicture();
    Run("qx.screen(1000, 700); qx.wait(1)");
    Repaint();
    ASSERT_LT(windowPicture(), before);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(repaint(), windowPicture() / 4);
        EXPECT_TRUE(PixelsIn(shown) == first);
    }
}

} // namespace
