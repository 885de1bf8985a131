// Methods that a process other than the main one runs. Such a method may give up its turn in its midst, and the main
// process goes on with its own Lua meanwhile: the method's frames must not lie on the main process's stack.
#include "tests/support/workbench/LuaTest.h"
#include "wire/Arguments.h"
#include "wire/EngineBlock.h"
#include "wire/Selectors.h"
#include "workbench/host/DataServices.h"

namespace {

workbench::Workbench* gBench = nullptr;

/// The body of the process: it runs the script's method, and ends.
void RunPause()
{
    workbench::Routines& methods = gBench->data.language.Methods();
    methods.Call(methods.NumberOf("Pause"), {});
}

using ProcessMethods = LuaTest;

TEST_F(ProcessMethods, AMethodThatGivesUpItsTurnLeavesTheMainScriptWhole)
{
    Run(R"(
        qx.method("Pause", function()
            local parts = {1, 2, 3}
            qx.wait(1)
            qx.wait(1)
            paused = parts[1] + parts[2] + parts[3]
            return 0
        end)
    )");
    gBench = bench.get();
    wire::EngineBlock block{};
    block.handle = reinterpret_cast<void*>(&RunPause);
    bench->host.Call(wire::kNewProcess, block);
    // The process begins the method at the first wait; the main process's calls then take the places above its
    // own frames, and its next waits let the method go on.
    Run(R"(
        local function deep(n)
            if n == 0 then return 0 end
            local kept = {n}
            return deep(n - 1) + kept[1]
        end
        qx.wait(1)
        total = deep(40)
        for _ = 1, 5 do qx.wait(1) end
        equal({total, paused}, {820, 6})
    )");
    EXPECT_EQ(bench->data.processes.Count(), 1u);
}

} // namespace
