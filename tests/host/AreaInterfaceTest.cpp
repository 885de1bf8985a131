// An area's stored interface, and its full-screen mode.
#include "core/memory/VMemoryMgr.h"
#include "host/VEngine.h"
#include "system/resources/VMemResFile.h"
#include "tests/host/SamplePackage.h"
#include "ui/docking/VMenuToolBar.h"

#include <gmock/gmock.h>

using namespace platform;
using testing::ElementsAre;
using workbench::Area;
using workbench::AreaWindow;

namespace {

// Opens named areas in a window and checks what outlives a single event: the tool bar layout
// stored under an area's name, and the full-screen mode that one area at a time can hold. A test
// opens an area, queues input with InputScript, lets bench.loop run it, then reads the screen, the
// windows and the log. Open settles the loop and empties the log, so what a test finds there came
// later. The two area rectangles don't overlap, so both areas can stand in one window.
constexpr Rect kWindow = MakeRect(100, 100, 900, 600);
constexpr Rect kLarge = MakeRect(10, 10, 510, 410);
constexpr Rect kSmall = MakeRect(600, 10, 700, 70);

class AreaInterfaceTest : public SamplePackageTest {
protected:
    // Areas opened in a row share a window; a new one is made when there is none yet or the last
    // one has closed.
    Area& Open(const std::string& name, const Rect& bounds = kLarge)
    {
        if (!fWindow || !fWindow->IsOpen())
            fWindow = std::make_unique<AreaWindow>(bench, workbench::WindowSpec{"Form", kWindow});
        Area& area = fWindow->AddArea({.name = name, .bounds = bounds, .table = 1});
        bench.loop.Settle();
        TakeLog();
        return area;
    }

    Docking DockingOfFirstBar(const std::string& name)
    {
        return ObjectOf(Open(name)).GetToolBar(kFirstBarID)->GetDocking();
    }

    // The bar has to leave its old zone before it is added to the new one, so the two calls stay
    // in this order.
    static void MoveFirstBar(const Area& area, Docking docking)
    {
        VPlugIn& object = ObjectOf(area);
        VToolBar* bar = object.GetToolBar(kFirstBarID);
        object.RemoveFloater(bar, true);
        object.AddFloater(bar, docking, 300, 300, true);
    }

    // Scans the line halfway between the top of the frame and the top of the content, from left to
    // right, for the first point that FindWindow reports as the close box. MoveTo gets it as a
    // function, so it looks at the window that is active at that step of the script.
    static Point CloseBox()
    {
        const Rect frame = GetWindowStructureBounds(ActiveWindow());
        const int32_t v = (frame.top + GetWindowContentBounds(ActiveWindow()).top) / 2;
        for (int32_t h = frame.left; h < frame.right; ++h) {
            if (FindWindow(MakePoint(h, v), nullptr) == kInGoAway)
                return MakePoint(h, v);
        }
        ADD_FAILURE() << "the close box is out of reach";
        return {};
    }

    std::unique_ptr<AreaWindow> fWindow;
};

// The test calls nothing to save the bar, so the move has to be kept on the way through Restart. B
// still has the default place, which shows that the layout is kept per area name.
TEST_F(AreaInterfaceTest, AMovedBarIsStillMovedAfterARestartUntilTheInterfaceChanges)
{
    MoveFirstBar(Open("A"), Docking::kBottom);
    Restart();
    EXPECT_EQ(DockingOfFirstBar("A"), Docking::kBottom);
    EXPECT_EQ(DockingOfFirstBar("B"), Docking::kTop);

    sInterfaceVersion = 2;
    Restart();
    EXPECT_EQ(DockingOfFirstBar("A"), Docking::kTop);
}

TEST_F(AreaInterfaceTest, TheStructureCanBringAnInterfaceAndADamagedOneIsReplaced)
{
    const VText name("A");
    const VHandle blob = VPlugIn::MakeDefaultSettings(gResFile, name, kInterfaceID);
    {
        VMemResFile file(blob, false);
        EXPECT_EQ(file.CountResources(kToolBarResource), 2);
        // With one bar fewer than the default, the blob can be told apart from a freshly made
        // interface.
        file.DeleteResource(kToolBarResource, kSecondBarID);
    }
    VHandle kept = blob;
    gEngine->GetDesignResFile()->AddResource(kept, kSignature, kNoResourceID, &name);
    const VText other("B");
    // Eight characters and one stray byte, 9 in all, make no usable resource file, so B must get
    // the default with both bars.
    gEngine->GetDesignResFile()->CreateResource(kSignature, kNoResourceID, &other, "VRES0100\x7F", 9);

    EXPECT_EQ(ObjectOf(Open("A")).GetToolBar(kSecondBarID), nullptr);
    EXPECT_NE(ObjectOf(Open("B")).GetToolBar(kSecondBarID), nullptr);
}

TEST_F(AreaInterfaceTest, AFloatingBarHasItsOwnProcessWhichEndsWithTheArea)
{
    MoveFirstBar(Open("A"), Docking::kFloating);
    bench.loop.Settle();
    EXPECT_EQ(bench.data.processes.Count(), 2u);
    EXPECT_EQ(GetWindowClass(FrontWindow()), WindowClass::kFloating);

    const Rect before = GetWindowContentBounds(FrontWindow());
    const Point title = MakePoint(before.left + 2, before.top - 5);
    InputScript().Drag(title, MakePoint(title.h + 50, title.v));
    bench.loop.RunScript();
    EXPECT_EQ(GetWindowContentBounds(FrontWindow()).left, before.left + 50);

    EXPECT_TRUE(fWindow->Close(workbench::Closing::kAsk));
    // The bar's process ends while the loop runs, so the processes are counted after it has
    // settled.
    bench.loop.Settle();
    EXPECT_EQ(bench.data.processes.Count(), 1u);
    EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(AreaInterfaceTest, ASmallAreaGoesFullScreenOnAClickAndComesBack)
{
    const Area& large = Open("A");
    const Area& small = Open("B", kSmall);
    EXPECT_EQ(GetScreenPixel(At(small, 50, 30)), kMinimizedColor);

    // Lies outside kWindow, which ends at 900, 600: content colour here means that the area has
    // outgrown its window.
    const Point farCorner = MakePoint(1200, 700);
    // Runs as a step of the script, while B fills the screen. A's request is turned down meanwhile
    // and leaves A in its normal state.
    const auto look = [&] {
        test::KeepPictureOfScreen("full-screen");
        EXPECT_EQ(GetScreenPixel(farCorner), kContentColor);
        EXPECT_FALSE(IsWindowVisible(fWindow->GetWindow()));
        EXPECT_LE(GetWindowContentBounds(ActiveWindow()).bottom, GetScreenBounds().bottom);
        ObjectOf(large).GotoFullScreen();
        EXPECT_EQ(ObjectOf(large).GetFullScreenMode(), FullScreenState::kNormal);
    };
    InputScript().Click(At(small, 50, 30)).Click(farCorner).Wait(20).Do(look).MoveTo(CloseBox).Press().Release();
    bench.loop.RunScript();

    test::KeepPictureOfScreen("after-full-screen");
    // The click that starts full screen is not logged as a click of the area; the one at farCorner
    // is.
    EXPECT_THAT(TakeLog(), ElementsAre("full screen", "click", "back"));
    EXPECT_EQ(ObjectOf(small).GetFullScreenMode(), FullScreenState::kMinimized);
    EXPECT_EQ(GetScreenPixel(At(small, 50, 30)), kMinimizedColor);
    EXPECT_EQ(GetScreenPixel(At(large, 200, 300)), kContentColor);
    EXPECT_EQ(GetMBarHeight(), 0);
}

TEST_F(AreaInterfaceTest, ClosingTheDesktopEndsFullScreenAndThenTheWindow)
{
    InputScript().Click(At(Open("A", kSmall), 5, 5)).Do([] { PostEvent(kCloseDesktopEvent, 0); }).Wait(5);
    bench.loop.RunScript();
    EXPECT_THAT(TakeLog(), ElementsAre("full screen", "back"));
    EXPECT_FALSE(fWindow->IsOpen());
}

TEST_F(AreaInterfaceTest, ARequestForFullScreenNeverKeepsTheLock)
{
    auto* offscreen = new VPlugIn(workbench::kFirstAreaKind);
    offscreen->GotoFullScreen();
    EXPECT_EQ(offscreen->GetFullScreenMode(), FullScreenState::kNormal);
    DisposeFrame(offscreen);

    Area& closing = Open("A");
    ObjectOf(closing).GotoFullScreen();
    ObjectOf(closing).UpdateFullScreenMode();
    EXPECT_EQ(ObjectOf(closing).GetFullScreenMode(), FullScreenState::kRequested);
    // The area closes while its request is still pending, so the log must show neither an entry
    // into full screen nor a return.
    closing.Close(workbench::Closing::kAsk);
    EXPECT_THAT(TakeLog(), ElementsAre());

    VPlugIn& next = ObjectOf(Open("B"));
    // Had the closed area kept the lock, this request would not be granted and "full screen" would
    // be absent from the log.
    next.GotoFullScreen();
    InputScript().Wait(10).Do([&] { next.GotoLayout(); }).Wait(5);
    bench.loop.RunScript();
    EXPECT_THAT(TakeLog(), ElementsAre("full screen", "back"));
}

} // namespace
