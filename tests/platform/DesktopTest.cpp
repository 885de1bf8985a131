/*
 * Runs the event, window and clipboard code against a virtual display, with input played as
 * commands and with xclip as the other program. Each test plays its input or clipboard change
 * first and then polls WaitNextEvent until the result arrives or a deadline passes. The polling is
 * also what lets this process answer requests from other programs, so a helper that waits must
 * keep taking events. The window that SetUp opens and focuses serves as the target of the played
 * input.
 */
#include "platform/desktop/Desktop.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/time/Clock.h"
#include "platform/windows/Cursors.h"
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/platform/VirtualDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <unistd.h>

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
        // The title has to be set before the search below, which finds the window by this name and
        // gives it the focus that the key tests need.
        SetWindowTitle(fMain, "Ledger");
        EventRecord event;
        WaitNextEvent(kEveryEvent, event, 1);
        ASSERT_TRUE(fDisplay.Play("search --sync --name Ledger windowfocus --sync"));
    }

    // Runs even when an assertion in SetUp has failed, so CloseDesktop may be called with no
    // desktop open.
    void TearDown() override { CloseDesktop(); }

    /// Passes over other events; a null event if none comes in time.
    static EventRecord Await(EventKind what)
    {
        const uint32_t deadline = TickCount() + 10 * kTicksPerSecond;
        for (EventRecord event; TickCount() < deadline;) {
            // Events of other kinds are taken off the queue and lost. A test must therefore await
            // its events in the order in which they come: awaiting the release first would swallow
            // the press.
            if (WaitNextEvent(kEveryEvent, event, 6) && event.what == what)
                return event;
        }
        return {};
    }

    /// The text of the clipboard, as the events of a second or so let it come in; empty if it doesn't.
    static std::string AwaitScrapText(const std::string& expected)
    {
        std::string seen;
        const uint32_t deadline = TickCount() + 5 * kTicksPerSecond;
        // The loop ends as soon as the expected text is there. Otherwise the text seen last is
        // returned, so that a failed comparison shows what the clipboard held.
        for (EventRecord event; TickCount() < deadline && seen != expected;) {
            WaitNextEvent(kEveryEvent, event, 3);
            seen = std::string(GetScrapFlavor(kScrapFlavorText).value_or(""));
        }
        return seen;
    }

    static std::string TemporaryPath(const char* name)
    {
        const char* folder = std::getenv("TMPDIR");
        // The process number keeps test programs that run at the same time from sharing a file.
        return std::string(folder ? folder : "/tmp") + "/" + name + "-" + std::to_string(::getpid()) + ".txt";
    }

    /// Another program takes the clipboard with this text.
    static bool OfferElsewhere(const std::string& text)
    {
        const std::string path = TemporaryPath("offer");
        std::ofstream(path, std::ios::binary) << text;
        // xclip reads the file, then stays behind in the background to serve the text. The call
        // thus returns while the offer stands, and the file can be removed at once.
        const bool offered = std::system(("xclip -selection clipboard -i " + path + " 2>/dev/null").c_str()) == 0;
        std::remove(path.c_str());
        return offered;
    }

    /// Another program reads the clipboard, while this one goes on answering events.
    static std::string ReadElsewhere()
    {
        const std::string path = TemporaryPath("read");
        const std::string done = path + ".done";
        std::remove(done.c_str());
        // The command runs in the background because the text may have to come from this very
        // process: waiting for xclip here would stop the events that answer it. The second file
        // appears only after xclip has ended, so once it exists the text is complete.
        if (std::system(("(xclip -selection clipboard -o > " + path + " 2>/dev/null; touch " + done + ") &").c_str())
            != 0)
            return {};
        const uint32_t deadline = TickCount() + 5 * kTicksPerSecond;
        for (EventRecord event; TickCount() < deadline && !std::ifstream(done);)
            WaitNextEvent(kEveryEvent, event, 3);
        std::ifstream file(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        std::remove(done.c_str());
        return text;
    }

    // Built with the fixture, so the display is there before SetUp opens the desktop on it.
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
    // StillDown leaves the release in the queue, which is why Await can still find it after the
    // loop.
    while (StillDown())
        lastWhileDown = GetGlobalMouse();
    EXPECT_EQ(lastWhileDown, MakePoint(200, 150));
    EXPECT_EQ(Await(kMouseUpEvent).where, MakePoint(200, 150));

    // Button 3 arrives as a mouse press with the Control modifier, and button 5 as a wheel turn of
    // -1. The modifier is only in the event: the Control key itself doesn't count as down.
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
        // The desktop's Ctrl is expected as the Command modifier, and the character stays a plain
        // 'a' rather than a control character.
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
        // Only these two bits are compared, since an event's modifiers also carry other state,
        // such as whether the mouse button is up.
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
    // Answers the update. Left unanswered it would come again, and the idle time measured below
    // would include it.
    BeginUpdate(fMain);
    EndUpdate(fMain);

    EventRecord event;
    WaitNextEvent(kEveryEvent, event, 1);
    // std::clock counts processor time, not time passed: half a second of waiting may use at most
    // a twentieth of a second, so a wait that spins fails.
    const std::clock_t before = std::clock();
    for (const uint32_t end = TickCount() + kTicksPerSecond / 2; TickCount() < end;)
        WaitNextEvent(kEveryEvent, event, 3);
    EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 20);
    SetSystemCursor(kArrowCursor);
}

// The window's first copy is its own at once: asking the owner for the text would ask this process, which can't answer
// while it waits, and would take the empty answer for another program's.
TEST_F(DesktopTest, TheFirstCopyIsKnownAsThisProgramsOwn)
{
    PutScrapFlavor(kScrapFlavorText, "first copy");
    const std::clock_t start = std::clock();
    const uint32_t deadline = TickCount() + kTicksPerSecond / 2;
    for (EventRecord event; TickCount() < deadline;) {
        WaitNextEvent(kEveryEvent, event, 1);
        // Asked after every poll, so that even a brief loss of the text while events come in fails
        // the test.
        ASSERT_EQ(GetScrapFlavor(kScrapFlavorText).value_or(""), "first copy");
    }
    EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC / 4);
    EXPECT_EQ(ReadElsewhere(), "first copy");
}

TEST_F(DesktopTest, TheClipboardTakesTextsFromAndGivesTextsToOtherPrograms)
{
    // Nothing moves on the desktop in between: the window keeps the focus.
    ASSERT_TRUE(OfferElsewhere("first\nline"));
    // Line feeds from other programs come in as carriage returns, and the carriage returns of this
    // program's text go out as line feeds.
    EXPECT_EQ(AwaitScrapText("first\rline"), "first\rline");
    ASSERT_TRUE(OfferElsewhere("second"));
    EXPECT_EQ(AwaitScrapText("second"), "second");

    // A text too large for one transfer comes in parts.
    const std::string large = "head\n" + std::string(6 << 20, '\t') + "tail";
    ASSERT_TRUE(OfferElsewhere(large));
    std::string expected = large;
    // Index 4 is the line feed right after "head", the only one in the text.
    expected[4] = '\r';
    // Compared inside EXPECT_TRUE so that a failure doesn't print two texts of 6 MB.
    EXPECT_TRUE(AwaitScrapText(expected) == expected) << "a text of " << large.size() << " bytes";

    ClearCurrentScrap();
    PutScrapFlavor(kScrapFlavorText, "ours\rtoo");
    EXPECT_EQ(ReadElsewhere(), "ours\ntoo");
    // Being read by another program must neither take the text away nor change its line ends on
    // this side.
    EXPECT_EQ(AwaitScrapText("ours\rtoo"), "ours\rtoo");
    ASSERT_TRUE(OfferElsewhere("theirs again"));
    EXPECT_EQ(AwaitScrapText("theirs again"), "theirs again");
}

} // namespace
