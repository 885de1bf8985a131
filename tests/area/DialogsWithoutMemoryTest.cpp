// The dialogs of the window when memory runs out: however a dialog ends, its form closes, the window has its focus
// back and the printer is free; the document is as it was or as the whole answer makes it.
#include "model/UserCommands.h"
#include "model/tbTabulon.h"
#include "platform/events/InputScript.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/PrintSettings.h"
#include "tests/area/WindowWithoutMemory.h"
#include "wire/Selectors.h"
#include "workbench/forms/Form.h"
#include "workbench/forms/FormScript.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace {

/// A dialog as a person answers it: what to select first, the steps queued for its form or the platform's, and the
/// command that opens it. A dialog that makes thousands of allocations has every `stride`-th fail.
struct DialogRoad {
    const char* name;
    const char* selection;
    std::function<void(const std::filesystem::path& folder)> answer;
    int32_t command;
    int64_t stride = 1;
    /// A print keeps what its dialogs were told even when the job fails, in the settings that the document stores.
    bool keepsSettings = false;
    /// What else must hold after each attempt, in the folder of the test.
    std::function<void(const std::filesystem::path& folder)> check = [](const auto&) {};
};

const DialogRoad kDialogRoads[] = {
    {"InsertCells", "zivu.SelectRange(area, 1, 2, 1, 3, 0)",
     [](const auto&) { workbench::FormScript().Click("r1").Click("bOK"); }, kUserInsertCells},
    {"PrintSettings", "", [](const auto&) { workbench::FormScript().Enter("vBottomCenter", "#p").Click("bOK"); }, 111,
     7},
    {"PrintPreview", "", [](const auto&) { workbench::FormScript().Click("bNext").Click("bClose"); },
     kUserPrintPreview},
    {"PageSetup", "",
     [](const auto&) {
         platform::QueuePageSetupAnswer([](platform::PageFormat& paper) {
             paper.orientation = platform::Orientation::Landscape;
             return true;
         });
     },
     kUserPageSetup},
    {"PrintJob", "",
     [](const std::filesystem::path& folder) {
         platform::QueuePageSetupAnswer([](platform::PageFormat&) { return true; });
         platform::QueuePrintAnswer([folder](platform::PrintSettings& job) {
             job.destinationPath = folder / "job.pdf";
             return true;
         });
     },
     kUserPrintDocument, 1, true,
     [](const std::filesystem::path& folder) {
         // No draft of the job stays behind among the files.
         for (const auto& entry : std::filesystem::directory_iterator(folder))
             EXPECT_FALSE(entry.path().filename().string().starts_with(".print-")) << entry.path();
     }},
    {"ReplaceAll", "",
     [](const auto&) {
         workbench::FormScript().Enter("vToFind", "Line 3").Enter("vReplaceBy", "Row").Click("bReplaceAll");
     },
     kUserReplace, 8},
    {"CellStyle", "zivu.SelectRange(area, 1, 2, 2, 5, 0)",
     [](const auto&) { workbench::FormScript().Check("chkBold").Click("bOK"); }, kUserCellsStyle, 5},
};

class DialogsWithoutMemory : public test::WindowWithoutMemory, public testing::WithParamInterface<DialogRoad> {
protected:
    DialogsWithoutMemory()
    {
        Run("for row = 1, 60 do zivu.SetCellString(area, 2, row, 'Line ' .. row) end");
        Run("document = zivu.AreaToBlob(area)");
    }

    /// The dialog's steps queued and its command run, with the allocation after the first `count` failing; whether
    /// one failed. What the steps leave over is dropped.
    bool Answer(std::optional<int64_t> count)
    {
        StopClock();
        Run("zivu.BlobToArea(area, document); zivu.GoToCell(area, 1, 1); zivu.SelectCell(area, 1, 1, 0); "
            + std::string(GetParam().selection));
        GetParam().answer(folder.Path());
        bool failed = false;
        {
            std::optional<test::FailingAllocations> failing;
            if (count)
                failing.emplace(*count);
            try {
                script->RunText("zivu.ExecuteCommand(area, " + std::to_string(GetParam().command) + ")");
            } catch (const workbench::ScriptError&) {
            } catch (const std::bad_alloc&) {
            }
            failed = failing && failing->HasFailed();
        }
        platform::ClearScript();
        platform::ClearPrintDialogAnswers();
        StopClock();
        return failed;
    }

    intptr_t PrinterHolder()
    {
        wire::EngineBlock block{};
        bench->host.Call(wire::kGetPrinterOwner, block);
        return block.param1;
    }
};

// Each allocation fails in turn while the dialog opens, is answered and closes, until none does. Every road out of
// the dialog closes its form, gives the sheet back its focus and lets the printer go; the document is as it was or as
// the answer makes it, and the next answer is taken as ever.
TEST_P(DialogsWithoutMemory, CloseTheirFormAndGiveTheWindowBack)
{
    Run("before = (function() zivu.BlobToArea(area, document) return state() end)()");
    ASSERT_FALSE(Answer(std::nullopt));
    Run("after = state()");
    const bool focused = sheet->IsFocused();
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); attempt += GetParam().stride) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        const bool failed = Answer(attempt);
        failures += failed;
        EXPECT_EQ(workbench::Form::Front(), nullptr) << "a form stays open";
        EXPECT_EQ(PrinterHolder(), 0) << "the printer stays taken";
        EXPECT_EQ(sheet->IsFocused(), focused);
        GetParam().check(folder.Path());
        if (!GetParam().keepsSettings)
            Run("local now = state(); assert(now == before or now == after, 'the dialog was neither refused nor "
                "applied whole')");
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    ASSERT_FALSE(Answer(std::nullopt));
    Run("expect(state(), after, 'the dialog answers otherwise now')");
}

INSTANTIATE_TEST_SUITE_P(Roads, DialogsWithoutMemory, testing::ValuesIn(kDialogRoads),
                         [](const testing::TestParamInfo<DialogRoad>& info) { return std::string(info.param.name); });

} // namespace
