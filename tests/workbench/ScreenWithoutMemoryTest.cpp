// The screen when there is no memory for its picture: a snapshot fails for want of memory, a pixel read answers
// nothing, and the picture is made again once memory is there.
#include "platform/theme/ThemeWindow.h"
#include "platform/windows/Screen.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/workbench/LuaTest.h"

#include <filesystem>
#include <vector>

namespace {

using ScreenWithoutMemory = LuaTest;

// Before, the screen's picture that could not be made was read all the same, and the process ended.
TEST_F(ScreenWithoutMemory, ASnapshotFailsAndTheNextOneSucceeds)
{
    Run(R"(
        area = qx.window{title = "Budget"}
        zivu.SetCellReal(area, 1, 1, 5)
        qx.wait()
    )");
    const platform::Point inside = platform::MakePoint(60, 120);
    const uint32_t shown = platform::GetScreenPixel(inside);
    // A new size lets the picture go; it is made again when next asked for.
    platform::SetScreenSize(1000, 700);
    const std::string path = folder / "screen.png";
    {
        const test::FailingAllocations failing(0);
        EXPECT_THROW(platform::SaveScreenAsPng(path), std::bad_alloc);
        EXPECT_EQ(platform::GetScreenPixel(inside), 0u);
        EXPECT_TRUE(failing.HasFailed());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(platform::SaveScreenAsPng(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(platform::GetScreenPixel(inside), shown);
}

// Before, a screen whose drag feedback couldn't grow kept its size, and said nothing.
TEST_F(ScreenWithoutMemory, AScreenThatCantGrowSaysSoAndKeepsItsSize)
{
    Run("area = qx.window{title = 'Budget'} qx.wait()");
    platform::GetDragFeedbackPort();
    const platform::Rect before = platform::GetScreenBounds();
    {
        const test::FailingAllocations failing(0);
        EXPECT_THROW(platform::SetScreenSize(1400, 900), std::bad_alloc);
        EXPECT_TRUE(failing.HasFailed());
    }
    EXPECT_EQ(platform::GetScreenBounds(), before);
    Run("qx.screen(1400, 900)");
    EXPECT_EQ(platform::GetScreenBounds(), platform::MakeRect(0, 0, 1400, 900));
    platform::SetScreenSize(before.right, before.bottom);
}

using ScreenPartsWithoutMemory = test::ScreenTest;

/// What a person sees along a row of the screen.
std::vector<uint32_t> RowOfScreen(int16_t left, int16_t right, int16_t v)
{
    std::vector<uint32_t> pixels;
    for (int16_t h = left; h < right; ++h)
        pixels.push_back(platform::GetScreenPixel(platform::MakePoint(h, v)));
    return pixels;
}

// Before, feedback that could not be made was cleared all the same, and a title bar that could not be made was read
// for the screen's picture: the process ended either way.
TEST_F(ScreenPartsWithoutMemory, DragFeedbackFailsAndATitleBarWaitsUntilMemoryIsBack)
{
    using namespace platform;
    {
        const test::FailingAllocations failing(0);
        EXPECT_THROW(GetDragFeedbackPort(), std::bad_alloc);
    }
    EXPECT_NE(GetDragFeedbackPort(), nullptr);

    const Rect content = MakeRect(100, 100, 500, 300);
    const WindowRef window = test::OpenWindow(WindowClass::kDocument, kWindowCloseBox, content, 0x336699);
    SetWindowTitle(window, "Budget");
    const int16_t titleRow = content.top - 14;
    const std::vector<uint32_t> budget = RowOfScreen(content.left, content.right, titleRow);
    SetWindowTitle(window, "Orders");
    {
        // The first allocation is the title bar's picture: the bar shows blank.
        const test::FailingAllocations failing(0);
        EXPECT_EQ(GetScreenPixel(MakePoint(300, titleRow)), kThemeWindowEdgeColor);
        EXPECT_TRUE(failing.HasFailed());
    }
    const std::vector<uint32_t> orders = RowOfScreen(content.left, content.right, titleRow);
    EXPECT_NE(orders, budget);
    SetWindowTitle(window, "Budget");
    EXPECT_EQ(RowOfScreen(content.left, content.right, titleRow), budget);
    SetWindowTitle(window, "Orders");
    EXPECT_EQ(RowOfScreen(content.left, content.right, titleRow), orders);
}

} // namespace
