// What the sweeps of the window's editors and dialogs share: the document as a script compares it, a clock that
// stands still, and a step of the script run while an allocation fails.
#pragma once

#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
#include "tests/support/area/AreaTest.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace test {

/// For a script whose `area` is a sheet: the whole document, with its formulas computed, and a comparison that names
/// the first byte that differs.
constexpr const char* kComparing = R"lua(
    function state()
        zivu.ExecuteCommand(area, 120)
        zivu.SelectRange(area, 1, 1, 1, 1, 0)
        return zivu.AreaToBlob(area)
    end
    function expect(now, expected, what)
        if now == expected then return end
        local at = 1
        while now:byte(at) == expected:byte(at) do at = at + 1 end
        local function around(bytes)
            return (bytes:sub(at - 16, at + 16):gsub(".", function(c) return string.format("%02X ", c:byte()) end))
        end
        error(what .. " at byte " .. at .. " of " .. #now .. " and " .. #expected .. ": " .. around(now) .. "against "
              .. around(expected), 2)
    end
)lua";

/// For a script whose `area` is a sheet: a few columns of numbers, texts and formulas, with a name, own and range
/// styles, borders, and a column and a row of sizes of their own.
constexpr const char* kSeveralKindsOfCells = R"lua(
    for row = 1, 12 do
        zivu.SetCellReal(area, 1, row, (row * 7) % 5)
        zivu.SetCellString(area, 2, row, "t" .. (row % 4))
    end
    zivu.SetCellFormula(area, 3, 2, "=A2+A3")
    zivu.SetCellFormula(area, 3, 9, "=SUM(A1:A12)")
    zivu.SetCellFormula(area, 7, 3, "=B2&C2")
    zivu.SetCellName(area, 3, 9, "total")
    zivu.SetRangeProperty(area, 1, 2, 2, 4, 22, 1)
    zivu.SetRangeProperty(area, 2, 5, 3, 6, 11, 255)
    zivu.SetCellProperty(area, 1, 5, 20, 18)
    zivu.SetBordersStyle(area, 63, 2, 0)
    zivu.SetRangeBorder(area, 1, 1, 2, 3)
    zivu.SetColumnsWidth(area, 2, 2, 90)
    zivu.SetRowsHeight(area, 3, 3, 30)
)lua";

/// Runs a step of the script while the allocation after the first `count` fails, and the C library's allocations
/// count too when `heapToo` is set; whether one failed. The step ends at a failure of the script or of the workbench.
inline bool RunScriptFailing(workbench::Script& script, int64_t count, std::string_view source, bool heapToo = false)
{
    const FailingAllocations failing(count);
    std::optional<FailingHeap> heap;
    if (heapToo)
        heap.emplace();
    try {
        script.RunText(source);
    } catch (const workbench::ScriptError&) {
    } catch (const std::bad_alloc&) {
        // The workbench's own steps may run out of memory too.
    }
    return failing.HasFailed();
}

/// A small sheet in a window, whose `sheet` the test looks into.
class WindowWithoutMemory : public AreaTest {
protected:
    WindowWithoutMemory()
    {
        StopClock();
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            for row = 1, 6 do zivu.SetCellReal(area, 1, row, row * 3) end
            zivu.SetCellFormula(area, 4, 6, "=SUM(A1:A6)")
        )lua");
        Run(kComparing);
        sheet = AreaOf("area").GetTabulon();
    }

    /// A document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    /// Runs a step of the script while the allocation after the first `count` fails; whether one failed.
    bool RunFailing(int64_t count, const std::string& source) { return RunScriptFailing(*script, count, source); }

    tbTabulon* sheet;
};

} // namespace test
