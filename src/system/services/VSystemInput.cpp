// The screen, the keys and the mouse.

#include "platform/events/Events.h"
#include "platform/windows/Screen.h"
#include "system/geometry/VRect.h"
#include "system/services/VSystem.h"

namespace {

constexpr int32_t kWindowMenuBarHeight = 18;
// Movement has to stay below this on both axes, so two units still count as the same place.
constexpr int64_t kDoubleClickReach = 3;

bool IsContextualClick(bool stillDown)
{
    platform::EventRecord next;
    // For a new click, a waiting mouse event tells which modifiers were down when it happened; the
    // keys may have changed since. During tracking, or with no such event, the current keys
    // decide.
    const bool byEvent = !stillDown && platform::EventAvail(platform::kMouseDownMask | platform::kMouseUpMask, next);
    return (byEvent ? next.modifiers : platform::GetCurrentKeyModifiers()) & platform::kControlModifier;
}

} // namespace

void VSystem::GetAppRect(VRect& rect)
{
    rect = VRect(platform::GetScreenBounds());
}

platform::Rect VSystem::GetDeviceContaining(const VRect&)
{
    return platform::GetScreenBounds();
}

bool VSystem::GetScreenRect(VRect& rect, const VPoint* point)
{
    const platform::Rect screen = platform::GetScreenBounds();
    const bool found = !point || platform::PtInRect(platform::MakePoint(point->GetX(), point->GetY()), screen);
    // An empty rectangle for a point off the screen is what makes GetScreenWidth and
    // GetScreenHeight answer 0 there.
    rect = found ? VRect(screen) : VRect();
    return found;
}

int32_t VSystem::GetScreenWidth(const VPoint* point)
{
    VRect screen;
    GetScreenRect(screen, point);
    return screen.GetWidth();
}

int32_t VSystem::GetScreenHeight(const VPoint* point)
{
    VRect screen;
    GetScreenRect(screen, point);
    return screen.GetHeight();
}

int32_t VSystem::GetMenuBarHeight(bool inWindow)
{
    return inWindow ? kWindowMenuBarHeight : platform::GetMBarHeight();
}

bool VSystem::GetShiftKey()
{
    return platform::IsKeyDown(platform::kShiftKey);
}

bool VSystem::GetCapsLockKey()
{
    return platform::IsKeyDown(platform::kCapsLockKey);
}

bool VSystem::GetAltKey()
{
    return platform::IsKeyDown(platform::kOptionKey);
}

bool VSystem::GetCtrlKey()
{
    return platform::IsKeyDown(platform::kCommandKey);
}

bool VSystem::GetNumLockKey()
{
    return platform::IsKeyDown(platform::kNumLockKey);
}

bool VSystem::GetAnyKey(bool ignoreModifiers)
{
    platform::KeyMap keys = platform::GetKeys();
    if (ignoreModifiers) {
        keys[platform::kShiftKey / 8] = 0; // The whole byte: every modifier but the command key.
        // Clears a single bit, so the other keys that share this byte still count.
        keys[platform::kKeypadDecimalKey / 8] &= ~(1 << platform::kKeypadDecimalKey % 8);
    }
    return keys != platform::KeyMap{};
}

void VSystem::GetMousePosition(int32_t& x, int32_t& y)
{
    const platform::Point mouse = platform::GetGlobalMouse();
    x = mouse.h;
    y = mouse.v;
}

bool VSystem::GetMouseButton(bool stillDown)
{
    return stillDown ? platform::StillDown() : platform::Button();
}

bool VSystem::GetLeftButton(bool stillDown)
{
    // Left and right split the same physical button by the control key, so both tests must treat
    // `stillDown` alike.
    return GetMouseButton(stillDown) && !IsContextualClick(stillDown);
}

bool VSystem::GetRightButton(bool stillDown)
{
    return GetMouseButton(stillDown) && IsContextualClick(stillDown);
}

int32_t VSystem::RegisterPress(int32_t x, int32_t y, uint32_t ticks)
{
    // The larger of the two axis distances counts, in 64 bits so that the subtraction can't
    // overflow. After a press at (100, 100), one at (102, 99) is 2 away and may repeat, while one
    // at (103, 100) is 3 away and starts over.
    const int64_t distance = std::max(std::abs(int64_t{x} - fLastClickX), std::abs(int64_t{y} - fLastClickY));
    // The unsigned difference stays right when the tick counter wraps around to 0.
    const bool repeats = distance < kDoubleClickReach && ticks - fLastClickTicks < GetDblClicTicks();
    // Holds the repeats after the first press, hence the 1 added on return: quick presses in one
    // place answer 1, 2, 3.
    fRepeatedClicks = repeats ? fRepeatedClicks + 1 : 0;
    // Place and time are noted for every press, so each one is measured against the press just
    // before it, not against the first of the series.
    fLastClickX = x;
    fLastClickY = y;
    fLastClickTicks = ticks;
    return fRepeatedClicks + 1;
}
