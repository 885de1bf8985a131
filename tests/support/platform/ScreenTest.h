// A fixture for tests that use the screen and scripted input.
#pragma once

#include "platform/events/InputScript.h"
#include "platform/windows/Screen.h"
#include "platform/windows/Windows.h"

#include <gtest/gtest.h>

namespace test {

/// Each test starts and ends with an empty screen and no input, and runs on the virtual clock.
class ScreenTest : public testing::Test {
protected:
    ScreenTest();
    ~ScreenTest() override;
};

/// A visible window, filled with one colour (0xRRGGBB) and valid.
platform::WindowRef OpenWindow(platform::WindowClass windowClass, platform::WindowAttributes attributes,
                               const platform::Rect& content, uint32_t color);

/// Takes events up to the next mouse-down, which it answers; fails the test if the script has none.
platform::EventRecord TakeMouseDown();

/// Saves the screen as NAME.png, for a person to look at, if ZIVU_PICTURES names a folder.
void KeepPictureOfScreen(const std::string& name);

} // namespace test
