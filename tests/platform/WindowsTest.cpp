/*
 * Checks window stacking, updates, mouse tracking, drags and cursors, mostly by reading single
 * screen pixels and asking what lies at a point. Windows are opened with a plain fill colour, so
 * one pixel tells which of them shows there. Mouse input is scripted before the call that tracks
 * it: TakeMouseDown takes the press, and the tracking call follows the moves and the release that
 * come after. Screen points are global, while update regions and window ports count from the
 * content's own top left corner.
 */
#include "platform/drag/Drag.h"
#include "platform/graphics/Drawing.h"
#include "platform/resources/Resources.h"
#include "platform/windows/Cursors.h"
#include "tests/support/platform/ScreenTest.h"

using namespace platform;
using test::OpenWindow;

namespace {

using WindowsTest = test::ScreenTest;

// Left, top, right and bottom on the screen: the content is 200 wide and 100 high, with kMiddle at
// its centre. Many expected positions below are worked out from these numbers.
constexpr Rect kPlace = MakeRect(100, 100, 300, 200);
constexpr Point kMiddle = MakePoint(200, 150);
constexpr WindowAttributes kAllBoxes = kWindowCloseBox | kWindowFullZoom | kWindowResizable;

TEST_F(WindowsTest, WindowsStackByClassAndKeepTheirPixels)
{
    // Listed from front to back as they should stack, but opened in that same order, so the
    // document comes last. If the latest window simply went in front, the order would be reversed.
    const WindowRef stack[] = {
        OpenWindow(WindowClass::kHelp, 0, kPlace, 1),
        OpenWindow(WindowClass::kMovableModal, 0, kPlace, 2),
        OpenWindow(WindowClass::kFloating, 0, kPlace, 3),
        OpenWindow(WindowClass::kDocument, kWindowFillsScreen, {}, 4),
    };
    // Selecting the document doesn't make it active while the movable modal window shows. The
    // active window isn't the front one either: the help window stays above it.
    SelectWindow(stack[3]);
    EXPECT_EQ(ActiveWindow(), stack[1]);
    uint32_t color = 0;
    // Each pass hides the front window, so the colours 1 to 4 come up in turn. The empty update
    // region shows that a window uncovered this way keeps its pixels and needs no redrawing.
    for (WindowRef window : stack) {
        WindowRef found = nullptr;
        EXPECT_EQ(FindWindow(kMiddle, &found), kInContent);
        EXPECT_EQ(found, window);
        EXPECT_EQ(FrontWindow(), window);
        EXPECT_EQ(GetScreenPixel(kMiddle), ++color);
        EXPECT_TRUE(GetWindowUpdateRegion(window).IsEmpty());
        HideWindow(window);
    }
    EXPECT_EQ(FindWindow(kMiddle, nullptr), kInDesk);

    ShowWindow(stack[1]);
    WindowRef overDialog = OpenWindow(WindowClass::kDocument, 0, kPlace, 5);
    EXPECT_EQ(ActiveWindow(), overDialog);
}

TEST_F(WindowsTest, TheFrameHasItsParts)
{
    OpenWindow(WindowClass::kDocument, kAllBoxes, kPlace, 0);
    // Row 99 is the last one above the content and already drags. (295, 195) lies within the
    // content, yet the grow corner claims it, and (301, 150) is just past the right edge, where
    // the desk begins.
    const std::pair<Point, WindowPart> cases[] = {
        {MakePoint(100, 100), kInContent}, {MakePoint(150, 99), kInDrag},  {MakePoint(287, 86), kInGoAway},
        {MakePoint(260, 86), kInZoomOut},  {MakePoint(295, 195), kInGrow}, {MakePoint(301, 150), kInDesk},
    };
    for (const auto& [where, part] : cases)
        EXPECT_EQ(FindWindow(where, nullptr), part) << where.h << "," << where.v;
}

TEST_F(WindowsTest, AnUpdateDrawsOnlyWhatWasInvalid)
{
    WindowRef window = OpenWindow(WindowClass::kDocument, 0, kPlace, 0x111111);
    // Widening from 200 to 220 makes only the new strip invalid. The next rectangle is cut at the
    // content's left edge to 0 to 20, and validating from 10 onwards leaves 0 to 10 of it.
    SizeWindow(window, 220, 100);
    InvalWindowRect(window, MakeRect(-5, 40, 20, 60));
    ValidWindowRect(window, MakeRect(10, 0, 200, 100));
    EXPECT_EQ(GetWindowUpdateRegion(window), Region(MakeRect(0, 40, 10, 60)) | Region(MakeRect(200, 0, 220, 100)));

    EventRecord event;
    ASSERT_TRUE(GetNextEvent(kUpdateMask, event));
    const PortScope scope(GetWindowPort(window));
    EXPECT_EQ(GlobalToLocal(kMiddle), MakePoint(100, 50));
    BeginUpdate(window);
    // The whole port is filled, but between BeginUpdate and EndUpdate only the invalid parts take
    // the colour. Screen column 105 is local 5 and changes, 115 is local 15 and keeps the old
    // colour, and 310 is local 210, in the new strip.
    FillRect(GetWindowPortBounds(window), MakeColor(0x222222));
    EndUpdate(window);
    EXPECT_EQ(GetScreenPixel(MakePoint(105, 150)), 0x222222u);
    EXPECT_EQ(GetScreenPixel(MakePoint(115, 150)), 0x111111u);
    EXPECT_EQ(GetScreenPixel(MakePoint(310, 150)), 0x222222u);
    EXPECT_FALSE(GetNextEvent(kUpdateMask, event));
}

TEST_F(WindowsTest, DraggingGrowingZoomingAndClosingFollowTheMouse)
{
    const uint32_t desk = GetScreenPixel(kMiddle);
    WindowRef window = OpenWindow(WindowClass::kDocument, kAllBoxes, kPlace, 0x123456);
    EXPECT_EQ(GetScreenPixel(kMiddle), 0x123456u);
    // The mouse moves by 400 and 200, and the window follows by exactly that, uncovering the desk
    // at its old place.
    InputScript().Drag(MakePoint(150, 90), MakePoint(550, 290));
    DragWindow(window, test::TakeMouseDown().where);
    EXPECT_EQ(GetWindowContentBounds(window), MakeRect(500, 300, 700, 400));
    EXPECT_EQ(GetScreenPixel(kMiddle), desk);

    InputScript().Drag(MakePoint(695, 395), MakePoint(745, 100));
    // The limits are least width, least height, most width and most height. The width becomes 200
    // + 50 = 250; the height would be 100 - 295, so it is held at 30. GrowWindow only reports the
    // size: the window is still 200 by 100 in the steps below.
    EXPECT_EQ(GrowWindow(window, test::TakeMouseDown().where, MakeRect(40, 30, 900, 900)), MakePoint(250, 30));

    constexpr Point kCloseBox = MakePoint(687, 286);
    // Releasing away from the box cancels the close, and releasing on it confirms. The box is the
    // one hit at (287, 86) in the frame test, moved by 400 and 200.
    InputScript().Drag(kCloseBox, kMiddle).Click(kCloseBox);
    EXPECT_FALSE(TrackGoAway(window, test::TakeMouseDown().where));
    EXPECT_TRUE(TrackGoAway(window, test::TakeMouseDown().where));

    ZoomWindow(window, kInZoomOut);
    EXPECT_GT(GetWindowContentBounds(window).Width(), 1200);
    ZoomWindow(window, kInZoomIn);
    EXPECT_EQ(GetWindowContentBounds(window), MakeRect(500, 300, 700, 400));

    // The window is disposed of while the button is held on its close box, so tracking has to end
    // with false rather than rely on a window that is gone.
    InputScript().MoveTo(kCloseBox).Press().Do([&] { DisposeWindow(window); }).MoveTo(kMiddle).Release();
    EXPECT_FALSE(TrackGoAway(window, test::TakeMouseDown().where));
}

TEST_F(WindowsTest, DragFeedbackGoesCleanlyEvenIfTheWindowBeneathChanges)
{
    WindowRef window = OpenWindow(WindowClass::kDocument, 0, kPlace, 0x101010);
    const auto invert = [] {
        const PortScope scope(GetDragFeedbackPort());
        InvertRect(MakeRect(190, 140, 400, 160));
    };
    invert();
    EXPECT_EQ(GetScreenPixel(kMiddle), 0xEFEFEFu);
    const PortScope scope(GetWindowPort(window));
    // Drawing in the window while the feedback is up shows inverted at once, 0x202020 as 0xDFDFDF.
    // Inverting again then uncovers the new colour, not the pixels from before the drag.
    FillRect(GetWindowPortBounds(window), MakeColor(0x202020));
    EXPECT_EQ(GetScreenPixel(kMiddle), 0xDFDFDFu);
    invert();
    EXPECT_EQ(GetScreenPixel(kMiddle), 0x202020u);
}

TEST_F(WindowsTest, WindowsOfOddSizesAndPlacesAreComposedSafely)
{
    // Empty, tiny, flat, partly off the screen and inside out rectangles, each tried with a full
    // frame and with a help window.
    for (const Rect& content : {MakeRect(9, 40, 9, 40), MakeRect(9, 40, 12, 42), MakeRect(9, 40, 90, 40),
                                MakeRect(-50, -50, 20, 20), MakeRect(1270, 790, 1400, 900), MakeRect(30, 30, 5, 5)}) {
        OpenWindow(WindowClass::kDocument, kAllBoxes, content, 0);
        OpenWindow(WindowClass::kHelp, 0, content, 0);
    }
    EXPECT_EQ(GetScreenPixel(MakePoint(1279, 799)), 0u);
    SetScreenSize(300, 200);
    // None of the rectangles as listed reaches (299, 199), so a window must have been brought
    // there when the screen shrank.
    EXPECT_EQ(FindWindow(MakePoint(299, 199), nullptr), kInContent);
    EXPECT_EQ(GetScreenPixel(MakePoint(299, 199)), 0u);
}

TEST_F(WindowsTest, ADragCarriesItsFlavoursToTheRelease)
{
    OpenWindow(WindowClass::kDocument, 0, kPlace, 0);
    const std::unique_ptr<Drag, decltype(&DisposeDrag)> owner(NewDrag(), DisposeDrag);
    DragRef drag = owner.get();
    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_TRUE(AddDragItemFlavor(drag, 100, FourCC("TEXT"), bytes, 0));
    EXPECT_TRUE(AddDragItemFlavor(drag, 100, FourCC("PICT"), {}, kFlavorNotSaved));
    EXPECT_FALSE(AddDragItemFlavor(drag, 100, FourCC("TEXT"), {}, 0));
    EXPECT_EQ(GetDragItemReferenceNumber(drag, 1), 100u);
    EXPECT_EQ(GetFlavorType(drag, 100, 2), FourCC("PICT"));
    EXPECT_FALSE(GetFlavorType(drag, 100, 3));
    // The second argument is the item's reference number, 100, not its index, so 1 finds nothing.
    EXPECT_FALSE(GetFlavorData(drag, 1, FourCC("TEXT")));

    std::vector<DragAttributes> tracked;
    SetDragHandlers({[&](DragRef passing, Point) { tracked.push_back(GetDragAttributes(passing)); },
                     [&](DragRef dropped, Point where) {
                         return where.h == 600
                                && std::ranges::equal(*GetFlavorData(dropped, 100, FourCC("TEXT")), bytes);
                     }});
    // The window has one plain colour, so two neighbouring pixels differ only while something is
    // drawn over it.
    const auto outlineShows = [] { return GetScreenPixel(MakePoint(220, 150)) != GetScreenPixel(MakePoint(221, 150)); };
    InputScript().MoveTo(kMiddle).Press().MoveTo(MakePoint(220, 150)).Do([&] { EXPECT_TRUE(outlineShows()); });
    InputScript().MoveTo(MakePoint(600, 150)).Release();
    EXPECT_TRUE(TrackDrag(drag, test::TakeMouseDown(), MakeRect(200, 150, 230, 170)));
    // The handlers refer to this test's own variables and must be removed before those go out of
    // scope.
    SetDragHandlers({});
    EXPECT_EQ(tracked, (std::vector{kDragInsideSenderWindow, kDragInsideSenderWindow, kDragHasLeftSenderWindow}));
    EXPECT_FALSE(outlineShows());
}

TEST_F(WindowsTest, CursorsComeFromTheResourceChain)
{
    const ResFileRef file = OpenPlugInResFile();
    for (int id : {5, 601, 9001, 9002, 9003, 9004, 9005, 9006, 9008, 9009, 9010, 9011, 12000, 12256}) {
        const auto cursor = GetCursor(static_cast<int16_t>(id));
        ASSERT_TRUE(cursor) << id;
        // The highest bit of a mask row is its leftmost pixel: a hot spot at h = 3 tests 0x1000.
        // The shift binds before the &, so the hot spot must lie on a pixel that the mask covers.
        EXPECT_TRUE(cursor->mask[static_cast<size_t>(cursor->hotSpot.v)] & 0x8000 >> cursor->hotSpot.h) << id;
        EXPECT_NE(cursor->data, cursor->mask) << id;
    }
    EXPECT_FALSE(GetCursor(4242));
    CloseResFile(file);
}

} // namespace
