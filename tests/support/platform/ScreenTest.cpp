/*
 * Gives each test empty input, no windows and a virtual clock, and resets them afterwards so
 * nothing leaks into the next test.
 */
#include "tests/support/platform/ScreenTest.h"

#include "platform/graphics/Drawing.h"
#include "platform/time/Clock.h"

#include <cstdlib>

using namespace platform;

namespace test {

ScreenTest::ScreenTest()
{
    ResetInput();
    ResetWindows();
    UseVirtualClock();
}

ScreenTest::~ScreenTest()
{
    ResetInput();
    ResetWindows();
    ResetClock();
}

WindowRef OpenWindow(WindowClass windowClass, WindowAttributes attributes, const Rect& content, uint32_t color)
{
    WindowRef window = CreateNewWindow(windowClass, attributes, content);
    ShowWindow(window);
    const PortScope scope(GetWindowPort(window));
    FillRect(GetWindowPortBounds(window), MakeColor(color));
    // The content has just been painted, so it is marked valid and the new window doesn't ask for
    // an update.
    ValidWindowRect(window, GetWindowPortBounds(window));
    return window;
}

EventRecord TakeMouseDown()
{
    EventRecord event;
    // Events before the mouse-down are taken and dropped. The loop also ends when the script runs
    // out, and then the check below fails instead of the test hanging.
    while (event.what != kMouseDownEvent && !ScriptFinished())
        WaitNextEvent(kEveryEvent, event, 1);
    EXPECT_EQ(event.what, kMouseDownEvent);
    return event;
}

void KeepPictureOfScreen(const std::string& name)
{
    if (const char* folder = std::getenv("ZIVU_PICTURES")) {
        EXPECT_TRUE(SaveScreenAsPng(std::string(folder) + "/" + name + ".png"));
    }
}

} // namespace test
