// How the script and the desktop feed the event queue. For the platform's own sources.
#pragma once

#include "platform/events/Events.h"

namespace platform {

struct ModifierKey {
    VirtualKey key;
    EventModifiers modifier;
};

inline constexpr ModifierKey kModifierKeys[] = {
    {kCommandKey, kCommandModifier}, {kShiftKey, kShiftModifier},     {kCapsLockKey, kCapsLockModifier},
    {kOptionKey, kOptionModifier},   {kControlKey, kControlModifier},
};

void FeedMouseMove(Point where);
/// Posts the event of a change; pressing a pressed button does nothing.
void FeedButton(bool down);
/// Changes the key map and posts nothing.
void FeedKeyState(VirtualKey key, bool down);
bool HasQueuedEvents();
/// Every key and the button are up, and nothing is posted.
void LetGoOfEverything();

/// A source of a person's input.
class LiveInput {
public:
    virtual ~LiveInput() = default;
    /// Feeds what has happened, waiting up to that long for something. It stops after the first event
    /// that it posts, so that the mouse and the keys stand as they did at that event.
    virtual void Pump(uint32_t milliseconds) = 0;
    /// Lets the person see the screen and the cursor as they are now.
    virtual void Present() = 0;
};

/// Null for none.
void SetLiveInput(LiveInput* input);

bool HasScriptSteps();
/// Runs the script's actions that are next.
void RunScriptActions();
/// Plays the next step, of which a wait uses up to `ticks`. False when there is none.
bool PlayScriptStep(uint32_t ticks);
/// Notes one more wait of an event loop that has no script left, and nudges a loop that never ends.
void IdleWithoutScript();

} // namespace platform
