/*
 * Connects a workbench to the scripted user and a temporary folder, and leaves the start to the
 * test.
 */
#include "tests/support/workbench/WorkbenchTest.h"

#include "platform/files/Paths.h"

using namespace platform;

namespace test {

WorkbenchTest::WorkbenchTest()
{
    bench.host.SetResponder(&user);
    SetStandardFolder(StandardFolder::kPreferences, folder / "Preferences");
    SetStandardFolder(StandardFolder::kApplicationSupport, folder / "Common");
    bench.environment.folders.SetStructureFile(folder / "Structure");
}

WorkbenchTest::~WorkbenchTest()
{
    EXPECT_FALSE(ScriptRanOut());
    // The bench itself is destroyed only after this body, so it is stopped here while its folders
    // are still set.
    bench.Stop();
    SetStandardFolder(StandardFolder::kPreferences, {});
    SetStandardFolder(StandardFolder::kApplicationSupport, {});
}

Point WorkbenchTest::At(const workbench::Area& area, int32_t x, int32_t y)
{
    // Area bounds are relative to the window's content: 40 for the window, 10 for the area and an
    // x of 5 give 55.
    const Rect window = GetWindowContentBounds(area.GetWindow());
    return MakePoint(window.left + area.GetBounds().left + x, window.top + area.GetBounds().top + y);
}

} // namespace test
