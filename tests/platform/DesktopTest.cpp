#include "platform/desktop/Desktop.h"
#include "platform/time/Clock.h"
#include "platform/windows/Cursors.h"
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/platform/VirtualDisplay.h"

#include <ctime>

using namespace platform;

namespace {

class DesktopTest : public test::ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDisplay.IsRunning());
        std::string failure;
        ASSERT_TRUE(OpenDesktop("Desk", 640, 480, failure)) << failure;
        fMain = test::OpenWindow(WindowClass::kDocument, kWindowFillsScreen, {}, 0x3366CC);
        SetWindowTitle(fMain, "Ledger");
        EventRecord event;
        WaitNextEvent(kEveryEvent, event, 1);
        ASSERT_TRUE(fDisplay.Play("search --sync --name Ledger windowfocus --sync"));
    }

    void TearDown() override { CloseDesktop(); }

    /// Passes over other events; a null event if none comes in time.
    static EventRecord Await(EventKind what)
    {
        const uint32_t deadline = TickCount() + 10 * kTicksPerSecond;
        for (EventRecord event; TickCount() < deadline;) {
            if (WaitNextEvent(kEveryEvent, event, 6) && event.what == what)
                return event;
        }
        return {};
    }

    test::VirtualDisplay fDisplay{640, 480};
    WindowRef fMain = nullptr;
};

TEST_F(DesktopTest, TheRealMouseClicksDragsAndScrolls)
{
    fDisplay.Play("mousemove 120 80 mousedown 1 mousemove 200 150 mouseup 1 mousemove 30 40 click 3 click 5");
    const EventRecord press = Await(kMouseDownEvent);
    EXPECT_EQ(press.where, MakePoint(120, 80));
    EXPECT_FALSE(press.modifiers & (kControlModifier | kButtonUpModifier));
    Point lastWhileDown{};
    while (StillDown())
        lastWhileDown = GetGlobalMouse();
    EXPECT_EQ(lastWhileDown, MakePoint(200, 150));
    EXPECT_EQ(Await(kMouseUpEvent).where, MakePoint(200, 150));

    EXPECT_TRUE(Await(kMouseDownEvent).modifiers & kControlModifier);
    EXPECT_EQ(GetEventWheelDelta(Await(kWheelEvent)), -1);
    EXPECT_FALSE(IsKeyDown(kControlKey));
}

TEST_F(DesktopTest, RealKeysCarryTheirKeyTextAndModifiers)
{
    const VirtualKey a = KeyForCharacter(u'a')->key;
    const struct {
        const char* name;
        VirtualKey key;
        char16_t character;
        EventModifiers modifiers;
    } cases[] = {
        {"a", a, u'a', 0},
        {"shift+a", a, u'A', kShiftModifier},
        {"ctrl+a", a, u'a', kCommandModifier},
        {"Return", kReturnKey, kReturnCharacter, 0},
        {"KP_Enter", kEnterKey, kEnterCharacter, 0},
        {"Delete", kForwardDeleteKey, kForwardDeleteCharacter, 0},
        {"F2", FunctionKey(2), kFunctionKeyCharacter, 0},
    };
    for (const auto& [name, key, character, modifiers] : cases) {
        fDisplay.Play(std::string("key ") + name);
        const EventRecord event = Await(kKeyDownEvent);
        EXPECT_EQ(GetEventKey(event), key) << name;
        EXPECT_EQ(GetEventCharacter(event), character) << name;
        EXPECT_EQ(event.modifiers & (kShiftModifier | kCommandModifier), modifiers) << name;
        EXPECT_EQ(GetEventKey(Await(kKeyUpEvent)), key) << name;
    }
}

TEST_F(DesktopTest, TheMainWindowFollowsTheDesktopWindowAndIdlesCheaply)
{
    SetSystemCursor(kCopyArrowCursor);
    fDisplay.Play("search --name Ledger windowsize 520 400");
    EXPECT_EQ(GetEventWindow(Await(kUpdateEvent)), fMain);
    EXPECT_EQ(GetWindowContentBounds(fMain), MakeRect(0, 0, 520, 400));
    BeginUpdate(fMain);
    EndUpdate(fMain);

    EventRecord event;
    WaitNextEvent(kEveryEvent, event, 1);
    const std::clock_t before = std::clock();
    for (const uint32_t end = TickCount() + kTicksPerSecond / 2; TickCount() < end;)
        WaitNextEvent(kEveryEvent, event, 3);
    EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 20);
    SetSystemCursor(kArrowCursor);
}

} // namespace
