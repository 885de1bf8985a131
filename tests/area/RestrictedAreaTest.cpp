// A document made in a free area and opened in a restricted one: on every road by which its content reaches the
// host (formulas, Eval, variable cells, pictures, controls, linked columns, other areas) the host sees no call beyond
// what the area's lists allow. The same document in a free area makes each call, so every case can fail; the
// methods that a document stores for its controls and columns run by their whole names.
#include "core/values/VScalars.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/controls/tbCellControl.h"
#include "tests/support/area/AreaTest.h"
#include "ui/commands/VCommand.h"
#include "ui/controls/VControl.h"

namespace {

class RestrictedArea : public AreaTest {
protected:
    RestrictedArea()
    {
        Run(R"lua(
            calls = {}
            control, column = "FromControlWhoseNameIsLongerThanThirty1", "FromColumnWhoseNameIsLongerThanThirtyOne"
            for _, name in ipairs{"FromFormula", "FromEval", "FromPicture", control, column, "FromBraces"} do
                qx.method(name, function()
                    calls[name] = true
                    return 1
                end)
            end
            qx.method("Discount", function(amount) return amount * 0.9 end)
            qx.sql[[CREATE TABLE Customers (Name TEXT, Total REAL);
                    INSERT INTO Customers VALUES ('Ada', 10), ('Bo', 20)]]
            customers = qx.table("Customers")
            qx.select("Customers")
            qx.set("secret", 7)
            qx.set("rate", 0.5)
            qx.set("flag", false)
            qx.set("secrets", {1.0, 2.0})
            qx.set("grid", {{5.0, 6.0}, {8.0, 9.0}})
            payroll = qx.window{{name = "Payroll", table = 1, left = 0, top = 0, width = 300, height = 200}}
            zivu.SetCellReal(payroll, 1, 1, 48000)

            -- Made where nothing is restricted: the roads of cells, and linked columns below them.
            local function make(links)
                local maker = zivu.NewOffscreenArea()
                local formulas = {"=FromFormula()", '=Eval("FromEval")', "=secret", "=Payroll.A1", "=AsText(1)",
                                  "=Discount(10)", "=rate*2"}
                for row, formula in ipairs(formulas) do zivu.SetCellFormula(maker, 2, row, formula) end
                zivu.SetCellVariable(maker, 3, 1, "secret")
                zivu.SetCellVariable(maker, 3, 2, "rate")
                zivu.SetCellControl(maker, 4, 1, 3, "flag", control, "Flag")
                zivu.SelectCell(maker, 5, 1, 0)
                zivu.AddPicture(maker, "", "FromPicture", 0, 0)
                links(maker)
                local document = zivu.AreaToBlob(maker)
                zivu.DeleteOffscreenArea(maker)
                return document
            end
            withArrays = make(function(maker)
                zivu.InsertLinkedArrayColumns(maker, 6, 20, {"secrets", "grid{FromBraces}"})
            end)
            withCallbackColumn = make(function(maker)
                zivu.InsertLinkedFieldColumns(maker, 6, 20, customers, {0}, {1}, {column})
            end)
            calls = {}
        )lua");
    }

    /// A window whose area allows only Discount and rate, with the document in it.
    tbTabulon& OpenRestricted(const char* document)
    {
        Run(std::string(R"lua(
            area = qx.window{}
            zivu.SetAllowedMethods(area, {"Discount"})
            zivu.SetAllowedVariables(area, {"rate"})
            zivu.SetDocumentProperty(area, 3, 1)
            zivu.BlobToArea(area, )lua")
            + document + ")");
        return Show();
    }

    tbTabulon& OpenFree(const char* document)
    {
        Run(std::string("area = qx.window{}; zivu.BlobToArea(area, ") + document + ")");
        return Show();
    }

    /// Painted, computed and idle, with the control clicked.
    tbTabulon& Show()
    {
        tbTabulon& sheet = *AreaOf("area").GetTabulon();
        sheet.CheckRedraw();
        bench->loop.Settle();
        VFrame* frame = sheet.GetPaneCellFrame(4, 1, VCellView::GetCellArea(sheet.FindPane(1, 1)));
        if (frame && frame->GetKind() == tbCellControl::kKind) {
            auto* box = static_cast<tbCellControl*>(frame);
            box->GetCommand()->SetValue(nullptr, std::make_unique<VBoolean>(true), RedrawMode::kNone);
            VControl* inner = box->GetControl();
            inner->DoCommand(inner, inner->GetCommand(), 0);
        }
        bench->loop.Settle();
        Run("for column = 2, 7 do for row = 1, 21 do zivu.GetCellReal(area, column, row) end end");
        bench->loop.Settle();
        return sheet;
    }
};

TEST_F(RestrictedArea, NoRoadOfADocumentReachesWhatTheAreaDoesNotAllow)
{
    OpenRestricted("withArrays");
    Run(R"lua(
        equal(calls, {})
        equal(qx.get("flag"), false)
        -- A refused formula is an error; what is allowed still works.
        for row = 1, 5 do equal(zivu.GetCellValueKind(area, 2, row), 0) end
        equal(zivu.GetCellReal(area, 2, 6), 9)
        equal(zivu.GetCellReal(area, 2, 7), 1)
        equal(zivu.GetCellReal(area, 3, 1), 0)
        equal(zivu.GetCellReal(area, 3, 2), 0.5)
        equal(zivu.GetPictureProperty(area, 1, 0), 5)
        equal(zivu.GetCellReal(area, 6, 20), 0)
        equal(zivu.GetCellReal(area, 7, 20), 0)
    )lua");

    OpenRestricted("withCallbackColumn");
    Run("equal(calls, {}); equal(zivu.GetCellReal(area, 6, 20), 0)");
}

TEST_F(RestrictedArea, TheSameDocumentInAFreeAreaReachesTheHostOnEachRoad)
{
    OpenFree("withArrays");
    Run(R"lua(
        equal(calls, {FromFormula = true, FromEval = true, FromPicture = true, [control] = true, FromBraces = true})
        equal(qx.get("flag"), true)
        equal(zivu.GetCellReal(area, 2, 3), 7)
        equal(zivu.GetCellReal(area, 2, 4), 48000)
        equal(zivu.GetCellReal(area, 3, 1), 7)
        equal(zivu.GetCellReal(area, 6, 20), 1)
        equal(zivu.GetCellReal(area, 7, 21), 6)
    )lua");
    Run("calls = {}");
    OpenFree("withCallbackColumn");
    Run("equal(calls[column], true)");
}

TEST_F(RestrictedArea, ListsAdmitNamesAsTheHostSpellsThem)
{
    // An interprocess variable by either mark, another area by the variable that holds it, a row of an array by a
    // number or an allowed name, and a picture by an allowed variable.
    Run(R"lua(
        qx.set("<>shared", 3)
        qx.set("row", 2)
        area = zivu.NewOffscreenArea()
        zivu.SetAllowedVariables(area, {"<>shared", "Payroll", "grid", "row"})
        zivu.SetDocumentProperty(area, 3, 1)
        zivu.SetCellFormula(area, 1, 1, "=<>shared+Payroll.A1")
        equal(zivu.GetCellReal(area, 1, 1), 48003)
        zivu.InsertLinkedArrayColumns(area, 2, 1, {"grid{row}", "grid{1}"})
        equal(zivu.GetCellReal(area, 2, 2), 9)
        equal(zivu.GetCellReal(area, 3, 1), 5)
    )lua");
}

} // namespace
