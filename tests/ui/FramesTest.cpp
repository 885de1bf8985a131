#include "core/memory/VMemoryMgr.h"
#include "core/values/VScalars.h"
#include "graphics/painters/VPainter.h"
#include "platform/windows/Screen.h"
#include "platform/windows/Windows.h"
#include "system/resources/VMemResFile.h"
#include "tests/support/ui/UiTest.h"
#include "ui/commands/VCommandMgr.h"
#include "ui/drag/VDragger.h"
#include "ui/scrolling/VScrollBar.h"
#include "ui/scrolling/VViewScroller.h"

#include <functional>
#include <gmock/gmock.h>

using platform::InputScript;
using testing::ElementsAre;

namespace {

/// A coloured frame whose hooks a test sets.
struct Probe : VFrame {
    Probe(VView* parent, const VRect& rect)
        : VFrame(parent, &rect)
    {
    }

    void DoPaint(VPainter* painter) override
    {
        painter->SetFillColor(color);
        painter->FillVRect(0, 0, fWidth, fHeight);
    }
    // Without a handler the click is declined, so it can pass to a frame below.
    bool DoLeftMouse(VClic& clic) override { return onClick && onClick(clic); }
    void DoIdle(bool) override { onIdle(); }
    bool CanLoseFocus() const override { return yieldsFocus; }

    RGBLong color = 0;
    bool yieldsFocus = true;
    std::function<bool(VClic&)> onClick;
    // Needs a body from the start, since DoIdle calls it without a check and an empty
    // std::function would throw.
    std::function<void()> onIdle = [] {};
};

using FramesTest = UiTest;

// x = 40 lies in both frames. The later one is on top and is asked first, at 40 - 30 = 10; it
// declines, and the one below takes the click at 40 - 10 = 30. The second click goes the same way
// with a count of 2.
TEST_F(FramesTest, AClickGoesDownFromTheTopFrameUntilOneTakesIt)
{
    std::vector<std::tuple<int, int, int>> clicks;
    for (const int left : {10, 30}) {
        (new Probe(fWindow.get(), {left, 10, 50, 50}))->onClick = [&, left](VClic& clic) {
            clicks.emplace_back(clic.GetX(), clic.GetY(), clic.GetClicCount());
            return left == 10;
        };
    }
    InputScript().DoubleClick(At(*fWindow, 40, 15));
    Play();
    EXPECT_THAT(clicks,
                ElementsAre(std::tuple(10, 5, 1), std::tuple(30, 5, 1), std::tuple(10, 5, 2), std::tuple(30, 5, 2)));
}

TEST_F(FramesTest, ARedrawNowLeavesTheFramesAboveAlone)
{
    auto* below = new Probe(fWindow.get(), {10, 10, 50, 50});
    (new Probe(fWindow.get(), {30, 10, 50, 50}))->color = MakeRGBLong(0, 0, 255);
    Play();
    below->color = MakeRGBLong(255, 0, 0);
    below->Redraw(RedrawMode::kNow);
    // x = 20 belongs to the lower frame alone and turns red; x = 40 lies where the two overlap and
    // must stay blue.
    EXPECT_EQ(platform::GetScreenPixel(At(*fWindow, 20, 20)), 0xFF0000u);
    EXPECT_EQ(platform::GetScreenPixel(At(*fWindow, 40, 20)), 0x0000FFu);
}

TEST_F(FramesTest, AWalkSurvivesAHandlerThatDeletesTheNextChild)
{
    auto* first = new Probe(fWindow.get(), {});
    auto* second = new Probe(fWindow.get(), {});
    int idled = 0;
    (new Probe(fWindow.get(), {}))->onIdle = [&] { ++idled; };
    // The pointer is cleared before the frame is deleted. The walk must then skip the deleted
    // frame and still reach the third one.
    first->onIdle = [&] { DisposeFrame(std::exchange(second, nullptr)); };
    second->onIdle = [] { FAIL(); };
    fWindow->DoIdleChildren(true);
    EXPECT_EQ(idled, 1);
}

TEST_F(FramesTest, TabWalksTheFocusableFramesUnlessOneRefuses)
{
    std::vector<Probe*> frames;
    for (int index = 0; index < 3; ++index)
        frames.emplace_back(new Probe(fWindow.get(), {index * 60, 0, 50, 50}))->SetFocusable(true);
    // A hidden frame is passed over, so tabbing goes from 0 to 2 and then wraps round to 0.
    frames[1]->SetVisible(false);
    const auto tab = [&] {
        InputScript().Key(platform::kTabKey);
        Play();
        return fWindow->GetFocusFrame();
    };
    frames[0]->DoTakeFocus();
    EXPECT_EQ(tab(), frames[2]);
    EXPECT_EQ(tab(), frames[0]);

    frames[0]->yieldsFocus = false;
    // The focused frame won't let go, so the click must not even reach this handler.
    frames[2]->onClick = [](VClic&) { return ADD_FAILURE(), true; };
    InputScript().Click(At(*frames[2], 5, 5));
    EXPECT_EQ(tab(), frames[0]);
    EXPECT_FALSE(frames[2]->AskFocus());
    // Refusing to yield doesn't outlast the frame: deleting it leaves the window with no focus.
    DisposeFrame(frames[0]);
    EXPECT_EQ(fWindow->GetFocusFrame(), nullptr);
}

TEST_F(FramesTest, TheNewestWrapperOfAWindowIsFoundAndZoomingComesBack)
{
    platform::Window* window = fWindow->GetParentMacHwnd();
    {
        // A second wrapper for the same platform window hides the first one while it lives. When
        // it goes, the window must survive and the first wrapper be found again.
        const VWindow wrapper(nullptr, window);
        EXPECT_EQ(VWindow::FindWindow(window), &wrapper);
    }
    EXPECT_EQ(VWindow::FindWindow(window), fWindow.get());

    const VRect before(*fWindow);
    fWindow->MinMax();
    EXPECT_GT(platform::GetWindowContentBounds(window).Width(), 1000);
    fWindow->MinMax();
    EXPECT_EQ(VRect(platform::GetWindowContentBounds(window)), before);
}

TEST_F(FramesTest, AGroupAndItsMembersAgreeAndADamagedTableStops)
{
    VMemResFile file(gMemory->NewHandle(), true);
    const auto add = [&](int16_t id, const char* name, std::vector<std::pair<int32_t, const char*>> records) {
        ByteWriter data;
        data.I16(99);
        for (const auto& [command, title] : records)
            data.I32(command).PString(title, 32);
        const VText resourceName = name;
        file.CreateResource(FourCC("XCOM"), id, &resourceName, data.Data().data(), int32_t(data.Size()));
    };
    // A negative number opens a group: -20 makes command 20, whose members come from the table
    // named "Align". INT32_MIN has no positive counterpart, so reading stops there and command 5
    // is never made.
    add(1, "", {{3, "Cut"}, {-20, "Align"}, {21, "Replaced"}, {INT32_MIN, ""}, {5, "Unread"}});
    add(2, "Align", {{21, "Left"}, {22, "Right"}, {23, "Centre"}});
    const VCommandMgr commands(&file, 1);
    // The count follows the highest command number, not the number of commands, which is five.
    EXPECT_EQ(commands.GetCount(), 23);
    EXPECT_EQ(commands.FindCommand(5), nullptr);

    const auto values = [&] {
        return std::vector{commands.FindCommand(20)->GetLong(), commands.FindCommand(22)->GetLong(),
                           commands.FindCommand(23)->GetLong()};
    };
    // Any value but 0 switches a member on: 7 is stored as 1, the group takes the member's number
    // 22, and the other members go to 0.
    commands.FindCommand(22)->SetLong(nullptr, 7, RedrawMode::kNone);
    EXPECT_THAT(values(), ElementsAre(22, 1, 0));
    // Setting the group to mixed marks its members with 2. Clearing the group afterwards sets it
    // to 0 but leaves those marks alone.
    commands.FindCommand(20)->SetLong(nullptr, VCommand::kMixedGroup, RedrawMode::kNone);
    EXPECT_THAT(values(), ElementsAre(-97, 2, 2));
    commands.FindCommand(20)->SetValue(nullptr, std::unique_ptr<VValue>(), RedrawMode::kNone);
    EXPECT_THAT(values(), ElementsAre(0, 2, 2));
}

class ScrollingTest : public UiTest {
protected:
    ScrollingTest()
    {
        // The scroller gets its size and its view before the view's extent is set; 2000 - 200
        // gives the limit of 1800.
        fScroller->SetCoords(20, 20, 200, 200, RedrawMode::kNone);
        fScroller->SetUserFrame(fView, true);
        fView->SetVirtualSize(VScrolledView::kBound, 2000, true, RedrawMode::kInvalidate);
    }

    // The script is passed only for the order: its steps are queued while the argument is
    // evaluated, before Play runs them.
    int32_t After(const InputScript&)
    {
        Play();
        return fView->GetVirtualY();
    }

    // Must stay declared before fView, whose initialiser uses it as the parent.
    VViewScroller* fScroller = new VViewScroller(fWindow.get(), true, false);
    VScrolledView* fView = new VScrolledView(fScroller);
};

TEST_F(ScrollingTest, TheViewFollowsArrowPageWheelAndThumb)
{
    const VScrollBar& bar = *fScroller->GetVScrollBar();
    // Each step starts from the position the last one left: an arrow adds 20, a page 190, and the
    // wheel takes off 48. The thumb is dragged far past the end and stops at 1800.
    EXPECT_EQ(After(InputScript().Click(At(bar, 7, 195))), 20);
    EXPECT_EQ(After(InputScript().Click(At(bar, 7, 150))), 210);
    EXPECT_EQ(After(InputScript().MoveTo(At(*fView, 5, 5)).Wheel(1)), 162);
    EXPECT_EQ(After(InputScript().Drag(At(bar, 7, 35), At(bar, 7, 300))), 1800);
    EXPECT_EQ(bar.GetScroll(), 1800);
    // Holding the arrow has to repeat: below 1760 means more than two steps of 20.
    EXPECT_LT(After(InputScript().MoveTo(At(bar, 7, 5)).Press().Wait(15).Release()), 1760);
}

TEST_F(ScrollingTest, AScrollIsKeptWhileThePainterIsLentOut)
{
    const StPainter painter(*fWindow);
    // The window's painter is in use here, yet the new position must hold. INT32_MAX also checks
    // that a huge distance stops at 1800.
    fScroller->Scroll(0, INT32_MAX, RedrawMode::kNow);
    EXPECT_EQ(fView->GetVirtualY(), 1800);
}

TEST_F(ScrollingTest, ADragPastTheEdgeScrollsAndItsFeedbackLeavesNoTrace)
{
    struct Dragger : VDragger {
        using VDragger::VDragger;
        void DoBeginDrag(DragDropInfo&) override {}
        void DoMove(VFrame*, VFrame*, int32_t, int32_t, DragDropInfo&) override {}
        void DoFinishDrag(VFrame*, DragDropInfo&) override {}
        // Inverting twice restores the pixels, so one call shows the mark and the next removes it,
        // whichever the flag says.
        void DoPaint(bool) override { fPainter->InvertVRect({300, 0, 10, 10}); }
    };
    auto* handle = new Probe(fView, {0, 0, 50, 50});
    handle->onClick = [&](VClic& clic) {
        Dragger dragger(handle, clic);
        dragger.SetScrolledView(fView);
        dragger.Run();
        return true;
    };
    Play();
    // Worked out once, before any scrolling, so it stays the same point on the screen while the
    // view moves.
    const platform::Point marked = At(*fView, 305, 5);
    const uint32_t before = platform::GetScreenPixel(marked);
    InputScript script;
    // These points are fixed on the screen too. 10 past the bottom edge scrolls by 20 and 60 past
    // it by 190, which makes 210.
    script.MoveTo(At(*fView, 5, 5)).Press().MoveTo(At(*fView, 5, 210)).MoveTo(At(*fView, 5, 260));
    script.Do([&] { EXPECT_NE(platform::GetScreenPixel(marked), before); });
    EXPECT_EQ(After(script), 210); // The script runs out with the button down.
    EXPECT_TRUE(platform::ScriptRanOut());
    EXPECT_EQ(platform::GetScreenPixel(marked), before);
}

TEST_F(ScrollingTest, AFeedbackThatFollowsTheMouseOverAScrollingViewLeavesWhatAPlainScrollShows)
{
    // A box around the mouse, drawn by inverting, as the grid's and the tool bars' draggers do.
    struct Dragger : VDragger {
        using VDragger::VDragger;
        void DoBeginDrag(DragDropInfo&) override { GetStart(fAt, DragWorld::kFrame); }
        void DoMove(VFrame*, VFrame*, int32_t dx, int32_t dy, DragDropInfo&) override
        {
            // Removes the box from its old place before fAt changes; inverting at the new place
            // first would leave the old box behind.
            DoPaint(true);
            fAt = {fAt.GetX() + dx, fAt.GetY() + dy};
            DoPaint(false);
        }
        void DoFinishDrag(VFrame*, DragDropInfo&) override {}
        void DoPaint(bool) override { fPainter->InvertVRect({fAt.GetX() - 8, fAt.GetY() - 8, 16, 16}); }
        VPoint fAt;
    };
    // Every row has its own colour, so pixels that were moved to the wrong place show up as a
    // difference.
    for (int32_t top = 0; top < 2000; top += 40)
        (new Probe(fView, {10, top, 160, 20}))->color = 0x204080 + top;
    auto* handle = new Probe(fView, {0, 0, 10, 10});
    handle->onClick = [&](VClic& clic) {
        Dragger dragger(handle, clic);
        dragger.SetScrolledView(fView);
        dragger.Run();
        return true;
    };
    Play();
    // Samples a grid that reaches beyond the scroller on all sides, so traces left outside the
    // view are caught as well.
    const auto picture = [&] {
        std::vector<uint32_t> pixels;
        for (int32_t y = -20; y < 240; y += 2)
            for (int32_t x = -20; x < 200; x += 3)
                pixels.push_back(platform::GetScreenPixel(At(*fScroller, x, y)));
        return pixels;
    };
    // The model for the end of the drag: a plain scroll by the same 230, with no feedback drawn,
    // and then back to the top.
    fScroller->Scroll(0, 230, RedrawMode::kNow);
    const auto scrolled = picture();
    fScroller->Scroll(0, -230, RedrawMode::kNow);
    const auto before = picture();
    InputScript script;
    script.MoveTo(At(*fView, 5, 5)).Press().MoveTo(At(*fView, 60, 100));
    script.Do([&] { EXPECT_NE(picture(), before) << "the feedback shows"; });
    // 15 past the edge scrolls by 20 on each of two moves, 50 past it by 190, and the last move,
    // back inside, by nothing.
    script.MoveTo(At(*fView, 60, 215)).MoveTo(At(*fView, 100, 215)).MoveTo(At(*fView, 100, 250));
    script.MoveTo(At(*fView, 120, 150)).Release();
    EXPECT_EQ(After(script), 20 + 20 + 190);
    EXPECT_FALSE(platform::ScriptRanOut());
    EXPECT_EQ(picture(), scrolled);
    // Painting everything afresh must change nothing, so what the drag left on the screen is also
    // what the frames themselves paint.
    fWindow->Redraw(RedrawMode::kInvalidate);
    Play();
    EXPECT_EQ(picture(), scrolled);
}

} // namespace
