// Scripted input. A tracking loop runs inside the delivery of one mouse-down, so the steps are queued
// beforehand, and `WaitNextEvent` and `StillDown` play them one by one on the virtual clock:
//
//     InputScript().MoveTo(button).Press().MoveTo(outside).Do([&] { ... }).Release();
//
// A null event follows each move. Points are global.
#pragma once

#include "platform/events/Events.h"

#include <functional>
#include <string_view>

namespace platform {

/// Each operation adds its steps to the one script at once; the object itself holds nothing.
class InputScript {
public:
    InputScript& MoveTo(Point where);
    /// Moves to a point that is worked out when the step is played, say in a menu that is not open yet.
    InputScript& MoveTo(std::function<Point()> where);
    InputScript& Press();
    InputScript& Release();
    /// Positive notches scroll up.
    InputScript& Wheel(int16_t notches);
    /// A modifier key only changes state; any other also sends its event.
    InputScript& KeyDown(VirtualKey key);
    InputScript& KeyUp(VirtualKey key);
    /// Presses, or lets go of, the keys of these modifiers.
    InputScript& Hold(EventModifiers modifiers);
    InputScript& LetGo(EventModifiers modifiers);
    /// Lets time pass: one tick for each poll of a tracking loop, one sleep for each null event.
    InputScript& Wait(uint32_t ticks);
    /// Runs when the program next asks for input, that is after it has dealt with the step before.
    InputScript& Do(std::function<void()> action);

    /// Two clicks at one place make a double click unless a `Wait(GetDblTime())` parts them.
    InputScript& Click(Point where, EventModifiers modifiers = 0);
    InputScript& DoubleClick(Point where, EventModifiers modifiers = 0);
    /// Presses, moves halfway, moves the rest of the way, and releases.
    InputScript& Drag(Point from, Point to, EventModifiers modifiers = 0);
    InputScript& Key(VirtualKey key, EventModifiers modifiers = 0);
    /// Types each character, with Shift where the layout needs it: `Type(u"s", kCommandModifier)`.
    InputScript& Type(std::u16string_view text, EventModifiers modifiers = 0);
};

/// No step is left and no input event is queued. The outermost loop of a scripted run ends on this.
bool ScriptFinished();

/// Whether a loop needed input that the script didn't have. Such a loop is ended: a held button is
/// released, a menu is dismissed, and an event loop that idles on and on gets a click outside every
/// window, later Escape, and last a click in the front window's close box.
bool ScriptRanOut();
/// For a loop of the caller's own that gives up because `ScriptFinished()`.
void ReportScriptRanOut();
/// Drops the remaining steps and forgets that the script ran out. Keys and the button are let go of.
void ClearScript();
/// Forgets that the script ran out, and keeps the steps that are left.
void ForgetScriptRanOut();
/// The steps added from now on carry this mark, until another is set; 0 is none.
void MarkScriptSteps(uint32_t mark);
/// Drops the steps that are left of those marked from 1 to `through`. Keys and the button are let go of.
void DropMarkedSteps(uint32_t through);

/// Whether a person can give input, that is, a desktop is open.
bool HasLiveInput();

} // namespace platform
