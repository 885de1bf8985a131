#include "area/plugin/tbOutputPlugIn.h"
#include "core/values/VScalars.h"
#include "formula/evaluation/FormulaEvaluator.h"
#include "formula/tbCellFormula.h"
#include "gridview/panes/VSplittedPane.h"
#include "host/VEngine.h"
#include "model/tbCallback.h"
#include "tests/support/area/AreaTest.h"
#include "workbench/areas/RecordAreas.h"
#include "workbench/forms/FormScript.h"

namespace {

class AreaObject : public AreaTest {
protected:
    tbPlugIn& OpenOnForm()
    {
        Run(R"(area = qx.window{{name = "Sheet", table = 1, left = 0, top = 0, width = 600, height = 400}})");
        return AreaOf("area");
    }

    static void Queue(tbPlugIn& area, int32_t number)
    {
        auto callback = std::make_unique<tbCallback>(VText("Note"));
        callback->AddParam(std::make_unique<VLong>(number));
        area.AddAsynchronousCallback(std::move(callback));
    }

    AreaObject() { Run("notes = {}; qx.method('Note', function(number) notes[#notes + 1] = number end)"); }
};

TEST_F(AreaObject, AreasAreNamedAndFound)
{
    Run("first, second = zivu.NewOffscreenArea(), zivu.NewOffscreenArea()");
    EXPECT_EQ(AreaOf("second").GetTitle()->ToUTF8(), "Untitled 2");
    VText name;
    AreaOf("first").GetTemplateFileName(name);
    EXPECT_EQ(name.ToUTF8(), "Tabulon_");

    tbPlugIn& area = OpenOnForm();
    area.GetTemplateFileName(name);
    EXPECT_EQ(name.ToUTF8(), "Sheet_");
    EXPECT_EQ(tbPackage::Get().FindPublicView(VText("sheet")), area.GetTabulon());
    EXPECT_FALSE(tbPackage::Get().FindPublicView(VText()));

    const workbench::OutputArea output(bench->areas, {.name = "List", .table = 1});
    EXPECT_TRUE(dynamic_cast<tbOutputPlugIn*>(VHostArea::FindArea(output.GetRef())));
    EXPECT_FALSE(tbPackage::Get().GetTabulon(output.GetRef()));

    Run(R"(
        fails(14, zivu.DeleteOffscreenArea, area)
        zivu.GetCellReal(first, 1, 1)
        zivu.DeleteOffscreenArea(first)
        fails(14, zivu.GetCellReal, first, 1, 1)
        fails(14, zivu.DeleteOffscreenArea, first)
        equal(zivu.GetCellReal(second, 1, 1), 0)
    )");
}

TEST_F(AreaObject, FormulasFindAnAreaThatOpensUnderTheNameThatTheyReadAndLoseItWhenItCloses)
{
    Run(R"(
        sheet = zivu.NewOffscreenArea()
        zivu.SetCellFormula(sheet, 1, 1, "=Other.$A$1*2")
        zivu.SetCellFormula(sheet, 1, 2, "=A1+1")
        -- A formula that fails has no value.
        function shows(number)
            equal({zivu.GetCellValueKind(sheet, 1, 2), zivu.GetCellReal(sheet, 1, 2)}, number and {1, number} or {0, 0})
        end
        function open(value)
            local area = qx.window{name = "Other", table = 1, left = 0, top = 0, width = 300, height = 200}
            zivu.SetCellReal(area, 1, 1, value)
            return area
        end
        shows()
    )");
    const auto evaluations = [&](const char* script) {
        const uint64_t before = FormulaEvaluator::GetEvaluationCount();
        Run(script);
        return FormulaEvaluator::GetEvaluationCount() - before;
    };
    EXPECT_EQ(evaluations(R"(for _ = 1, 5 do shows() end)"), 0u);
    // An area of another name, or one off the screen, which formulas don't find by name, changes nothing.
    EXPECT_EQ(evaluations(R"(
        elsewhere = qx.window{name = "Elsewhere", table = 1, left = 0, top = 0, width = 300, height = 200}
        offscreen = zivu.NewOffscreenArea()
        shows()
    )"),
              0u);
    // Of two areas under one name, the first is found, and the second once the first has closed.
    Run(R"(
        first = open(5)
        shows(11)
        second = open(7)
        shows(11)
        zivu.SetCellReal(first, 1, 1, 6)
        shows(13)
        qx.close(first, false)
        shows(15)
        qx.close(second, false)
        shows()
        third = open(1)
        shows(3)
    )");
}

TEST_F(AreaObject, AnAreaDeletedFromWithinACommandLastsUntilThatEnds)
{
    Run(R"(
        area = zivu.NewOffscreenArea()
        qx.method("Drop", function()
            zivu.DeleteOffscreenArea(area)
            fails(14, zivu.GetCellReal, area, 1, 1)
            return 5
        end)
        zivu.SetCellFormula(area, 1, 1, "=Drop()+1")
    )");
    const AreaRef reference = AreaOf("area").GetAreaRef();
    Run("equal(zivu.GetCellReal(area, 1, 1), 6)");
    EXPECT_FALSE(VHostArea::FindArea(reference));
}

TEST_F(AreaObject, AWindowWithUnsavedChangesAsksBeforeItCloses)
{
    Run("clean, changed = qx.window{}, qx.window{}; zivu.SetCellReal(changed, 1, 1, 5)");
    workbench::FormScript().Click("b1");
    Run("equal(qx.close(changed, true), false)");
    workbench::FormScript().Click("b2");
    Run("equal(qx.close(changed, true), true); equal(qx.close(clean, true), true)");
}

TEST_F(AreaObject, ASheetThatTheHostGivesTheFocusBackWhileItClosesHearsThatItLostItBeforeItGoes)
{
    // The host's handler of the lost focus clicks into the sheet, which takes the focus again while it closes.
    Run(R"(
        area = qx.window{left = 0, top = 0, width = 600, height = 400}
        qx.click(200, 200)
        heard, closing = {}, false
        qx.method("Heard", function(_, event)
            if closing then
                heard[#heard + 1] = event
                if #heard == 1 then qx.click(200, 200) end
            end
            return 0
        end)
        zivu.SetEventCallBack(area, 0, "Heard")
        zivu.SetEventCallBack(area, 1, "Heard")
        closing = true
        qx.close(area)
        equal(table.concat(heard, " "), "1 0 1")
    )");
}

TEST_F(AreaObject, AWindowClosedFromWithinACommandLastsUntilThatEnds)
{
    // The formula modifies the document, and nobody is there to say whether to save it when the window closes.
    OpenOnForm().GetTabulon()->SetConfirmModifs(false);
    Run(R"(
        qx.method("Close", function() qx.close(area) return 5 end)
        zivu.SetCellFormula(area, 1, 1, "=Close()+1")
        equal(zivu.GetCellReal(area, 1, 1), 6)
        qx.wait(5)
        fails(14, zivu.GetActiveCell, area)
    )");
}

TEST_F(AreaObject, ARefusedVariableFailsEverySetterAndEndsTheLanguageCall)
{
    Run("area = zivu.NewOffscreenArea(); qx.set('Secret', 1); zivu.SetCellVariable(area, 1, 1, 'Secret')");
    tbPlugIn& area = AreaOf("area");
    area.GetTabulon()->SetNoExternalCall(true);
    Run(R"(
        local day = {year = 2020, month = 1, day = 1}
        for kind, value in pairs{String = "x", Real = 2, Date = day, Time = 2, DateTime = day, Boolean = 1, Picture = ""} do
            fails(66, zivu["SetCell" .. kind], area, 1, 1, value)
        end
        equal(qx.get("Secret"), 1)
    )");
    EXPECT_FALSE(area.IsLanguageCall());
    EXPECT_EQ(area.GetTabulon()->GetLastError(), TBLanguageErrorKind::kValueRefused);
    Run("zivu.GetCellReal(area, 2, 2)");
    EXPECT_EQ(area.GetTabulon()->GetLastError(), TBLanguageErrorKind::kNone);
}

TEST_F(AreaObject, APictureShorterThanItsTrailerEmptiesTheCell)
{
    Run("area = zivu.NewOffscreenArea(); zivu.SetCellReal(area, 1, 1, 5)");
    const platform::OwnedHandle stump(platform::NewHandleFrom("abc"));
    tbPackage::Get().tbSetCellPicture(AreaOf("area").GetAreaRef(), 1, 1, stump.get());
    Run("equal(zivu.GetCellValueKind(area, 1, 1), 0)");
}

TEST_F(AreaObject, QueuedCallbacksRunOnceInOrderAfterAnEventOutsideALanguageCall)
{
    tbPlugIn& area = OpenOnForm();
    Queue(area, 1);
    Queue(area, 2);
    area.SetLanguageCall(true);
    Run("qx.wait(5); equal(notes, {})");
    area.SetLanguageCall(false);
    Run("qx.wait(5); equal(notes, {1, 2})");
}

TEST_F(AreaObject, EventsAreDroppedWhileTheViewAsksForIt)
{
    tbPlugIn& area = OpenOnForm();
    // A queued callback shows whether an event has got through.
    area.StopReentrance();
    Queue(area, 1);
    HostArea().AcceptsFocus();
    Run("equal(notes, {}); qx.wait(5); equal(notes, {1})");
    area.AllowReentrance();

    area.StopUpdate();
    Queue(area, 2);
    HostArea().Idle({}, false);
    HostArea().Paint();
    Run("equal(notes, {1})");
    HostArea().AcceptsFocus();
    Run("equal(notes, {1, 2})");
    area.AllowUpdate();
}

TEST_F(AreaObject, IdleTimeRaisesAContextualClickAndRepaints)
{
    tbPlugIn& area = OpenOnForm();
    Run("qx.method('Event', function(...) notes[#notes + 1] = {...} end); zivu.SetCellReal(area, 1, 1, 5)");
    EXPECT_TRUE(area.GetTabulon()->IsDirty());
    area.GetTabulon()->SetEventCallback(TBEvent::kContextualClick, VText("Event"));
    area.WaitForContextualClic(3, 0);
    Run("qx.wait(5); equal(notes, {{area, 15, 0, 3, 0, 0}})");
    EXPECT_FALSE(area.GetTabulon()->IsDirty());
}

TEST_F(AreaObject, ScrollsToAPositionByAnAmountAndToACell)
{
    const tbTabulon& view = *OpenOnForm().GetTabulon();
    const auto corner = [&] {
        const VSplittedPane& pane = *view.GetActivePane();
        return std::pair(view.FindCol(pane.GetVirtualX(), true), view.FindRow(pane.GetVirtualY(), true));
    };
    Run("zivu.ScrollDocument(area, 5, 40, 2)");
    EXPECT_EQ(corner(), std::pair(5, 40));
    Run("zivu.ScrollDocument(area, " + std::to_string(view.GetColWidth(5, true)) + ", 0, 1)");
    EXPECT_EQ(corner(), std::pair(6, 40));
    Run("zivu.ScrollDocument(area, -0x80000000, 0, 0)");
    EXPECT_EQ(corner(), std::pair(1, 1));
}

TEST_F(AreaObject, AnEmptyFieldOrNoRecordLoadsAnEmptyDocument)
{
    Run(R"(qx.sql[[CREATE TABLE Budgets (Sheet_ BLOB); INSERT INTO Budgets VALUES (NULL)]])");
    ASSERT_TRUE(OpenOnForm().GetDocMgr()->CanAutoSave());
    Run(R"(
        for _, rows in ipairs{{1}, {}} do
            qx.select("Budgets", rows)
            if rows[1] then qx.record("Budgets", 1) end
            zivu.SetCellReal(area, 1, 1, 5)
            qx.loadrecord(area)
            equal(zivu.GetCellValueKind(area, 1, 1), 0)
        end
        equal(qx.alerts(), {})
    )");
}

TEST_F(AreaObject, APathWithoutAFolderStartsAtTheStructure)
{
    VText structure;
    gEngine->GetStructurePath(structure);
    for (VText path : {VText("Structure"), structure}) {
        tbPackage::_CheckPath(path);
        EXPECT_EQ(path.ToUTF8(), structure.ToUTF8());
    }
}

TEST_F(AreaObject, AHostMethodThatReplacesTheDocumentWhileAnUndoReplaysIsRefused)
{
    // Each step of the undo makes its cell current, and the host hears of it while the step runs.
    Run(R"(
        area = qx.window{left = 0, top = 0, width = 600, height = 400}
        local other = zivu.NewOffscreenArea()
        zivu.SetCellReal(other, 1, 1, 99)
        local replacements = {
            function() zivu.BlobToArea(area, zivu.AreaToBlob(other)) end,
            function() zivu.InsertSylkData(area, "ID;P\r\nC;Y1;X1;K5\r\nE\r\n") end,
        }
        qx.method("Replace", function()
            local now = replace
            replace = nil
            if now then refused = select(2, pcall(now)) or "done" end
            return 0
        end)
        zivu.SetEventCallBack(area, 8, "Replace")
        for _, replacement in ipairs(replacements) do
            for _, redo in ipairs{false, true} do
                for row = 1, 3 do zivu.SetCellReal(area, 1, row, row) end
                zivu.SelectRange(area, 1, 1, 1, 3, 0)
                qx.key("delete")
                if redo then zivu.ExecuteCommand(area, 1) end
                replace, refused = replacement, nil
                zivu.ExecuteCommand(area, redo and 2 or 1)
                equal(refused and refused:match("^Error: %d+"), "Error: 1")
                local expected = redo and {0, 0, 0} or {1, 2, 3}
                equal({zivu.GetCellReal(area, 1, 1), zivu.GetCellReal(area, 1, 2), zivu.GetCellReal(area, 1, 3)}, expected)
            end
        end
    )");
}

} // namespace
