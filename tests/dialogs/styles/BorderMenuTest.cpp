/*
 * Pops up the border menu with scripted clicks and checks both the item that each position returns
 * and the message that its owner receives.
 */
#include "dialogs/styles/tbBorderMenu.h"
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/ui/MenusTest.h"

namespace {

using platform::InputScript;

// Escape closes the menu when the click hits no line, so a miss returns 0 instead of leaving the
// menu open.
int32_t Choose(VMenu& menu, std::function<platform::Point()> where)
{
    InputScript().MoveTo(std::move(where)).Press().Release().Key(platform::kEscapeKey);
    const int32_t result = menu.RunAsPopup(100, 100);
    // A click that hits leaves Escape unread; it must not reach the next menu.
    platform::ClearScript();
    return result & 0xFFFF;
}

using BorderMenuTest = MenusTest;

TEST_F(BorderMenuTest, ALineChosenInTheMenuSendsItsEdgeStyle)
{
    tbBorderMenu menu(fOwner, nullptr, 60);
    const struct {
        int32_t x, y, item;
    } cases[] = {{30, 2, 1}, {30, 13, 2}, {30, 40, 4}, {30, 167, 14}, {70, 20, 0}, {30, 170, 0}};
    for (const auto& [x, y, item] : cases)
        EXPECT_EQ(Choose(menu, InMenu(0, x, y)), item) << x << "," << y;
    // The first two are the hairlines; the fourth is the second of the plain lines.
    EXPECT_EQ(fOwner->fSent, (std::vector<std::string>{"60=13", "60=14", "60=2", "60=12"}));
}

} // namespace
