// The texts of the Find and Replace dialogs when memory runs out as the dialog closes: what the user typed is kept
// for the next opening, or the search isn't run and the command says why.
#include "dialogs/tbSearchDialogs.h"
#include "model/UserCommands.h"
#include "platform/events/InputScript.h"
#include "tests/area/WindowWithoutMemory.h"
#include "workbench/forms/Form.h"
#include "workbench/forms/FormScript.h"

#include <functional>
#include <vector>

namespace {

class FindTextsWithoutMemory : public test::WindowWithoutMemory {
protected:
    FindTextsWithoutMemory()
    {
        Run("for row = 1, 20 do zivu.SetCellString(area, 2, row, 'Line number ' .. row .. ' of the list') end");
        Run("document = zivu.AreaToBlob(area)");
    }

    /// The texts that the Replace dialog opens with.
    std::pair<std::string, std::string> ShownTexts()
    {
        std::pair<std::string, std::string> shown;
        workbench::FormScript()
            .Do([&shown](workbench::Form& form) {
                shown = {form["vToFind"].Text(), form["vReplaceBy"].Text()};
            })
            .Cancel();
        Run("zivu.ExecuteCommand(area, " + std::to_string(kUserReplace) + ")");
        platform::ClearScript();
        return shown;
    }
};

/// The allocations to fail in turn: every one of the last `closing` that the run makes, and every `stride`-th of those
/// before, as the dialog opens. `fails` runs it with the allocation after the first `count` failing.
std::vector<int64_t> ClosingAllocations(const std::function<bool(int64_t)>& fails, int64_t closing, int64_t stride)
{
    int64_t enough = 1;
    while (fails(enough))
        enough *= 2;
    int64_t low = enough / 2;
    while (low + 1 < enough) {
        const int64_t middle = (low + enough) / 2;
        (fails(middle) ? low : enough) = middle;
    }
    std::vector<int64_t> attempts;
    for (int64_t attempt = 0; attempt <= enough; attempt += attempt + closing < enough ? stride : 1)
        attempts.push_back(attempt);
    return attempts;
}

// The dialog is answered with a find text, a replace text and a button that closes it, each allocation failing in
// turn. Afterwards the dialog opens with both texts typed, or, when the command failed, with both as they were
// before; never with one of each, and never with the old ones after a command that seemed to succeed.
TEST_F(FindTextsWithoutMemory, TheTypedTextsAreKeptOrTheCommandFails)
{
    const struct {
        int32_t command;
        const char* button;
    } cases[] = {
        {kUserSearch, "bReplace"},
        {kUserSearch, "bCancel"},
        {kUserReplace, "bReplace"},
        {kUserReplace, "bCancel"},
    };
    // Longer than the texts that a string holds without allocating.
    const std::pair<std::string, std::string> before{"Line number 1 of the list", "Row number 1 of the list"};
    const std::pair<std::string, std::string> typed{"Line number 7 of the list", "Row number 7 of the list"};
    for (const auto& [command, button] : cases) {
        bool refused = false;
        const auto answer = [&, command = command, button = button](int64_t attempt) {
            StopClock();
            Run("zivu.BlobToArea(area, document); zivu.SelectCell(area, 1, 1, 0)");
            tbFindDialog::Search().fFind = VStr<255>(before.first.c_str());
            tbFindDialog::Replace().fReplace = VStr<255>(before.second.c_str());
            workbench::FormScript steps;
            steps.Enter("vToFind", typed.first);
            if (command == kUserReplace)
                steps.Enter("vReplaceBy", typed.second);
            steps.Click(button);
            refused = false;
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    script->RunText("zivu.ExecuteCommand(area, " + std::to_string(command) + ")");
                } catch (const workbench::ScriptError&) {
                    refused = true;
                } catch (const std::bad_alloc&) {
                    refused = true;
                }
                failed = failing.HasFailed();
            }
            platform::ClearScript();
            return failed;
        };
        int64_t failures = 0;
        int64_t kept = 0;
        for (const int64_t attempt : ClosingAllocations(answer, 200, 1000)) {
            SCOPED_TRACE(std::to_string(command) + " " + button + ", allocation " + std::to_string(attempt));
            const bool failed = answer(attempt);
            failures += failed;
            EXPECT_EQ(workbench::Form::Front(), nullptr) << "a form stays open";
            auto shown = ShownTexts();
            if (command == kUserSearch)
                shown.second = shown.first == typed.first ? typed.second : before.second;
            if (refused && shown == before)
                continue;
            EXPECT_EQ(shown, typed) << (refused ? "the command failed" : "the command succeeded");
            kept += failed;
            if (HasFailure())
                break;
        }
        EXPECT_GT(failures, 0);
        EXPECT_GT(kept, 0) << "no failure kept the texts";
    }
}

} // namespace
