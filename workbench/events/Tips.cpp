/*
 * Turns the plug-in's requests into one small window, which is drawn once and not repainted here.
 * Request stores the text and the object's global rectangle and sets a due time; Track, called
 * repeatedly, shows the tip when that time has come or drops it once the mouse is off the object.
 * An empty text means that nothing is shown or waiting.
 */
#include "workbench/events/Tips.h"

#include "platform/events/Events.h"
#include "platform/graphics/Drawing.h"
#include "platform/graphics/Ports.h"
#include "platform/intl/Encodings.h"
#include "platform/theme/ThemeControls.h"
#include "platform/time/Clock.h"
#include "platform/windows/Screen.h"
#include "wire/Arguments.h"
#include "workbench/host/Host.h"

#include <utility>

namespace workbench {

using namespace platform;

namespace {

constexpr uint32_t kRestTicks = 40;
constexpr int32_t kWidestText = 320;
constexpr int32_t kSideMargin = 7;
constexpr int32_t kTopMargin = 4;
constexpr int32_t kCursorClearance = 22;
constexpr int32_t kScreenMargin = 4;

/// The window whose coordinates a request is in: where the mouse is, unless it is being dragged away from there.
WindowRef WindowOfRequest()
{
    WindowRef pointedAt = nullptr;
    FindWindow(GetGlobalMouse(), &pointedAt);
    const WindowRef current = GetWindowFromPort(GetGWorld());
    // During a drag the mouse may be over another window, so the current port's window counts
    // then, as it does when the mouse is over none.
    return current && (Button() || !pointedAt) ? current : pointedAt;
}

/// Under the point, or over it at the bottom of the screen, and never under the mouse.
Rect Place(Point point, int32_t width, int32_t height)
{
    const Rect screen = GetScreenBounds();
    // The left margin is applied last, so a tip too wide for the screen keeps its beginning
    // visible.
    const int32_t left = std::max(kScreenMargin, std::min<int32_t>(point.h, screen.right - kScreenMargin - width));
    int32_t top = point.v + kCursorClearance;
    // With a screen bottom of 600, a point at 580 and a height of 20, the tip would end at 622,
    // past 596, so it goes to 552 instead.
    if (top + height > screen.bottom - kScreenMargin)
        top = point.v - 2 * kScreenMargin - height;
    return MakeRect(left, top, left + width, top + height);
}

} // namespace

Tips::Tips(Host& host)
{
    // The capture is evaluated before the outer call, so it fetches the earlier handler before
    // this one takes its place.
    host.Register(wire::kCreateTip, [this, tell = host.Register(wire::kCreateTip, nullptr)](wire::EngineBlock& block) {
        if (tell)
            tell(block);
        Request(block);
    });
}

void Tips::Request(const wire::EngineBlock& block)
{
    std::string text = MacRomanToUTF8(block.string.As<std::string_view>());
    const Rect origin = GetWindowContentBounds(WindowOfRequest());
    Rect object = *wire::ToPointer<const Rect>(block.param1);
    OffsetRect(object, origin.left, origin.top);
    // A repeated request must not restart the wait, or frequent repeats would keep the tip from
    // ever coming due.
    if (text == fText && object == fObject)
        return;

    // Has to be read before Hide, which clears the window. A tip already showing is replaced
    // without a new wait.
    const bool showsAtOnce = fWindow || Button();
    Hide();
    fText = std::move(text);
    fObject = object;
    fPoint.reset();
    if (block.param2 == wire::kTipPointTag)
        fPoint = MakePoint(origin.left + block.param3, origin.top + block.param4);
    fDueTicks = TickCount() + kRestTicks;
    if (showsAtOnce && !fText.empty())
        Show();
}

void Tips::Track()
{
    if (!PtInRect(GetGlobalMouse(), fObject))
        Hide();
    else if (!fWindow && !fText.empty() && TickCount() >= fDueTicks)
        Show();
}

void Tips::Hide()
{
    DisposeWindow(std::exchange(fWindow, nullptr));
    // Also forgets a waiting tip, so coming back to the object shows nothing until the next
    // request.
    fText.clear();
}

// Expects no tip window to exist, since it overwrites fWindow: Request hides first, and Track
// checks.
void Tips::Show()
{
    const ThemeTextSize size = GetThemeTextDimensions(fText, kThemeSmallSystemFont, kWidestText);
    const Rect place =
        Place(fPoint.value_or(GetGlobalMouse()), size.width + 2 * kSideMargin, size.height + 2 * kTopMargin);
    fWindow = CreateNewWindow(WindowClass::kHelp, kWindowNoAttributes, place);
    ShowWindow(fWindow);

    const PortScope port(GetWindowPort(fWindow));
    const Rect bounds = GetWindowPortBounds(fWindow);
    DrawThemeBackground(bounds, kThemeBrushTipBackground);
    RGBForeColor(GetThemeTextColor(kThemeTextColorDialogActive));
    // The box has the full width used for measuring, not the window's, so that lines break where
    // they were measured.
    DrawThemeTextBox(fText, kThemeSmallSystemFont, true,
                     MakeRect(kSideMargin, kTopMargin, kSideMargin + kWidestText, bounds.bottom), kThemeFlushLeft);
    ValidWindowRect(fWindow, bounds);
}

} // namespace workbench
