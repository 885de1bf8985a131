// Spelling checks of the window's entries when memory runs out, in the plug-in or in the spelling library: a check
// that could not look at the text never lets it pass as right. The entry then stays in its editor, with the
// corrections made so far, and the document is as it was; the next end of the entry checks it again. Only operator
// new fails here: the library leaves some of the C library's allocations unchecked, and is called only with room for
// them, which the end-to-end test under a limit on the address space shows.
#include "core/strings/VString.h"
#include "model/tbTabulon.h"
#include "platform/events/InputScript.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "tests/area/IgnoringLeaks.h"
#include "tests/area/WindowWithoutMemory.h"
#include "text/spelling/VNLSAPISpellChecker.h"
#include "wire/Selectors.h"

#include <functional>
#include <string>

namespace {

constexpr const char* kTyped = "We recieve zqx";
constexpr const char* kCorrected = "We receive zqx";

/// How an entry is typed and ended.
struct Road {
    const char* name;
    bool inBar;
    const char* end;
    /// A language command says why it failed; a key in the window has the user told.
    bool raises;
    /// An entry makes thousands of allocations: every `stride`-th fails.
    int64_t stride;

    friend void PrintTo(const Road& road, std::ostream* stream) { *stream << road.name; }
};

// The form's steps follow the key that opens it, and come before the command that does.
const Road kRoads[] = {
    {"ReturnInTheCell", false, "qx.play(function() qx.key('return') answer() end)", false, 7},
    {"ReturnInTheEntryBar", true, "qx.play(function() qx.key('return') answer() end)", false, 11},
    {"ExitActiveCell", false, "answer() zivu.ExitActiveCell(area)", true, 11},
};

/// What the host is shown, counted in fixed room.
int gAlerts = 0;

class SpellingWithoutMemory : public test::WindowWithoutMemory, public testing::WithParamInterface<Road> {
protected:
    SpellingWithoutMemory()
    {
        Run("zivu.SetCellProperty(area, 3, 4, 2, 1); document = zivu.AreaToBlob(area)");
        // Each wrong word of the entry is answered: the first is changed to the first suggestion.
        Run(std::string("typed = '") + kTyped + R"lua('
            function answer()
                if entry == typed then qx.form.click('butChange') end
                qx.form.click('butIgnore')
            end
        )lua");
        // The session is open before any allocation fails; the host is asked for it again at each check.
        EXPECT_TRUE(VNLSAPISpellChecker::IsSpellerAvailable());
    }

    void StartAfresh()
    {
        StopClock();
        Run("zivu.BlobToArea(area, document); zivu.GoToCell(area, 1, 1); zivu.SelectCell(area, 6, 6, 0)");
        std::string typing = "qx.click(" + CellOnScreen(*sheet, 3, 4) + ")";
        if (GetParam().inBar) {
            const tbInputEditor& bar = *sheet->GetInputEditor();
            int32_t x = 0;
            int32_t y = 0;
            bar.GetPosInDesktop(x, y);
            typing += " qx.click(" + MiddleForScript(VRect(x, y, bar.GetWidth(), bar.GetHeight())) + ")";
        }
        Run("qx.play(function() " + typing + " qx.type('" + kTyped + "') end)");
        ASSERT_TRUE(IsEntryPending());
    }

    /// What was typed is still in its editor, or in the entry bar, and the next end of the entry stores it.
    bool IsEntryPending() const
    {
        return sheet->IsInputOpen() || (sheet->IsEntryBarFocused() && sheet->GetInputEditor()->HasChanged());
    }

    /// The form's answers are for what the entry holds.
    void Answer(const std::string& entry) { Run("entry = '" + entry + "'"); }

    std::string TextBeingEdited() const
    {
        VText text;
        sheet->GetTextBeingEdited(text);
        return text.ToUTF8();
    }

    std::string CellText() const
    {
        VText text;
        sheet->GetCellString(text, 3, 4);
        return text.ToUTF8();
    }
};

TEST_P(SpellingWithoutMemory, AFailedCheckKeepsTheEntryInItsEditor)
{
    StopClock();
    Run("zivu.BlobToArea(area, document); before = state()");
    StartAfresh();
    Answer(kTyped);
    Run(GetParam().end);
    ASSERT_TRUE(platform::ScriptFinished());
    StopClock();
    Run("after = state(); assert(after ~= before, 'the entry changed nothing')");
    ASSERT_EQ(CellText(), kCorrected);

    int64_t kept = 0;
    int64_t told = 0;
    Run("refusals = 0");
    for (int64_t attempt = 0; !HasFailure(); attempt += GetParam().stride) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        StartAfresh();
        Answer(kTyped);
        gAlerts = 0;
        auto shown = bench->host.Register(wire::kAlert, [](wire::EngineBlock&) { ++gAlerts; });
        bool failed = false;
        {
            // The spelling library leaves some of its blocks behind when an allocation fails it partway.
            const test::IgnoringLeaks ignoring;
            failed = test::RunScriptFailing(*script, attempt, GetParam().end);
        }
        bench->host.Register(wire::kAlert, std::move(shown));
        platform::ClearScript();
        StopClock();
        if (IsEntryPending()) {
            ++kept;
            const std::string entry = TextBeingEdited();
            EXPECT_TRUE(entry == kTyped || entry == kCorrected) << entry;
            // Whatever reads the whole document would end the entry.
            EXPECT_EQ(CellText(), "");
            EXPECT_LE(gAlerts, 1);
            told += gAlerts;
            // The language's call may fail before the command runs, as it takes its arguments.
            Run("code = zivu.GetLastError(0); assert(code == 0 or code == 18, code)");
            Run("refusals = refusals + (code == 18 and 1 or 0)");
            Answer(entry);
            Run(GetParam().end);
            EXPECT_TRUE(platform::ScriptFinished());
            platform::ClearScript();
            StopClock();
        }
        Run("expect(state(), after, 'the entry was stored as it was typed, or not at all')");
        if (!failed)
            break;
    }
    EXPECT_GT(kept, 0);
    // Failures of the workbench's and the language's own steps keep the entry too, and tell nothing; those in the
    // plug-in tell.
    if (GetParam().raises) {
        Run("assert(refusals > 0)");
    } else {
        EXPECT_GT(told, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, SpellingWithoutMemory, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

} // namespace
