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
    /// For a dialog that applies a step at once: an answer that stops after it, whose document is sound too.
    std::function<void(const std::filesystem::path& folder)> partway = nullptr;

    friend void PrintTo(const DialogRoad& road, std::ostream* stream) { *stream << road.name; }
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
         workbench::FormScript().Enter("vToFind", "Line 3").Enter("vReplaceBy", "Row").Click("bReplaceAll").Cancel();
     },
     kUserReplace, 8},
    {"CellStyle", "zivu.SelectRange(area, 1, 2, 2, 5, 0)",
     [](const auto&) { workbench::FormScript().Check("chkBold").Click("bOK"); }, kUserCellsStyle, 5},
    {"Sort", "zivu.SelectRange(area, 1, 1, 2, 6, 0)",
     [](const auto&) { workbench::FormScript().Check("chkReverse1").Click("bOK"); }, kUserSortDialog},
    {"CellName", "zivu.SelectCell(area, 1, 3, 0)",
     [](const auto&) { workbench::FormScript().Enter("vName", "Third").Click("bOK"); }, kUserCellNameDialog, 2},
    // Deleting a name changes the document at once, whatever becomes of the dialog.
    {"CellNameDeleted", "zivu.SelectCell(area, 1, 3, 0)",
     [](const auto&) {
         workbench::FormScript().Choose("arNames", 1).Click("bDelete").Enter("vName", "Fourth").Click("bOK");
     },
     kUserCellNameDialog, 2, false, [](const auto&) {},
     [](const auto&) { workbench::FormScript().Choose("arNames", 1).Click("bDelete").Cancel(); }},
    {"GoToName", "", [](const auto&) { workbench::FormScript().Choose("arNames", 1).Click("bOK"); },
     kUserGotoNamedCell},
    {"ColumnWidth", "zivu.SelectRange(area, 1, 1, 2, 1, 0)",
     [](const auto&) { workbench::FormScript().Enter("vValue", "80").Click("bOK"); }, kUserColumnWidth},
    {"RowHeight", "zivu.SelectRange(area, 1, 2, 1, 4, 0)",
     [](const auto&) { workbench::FormScript().Enter("vValue", "30").Click("bOK"); }, kUserRowHeight},
    {"DeleteCells", "zivu.SelectRange(area, 1, 2, 1, 3, 0)",
     [](const auto&) { workbench::FormScript().Click("r1").Click("bOK"); }, kUserDeleteColRows},
    {"Preferences", "", [](const auto&) { workbench::FormScript().Click("chkVGrid").Click("bOK"); }, kUserPrefs, 2},
    {"DocumentInformation", "",
     [](const auto&) { workbench::FormScript().Enter("vTitle", "Budget").Enter("vNote", "Kept").Click("bOK"); },
     kUserFileDocInfo, 4},
    {"ClearParts", "zivu.SelectRange(area, 1, 1, 2, 4, 0)",
     [](const auto&) { workbench::FormScript().Check("chkValues").Check("chkFormats").Click("bOK"); },
     kUserClearDialog},
    {"PasteSpecial",
     "zivu.SelectRange(area, 1, 1, 1, 3, 0); zivu.ExecuteCommand(area, 4); zivu.SelectCell(area, 3, 1, 0)",
     [](const auto&) { workbench::FormScript().Check("chkValues").Click("bOK"); }, kUserPasteSpecial},
    {"About", "", [](const auto&) { workbench::FormScript().Click("bOK"); }, kUserAbout},
    {"DefaultStyles", "", [](const auto&) { workbench::FormScript().Check("chkBold").Click("bOK"); }, kUserDefaultStyle,
     9},
    {"CellBorder", "zivu.SelectRange(area, 1, 2, 2, 4, 0)",
     [](const auto&) { workbench::FormScript().ClickAt("vChooser", 30, 12).Click("bAll").Click("bOK"); },
     kUserBorderDialog, 5},
    {"CustomFormats", "zivu.SelectRange(area, 1, 2, 2, 4, 0)",
     [](const auto&) {
         workbench::FormScript()
             .Choose("vTab", 4)
             .Click("bEditFormats")
             .Enter("vString", "0.000")
             .Click("bAdd")
             .Click("bOK")
             .Click("bOK");
     },
     kUserCellsStyle, 9},
    {"InputFilters", "zivu.SelectRange(area, 1, 2, 2, 4, 0)",
     [](const auto&) {
         workbench::FormScript()
             .Choose("vTab", 5)
             .Click("bEditFilters")
             .Enter("vString", "###")
             .Click("bAdd")
             .Click("bOK")
             .Click("bOK");
     },
     kUserCellsStyle, 9},
    {"LinkedCells", "zivu.SelectCell(area, 3, 2, 0)",
     [](const auto&) { workbench::FormScript().Click("t2").Enter("vVarName", "vTotal").Click("bAdd").Click("bOK"); },
     kUserLinkCells, 8},
    {"LinkedArrayColumns", "zivu.SelectCell(area, 5, 1, 0)",
     [](const auto&) { workbench::FormScript().Enter("vVarName", "arWho").Click("bAdd").Click("bOK"); },
     kUserLinkArrayColumns, 5},
    {"LinkedFieldColumns", "zivu.SelectCell(area, 5, 1, 0)",
     [](const auto&) {
         workbench::FormScript()
             .Choose("popTables", "People")
             .Choose("listFields", "[People]Name")
             .Click("bAdd")
             .Click("bOK");
     },
     kUserLinkFieldColumns, 5},
    {"ImportFields", "zivu.SelectCell(area, 5, 1, 0)",
     [](const auto&) { workbench::FormScript().Choose("popTables", "People").Click("bOK"); }, kUserImportFields, 2},
    {"PictureSource", "zivu.SelectCell(area, 6, 1, 0)",
     [](const auto&) { workbench::FormScript().Choose("vTab", 2).Enter("vExpression", "vPicture").Click("bOK"); },
     kUserPastePictField, 2},
};

class DialogsWithoutMemory : public test::WindowWithoutMemory, public testing::WithParamInterface<DialogRoad> {
protected:
    DialogsWithoutMemory()
    {
        Run(R"lua(
            for row = 1, 60 do zivu.SetCellString(area, 2, row, 'Line ' .. row) end
            zivu.SetCellName(area, 2, 4, "Four", 0)
            qx.set("vTotal", 12)
            qx.set("arWho", {kind = "text", "Ann", "Bo"})
            qx.sql[[CREATE TABLE People (Name VARCHAR(20), Age INTEGER);
                    INSERT INTO People VALUES ('Ann', 31), ('Bo', 42)]]
            qx.select("People")
        )lua");
        Run("document = zivu.AreaToBlob(area)");
    }

    /// The dialog's steps queued and its command run, with the allocation after the first `count` failing; whether
    /// one failed. What the steps leave over is dropped.
    bool Answer(std::optional<int64_t> count) { return Answer(count, GetParam().answer); }

    bool Answer(std::optional<int64_t> count, const std::function<void(const std::filesystem::path& folder)>& answer)
    {
        StopClock();
        Run("zivu.BlobToArea(area, document); zivu.GoToCell(area, 1, 1); zivu.SelectCell(area, 1, 1, 0); "
            + std::string(GetParam().selection));
        answer(folder.Path());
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
        ranOut = platform::ScriptRanOut() || !platform::ScriptFinished();
        platform::ClearScript();
        platform::ClearPrintDialogAnswers();
        StopClock();
        return failed;
    }

    /// Whether the last answer wasn't taken whole.
    bool ranOut = false;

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
    Run("middle = nil");
    if (GetParam().partway) {
        ASSERT_FALSE(Answer(std::nullopt, GetParam().partway));
        Run("middle = state()");
    }
    ASSERT_FALSE(Answer(std::nullopt));
    ASSERT_FALSE(ranOut) << "the dialog didn't take its answer";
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
            Run("local now = state(); assert(now == before or now == after or now == middle, 'the dialog was "
                "neither refused nor applied whole')");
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
