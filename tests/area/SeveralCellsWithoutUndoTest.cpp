// With undo switched off nothing takes a failed command back but the command itself: a command of the language, the
// menus or the keys that changes several cells, and runs out of memory part-way, leaves the document as it was, or is
// done whole.
#include "core/strings/VString.h"
#include "model/tbTabulon.h"
#include "platform/events/InputScript.h"
#include "system/clipboard/VClipScrap.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// A command of the sweep, as a script runs it after its setup, with a text on the clipboard when it pastes one. A
/// command that makes thousands of allocations has every `stride`-th fail, so that its sweep takes seconds.
struct Command {
    const char* name;
    const char* setup;
    const char* run;
    const char* text = nullptr;
    int64_t stride = 1;
    /// The command keeps its ranges aside, and puts them back itself.
    bool keptAside = false;
};

const Command kCommands[] = {
    // Clearing, from the language, the menus and the Delete key.
    {"Clear", "zivu.SelectRange(area, 1, 2, 3, 5, 0)", "zivu.Clear(area, 1, 1, 1, 1)", nullptr, 1, true},
    {"ClearFromTheMenu", "zivu.SelectRange(area, 1, 2, 3, 5, 0)",
     "qx.form.check('chkValues'); qx.form.check('chkFormats'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 6)"},
    {"ClearAll", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 234)"},
    {"ClearValues", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 231)"},
    {"ClearFormulas", "zivu.SelectRange(area, 1, 1, 3, 12, 0)", "zivu.ExecuteCommand(area, 230)"},
    {"ClearFormats", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 232)"},
    {"ClearBorders", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 233)"},
    {"DeleteKey", "zivu.SelectRange(area, 1, 2, 3, 5, 0)", "qx.play(function() qx.key('delete') end)"},
    {"CutFromTheMenu", "zivu.SelectRange(area, 1, 2, 3, 5, 0)", "zivu.ExecuteCommand(area, 3)"},
    // Pasting texts, cells and parts of cells.
    {"PasteOfTexts", "zivu.SelectCell(area, 1, 2, 0)", "zivu.ExecuteCommand(area, 5)",
     "7\tnew\t=A1*2\r8\t\tlast\r\r9\tx", 1, true},
    {"PasteOfTextsOverAFormula", "zivu.SelectCell(area, 2, 1, 0)", "zivu.ExecuteCommand(area, 5)", "a\t=B3\rb\tc"},
    {"PasteOfTextsOverABoundCell", "zivu.SelectCell(area, 2, 3, 0)", "zivu.ExecuteCommand(area, 5)", "a\tb\rc\t5\rd"},
    {"PasteFromABlob",
     "zivu.SelectRange(area, 1, 1, 3, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 4, 4, 4, 4, 0)",
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)"},
    {"PasteTiled",
     "zivu.SelectRange(area, 1, 1, 1, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 4, 4, 15, 30, 0)",
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)", nullptr, 7},
    {"PasteFromTheMenu",
     "zivu.SelectRange(area, 1, 1, 2, 3, 0); zivu.ExecuteCommand(area, 4); zivu.SelectCell(area, 2, 5, 0)",
     "zivu.ExecuteCommand(area, 5)"},
    {"PasteSpecial",
     "zivu.SelectRange(area, 1, 1, 2, 3, 0); zivu.ExecuteCommand(area, 4); zivu.SelectCell(area, 2, 5, 0)",
     "qx.form.check('chkValues'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 123)"},
    {"ArrayToCells", "", "zivu.ArrayToCells(area, 1, 2, 2, 4, {1, 'two', '=A1', 4, 5, 6})"},
    // Filling, styles and borders over a range.
    {"FillDown", "zivu.SelectRange(area, 1, 2, 3, 14, 0)", "zivu.ExecuteCommand(area, 134)", nullptr, 1, true},
    {"FillRight", "zivu.SelectRange(area, 1, 2, 6, 4, 0)", "zivu.ExecuteCommand(area, 135)"},
    {"Style", "", "zivu.SetRangeProperty(area, 1, 1, 3, 8, 20, 14)"},
    {"BoldFromTheMenu", "zivu.SelectRange(area, 1, 1, 3, 8, 0)", "zivu.ExecuteCommand(area, 196)"},
    {"LockFromTheMenu", "zivu.SelectRange(area, 1, 1, 3, 8, 0)", "zivu.ExecuteCommand(area, 185)"},
    {"HideCellsFromTheMenu", "zivu.SelectRange(area, 1, 1, 3, 8, 0)", "zivu.ExecuteCommand(area, 183)"},
    {"Border", "zivu.SetBordersStyle(area, 15, 3, 255)", "zivu.SetRangeBorder(area, 2, 2, 4, 6)"},
    {"BorderFromTheMenu", "zivu.SelectRange(area, 2, 2, 4, 6, 0)", "zivu.ExecuteCommand(area, 207)"},
    {"NoBorderFromTheMenu", "zivu.SelectRange(area, 1, 1, 4, 6, 0)", "zivu.ExecuteCommand(area, 208)"},
    // Replacing and sorting.
    {"ReplaceAll", "zivu.SelectCell(area, 1, 1, 0)",
     "qx.form.enter('vToFind', 't1'); qx.form.enter('vReplaceBy', 'seven'); qx.form.click('bReplaceAll'); "
     "qx.form.cancel(); zivu.ExecuteCommand(area, 127)",
     nullptr, 37},
    {"Sort", "", "zivu.SortOne(area, 1, 1, 3, 12, 1, 1, 0)", nullptr, 1, true},
    {"SortWithoutFormulas", "", "zivu.SortOne(area, 1, 1, 2, 12, 1, 2, 1)"},
    // A column sorted alone is whole already.
    {"SortColumn", "", "zivu.SortColumn(area, 2, 3)"},
    {"SortFromTheMenu", "zivu.SelectRange(area, 1, 1, 2, 12, 0)", "zivu.ExecuteCommand(area, 133)"},
    {"SortFromTheDialog", "zivu.SelectRange(area, 1, 1, 3, 12, 0)",
     "qx.form.check('chkReverse1'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 131)", nullptr, 3},
    // Lines and cells that move.
    {"InsertRows", "", "zivu.InsertRows(area, 3, 2)"},
    {"DeleteRows", "", "zivu.DeleteRows(area, 2, 3)"},
    {"InsertColumns", "", "zivu.InsertColumns(area, 2, 2)"},
    {"DeleteColumns", "", "zivu.DeleteColumns(area, 1, 1)"},
    {"InsertRowsFromTheMenu", "zivu.SelectRows(area, 3, 4, 0)", "zivu.ExecuteCommand(area, 156)"},
    {"DeleteRowsFromTheMenu", "zivu.SelectRows(area, 2, 4, 0)", "zivu.ExecuteCommand(area, 136)"},
    {"DeleteColumnsFromTheMenu", "zivu.SelectColumns(area, 1, 1, 0)", "zivu.ExecuteCommand(area, 136)"},
    {"InsertCellsShiftingDown", "", "zivu.InsertCells(area, 1, 3, 2, 1)"},
    {"InsertCellsShiftingRight", "", "zivu.InsertCells(area, 1, 2, 2, 0)"},
    {"DeleteCellsShiftingUp", "", "zivu.DeleteCells(area, 1, 2, 2, 3)"},
    {"DeleteCellsShiftingLeft", "", "zivu.DeleteCells(area, 1, 2, 1, 2)"},
    {"MoveCells", "zivu.SelectRange(area, 1, 1, 3, 4, 0); zivu.SelectRange(area, 5, 6, 5, 6, 1)",
     "zivu.ExecuteCommand(area, 124)"},
    {"MoveCellsOverThemselves", "zivu.SelectRange(area, 1, 2, 2, 4, 0); zivu.SelectRange(area, 1, 1, 1, 1, 1)",
     "zivu.ExecuteCommand(area, 124)"},
};

class SeveralCellsWithoutUndo : public test::WindowWithoutMemory, public testing::WithParamInterface<Command> {
protected:
    SeveralCellsWithoutUndo()
    {
        Run(test::kSeveralKindsOfCells);
        Run(R"lua(
            -- A cell bound to a host variable, which a change of the cell writes through.
            qx.set("rate", 3)
            zivu.SetCellVariable(area, 3, 4, "rate")
            zivu.ExecuteCommand(area, 120)
            zivu.SetAreaProperty(area, 39, 0)
            document = zivu.AreaToBlob(area)
            local documentState = state
            function state() return documentState() .. "|" .. tostring(qx.get("rate")) end
        )lua");
    }

    /// The document as it was, the command's setup, and the command's text on the clipboard.
    void StartAttempt()
    {
        StopClock();
        platform::ClearScript();
        Run(std::string("qx.set('rate', 3); zivu.BlobToArea(area, document); ") + GetParam().setup);
        Run("assert(zivu.GetAreaProperty(area, 39) == 0, 'undo is recorded')");
        if (GetParam().text) {
            gScrap->EmptyData();
            ASSERT_TRUE(gScrap->PutText(VText(GetParam().text)));
        }
    }

    /// The command's error, empty when it is done. It lies in room of its own, since memory may still be failing.
    std::string_view RunCommand()
    {
        try {
            script->RunText(GetParam().run);
            return "";
        } catch (const workbench::ScriptError& error) {
            const size_t length = std::min(std::strlen(error.what()), fError.size());
            std::copy_n(error.what(), length, fError.begin());
            return {fError.data(), length};
        } catch (const std::bad_alloc&) {
            // The workbench's own steps may run out of memory too.
            return "out of memory in the workbench";
        }
    }

private:
    std::array<char, 256> fError{};
};

// Each allocation of the command fails in turn, until the command no longer meets one.
TEST_P(SeveralCellsWithoutUndo, IsRefusedOrDoneWhole)
{
    StartAttempt();
    Run("before = state()");
    StartAttempt();
    ASSERT_EQ(RunCommand(), "");
    StopClock();
    Run("after = state(); assert(after ~= before, 'the command changes nothing')");
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); attempt += GetParam().stride) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        StartAttempt();
        std::string_view error;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            error = RunCommand();
            failed = failing.HasFailed();
        }
        failures += failed;
        platform::ClearScript();
        StopClock();
        SCOPED_TRACE(error);
        Run("local now = state() if now ~= after then expect(now, before, 'the command was left half done') end");
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
}

// The putting back meets failures of its own, twice, as many as it tries: then the ranges are not as they were, and the
// command's failure says so. Otherwise the document is as before or as after.
class KeptAsideWithoutUndo : public SeveralCellsWithoutUndo {};

TEST_P(KeptAsideWithoutUndo, PutsBackWholeOrSaysItCouldNot)
{
    StartAttempt();
    Run("before = state()");
    StartAttempt();
    ASSERT_EQ(RunCommand(), "");
    StopClock();
    Run("after = state()");
    int64_t notWhole = 0;
    for (int64_t attempt = 0; !HasFailure(); attempt += GetParam().stride) {
        int failures = 0;
        for (const int64_t then : {0, 1, 3}) {
            SCOPED_TRACE("allocation " + std::to_string(attempt) + ", then " + std::to_string(then) + " twice");
            StartAttempt();
            std::string_view error;
            {
                const test::FailingAllocations failing({attempt, then, then});
                error = RunCommand();
                failures = failing.CountFailed();
            }
            platform::ClearScript();
            StopClock();
            SCOPED_TRACE(error);
            if (error.starts_with("Error: 91 "))
                ++notWhole;
            else
                Run("local now = state() if now ~= after then expect(now, before, 'the command was left half done') "
                    "end");
            // The sheet is one to work in.
            Run("zivu.SelectRange(area, 1, 1, 2, 2, 0)");
        }
        if (failures == 0)
            break;
    }
    EXPECT_GT(notWhole, 0);
}

std::string NameOf(const testing::TestParamInfo<Command>& info)
{
    return info.param.name;
}

std::vector<Command> KeptAside()
{
    std::vector<Command> kept;
    std::ranges::copy_if(kCommands, std::back_inserter(kept), &Command::keptAside);
    return kept;
}

INSTANTIATE_TEST_SUITE_P(Commands, SeveralCellsWithoutUndo, testing::ValuesIn(kCommands), NameOf);
INSTANTIATE_TEST_SUITE_P(Commands, KeptAsideWithoutUndo, testing::ValuesIn(KeptAside()), NameOf);

} // namespace
