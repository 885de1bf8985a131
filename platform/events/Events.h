// The event queue and the mouse. Input comes from the desktop when one is open and no script is
// waiting, and otherwise from the script (InputScript.h).
#pragma once

#include "platform/events/Keys.h"
#include "platform/graphics/Types.h"

#include <cstdint>

namespace platform {

struct Window;

enum EventKind : uint16_t {
    kNullEvent = 0,
    kMouseDownEvent = 1,
    kMouseUpEvent = 2,
    kKeyDownEvent = 3,
    kKeyUpEvent = 4,
    kAutoKeyEvent = 5,
    kUpdateEvent = 6,
    kWheelEvent = 39,        ///< Sideways movement comes with the Shift modifier.
    kCloseDesktopEvent = 40, ///< The person asked to close the desktop window.
};

/// Kind k is bit k. Wheel events go with mouse-downs; `kCloseDesktopEvent` needs `kEveryEvent`.
using EventMask = uint16_t;

inline constexpr EventMask kMouseDownMask = 1 << kMouseDownEvent;
inline constexpr EventMask kMouseUpMask = 1 << kMouseUpEvent;
inline constexpr EventMask kKeyDownMask = 1 << kKeyDownEvent;
inline constexpr EventMask kKeyUpMask = 1 << kKeyUpEvent;
inline constexpr EventMask kAutoKeyMask = 1 << kAutoKeyEvent;
inline constexpr EventMask kUpdateMask = 1 << kUpdateEvent;
inline constexpr EventMask kEveryEvent = 0xFFFF;

struct EventRecord {
    uint16_t what = kNullEvent;
    /// Keys: the Mac Roman character in bits 0-7, the virtual key in bits 8-15, the UTF-16 unit in
    /// bits 16-31. Update: the window. Wheel: the notches, positive for up or left.
    intptr_t message = 0;
    uint32_t when = 0; ///< Ticks.
    Point where{};     ///< Global.
    EventModifiers modifiers = 0;
};

/// The message of a key event. A character that Mac Roman lacks is '?' in the low byte.
intptr_t MakeKeyMessage(VirtualKey key, char16_t character);

constexpr VirtualKey GetEventKey(const EventRecord& event)
{
    return static_cast<VirtualKey>(event.message >> 8 & 0x7F);
}

/// The Unicode text of a key event; 0 when it carries none.
constexpr char16_t GetEventCharacter(const EventRecord& event)
{
    return static_cast<char16_t>(event.message >> 16);
}

constexpr int16_t GetEventWheelDelta(const EventRecord& event)
{
    return static_cast<int16_t>(event.message);
}

/// The window of an update event; null for any other event, or if the window is gone.
Window* GetEventWindow(const EventRecord& event);

/// Takes the next event of the mask: queued input first, then an update. With none it shows the screen,
/// waits up to `sleepTicks` (less when the mouse moves), gives a null event and answers false.
bool WaitNextEvent(EventMask mask, EventRecord& event, uint32_t sleepTicks);
/// Takes an event that is already due, without waiting and without stepping the script.
bool GetNextEvent(EventMask mask, EventRecord& event);
/// As `GetNextEvent`, but the event stays in the queue.
bool EventAvail(EventMask mask, EventRecord& event);
/// As `EventAvail`, but only among the events that have come in: the desktop is not asked, which costs more than a
/// short step of work. `TakeCancelRequest` asks it now and then.
bool EventQueued(EventMask mask, EventRecord& event);
/// Whether the person has asked to stop what is under way, by a press of Escape that is waiting: that key-down is
/// taken, every other event stays. On the desktop it fetches the input first; it never steps the script.
bool TakeCancelRequest();
/// Drops the events of the mask that are already due; the script's later steps stay.
void FlushEvents(EventMask mask);
/// Queues an event with the present time, mouse position and modifiers.
void PostEvent(EventKind what, intptr_t message);

/// Never steps the script.
Point GetGlobalMouse();
/// The mouse in the current port's coordinates.
Point GetMouse();
/// Whether the button is down now. Loops should poll `StillDown` instead.
bool Button();
/// The poll of a tracking loop: whether the button is still down since its last press. It shows the
/// screen and waits up to 30 ms for input, or plays one step of the script. The release stays queued.
bool StillDown();
/// Tracks until the mouse is a few pixels from the global point (true) or is released (false).
bool WaitMouseMoved(Point start);

/// The longest pause within a double click, in ticks.
constexpr uint32_t GetDblTime()
{
    return 30;
}

/// Half the period of a blinking caret, in ticks.
constexpr uint32_t GetCaretTime()
{
    return 32;
}

/// Empties the queue and the script, releases the button and the keys, and puts the mouse at 0, 0.
void ResetInput();

} // namespace platform
