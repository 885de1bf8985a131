// The arrays that commands give the host, and those that they fill from it, are whole or the command fails: an
// allocation that fails part-way never leaves elements out of a result reported as a success.
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <new>
#include <string>

namespace {

// One case of the test. The three strings are pasted into Lua chunks, so `run` must leave its
// outcome in a global or in the area, where `look` can find it after the allocations work again.
struct Command {
    const char* name;
    /// Run while allocations fail; a getter leaves its result in `got`.
    const char* run;
    /// What the host sees afterwards, as a text.
    const char* look;
};

// Braces around a getter's call gather however many values it returns into one table. A setter
// returns nothing to compare, so its `look` reads the list back through the matching getter.
constexpr Command kCommands[] = {
    {"GetCellNames", "got = {zivu.GetCellNames(area)}", "show(got)"},
    {"GetSelectedRanges", "got = {zivu.GetSelectedRanges(area)}", "show(got)"},
    {"GetStyleSheetList", "got = {zivu.GetStyleSheetList(area)}", "show(got)"},
    {"GetFontNameList", "got = {zivu.GetFontNameList(area)}", "show(got)"},
    {"GetCustomFormatList", "got = {zivu.GetCustomFormatList(area)}", "show(got)"},
    {"GetInputFilterList", "got = {zivu.GetInputFilterList(area)}", "show(got)"},
    {"GetDragSignatures", "got = {zivu.GetDragSignatures(area)}", "show(got)"},
    {"GetAllowedVariables", "got = {zivu.GetAllowedVariables(area)}", "show(got)"},
    {"GetAllowedMethods", "got = {zivu.GetAllowedMethods(area, {'', '', ''})}", "show(got)"},
    {"GetAllowedCommands", "got = {zivu.GetAllowedCommands(area, {0})}", "show(got)"},
    {"SetAllowedCommands", "zivu.SetAllowedCommands(area, {30, 20, 10, 40, 50})",
     "show({zivu.GetAllowedCommands(area, {0})})"},
    {"SetAllowedMethods", "zivu.SetAllowedMethods(area, {'Mark', 'Tax', 'Discount'})",
     "show({zivu.GetAllowedMethods(area, {'', '', ''})})"},
    {"SetAllowedVariables", "zivu.SetAllowedVariables(area, {'e', 'd', 'c', 'b', 'a'})",
     "show({zivu.GetAllowedVariables(area)})"},
    {"SetDragSignatures", "zivu.SetDragSignatures(area, {'P', 'Q', 'R', 'S'})", "show({zivu.GetDragSignatures(area)})"},
    // The spread of a linked column gathers the column's numbers in an array.
    {"VarianceOfALinkedColumn",
     "zivu.SetCellFormula(area, 3, 1, '=Variance(A1:A500)'); got = zivu.GetCellReal(area, 3, 1)", "show(got)"},
};

// GoogleTest builds a new fixture for each command, so the lists one command sets do not carry
// over to the next.
class ResultArraysWithoutMemory : public AreaTest, public testing::WithParamInterface<Command> {
protected:
    ResultArraysWithoutMemory()
    {
        // `show` is global because later chunks call it. It flattens nested tables to text, as in
        // "{{Tax,Discount}}", and since `ipairs` stops at the first nil, a hole shortens the text
        // and breaks the comparison. The lists hold several elements so that a partial result
        // differs from a whole one.
        Run(R"lua(
            function show(value)
                if type(value) ~= "table" then return tostring(value) end
                local parts = {}
                for i, element in ipairs(value) do parts[i] = show(element) end
                return "{" .. table.concat(parts, ",") .. "}"
            end
            local scores = {}
            for i = 1, 500 do scores[i] = i % 13 + 0.25 end
            qx.set("scores", scores)
            for _, name in ipairs({"Tax", "Discount", "Mark"}) do qx.method(name, function() return 0 end) end
            area = qx.window{}
            zivu.AddLinkedArrayColumns(area, {"scores"})
            for i, name in ipairs({"Net", "Gross", "Rate", "Due", "Paid"}) do zivu.SetCellName(area, 4, i, name) end
            zivu.SelectRanges(area, {2, 4, 6}, {1, 3, 5}, {3, 5, 7}, {2, 4, 6}, 0)
            for _, name in ipairs({"note", "heading", "total"}) do zivu.AddStyleSheet(area, name) end
            for _, pattern in ipairs({"0.00 kg", "#,##0", "0%"}) do zivu.AddCustomFormat(area, pattern) end
            for _, filter in ipairs({"&9", "&A", "##"}) do zivu.AddInputFilter(area, filter) end
            zivu.AddFontName(area, "Liberation Serif")
            zivu.SetDragSignatures(area, {"A", "B", "C"})
            zivu.SetAllowedVariables(area, {"rate", "total", "due"})
            zivu.SetAllowedMethods(area, {"Tax", "Discount"})
            zivu.SetAllowedCommands(area, {12, 7, 3})
        )lua");
    }
};

// Each allocation of the command fails in turn, until the command meets none.
TEST_P(ResultArraysWithoutMemory, AreWholeOrTheCommandFails)
{
    const Command& command = GetParam();
    const std::string look = std::string("seen = ") + command.look;
    Run(command.run);
    // The run with memory to spare sets the standard. `got` is then cleared, so that a getter
    // refused later shows "nil" and not an older result.
    Run(look + "; whole = seen; got = nil");
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        // A getter starts from "nil" here. A setter has already stored its list in the run above,
        // so a refused attempt must leave that list untouched.
        Run(look + "; before = seen");
        bool failed = false;
        bool refused = false;
        {
            // The block ends the object's life before the checks below, which need memory of their
            // own.
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText(command.run);
            } catch (const workbench::ScriptError&) {
                refused = true;
            } catch (const std::bad_alloc&) {
                refused = true;
            }
            // Read before `failing` goes out of scope, whether the command returned or threw.
            failed = failing.HasFailed();
        }
        failures += failed;
        Run(look);
        // What counts is whether the command reported an error, not whether an allocation failed:
        // a command that absorbs the failure must still give the whole result.
        if (refused)
            Run("equal(seen, before); got = nil");
        else
            Run("equal(seen, whole); got = nil");
        // Tested after the comparison, so the final, undisturbed run is checked too.
        if (!failed)
            break;
    }
    // Without this, a command that never met a failing allocation would leave the loop at attempt
    // 0 and pass having proved nothing.
    EXPECT_GT(failures, 0);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Commands, ResultArraysWithoutMemory, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
