/*
 * Drives the event queue with scripted input and checks what polling makes of it. A script is only
 * a list of steps: they turn into events, mouse positions and key states as the code under test
 * polls. PlayScript does that polling until the script is finished, while other tests poll through
 * StillDown or their own loops.
 */
#include "platform/time/Clock.h"
#include "tests/support/platform/ScreenTest.h"

using namespace platform;

namespace {

using EventsTest = test::ScreenTest;

std::vector<EventRecord> PlayScript(EventMask kept)
{
    std::vector<EventRecord> events;
    for (EventRecord event; !ScriptFinished();) {
        WaitNextEvent(kEveryEvent, event, 1);
        // A mask has one bit for each kind of event, at the position of the kind's number.
        // kEveryEvent is tested apart and keeps every record, null events included.
        if (kept == kEveryEvent || kept >> event.what & 1)
            events.push_back(event);
    }
    return events;
}

TEST_F(EventsTest, ANullEventFollowsEachMove)
{
    InputScript().MoveTo(MakePoint(5, 6)).Press().MoveTo(MakePoint(7, 8)).Release().Wheel(-2);
    const auto events = PlayScript(kEveryEvent);
    const uint16_t kinds[] = {kNullEvent, kMouseDownEvent, kNullEvent, kMouseUpEvent, kWheelEvent};
    ASSERT_TRUE(std::ranges::equal(events, kinds, {}, &EventRecord::what));
    EXPECT_EQ(events[0].where, MakePoint(5, 6));
    EXPECT_EQ(events[2].modifiers, 0);
    EXPECT_EQ(events[3].modifiers, kButtonUpModifier);
    EXPECT_EQ(GetEventWheelDelta(events[4]), -2);
    EXPECT_FALSE(ScriptRanOut());
}

TEST_F(EventsTest, KeysCarryByteKeyAndUnicodeText)
{
    InputScript().Type(u"a?\u00E9\u0416\n").Key(kEnterKey).Type(u"s", kCommandModifier);
    // Each message packs the UTF-16 character, the key code and the Mac byte. é has the Mac byte
    // 8E, while Ж has none and becomes 3F, a question mark.
    const std::pair<intptr_t, EventModifiers> expected[] = {
        {0x0061'00'61, 0}, {0x003F'2C'3F, kShiftModifier},   {0x00E9'7F'8E, 0}, {0x0416'7F'3F, 0}, {0x000D'24'0D, 0},
        {0x0003'4C'03, 0}, {0x0073'01'73, kCommandModifier},
    };
    const auto events = PlayScript(kKeyDownMask);
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t index = 0; index < events.size(); ++index) {
        EXPECT_EQ(events[index].message, expected[index].first) << index;
        EXPECT_EQ(events[index].modifiers & ~kButtonUpModifier, expected[index].second) << index;
    }
    EXPECT_EQ(GetKeys(), KeyMap{});

    // The second press of a key that is still down comes as an auto-key event, and with no release
    // the key stays down.
    InputScript().KeyDown(kDownArrowKey).KeyDown(kDownArrowKey);
    EXPECT_EQ(PlayScript(kAutoKeyMask).size(), 1u);
    EXPECT_TRUE(IsKeyDown(kDownArrowKey));
}

TEST_F(EventsTest, EachPollPlaysOneStepAndTheReleaseStaysQueued)
{
    std::vector<int> seen;
    size_t seenInMidLoop = 0;
    InputScript().MoveTo(MakePoint(1, 0)).Press().MoveTo(MakePoint(2, 0)).Do([&] { seenInMidLoop = seen.size(); });
    InputScript().Hold(kShiftModifier).Wait(3).MoveTo(MakePoint(3, 0)).Release().Key(kTabKey);
    const uint32_t pressed = test::TakeMouseDown().when;
    while (StillDown())
        seen.push_back(GetGlobalMouse().h * (IsKeyDown(kShiftKey) ? -1 : 1));
    // The move gives 2, Hold the first -2, Wait(3) three more and the last move -3. The release
    // ends the loop at the seventh poll, hence seven ticks.
    EXPECT_EQ(seen, (std::vector{2, -2, -2, -2, -2, -3}));
    EXPECT_EQ(seenInMidLoop, 1u);
    EXPECT_EQ(TickCount() - pressed, 7u);
    EXPECT_FALSE(Button());

    EventRecord event;
    EXPECT_TRUE(EventAvail(kMouseUpMask, event));
    FlushEvents(kEveryEvent);
    EXPECT_FALSE(GetNextEvent(kEveryEvent, event));
    // Flushing dropped the queued release but not the script's Tab key.
    EXPECT_EQ(PlayScript(kKeyDownMask).size(), 1u);
}

TEST_F(EventsTest, AnExhaustedScriptEndsEveryKindOfLoop)
{
    WindowRef window = test::OpenWindow(WindowClass::kDocument, kWindowCloseBox, MakeRect(50, 50, 250, 150), 0);
    EventRecord event;
    const auto next = [&](EventKind what) { return WaitNextEvent(kEveryEvent, event, 2) && event.what == what; };
    const std::function<bool()> conditions[] = {
        StillDown,
        Button,
        [&] { return !next(kMouseDownEvent); },
        [&] { return !next(kKeyDownEvent) || GetEventKey(event) != kEscapeKey; },
        [&] { return !next(kMouseDownEvent) || FindWindow(event.where, nullptr) != kInGoAway; },
    };
    for (const auto& goesOn : conditions) {
        ResetInput();
        InputScript().Press();
        test::TakeMouseDown();
        // The script holds nothing after the press, so each loop ends only because running out
        // supplies what it waits for: a release, a press, Escape or a click in the close box.
        while (goesOn()) {}
        EXPECT_TRUE(ScriptRanOut());
    }
    EXPECT_TRUE(TrackGoAway(window, event.where));

    for (const uint32_t end = TickCount() + 3; TickCount() < end;) {}
}

TEST_F(EventsTest, AnIgnoredUpdateComesAgainWithoutStarvingInput)
{
    WindowRef window = CreateNewWindow(WindowClass::kDocument, kWindowNoAttributes, MakeRect(50, 50, 90, 90));
    ShowWindow(window);
    InputScript().Click(MakePoint(1, 1));
    const auto updates = PlayScript(kUpdateMask);
    // The update is never answered, so it keeps coming, yet the script still reaches its end.
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(GetEventWindow(updates[0]), window);
    DisposeWindow(window);
    EXPECT_EQ(GetEventWindow(updates[0]), nullptr);
}

} // namespace
