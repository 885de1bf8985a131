// The screen when there is no memory for its picture: a snapshot or a pixel read fails cleanly, and the picture is
// made again once memory is there.
#include "platform/windows/Screen.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/workbench/LuaTest.h"

#include <filesystem>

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
        EXPECT_FALSE(platform::SaveScreenAsPng(path));
        EXPECT_EQ(platform::GetScreenPixel(inside), 0u);
        EXPECT_TRUE(failing.HasFailed());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(platform::SaveScreenAsPng(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(platform::GetScreenPixel(inside), shown);
}

} // namespace
