// Floating pictures: their record, their place, their handles and their drawing.
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "host/language/VEngineObject.h"
#include "model/pictures/tbPictureList.h"
#include "tests/model/styles/StyleTestTools.h"
#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/model/SheetTest.h"

namespace {

using enum PictureHandle;

/// Blue, with a red top left quarter.
std::unique_ptr<VPictData> Flag(int32_t width, int32_t height)
{
    VPictureRecorder recorder(0, 0, width, height);
    recorder.SetFillStdPattern(PatternStyle::kSolid);
    recorder.SetFillColor(MakeRGBLong(0, 0, 255));
    recorder.FillVRect(0, 0, width, height);
    // The order matters: the red is laid over the blue that already fills the whole area. At 40 by
    // 20 it covers 20 by 10.
    recorder.SetFillColor(MakeRGBLong(255, 0, 0));
    recorder.FillVRect(0, 0, width / 2, height / 2);
    return recorder.GetImage();
}

workbench::Picture HostFlag(int32_t width, int32_t height)
{
    const auto image = Flag(width, height);
    // The length is passed because picture data may contain zero bytes. The string copies them, so
    // the value outlives `image`.
    return {std::string(*image->GetData(), image->GetSize())};
}

std::array<int32_t, 4> Coords(const VRect& rect)
{
    // These are position and size, unlike the boxes of the drawing tests, which hold four edges.
    return {rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight()};
}

struct PicturesTest : SheetTest {
    PicturesTest()
    {
        // The coordinates in the tests rest on these sizes: column 3 starts at 160 and row 10 at
        // 180.
        sheet.SetColWidth(80, kDefaultLine, RedrawMode::kNone);
        sheet.SetRowHeight(20, kDefaultLine, RedrawMode::kNone);
    }

    tbPicture& Add(const VRect& rect)
    {
        // PasteImage returns the number of the new picture, counted from 1 as GetNth expects.
        tbPicture& picture = *pictures.GetNth(sheet.PasteImage(1, 1, Flag(40, 20)));
        picture.FromRect(sheet, rect, false);
        return picture;
    }

    tbPicture& Bind(const char* expression)
    {
        return *pictures.GetNth(sheet.PasteImage(1, 1, std::make_unique<VEngineObject>(VText(expression))));
    }

    void Paint(VOffscreenPainter& painter, int16_t pass = tbPictureList::kPassInFront, bool scaled = true)
    {
        pictures.DoPaint(sheet, &painter, nullptr, VRect(0, 0, painter.GetWidth(), painter.GetHeight()), true, pass,
                         scaled);
    }

    // This is the sheet's own list, so calls through `sheet` and through `pictures` act on the
    // same pictures.
    tbPictureList& pictures = sheet.GetPictureList();
};

TEST_F(PicturesTest, TheStoredFormIsFixedAndDamageStopsTheReader)
{
    tbPicture& picture = *pictures.GetNth(sheet.PasteImage(3, 4, std::unique_ptr<VImageData>()));
    // The anchor, the sizes and the offsets all have different values, so two of them stored in
    // the wrong order would change the record.
    picture.SetWidth(100);
    picture.SetHeight(1);
    picture.SetHOffset(-1);
    picture.SetVOffset(2);
    picture.SetBehind(true);
    picture.SetLocked(true);
    const std::string record = "00020000000300000004000007D00000001405010001FFFFFFEC000000280000000000000000";
    EXPECT_EQ(test::StoredHex(pictures), "000100000001" + record);

    tbPictureList read;
    // The count promises far more records than follow. The reader must stop with an error at the
    // end of the data, yet keep the one record that it completed.
    EXPECT_EQ(test::ReadHex(read, "00017FFFFFFF" + record + "0002", &std::as_const(sheet)), kErrEndOfData);
    EXPECT_EQ(test::StoredHex(read), "000100000001" + record);
    EXPECT_EQ(read.GetNth(1)->GetImage(), nullptr);
    // The first is a newer list, the second a known list whose record is newer. Both are raised as
    // language errors, while running out of data is returned as a code.
    for (const char* newer : {"0002", "0001000000010003"})
        EXPECT_EQ(test::ErrorOf([&] { test::ReadHex(read, newer, &std::as_const(sheet)); }),
                  TBLanguageErrorKind::kNewerVersion);
}

TEST_F(PicturesTest, ABoundPictureFollowsTheHostUnlessItsSizeIsFixedOrItIsFrozen)
{
    data.variables.Set("Logo", HostFlag(30, 10));
    Bind("Logo");
    Bind("Logo").SetFixedSize(true);
    Bind("Logo").SetSelected(true);
    // Only the selected picture, the third, is frozen.
    pictures.DoFreezeReferences(false);
    // This is stored before the host value changes, so a width of 50 in the list read later can
    // only come from asking the host again.
    const std::string stored = test::StoredHex(pictures);

    data.variables.Set("Logo", HostFlag(50, 10));
    sheet.ComputeNow(false);
    tbPictureList read;
    ASSERT_EQ(test::ReadHex(read, stored, &std::as_const(sheet)), kNoError);
    for (const tbPictureList* list : {&pictures, &read}) {
        std::vector<int32_t> widths;
        for (const auto& picture : *list)
            widths.insert(widths.end(), {picture->GetWidth(), picture->GetOriginalWidth()});
        // Each pair is the width and the original width. The first picture follows in both, the
        // second keeps its frame of 30 but learns the new original width, and the frozen third
        // keeps both.
        EXPECT_EQ(widths, (std::vector{50, 50, 30, 50, 30, 30}));
    }
}

TEST_F(PicturesTest, AMethodMayRecomputeOrRemoveThePictureThatCallsIt)
{
    int calls = 0;
    data.language.Methods().Define("Chart", [&](std::span<const workbench::Value>) {
        ++calls;
        // This must not call the method again, or the two would recurse without end.
        sheet.ComputeNow(false);
        pictures.DoFreezeReferences(true);
        sheet.DeleteNthPicture(1);
        return HostFlag(8, 8);
    });
    // The first call comes from pasting, and the picture must still be there afterwards. The
    // second comes from ComputeNow and removes the picture that is being computed.
    EXPECT_EQ(Bind("Chart").GetWidth(), 8);
    sheet.ComputeNow(false);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(pictures.GetCount(), 0);
}

TEST_F(PicturesTest, APictureFollowsItsAnchorAndStaysOnTheSheet)
{
    sheet.SetCellColCount(5, true);
    sheet.SetCellRowCount(20, true);
    tbPicture& picture = Add({170, 185, 100, 30});
    int32_t column, row;
    EXPECT_TRUE(sheet.GetLastPrintableCell(column, row));
    // The picture reaches from 170 to 270 and from 185 to 215, so it ends in column 4 and row 11,
    // past its anchor in column 3 and row 10.
    EXPECT_EQ((tbCell{column, row}), (tbCell{4, 11}));

    pictures.InsertCols(3, 1);
    pictures.InsertRows(11, 1);
    pictures.DelRows(8, 5);
    // The new column moves the anchor to column 4, while a row inserted at 11 leaves row 10 alone.
    // Deleting five rows takes the anchor to row 5. With the offsets 10 and 5 that gives 240 + 10
    // and 80 + 5.
    EXPECT_EQ(Coords(picture.GetCoords(sheet, false)), (std::array{250, 85, 100, 30}));
    pictures.DelCols(1, 4);
    sheet.SetScale(2);
    // Column 4 less 4 would be 0, so the anchor is held at column 1. The scale of 2 then doubles
    // position and size.
    EXPECT_EQ(Coords(picture.GetCoords(sheet, true)), (std::array{20, 170, 200, 60}));

    picture.SetSelected(true);
    pictures.MoveSelected(sheet, 9000, -9000);
    // At least 10 of the picture stays on the sheet of 400 by 400: 400 - 10 = 390 across, and 10 -
    // 30 = -20 down.
    EXPECT_EQ(Coords(picture.GetCoords(sheet, false)), (std::array{390, -20, 100, 30}));
    pictures.MoveSelected(sheet, -9000, 9000);
    EXPECT_EQ(Coords(picture.GetCoords(sheet, false)), (std::array{-90, 390, 100, 30}));

    Add({0, 0, 9, 9});
    EXPECT_TRUE(pictures.DeleteSelected(sheet));
    // The deleted picture lay at -90, 390, so the current cell becomes column 1, row 20, where it
    // was anchored.
    EXPECT_TRUE(sheet.IsCurrentCell(1, 20));
    EXPECT_FALSE(pictures.DeleteSelected(sheet));
    EXPECT_EQ(pictures.GetCount(), 1);
}

TEST_F(PicturesTest, APointFindsTheTopmostPictureOrAHandleOfASelectedOne)
{
    Add({0, 0, 110, 110}).SetLocked(true);
    Add({100, 100, 20, 60}).SetSelected(true);
    // Corner handles reach 3 beyond the picture, as at 97, 97, but a point equally far above the
    // middle of the top edge finds nothing. Inside the locked picture, at 50, 50, nothing is found
    // either.
    const struct {
        VPoint point;
        CursorID cursor;
    } cases[] = {{{97, 97}, 9005}, {{123, 97}, 9006}, {{120, 130}, 9003}, {{110, 101}, 9001},
                 {{110, 97}, 0},   {{50, 50}, 0},     {{100, 160}, 9006}, {{122, 115}, 0}};
    for (const auto& [point, expected] : cases) {
        CursorID cursor = 0;
        EXPECT_EQ(pictures.FindCursor(sheet, point, cursor), expected != 0);
        EXPECT_EQ(cursor, expected) << point.GetX() << ',' << point.GetY();
    }
}

TEST_F(PicturesTest, AHandleResizesFreelyOrInProportion)
{
    // The rectangle spans 100 to 140 and 100 to 120. Dragged past the opposite corner it turns
    // over, as in the first case. In proportion, a corner follows the larger factor: 180, 110 asks
    // for 2 across and 0.5 down, so both sides double.
    const struct {
        PictureHandle handle;
        VPoint mouse;
        bool proportional;
        std::array<int32_t, 4> rect;
    } cases[] = {{kTopLeft, {150, 130}, false, {140, 120, 10, 10}},    {kTop, {0, 90}, false, {100, 90, 40, 30}},
                 {kBottomRight, {180, 110}, true, {100, 100, 80, 40}}, {kTopLeft, {130, 80}, true, {60, 80, 80, 40}},
                 {kTop, {0, 110}, true, {100, 110, 20, 10}},           {kLeft, {60, 0}, true, {60, 100, 80, 40}}};
    for (const auto& [handle, mouse, proportional, rect] : cases)
        EXPECT_EQ(Coords(DragHandle({100, 100, 40, 20}, handle, mouse, proportional)), rect);
    // An empty rectangle has no proportion to keep, so it simply reaches to the mouse: 30 - 5 and
    // 20 - 5.
    EXPECT_EQ(Coords(DragHandle({5, 5, 0, 0}, kBottomRight, {30, 20}, true)), (std::array{5, 5, 25, 15}));
}

TEST_F(PicturesTest, EachModeFillsTheFrameInItsOwnWayAtAnyZoom)
{
    tbPicture& picture = Add({10, 10, 80, 80});
    // The image is 40 by 20 in a frame of 80 by 80. Mode 2 centres it at its own size, from 10 +
    // (80 - 40) / 2 = 30 across, and mode 6 doubles it to 80 by 40 and centres that.
    const platform::Box inks[] = {{10, 10, 50, 30}, {30, 40, 70, 60}, {10, 10, 90, 90},
                                  {10, 10, 90, 50}, {10, 10, 90, 90}, {10, 30, 90, 70}};
    sheet.SetScale(2);
    for (int mode = 1; mode <= 6; ++mode) {
        picture.SetDrawingMode(static_cast<PictureDrawingMode>(mode));
        VOffscreenPainter plain(200, 200), zoomed(200, 200);
        Paint(plain, tbPictureList::kPassBehind, false);
        // The picture is not set behind the cells, so this pass must leave the painter empty for
        // the next one.
        EXPECT_EQ(test::InkBounds(plain), platform::Box{});
        Paint(plain, tbPictureList::kPassInFront, false);
        Paint(zoomed);
        const platform::Box& ink = inks[mode - 1];
        EXPECT_EQ(test::InkBounds(plain), ink) << mode;
        EXPECT_EQ(test::InkBounds(zoomed), (platform::Box{2 * ink.left, 2 * ink.top, 2 * ink.right, 2 * ink.bottom}));
    }
}

TEST_F(PicturesTest, WhileReferencesShowABoundPictureIsAFrameThatNamesItsSource)
{
    for (int mode = 1; mode <= 6; ++mode)
        Add({mode * 110 - 100, 10, 90, 70}).SetDrawingMode(static_cast<PictureDrawingMode>(mode));
    Add({10, 100, 20, 20});
    // The bound picture is added after this, so only the seven pictures before it are selected
    // here.
    pictures.SelectAll();
    data.variables.Set("Logo", HostFlag(30, 10));
    Bind("Logo").FromRect(sheet, {120, 100, 120, 60}, false);
    sheet.SetRefsVisible(true);

    VOffscreenPainter painter(680, 180);
    Paint(painter);
    EXPECT_EQ(test::PixelAt(painter, 20, 17), 0xFF0000u);
    EXPECT_EQ(test::PixelAt(painter, 6, 6), 0u) << "a handle";
    EXPECT_EQ(test::PixelAt(painter, 180, 100), 0u) << "the frame";
    // This point is in the top left quarter of the frame, where the flag would be red if it were
    // stretched over it.
    EXPECT_NE(test::PixelAt(painter, 150, 105), 0xFF0000u);
    test::SaveSnapshot(painter, "picture-modes");
}

} // namespace
