/*
 * Starts a workbench whose folders lie in a temporary one, then loads Lua helpers that later
 * scripts share. Folders and clock are set before the workbench is made, and the script comes last
 * because it is built on the workbench. Teardown goes the other way and then clears the platform
 * state that a test may have left.
 */
#include "tests/support/workbench/LuaTest.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/DialogScript.h"
#include "platform/events/Events.h"
#include "platform/files/Paths.h"
#include "platform/printing/PrintSession.h"
#include "platform/time/Clock.h"

namespace test {

namespace {

// `show` turns values into text, so `equal` ignores the order of table keys and differences beyond
// twelve digits: 0.1 + 0.2 equals 0.3, and {1, 2} becomes "{1=1, 2=2}". Level 2 in `error` blames
// the calling line. The space after the code in `fails` keeps 1 from matching 12. `hog` halves its
// size after each failure, from 1 MiB down to 48 bytes, where the text is 8 long; `giveback`
// counts only text lengths, so what it frees is rather more than it counts.
constexpr std::string_view kPrelude = R"(
    folder = ...

    local function show(value)
        if type(value) == "number" then return string.format("%.12g", value) end
        if type(value) ~= "table" then return string.format("%q", value) end
        local parts = {}
        for key, element in pairs(value) do parts[#parts + 1] = key .. "=" .. show(element) end
        table.sort(parts)
        return "{" .. table.concat(parts, ", ") .. "}"
    end

    function equal(actual, expected)
        if show(actual) ~= show(expected) then error("expected " .. show(expected) .. ", got " .. show(actual), 2) end
    end

    function fails(code, command, ...)
        local ok, message = pcall(command, ...)
        if ok or not message:find("^Error: " .. code .. " ") then
            error("expected error " .. code .. ", got " .. (ok and "none" or message), 2)
        end
    end

    -- Keeps one more piece. It is made once, since outside the protected call nothing may need memory.
    local function take(length, count)
        held = {length > 40 and ("x"):rep(length) or string.format("%0" .. length .. "d", count), held}
    end

    -- Takes every piece of memory of 48 bytes or more into `held`, largest first. The pieces are chained, so that
    -- keeping one more never needs a larger table, which memory may not hold though smaller pieces are still free;
    -- and short ones differ from one another, since Lua keeps a single copy of each short text.
    function hog()
        held = nil
        local size, count = 1 << 20, 0
        while size >= 48 do
            count = count + 1
            if not pcall(take, size - 40, count) then size = size // 2 end
        end
    end

    -- Gives back at least `budget` bytes of what `hog` took, the smallest pieces first.
    function giveback(budget)
        local freed = 0
        while freed < budget and held do
            freed = freed + #held[1]
            held = held[2]
        end
        collectgarbage()
    end
)";

} // namespace

LuaTest::LuaTest(wire::PackageEntry entry)
{
    platform::SetStandardFolder(platform::StandardFolder::kPreferences, folder / "Preferences");
    platform::SetStandardFolder(platform::StandardFolder::kApplicationSupport, folder / "Common");
    platform::SetSpoolFolder(folder.Path());
    platform::UseVirtualClock();
    bench = std::make_unique<workbench::Workbench>();
    bench->environment.folders.SetStructureFile(folder / "Structure");
    if (entry)
        bench->Start(entry);
    else
        bench->Start();
    script = std::make_unique<workbench::Script>(*bench);
    // The single argument is the path that the prelude's first line stores in the global `folder`.
    // An error here is not caught, unlike one in Run.
    script->RunText(kPrelude, {&folder.Path(), 1});
}

LuaTest::~LuaTest()
{
    // The script was built on the workbench, so it has to go first.
    script.reset();
    bench.reset();
    platform::ResetInput();
    platform::ResetDialogScript();
    platform::ClearCurrentScrap();
    platform::ResetClock();
    platform::SetStandardFolder(platform::StandardFolder::kPreferences, {});
    platform::SetStandardFolder(platform::StandardFolder::kApplicationSupport, {});
}

void LuaTest::Run(std::string_view source)
{
    try {
        script->RunText(source);
    } catch (const workbench::ScriptError& error) {
        // The failure is not fatal, so the test goes on after a Lua error; other exceptions pass
        // through.
        ADD_FAILURE() << error.what();
    }
}

} // namespace test
