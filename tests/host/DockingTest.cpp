// Tool bars in an area: their layout, dragging, floating and saving.
#include "tests/support/host/PackageTest.h"

#include "tests/area/FailingAllocations.h"

#include "core/memory/VMemoryMgr.h"
#include "core/tasks/VTask_Root.h"
#include "host/VEngine.h"
#include "platform/menus/Menus.h"
#include "system/resources/VMemResFile.h"
#include "ui/docking/BarRecord.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/docking/VStatusBar.h"
#include "ui/docking/VToolBarWindow.h"

#include <new>

using namespace platform;
using test::Log;

namespace {

// Builds docks of tool bars from resource records written byte by byte into a memory file, then
// compares the places of the bars with exact numbers. DefineBar and Build store the records, Open
// makes a new area from them, and the drag helpers move bars through the event loop. The same
// memory file outlives the area, so settings saved into it can be read by calling Open again. A
// floating bar is a copy in a window with its own process, which sends its commands back to the
// area. Other tests cut records short or let allocations fail and check that the dock stays whole.
constexpr int16_t kDockID = 1;
constexpr int16_t kStatusBarID = 9;
constexpr uint8_t kUsual = BarRecord::kVisible | BarRecord::kDraggable;
constexpr BarItem kSeparator{kSeparatorItem, 0};

// The item's id doubles as its width, so a test can tell from a logged command which box was
// clicked.
constexpr BarItem Box(int16_t width)
{
    return {FourCC("TEST"), width};
}

// Gives x, y, width and height relative to the parent, as one string that is easy to compare and
// to read when it differs.
std::string Place(const VFrame& frame)
{
    return testing::PrintToString(std::vector{frame.GetX(), frame.GetY(), frame.GetWidth(), frame.GetHeight()});
}

/// The area is 400 by 300. With the usual item, a bar is 100 by 24 as a row.
class DockingTest : public PackageTest {
protected:
    // The file works on fBlock, so it must go before the block is disposed. Members are destroyed
    // after this body, which would be too late.
    ~DockingTest() override
    {
        fFile.reset();
        gMemory->DisposeHandle(fBlock);
    }

    void Store(OSType kind, int16_t id, const ByteWriter& data)
    {
        fFile->CreateResource(kind, id, nullptr, data.Data().data(), int32_t(data.Size()));
    }

    // Writes the record in the order in which the dock reads it: zone, flags, place, title in a
    // field of 32 bytes, number of items, then kind and id of each item.
    void DefineBar(int16_t id, BarPlace place, std::vector<BarItem> items = {Box(86)}, uint8_t flags = kUsual)
    {
        ByteWriter data;
        data.U8(uint8_t(place.fDocking)).U8(flags).I32(place.fX).I32(place.fY).PString("Tools", 32);
        data.I16(int16_t(items.size()));
        for (const BarItem& item : items)
            data.U32(item.fKind).I16(item.fID);
        Store(kToolBarResource, id, data);
    }

    // The record starts with the ids of the menu bar and the status bar, where 0 stands for none,
    // followed by the count and the ids of the tool bars.
    void Build(std::vector<int16_t> bars, int16_t statusBar = 0)
    {
        ByteWriter data;
        data.I16(0).I16(statusBar).I16(int16_t(bars.size()));
        for (const int16_t id : bars)
            data.I16(id);
        Store(kDockResource, kDockID, data);
        Open();
    }

    void Open()
    {
        // The old area goes before the new one is made. References to its bars and fDock itself
        // are dead from here, so tests ask for them again.
        fWindow.reset();
        fWindow =
            std::make_unique<workbench::AreaWindow>(bench, workbench::WindowSpec{.bounds = MakeRect(50, 60, 650, 560)});
        fDock = &Of(fWindow->AddArea({.name = "A", .bounds = MakeRect(20, 30, 420, 330), .table = 1}));
        fDock->MakeFloaters(StPainter(*fDock), fFile.get(), kDockID);
        bench.loop.Settle();
        TakeLog();
    }

    VToolBar& Bar(int16_t id) { return *fDock->GetToolBar(id); }
    // Child 0 of a bar is its handle; the items start at index 1. An index out of range throws.
    static VFrame& Child(const VView& view, size_t index) { return *view.GetChildren().ToVector().at(index); }

    // Takes hold 5 pixels inside the bar's corner, so the bar lands 5 pixels left of and above the
    // given point.
    void DragBar(int16_t id, Point to)
    {
        InputScript().Drag(In(Bar(id), 5, 5), to);
        bench.loop.RunScript();
    }

    /// The copy in the window.
    VView& Float(int16_t id)
    {
        // The middle of the area is far from its edges, so the bar floats instead of docking.
        DragBar(id, In(*fDock, 200, 150));
        return static_cast<VView&>(Child(*Bar(id).GetFloater(), 0));
    }

    /// Has the floating window send a command from its own process, as its pop-up menu does.
    void SendFromFloater(int16_t id, int32_t command)
    {
        struct Sender : VFrame {
            using VFrame::VFrame;
            // Handles the click in the process of the floating window and uses its own id as the
            // command.
            bool DoLeftMouse(VClic&) override { return DoCommand(this, fID, 0); }
        };
        auto* sender = new Sender(Bar(id).GetFloater());
        sender->SetID(command);
        InputScript().Click(In(*sender, 5, 5));
        bench.loop.RunScript();
    }

    // Comes before fFile, whose initializer already needs the block.
    VHandle fBlock = gMemory->NewHandle(0);
    std::unique_ptr<VMemResFile> fFile = std::make_unique<VMemResFile>(fBlock, true);
    std::unique_ptr<workbench::AreaWindow> fWindow;
    test::ProbedArea* fDock = nullptr;
};

TEST_F(DockingTest, BarsSurroundTheUserFrame)
{
    DefineBar(1, {Docking::kTop, 0, 0});
    DefineBar(2, {Docking::kTop, 90, 0}); // overlaps the first a little
    DefineBar(3, {Docking::kTop, 20, 0}); // overlaps it a lot
    DefineBar(4, {Docking::kLeft, 0, 0}, {Box(30), kSeparator, Box(20)});
    DefineBar(5, {Docking::kRight, 900, 900}, {Box(30)});
    DefineBar(6, {Docking::kBottom, 900, 0});
    DefineBar(7, {Docking::kBottom, 0, 0}, {Box(86)}, BarRecord::kDraggable);
    // No bar 8 has been stored, so the dock must skip that id.
    Build({1, 2, 3, 4, 5, 6, 7, 8}, kStatusBarID);

    EXPECT_EQ(Place(*fDock->GetStatusBar()), "{ 0, 274, 400, 26 }");
    EXPECT_EQ(Place(Bar(1)), "{ 0, 0, 100, 24 }");
    // It wanted x 90 and overlapped the first by 10 pixels, so it is pushed to 101 in the same
    // row. The third, at 20, overlaps by 80 and opens a row of its own at y 24.
    EXPECT_EQ(Place(Bar(2)), "{ 101, 0, 100, 24 }");
    EXPECT_EQ(Place(Bar(3)), "{ 20, 24, 100, 24 }");
    // A column is as wide as its widest box plus 4, here 34. Its height is 10 for the handle, 20
    // for each box, 8 for the separator and 4 at the end: 62.
    EXPECT_EQ(Place(Bar(4)), "{ 0, 48, 34, 62 }");
    // Places beyond the zone are pulled back until 30 pixels remain in it: y is 250 - 30 = 220,
    // and the next bar's x is 400 - 30 = 370.
    EXPECT_EQ(Place(Bar(5)), "{ 366, 220, 34, 34 }");
    EXPECT_EQ(Place(Bar(6)), "{ 370, 250, 100, 24 }");
    // What the zones leave: 400 - 34 - 34 = 332 wide, and from y 48 down to the bottom row at 250,
    // 202 high.
    EXPECT_EQ(Place(*fDock->fProbe), "{ 34, 48, 332, 202 }");
    EXPECT_FALSE(fDock->IsToolBarVisibleToUser(7));
    EXPECT_EQ(fDock->GetToolBar(8), nullptr);
    test::KeepPictureOfScreen("dock");

    Bar(4).DoCommand(nullptr, kHideToolBarCommand, 0);
    EXPECT_EQ(Place(*fDock->fProbe), "{ 0, 48, 366, 202 }");
}

TEST_F(DockingTest, ADisposedBarLeavesItsZoneAndItsWindow)
{
    DefineBar(1, {Docking::kTop, 0, 0});
    DefineBar(2, {Docking::kLeft, 0, 0});
    DefineBar(3, {Docking::kTop, 0, 0});
    Build({1, 2, 3});
    // Taken while the bar floats, so that the test can check the window after the bar is gone.
    const WindowRef window = Float(3).GetParentMacHwnd();
    DisposeFrame(&Bar(1));
    DisposeFrame(&Bar(3));
    EXPECT_FALSE(IsValidWindow(window));
    fDock->DockToolbars();
    EXPECT_EQ(fDock->GetToolBars(), std::vector{&Bar(2)});
    EXPECT_EQ(Place(Bar(2)), "{ 0, 48, 90, 34 }") << "it keeps its place along its edge";
    // The top zone is empty now, so the user frame starts at y 0 beside the left bar: 400 - 90 =
    // 310.
    EXPECT_EQ(Place(*fDock->fProbe), "{ 90, 0, 310, 300 }");
}

TEST_F(DockingTest, ItemsFollowTheHandleAndLeadingSpacesTakeNoRoom)
{
    DefineBar(1, {Docking::kTop, 0, 0}, {kSeparator, Box(30), kSeparator, Box(40)});
    DefineBar(2, {Docking::kTop, 0, 0}, {Box(30)}, BarRecord::kVisible | BarRecord::kFullWidth);
    Build({1, 2});

    EXPECT_EQ(Place(Child(Bar(1), 0)), "{ 2, 2, 8, 20 }");
    // A separator with nothing before it is moved to x 1000, outside the bar, and the first box
    // follows the handle directly at 10.
    EXPECT_EQ(Child(Bar(1), 1).GetX(), 1000);
    EXPECT_EQ(Place(Child(Bar(1), 2)), "{ 10, 2, 30, 20 }");
    EXPECT_EQ(Place(Child(Bar(1), 3)), "{ 40, 2, 8, 20 }");
    EXPECT_EQ(Place(Bar(2)), "{ 0, 24, 400, 24 }");
    // Without the draggable flag the handle is hidden and its room is given to the items, which
    // start at 2 instead of 10.
    EXPECT_EQ(Child(Bar(2), 1).GetX(), 2);
    EXPECT_FALSE(Child(Bar(2), 0).IsVisible());
}

TEST_F(DockingTest, DamagedResourcesGiveWhatIsWhole)
{
    ByteWriter bar;
    // The place has extreme values, the title claims 255 characters in a field of 32 bytes, and
    // 30000 items are announced, but one whole item and a single byte follow.
    bar.U8(2).U8(kUsual).I32(INT32_MAX).I32(INT32_MIN).U8(255).Zeros(31).I16(30000).U32(FourCC("TEST")).I16(86).U8(1);
    Store(kToolBarResource, 1, bar);
    // Ends right after the flags, so no bar can be made from it. The dock below also announces far
    // more bars than it lists.
    Store(kToolBarResource, 2, ByteWriter().U8(2).U8(kUsual));
    Store(kDockResource, kDockID, ByteWriter().I16(5).I16(0).I16(30000).I16(1).I16(2));
    Open();

    EXPECT_EQ(fDock->CountFloaters(), 1);
    // The one whole item gives the usual 100 by 24, and the place is brought back into range: x to
    // 370 and y to 0.
    EXPECT_EQ(Place(Bar(1)), "{ 370, 0, 100, 24 }");
    fDock->GetMenuBar()->SaveSettings(fFile.get());
    InputScript().Click(In(*fDock, 10, 100));
    bench.loop.RunScript();
    // The click at y 100 arrives as 76, because the one bar takes 24 pixels and the menu bar
    // without a record takes none.
    EXPECT_EQ(TakeLog(), Log{"click 10,76"}) << "an empty bar covers nothing";
}

TEST_F(DockingTest, ABarIsDraggedFloatedDockedAgainSavedAndRebuilt)
{
    DefineBar(1, {Docking::kTop, 0, 0}, {Box(20), Box(21), kSeparator, Box(22)});
    Build({1});

    InputScript().Click(In(Bar(1), 5, 5));
    bench.loop.RunScript();
    // A click without a move leaves the bar in place. Its width is 10 + 20 + 21 + 8 + 22 + 4 = 85.
    EXPECT_EQ(Place(Bar(1)), "{ 0, 0, 85, 24 }");
    DragBar(1, In(*fDock, 105, 5));
    EXPECT_EQ(Place(Bar(1)), "{ 100, 0, 85, 24 }");
    DragBar(1, In(*fDock, 395, 105));
    // Near the right edge the bar turns into a column: 22 + 4 = 26 wide, 10 + 3 * 20 + 8 + 4 = 82
    // high, at x 400 - 26 = 374.
    EXPECT_EQ(Place(Bar(1)), "{ 374, 100, 26, 82 }");

    Float(1);
    test::KeepPictureOfScreen("floater");
    EXPECT_EQ(Place(*fDock->fProbe), "{ 0, 0, 400, 300 }");
    // Saved while it floats; the settings still have to hold the docked place, which the rebuilt
    // area shows at the end.
    Bar(1).SaveSettings(fFile.get());
    SendFromFloater(1, kDockToolBarCommand);
    EXPECT_EQ(Place(Bar(1)), "{ 374, 100, 26, 82 }");
    EXPECT_TRUE(Bar(1).IsVisible());
    // With the last floating bar docked, no process for floating bars may remain.
    EXPECT_EQ(fDock->GetFloatersTask(), nullptr);

    Open();
    EXPECT_EQ(Place(Bar(1)), "{ 374, 100, 26, 82 }");
}

// A bar that can't float for want of memory goes back to its zone, without a window; one that floats has its copy.
TEST_F(DockingTest, ABarThatCantFloatStaysDocked)
{
    DefineBar(1, {Docking::kTop, 0, 0}, {Box(20), Box(21), kSeparator, Box(22)});
    Build({1});
    // The reference for each round: whatever failed, the bar must come back to exactly this place.
    const std::string docked = Place(Bar(1));
    // Also stops at the first failed check, so a broken state is not carried into further rounds.
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        // As a drag out of the dock does.
        VToolBar& bar = Bar(1);
        fDock->RemoveFloater(&bar, true);
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                fDock->AddFloater(&bar, Docking::kFloating, 50, 50, true);
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        // Goes by the window and not by failed: either the bar floats completely, with one copy in
        // a visible window, or it is back in its zone with no window at all.
        if (VToolBarWindow* window = bar.GetFloater()) {
            EXPECT_EQ(bar.GetDocking(), Docking::kFloating);
            EXPECT_EQ(window->GetChildren().GetCount(), 1);
            EXPECT_TRUE(window->IsVisible());
            // As docking it again does.
            fDock->RemoveFloater(&bar, false);
            bar.SetVisible(true);
            fDock->AddFloater(&bar, Docking::kTop, 0, 0, true);
        } else {
            EXPECT_EQ(bar.GetDocking(), Docking::kTop);
            EXPECT_TRUE(bar.IsVisible());
            EXPECT_THAT(fDock->GetZone(Docking::kTop), testing::ElementsAre(&bar));
        }
        // Both branches end with the bar in the top zone, so the next round starts from the same
        // state.
        fDock->DockToolbars();
        EXPECT_EQ(Place(Bar(1)), docked);
        if (!failed)
            break;
    }
}

TEST_F(DockingTest, AFloatingBarRunsInItsOwnProcessAndEndsWithItsArea)
{
    DefineBar(1, {Docking::kTop, 0, 0}, {Box(20), Box(21), Box(22), Box(23), Box(24), Box(25)});
    Build({1});
    VView& copy = Float(1);
    const WindowRef window = copy.GetParentMacHwnd();
    EXPECT_NE(gEngine->GetWindowTaskID(window), gEngine->CurrentTaskID());
    EXPECT_EQ(GetWindowTitle(window), "Tools");
    for (size_t index = 1; index <= 6; ++index) {
        const VFrame& item = Child(copy, index);
        // Tests the lower right corner of each item, so the copy must be large enough for all six
        // boxes however it arranges them.
        EXPECT_TRUE(copy.HitTestNoOffset({item.GetX() + item.GetWidth(), item.GetY() + item.GetHeight()})) << index;
    }

    InputScript().Click(In(Child(copy, 5), 3, 3));
    bench.loop.RunScript();
    // Child 5 is the fifth box, with width and id 24, and this id arrives with the command.
    EXPECT_EQ(TakeLog(), Log{"command 100 24"});
    // The click was handled in the window's process, but the command has to run in the area's own.
    EXPECT_EQ(fDock->fProcessOfLastCommand, gEngine->CurrentTaskID());

    // The floating window follows the focus: it hides when the area loses it and returns when the
    // area takes it.
    fWindow->SetFocus(nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    fDock->DoTakeFocus();
    EXPECT_TRUE(IsWindowVisible(window));
    fWindow.reset();
    EXPECT_FALSE(IsValidWindow(window));
}

TEST_F(DockingTest, AFloatingBarThatIsHiddenOrClosedIsSavedAsHidden)
{
    DefineBar(1, {Docking::kTop, 0, 0});
    DefineBar(2, {Docking::kTop, 200, 0});
    Build({1, 2});
    Float(1);
    SendFromFloater(1, kHideToolBarCommand);
    Float(2);
    SendFromFloater(2, kMsgClose);
    // Closing reaches the area as a command, while the hide command of bar 1 leaves no entry.
    EXPECT_EQ(TakeLog(), Log{"command -994 2"});

    for (VToolBar* bar : fDock->GetToolBars())
        bar->SaveSettings(fFile.get());
    Open();
    EXPECT_FALSE(Bar(1).IsVisible() || Bar(2).IsVisible());
    // The place from before it floated is kept along with the hidden state.
    EXPECT_EQ(Bar(2).GetX(), 200);
}

TEST_F(DockingTest, AnAreaClosesWhileItsFloatingBarWaitsForAnAnswer)
{
    DefineBar(1, {Docking::kTop, 0, 0});
    Build({1});
    const Point item = In(Child(Float(1), 1), 3, 3);
    // An invisible area serves no bar.
    fDock->VView::SetVisible(false);
    InputScript().Click(item);
    bench.loop.RunScript();
    // The bar's process still waits for the area here. Closing must release it, and the empty log
    // shows that its command was not run.
    fWindow.reset();
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(DockingTest, TheOutlineOfADragLeavesNoTrace)
{
    DefineBar(1, {Docking::kTop, 0, 0});
    Build({1});
    // The outline's corner follows the pointer at a distance of 5, so at 200, 150 it is at 195,
    // 145. One pixel in and 10 down is a point on its left side.
    const Point onOutline = In(*fDock, 195 + 1, 145 + 10);
    // Reads eight pixels from the screen anew at each call, enough to cross the outline's side.
    const auto row = [&] {
        std::vector<uint32_t> pixels;
        for (int32_t x = 0; x < 8; ++x)
            pixels.push_back(GetScreenPixel(MakePoint(onOutline.h + x, onOutline.v)));
        return pixels;
    };
    const auto before = row();
    InputScript().MoveTo(In(Bar(1), 5, 5)).Press().MoveTo(In(*fDock, 200, 150)).Wait(2);
    // The checks are steps of the same script, because the outline exists only while the button is
    // down. The pointer returns to its start before the release, so the bar itself isn't moved.
    InputScript().Do([&] { EXPECT_NE(row(), before); }).MoveTo(In(Bar(1), 5, 5)).Wait(2);
    InputScript().Do([&] { EXPECT_EQ(row(), before); }).Release();
    bench.loop.RunScript();
}

} // namespace

TEST_F(DockingTest, TheMenuBarAndTheBarsOwnPopUpsRunTheirCommands)
{
    constexpr int16_t kMenuBarID = 5;
    constexpr int32_t kFileMenu = 40;
    ByteWriter commands, menu, button, bar, dock;
    commands.I16(kFileMenu + 1);
    // Defines commands 1 to 41, so that both the menu, 40, and its entry, 41, can be found.
    for (int32_t id = 1; id <= kFileMenu + 1; ++id)
        commands.I32(id).Zeros(32);
    Store(FourCC("XCOM"), 1, commands);
    menu.PString("File", 32).I32(kFileMenu).I16(1);
    Store(FourCC("XMNU"), 1, menu.PString("Save", 32).Zeros(4).I32(kFileMenu + 1).U32(FourCC("TEXT")).Zeros(2).I16(7));
    Store(kMenuButtonItem, 1, button.I32(kFileMenu).Zeros(16).PString("File", 36).U32(FourCC("TEXT")).I16(1));
    bar.U8(uint8_t(Docking::kTop)).U8(kUsual).Zeros(8 + 3 * 32).I16(1).U32(kMenuButtonItem).I16(1);
    Store(kMenuToolBarResource, kMenuBarID, bar);
    DefineBar(1, {Docking::kTop, 0, 30});
    // Stored under id 2 and not as kDockID, so Open first makes an area with no dock record.
    Store(kDockResource, 2, dock.I16(kMenuBarID).I16(kStatusBarID).I16(1).I16(1));
    Open();
    // The commands come first, since the bars made next refer to them by number.
    fDock->fCommands.MakeCommands(fFile.get(), 1);
    fDock->MakeFloaters(StPainter(*fDock), fFile.get(), 2);

    // Opens the menu with a click, moves to the entry y pixels below the menu's top, and presses
    // again to choose it. The entry's place is a function because the menu has no bounds until it
    // is open.
    const auto chooseAt = [&](Point where, EventModifiers modifiers, int32_t y, const std::string& picture) {
        const auto item = [y] { return MakePoint(GetOpenMenuBounds(0).left + 20, GetOpenMenuBounds(0).top + y); };
        InputScript().Click(where, modifiers).MoveTo(item).Do([=] { test::KeepPictureOfScreen(picture); });
        InputScript().Press().Release();
        bench.loop.RunScript();
    };
    // A chosen command may hold the screen (a dialog): by then the menu's title no longer looks pressed.
    std::vector<int32_t> titleWhileRunning;
    fDock->fOnCommand = [&](int32_t command) {
        if (command == kFileMenu + 1)
            titleWhileRunning.push_back(fDock->FindCommand(kFileMenu)->GetLong());
    };
    for (const StdLook look : {StdLook::kWindows, StdLook::kTheme}) {
        fDock->SetLook(look);
        fDock->Redraw(RedrawMode::kInvalidate);
        bench.loop.Settle();
        TakeLog();
        chooseAt(In(Bar(kMenuBarID), 25, 10), 0, 10, "dock-menu-" + std::to_string(int32_t(look)));
        EXPECT_EQ(std::ranges::count(TakeLog(), "command 41 7"), 1);
    }
    // One entry for each of the two looks, both 0: the title was already released when the command
    // ran.
    EXPECT_EQ(titleWhileRunning, std::vector<int32_t>(2, 0));
    // The handler refers to a local variable of this test, so it is taken out when it is no longer
    // needed.
    fDock->fOnCommand = nullptr;

    // In the floating copy, the entry 30 pixels down docks the bar again; in the docked bar's menu
    // below, the one 10 pixels down hides it.
    chooseAt(In(Float(1), 1, 1), kControlModifier, 30, "dock-floating-menu");
    EXPECT_EQ(Bar(1).GetFloater(), nullptr);
    EXPECT_TRUE(fDock->IsToolBarVisibleToUser(1));
    // At x 98 the click is past the box, which ends at 10 + 86 = 96, so it hits the bar itself.
    chooseAt(In(Bar(1), 98, 1), kControlModifier, 10, "dock-docked-menu");
    EXPECT_FALSE(fDock->IsToolBarVisibleToUser(1));
    EXPECT_EQ(CountMenus(), 0u);
}
