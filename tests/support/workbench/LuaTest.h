// Runs Lua in a whole workbench against the built libzivu.so, as `zivu run` does.
#pragma once

#include "tests/support/Paths.h"
#include "workbench/Workbench.h"
#include "workbench/lua/Script.h"

#include <gtest/gtest.h>

namespace test {

/// Preferences, templates and print jobs go to `folder`, whose path scripts find in the global of that name.
/// Scripts can use `equal(actual, expected)`, which compares sequences and dates too, and `fails(code, fn, ...)`; under
/// a limit on the address space, `hog()` takes all the memory that is left and `giveback(bytes)` some of it.
class LuaTest : public testing::Test {
protected:
    /// With an entry point, against that one.
    explicit LuaTest(wire::PackageEntry entry = nullptr);
    ~LuaTest() override;

    /// A Lua error fails the test. Globals last from one call to the next.
    void Run(std::string_view source);

    TemporaryFolder folder;
    std::unique_ptr<workbench::Workbench> bench;
    std::unique_ptr<workbench::Script> script;
};

} // namespace test

using test::LuaTest;
