// A floating bar's window lives in a process of its own. A box of it whose command runs there can call a method of
// the host, which may take the bar, its window or the whole area away while the window is handling the click.
#include "model/UserCommands.h"
#include "tests/support/area/AreaTest.h"
#include "ui/docking/DockTypes.h"
#include "ui/docking/VToolBar.h"
#include "ui/docking/VToolBarWindow.h"

#include <string>

namespace {

class FloatingBarCallbacks : public AreaTest {
protected:
    FloatingBarCallbacks()
    {
        Run("area = qx.window{title = 'Budget', width = 900, height = 600}");
        area = &AreaOf("area");
    }

    /// The border bar, shown and floating.
    void FloatTheBorderBar()
    {
        if (!area->GetToolBar(kBorderBarID)->IsVisible())
            Run("zivu.ExecuteCommand(area, " + std::to_string(kUserShowHideToolbarBorder) + ")");
        if (!area->GetToolBar(kBorderBarID)->GetFloater())
            FloatBar(*area, kBorderBarID, 12);
    }

    /// Presses the line style's button of the floating border bar, and lets go on the second line of its menu.
    std::string ChooseALineStyle() const
    {
        const std::optional<VRect> place = BoxPlaceOnScreen(ShownBar(*area, kBorderBarID), kUserBorderKind);
        if (!place)
            return "";
        const std::string x = std::to_string(place->GetX() + place->GetWidth() / 2);
        return "qx.move(" + x + ", " + std::to_string(place->GetY() + place->GetHeight() / 2)
               + "); qx.press(); qx.wait(5); " + "qx.move(" + x + ", " + std::to_string(place->GetBottom() + 28)
               + "); qx.wait(5); qx.release()";
    }

    static std::string ClickCell(const tbPlugIn& area, int32_t column, int32_t row)
    {
        return "qx.click(" + CellOnScreen(*area.GetTabulon(), column, row) + ")";
    }

    tbPlugIn* area;
};

TEST_F(FloatingBarCallbacks, AMethodCalledFromTheBarsProcessMayTakeTheBarOrTheAreaAway)
{
    const struct {
        const char* name;
        std::string method;
    } cases[] = {
        {"the bar hidden", "zivu.ExecuteCommand(area, " + std::to_string(kUserShowHideToolbarBorder) + ")"},
        {"the document replaced", "zivu.BlobToArea(area, zivu.AreaToBlob(zivu.NewOffscreenArea()))"},
        {"the menu bar hidden", "zivu.ExecuteCommand(area, " + std::to_string(kUserShowHideMenus) + ")"},
        {"the bars' dialog",
         "qx.form.click('bOK') zivu.ExecuteCommand(area, " + std::to_string(kCustomizeToolBarsCommand) + ")"},
        {"the area closed", "qx.close(area)"},
    };
    const std::string command = std::to_string(kUserBorderKind);
    for (const auto& [name, method] : cases) {
        SCOPED_TRACE(name);
        FloatTheBorderBar();
        Run("taken = 0 qx.method('TakeAway', function() taken = taken + 1; " + method + " return 0 end)");
        Run("zivu.SetCommandCallback(area, " + command + ", 'TakeAway')");
        // A method that closes the window during the play may leave it input that nothing takes: the play's
        // complaint of that is no failure here.
        Run("pcall(qx.play, function() " + ChooseALineStyle() + "; qx.wait(5) end) qx.wait(10)");
        Run("equal(taken, 1)");
        if (std::string_view(name) != "the area closed")
            Run("zivu.SetCommandCallback(area, " + command + ", '')");
    }

    // The process goes on: another window takes what is typed.
    Run("area = qx.window{title = 'Next', width = 900, height = 600}");
    tbPlugIn& next = AreaOf("area");
    Run("qx.play(function() " + ClickCell(next, 2, 2) + " qx.type('123'); qx.key('return') end)");
    Run("equal(zivu.GetCellReal(area, 2, 2), 123)");
}

} // namespace
