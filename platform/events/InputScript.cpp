/*
 * Keeps one global queue of input steps and plays them into the event queue. The builder methods
 * wrap each gesture in closures and append them through `Add`, so nothing happens until a loop
 * asks for input. `PlayScriptStep` then lets ticks pass and runs the front step, which feeds the
 * mouse, button and key state or posts an event, while `RunScriptActions` runs leading actions
 * with no time passing. Once the steps are used up, `IdleWithoutScript` counts the waits and
 * nudges a loop that doesn't end.
 */
#include "platform/events/InputScript.h"

#include "platform/events/InputState.h"
#include "platform/time/Clock.h"
#include "platform/windows/WindowStack.h"

#include <deque>

namespace platform {
namespace {

/// After so many idle waits an event loop is taken to be stuck, and again after as many more.
constexpr uint32_t kPatience = 600;
constexpr Point kOffScreen = MakePoint(-32000, -32000);

struct Step {
    enum class Kind { kInput, kAction, kWait };

    Kind kind;
    std::function<void()> play;
    // Set for waits only. At 0, as for input, the step leaves the script the first time it is
    // played.
    uint32_t ticksLeft = 0;
    // Copied from the script's current mark by `Add`; 0 keeps the step out of reach of
    // `DropMarkedSteps`.
    uint32_t mark = 0;
};

struct Script {
    std::deque<Step> steps;
    // Counted since the last step was added, not since the last was played.
    uint32_t idleWaits = 0;
    bool ranOut = false;
    uint32_t mark = 0;
};

Script gScript;

void Add(Step step)
{
    if (!HasLiveInput())
        UseVirtualClock();
    // A new step restarts the count, so a later stall begins again with the first kind of nudge.
    gScript.idleWaits = 0;
    step.mark = gScript.mark;
    gScript.steps.push_back(std::move(step));
}

void AddInput(std::function<void()> play)
{
    Add({Step::Kind::kInput, std::move(play)});
}

// The step leaves the script first, as it may add steps or run a loop that plays others.
void PlayFront()
{
    const std::function<void()> play = std::move(gScript.steps.front().play);
    gScript.steps.pop_front();
    if (play)
        play();
}

// The keys that change the key map but post no event.
bool IsModifierOrLock(VirtualKey key)
{
    return key == kNumLockKey || std::ranges::count(kModifierKeys, key, &ModifierKey::key) > 0;
}

/// Without a character, the key types what the layout says.
void FeedKey(VirtualKey key, bool down, char16_t character = 0)
{
    // Must be read before `FeedKeyState` marks the key as down, or a first press would pass for a
    // repeat.
    const bool repeats = down && IsKeyDown(key);
    FeedKeyState(key, down);
    if (IsModifierOrLock(key))
        return;
    // Translated at play time, so modifiers held by earlier steps count.
    if (character == 0)
        character = KeyTranslate(key, GetCurrentKeyModifiers());
    PostEvent(repeats ? kAutoKeyEvent : down ? kKeyDownEvent : kKeyUpEvent, MakeKeyMessage(key, character));
}

void AddModifierChange(EventModifiers modifiers, bool down)
{
    if (modifiers == 0)
        return;
    // Captured by value, as the step runs long after this call has returned.
    AddInput([=] {
        for (const auto& [key, modifier] : kModifierKeys) {
            if (modifiers & modifier)
                FeedKeyState(key, down);
        }
    });
}

void FeedClick(Point where)
{
    // Pressing a pressed button does nothing, so a button still held is released first to make the
    // press count.
    FeedButton(false);
    FeedMouseMove(where);
    FeedButton(true);
    FeedButton(false);
}

void Nudge(uint32_t round)
{
    // With a patience of 600, wait 600 is round 1 and clicks off screen, wait 1200 sends Escape,
    // wait 1800 clicks the close box, and wait 2400 starts over.
    switch (round % 3) {
    case 1: FeedClick(kOffScreen); break;
    case 2:
        FeedKey(kEscapeKey, true);
        FeedKey(kEscapeKey, false);
        break;
    default:
        if (const Window* window = ActiveWindow())
            FeedClick(CenterOf(TitleBoxBounds(*window, kInGoAway)));
    }
}

} // namespace

InputScript& InputScript::MoveTo(Point where)
{
    return MoveTo([where] { return where; });
}

InputScript& InputScript::MoveTo(std::function<Point()> where)
{
    AddInput([where = std::move(where)] { FeedMouseMove(where()); });
    return *this;
}

InputScript& InputScript::Press()
{
    AddInput([] { FeedButton(true); });
    return *this;
}

InputScript& InputScript::Release()
{
    AddInput([] { FeedButton(false); });
    return *this;
}

InputScript& InputScript::Wheel(int16_t notches)
{
    AddInput([notches] { PostEvent(kWheelEvent, notches); });
    return *this;
}

InputScript& InputScript::KeyDown(VirtualKey key)
{
    AddInput([key] { FeedKey(key, true); });
    return *this;
}

InputScript& InputScript::KeyUp(VirtualKey key)
{
    AddInput([key] { FeedKey(key, false); });
    return *this;
}

InputScript& InputScript::Hold(EventModifiers modifiers)
{
    AddModifierChange(modifiers, true);
    return *this;
}

InputScript& InputScript::LetGo(EventModifiers modifiers)
{
    AddModifierChange(modifiers, false);
    return *this;
}

InputScript& InputScript::Wait(uint32_t ticks)
{
    Add({Step::Kind::kWait, {}, ticks});
    return *this;
}

InputScript& InputScript::Do(std::function<void()> action)
{
    Add({Step::Kind::kAction, std::move(action)});
    return *this;
}

InputScript& InputScript::Click(Point where, EventModifiers modifiers)
{
    // The modifiers go down before the press and up after the release, so both button events carry
    // them.
    return MoveTo(where).Hold(modifiers).Press().Release().LetGo(modifiers);
}

InputScript& InputScript::DoubleClick(Point where, EventModifiers modifiers)
{
    return MoveTo(where).Hold(modifiers).Press().Release().Press().Release().LetGo(modifiers);
}

InputScript& InputScript::Drag(Point from, Point to, EventModifiers modifiers)
{
    // From (10, 20) to (50, 40) the first move ends at (30, 30), so a tracking loop sees the mouse
    // on its way.
    const Point halfway = MakePoint((from.h + to.h) / 2, (from.v + to.v) / 2);
    return MoveTo(from).Hold(modifiers).Press().MoveTo(halfway).MoveTo(to).Release().LetGo(modifiers);
}

InputScript& InputScript::Key(VirtualKey key, EventModifiers modifiers)
{
    return Hold(modifiers).KeyDown(key).KeyUp(key).LetGo(modifiers);
}

InputScript& InputScript::Type(std::u16string_view text, EventModifiers modifiers)
{
    for (char16_t character : text) {
        // For u'A' the stroke is the key of u'a' with Shift, which is added to the caller's
        // modifiers.
        if (const auto stroke = KeyForCharacter(character)) {
            Key(stroke->key, stroke->shifted ? modifiers | kShiftModifier : modifiers);
            continue;
        }
        // The layout has no key for this character, so it is handed to `FeedKey` directly instead
        // of being translated.
        Hold(modifiers);
        AddInput([character] { FeedKey(kUnlistedKey, true, character); });
        AddInput([character] { FeedKey(kUnlistedKey, false, character); });
        LetGo(modifiers);
    }
    return *this;
}

bool HasScriptSteps()
{
    return !gScript.steps.empty();
}

void RunScriptActions()
{
    // The front is looked at afresh each time, as an action may itself add or play steps.
    while (HasScriptSteps() && gScript.steps.front().kind == Step::Kind::kAction)
        PlayFront();
}

bool PlayScriptStep(uint32_t ticks)
{
    if (!HasScriptSteps())
        return false;
    Step& step = gScript.steps.front();
    // A wait of 10 polled with 4 ticks goes to 6, then 2, then spends the last 2 and leaves. Other
    // steps cost one tick.
    const uint32_t spent = step.kind == Step::Kind::kWait ? std::min(ticks, step.ticksLeft) : 1;
    // Time moves before the step plays, so an event that it posts carries the later time.
    AdvanceTicks(spent);
    if (step.ticksLeft > spent)
        step.ticksLeft -= spent;
    else
        PlayFront();
    return true;
}

void IdleWithoutScript()
{
    if (++gScript.idleWaits % kPatience != 0)
        return;
    ReportScriptRanOut();
    Nudge(gScript.idleWaits / kPatience);
}

bool ScriptFinished()
{
    // The last step may have posted events that the program has yet to take.
    return !HasScriptSteps() && !HasQueuedEvents();
}

bool ScriptRanOut()
{
    return gScript.ranOut;
}

void ReportScriptRanOut()
{
    gScript.ranOut = true;
}

void ClearScript()
{
    // A key or the button that a dropped step would have let go of is not held for ever.
    if (HasScriptSteps())
        LetGoOfEverything();
    // This also resets the mark, so steps added later carry none until `MarkScriptSteps` is called
    // again.
    gScript = {};
}

void MarkScriptSteps(uint32_t mark)
{
    gScript.mark = mark;
}

void DropMarkedSteps(uint32_t through)
{
    // Keys and button are let go of only if a step was really dropped, since that step might have
    // been the release.
    if (std::erase_if(gScript.steps, [through](const Step& step) { return step.mark != 0 && step.mark <= through; }))
        LetGoOfEverything();
}

void ForgetScriptRanOut()
{
    gScript.ranOut = false;
}

} // namespace platform
