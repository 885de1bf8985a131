// A whole workbench on an empty screen and the virtual clock, with its folders in a temporary one.
#pragma once

#include "tests/support/Paths.h"
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/workbench/ScriptedUser.h"
#include "workbench/Workbench.h"
#include "workbench/areas/AreaWindow.h"

namespace test {

/// The test starts the plug-in: `bench.Start()`, or `bench.Start(entry)`. It fails if a loop ran out of script.
class WorkbenchTest : public ScreenTest {
protected:
    WorkbenchTest();
    ~WorkbenchTest() override;

    /// A point of an area as a global one.
    static platform::Point At(const workbench::Area& area, int32_t x, int32_t y);

    TemporaryFolder folder;
    ScriptedUser user;
    workbench::Workbench bench;
};

} // namespace test

using test::WorkbenchTest;
