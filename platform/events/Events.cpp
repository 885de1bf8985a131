// The event queue, and the state of the mouse and the keys.
#include "platform/events/Events.h"

#include "platform/events/InputScript.h"
#include "platform/events/InputState.h"
#include "platform/intl/Encodings.h"
#include "platform/time/Clock.h"
#include "platform/windows/WindowStack.h"

#include <chrono>
#include <cstdlib>
#include <deque>
#include <utility>

namespace platform {
namespace {

constexpr uint32_t kTrackingPollMilliseconds = 30;
constexpr uint32_t kLongestSleepTicks = 60 * kTicksPerSecond;
constexpr int kDragSlop = 3;
/// So many reads of a held button in a row can only be a loop that waits for the release.
constexpr int kButtonReadsOfALoop = 64;

struct Input {
    std::deque<EventRecord> queue;
    KeyMap keys{};
    Point mouse{};
    bool buttonDown = false;
    bool movedSinceNullEvent = false;
    int buttonReads = 0;
};

Input gInput;
LiveInput* gLiveInput = nullptr;

bool IsLive()
{
    return gLiveInput && !HasScriptSteps();
}

bool Matches(EventMask mask, uint16_t what)
{
    if (what == kWheelEvent)
        what = kMouseDownEvent;
    return what <= kUpdateEvent ? mask >> what & 1 : mask == kEveryEvent;
}

EventRecord MakeEvent(EventKind what, intptr_t message)
{
    const EventModifiers button = gInput.buttonDown ? 0 : kButtonUpModifier;
    return {what, message, TickCount(), gInput.mouse, static_cast<EventModifiers>(GetCurrentKeyModifiers() | button)};
}

auto FindQueued(EventMask mask)
{
    return std::ranges::find_if(gInput.queue, [mask](const EventRecord& event) { return Matches(mask, event.what); });
}

enum class Taking { kLook, kRemove };

bool TakeQueued(EventMask mask, EventRecord& event, Taking taking)
{
    const auto found = FindQueued(mask);
    if (found == gInput.queue.end())
        return false;
    event = *found;
    if (taking == Taking::kRemove)
        gInput.queue.erase(found);
    return true;
}

// A loop that ignores a window's update must still get its input and null events, so an update is
// offered once between two of those.
bool TakeUpdate(EventMask mask, EventRecord& event, Taking taking)
{
    Window* window = mask & kUpdateMask ? NextWindowToUpdate() : nullptr;
    if (!window)
        return false;
    window->updateOffered = taking == Taking::kRemove;
    event = MakeEvent(kUpdateEvent, reinterpret_cast<intptr_t>(window));
    return true;
}

bool TakeDue(EventMask mask, EventRecord& event, Taking taking)
{
    gInput.buttonReads = 0;
    if (IsLive() && FindQueued(mask) == gInput.queue.end())
        gLiveInput->Pump(0);
    if (TakeQueued(mask, event, taking) || TakeUpdate(mask, event, taking))
        return true;
    OfferUpdatesAgain();
    event = MakeEvent(kNullEvent, 0);
    return false;
}

void AwaitInput(uint32_t sleepTicks)
{
    sleepTicks = std::min(sleepTicks, kLongestSleepTicks);
    if (gLiveInput)
        gLiveInput->Present();
    if (IsLive()) {
        if (!gInput.movedSinceNullEvent)
            gLiveInput->Pump(sleepTicks * 1000 / kTicksPerSecond);
        return;
    }
    sleepTicks = std::max(sleepTicks, 1u);
    const bool hadSteps = HasScriptSteps();
    RunScriptActions();
    if (!PlayScriptStep(sleepTicks) && !hadSteps) {
        AdvanceTicks(sleepTicks);
        IdleWithoutScript();
    }
}

} // namespace

void FeedMouseMove(Point where)
{
    gInput.movedSinceNullEvent |= where != gInput.mouse;
    gInput.mouse = where;
}

void FeedButton(bool down)
{
    if (std::exchange(gInput.buttonDown, down) != down)
        PostEvent(down ? kMouseDownEvent : kMouseUpEvent, 0);
}

void FeedKeyState(VirtualKey key, bool down)
{
    uint8_t& byte = gInput.keys[key / 8 % gInput.keys.size()];
    const int bit = 1 << key % 8;
    byte = static_cast<uint8_t>(down ? byte | bit : byte & ~bit);
}

bool HasQueuedEvents()
{
    return !gInput.queue.empty();
}

void SetLiveInput(LiveInput* input)
{
    gLiveInput = input;
}

bool HasLiveInput()
{
    return gLiveInput;
}

KeyMap GetKeys()
{
    return gInput.keys;
}

bool IsKeyDown(VirtualKey key)
{
    return gInput.keys[key / 8 % gInput.keys.size()] >> key % 8 & 1;
}

EventModifiers GetCurrentKeyModifiers()
{
    EventModifiers modifiers = 0;
    for (const auto& [key, modifier] : kModifierKeys) {
        if (IsKeyDown(key))
            modifiers |= modifier;
    }
    return modifiers;
}

intptr_t MakeKeyMessage(VirtualKey key, char16_t character)
{
    const uint32_t byte = character < 0x80 ? character : UnicodeToMacRoman(character).value_or('?');
    return static_cast<intptr_t>(uint32_t{character} << 16 | uint32_t{key} << 8 | byte);
}

Window* GetEventWindow(const EventRecord& event)
{
    if (event.what != kUpdateEvent)
        return nullptr;
    for (const auto& window : WindowsFrontToBack()) {
        if (reinterpret_cast<intptr_t>(window.get()) == event.message)
            return window.get();
    }
    return nullptr;
}

bool WaitNextEvent(EventMask mask, EventRecord& event, uint32_t sleepTicks)
{
    if (TakeDue(mask, event, Taking::kRemove))
        return true;
    AwaitInput(sleepTicks);
    if (TakeQueued(mask, event, Taking::kRemove))
        return true;
    gInput.movedSinceNullEvent = false;
    event = MakeEvent(kNullEvent, 0);
    return false;
}

bool GetNextEvent(EventMask mask, EventRecord& event)
{
    return TakeDue(mask, event, Taking::kRemove);
}

bool EventAvail(EventMask mask, EventRecord& event)
{
    return TakeDue(mask, event, Taking::kLook);
}

bool EventQueued(EventMask mask, EventRecord& event)
{
    return TakeQueued(mask, event, Taking::kLook);
}

bool TakeCancelRequest()
{
    // On the desktop the screen also shows what has changed meanwhile, such as a window that tells how far the work
    // has come; asking the desktop costs more than a short step of work, so it is asked now and then.
    constexpr auto kDesktopPeriod = std::chrono::milliseconds(30);
    static std::chrono::steady_clock::time_point lastAsked;
    if (const auto now = std::chrono::steady_clock::now(); IsLive() && now - lastAsked >= kDesktopPeriod) {
        lastAsked = now;
        gLiveInput->Present();
        gLiveInput->Pump(0);
    }
    const auto escape = std::ranges::find_if(gInput.queue, [](const EventRecord& event) {
        return event.what == kKeyDownEvent && GetEventKey(event) == kEscapeKey;
    });
    if (escape == gInput.queue.end())
        return false;
    gInput.queue.erase(escape);
    return true;
}

void FlushEvents(EventMask mask)
{
    std::erase_if(gInput.queue, [mask](const EventRecord& event) { return Matches(mask, event.what); });
}

void PostEvent(EventKind what, intptr_t message)
{
    gInput.queue.push_back(MakeEvent(what, message));
}

Point GetGlobalMouse()
{
    return gInput.mouse;
}

Point GetMouse()
{
    return GlobalToLocal(gInput.mouse);
}

bool Button()
{
    if (gInput.buttonDown && ++gInput.buttonReads >= kButtonReadsOfALoop)
        return StillDown();
    return gInput.buttonDown;
}

bool StillDown()
{
    gInput.buttonReads = 0;
    if (!gInput.buttonDown)
        return false;
    if (gLiveInput)
        gLiveInput->Present();
    RunScriptActions();
    if (IsLive()) {
        gLiveInput->Pump(kTrackingPollMilliseconds);
    } else if (!PlayScriptStep(1)) {
        ReportScriptRanOut();
        FeedButton(false);
    }
    return gInput.buttonDown;
}

bool WaitMouseMoved(Point start)
{
    do {
        if (std::abs(gInput.mouse.h - start.h) > kDragSlop || std::abs(gInput.mouse.v - start.v) > kDragSlop)
            return gInput.buttonDown;
    } while (StillDown());
    return false;
}

void LetGoOfEverything()
{
    gInput.keys = {};
    gInput.buttonDown = false;
}

void ResetInput()
{
    ClearScript();
    gInput = {};
}

} // namespace platform
