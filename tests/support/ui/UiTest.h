// A started toolbox with one visible window, and an event loop that plays the input script into the toolbox's windows.
#pragma once

#include "platform/events/InputScript.h"
#include "tests/support/Paths.h"
#include "ui/windows/VWindow.h"

#include <gtest/gtest.h>

namespace test {

struct WorkbenchSession;

class UiTest : public testing::Test {
protected:
    /// The window's content lies at this global point.
    static constexpr int32_t kWindowLeft = 40;
    static constexpr int32_t kWindowTop = 60;

    UiTest();
    ~UiTest() override;

    /// Plays what is queued on `platform::InputScript()`, then paints what is invalid.
    void Play();
    /// Hands one event to the toolbox's windows as the host would: keys to the test window, clicks to the
    /// window under them.
    void Deliver(const platform::EventRecord& event);

    /// A point of a frame as a global one.
    static platform::Point At(const VFrame& frame, int32_t x, int32_t y);

    WorkbenchSession& GetWorkbench();

    struct Session;
    std::unique_ptr<Session> fSession;
    /// 600 by 400.
    std::unique_ptr<VWindow> fWindow;
};

} // namespace test

using test::UiTest;
