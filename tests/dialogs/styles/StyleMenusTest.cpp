/*
 * Checks the conversions between menu items and the colours or sizes they stand for, in both
 * directions, and the prompt for a size that is not in the menu.
 */
#include "dialogs/styles/StyleMenus.h"

#include "platform/base/System.h"
#include "tests/support/model/SheetTest.h"

using StyleMenusTest = SheetTest;

TEST_F(StyleMenusTest, ItemsAndValuesCorrespond)
{
    for (int16_t item = 1; item <= 9; ++item) {
        RGBLong color = 0x123456;
        EXPECT_TRUE(tbGetMenuItemBackColor(item, color));
        EXPECT_EQ(tbGetBackColorMenuItem(color), item);
        // The colour menu has the first back colour at its end: item 1 becomes 9, while 2 becomes
        // 1 and 9 becomes 8.
        EXPECT_EQ(tbGetColorMenuItem(color), item == 1 ? 9 : item - 1);
    }
    EXPECT_EQ(tbGetColorMenuItem(kNoColor), 0);
    EXPECT_EQ(tbGetSizeMenuItem(255), 0);
    EXPECT_EQ(tbGetSizeMenuItem(36), 7);
    EXPECT_EQ(tbGetSizeMenuItem(11), 8);
}

TEST_F(StyleMenusTest, AnotherSizeIsAskedForAndKeptInBounds)
{
    int32_t size = 11;
    // With no answer waiting the prompt yields nothing, so the size must stay at 11.
    EXPECT_FALSE(tbGetMenuItemSize(8, size));
    EXPECT_EQ(size, 11);

    // Resets the count, so that the one beep found later belongs to the 200 being cut to 127.
    platform::TakeBeepCount();
    user.answers = {"200"};
    EXPECT_TRUE(tbGetMenuItemSize(8, size));
    EXPECT_EQ(size, 127);
    EXPECT_EQ(platform::TakeBeepCount(), 1);
}
