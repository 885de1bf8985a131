// A person's mouse and keyboard, played on a display server of the test's own, reach the frames of a window
// through the desktop, as they do for someone at the machine.
#include "platform/desktop/Desktop.h"
#include "platform/time/Clock.h"
#include "tests/support/platform/VirtualDisplay.h"
#include "tests/support/ui/ControlsTest.h"
#include "ui/controls/VEditBox.h"
#include "ui/controls/VPushButton.h"

using Sent = std::vector<std::string>;

namespace {

constexpr int kDisplayWidth = 640;
constexpr int kDisplayHeight = 480;

class RealInputTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDisplay.IsRunning());
        std::string failure;
        ASSERT_TRUE(platform::OpenDesktop("Frames", kDisplayWidth, kDisplayHeight, failure)) << failure;
        fDesktopOpen = true;
        platform::EventRecord event;
        platform::WaitNextEvent(platform::kEveryEvent, event, 1);
        ASSERT_TRUE(fDisplay.Play("search --sync --name Frames windowfocus --sync"));
    }

    void TearDown() override
    {
        if (fDesktopOpen)
            platform::CloseDesktop();
    }

    /// xdotool's words for a move to a point of the frame.
    static std::string MoveTo(const VFrame& frame, int32_t x, int32_t y)
    {
        const platform::Point point = At(frame, x, y);
        return "mousemove " + std::to_string(point.h) + " " + std::to_string(point.v) + " ";
    }

    /// Hands the events that come to the windows until the panel has sent `count` commands; false after ten
    /// seconds without them.
    bool DeliverUntilSent(size_t count)
    {
        const uint32_t deadline = platform::TickCount() + 10 * platform::kTicksPerSecond;
        platform::EventRecord event;
        while (fPanel->fSent.size() < count && platform::TickCount() < deadline) {
            if (platform::WaitNextEvent(platform::kEveryEvent, event, 2))
                Deliver(event);
        }
        return fPanel->fSent.size() >= count;
    }

    test::VirtualDisplay fDisplay{kDisplayWidth, kDisplayHeight};
    bool fDesktopOpen = false;
};

TEST_F(RealInputTest, ARealClickPressesAButtonAndRealKeysFillAnEditBox)
{
    auto* button = Build<VPushButton>(kPushButtonRecord, Header(10, 20, 20, 80, 24).PString("Apply", 32));
    auto* box = Build<VEditBox>(kEditBoxRecord, Header(12, 20, 70, 140, 22));

    ASSERT_TRUE(fDisplay.Play(MoveTo(*button, 30, 12) + "click 1"));
    ASSERT_TRUE(DeliverUntilSent(1));
    EXPECT_EQ(fPanel->fSent, Sent{"10=0"});
    EXPECT_FALSE(box->IsFocused());

    // xdotool types every word that follows "type", so the keys come in plays of their own.
    ASSERT_TRUE(fDisplay.Play(MoveTo(*box, 40, 10) + "click 1"));
    ASSERT_TRUE(fDisplay.Play("type 1250"));
    ASSERT_TRUE(fDisplay.Play("key KP_Enter"));
    ASSERT_TRUE(DeliverUntilSent(2));
    EXPECT_TRUE(box->IsFocused());
    EXPECT_EQ(fPanel->fSent, (Sent{"10=0", "12=1250"}));
    EXPECT_EQ(TextOf(12), "1250");
}

} // namespace
