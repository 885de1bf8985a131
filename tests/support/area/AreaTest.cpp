/*
 * Links the script's view of a workbench with the objects behind it. AreaOf turns a script global
 * into the plug-in's area, and the place functions turn cells and toolbar boxes into screen
 * rectangles, which MiddleForScript writes as coordinates for the next script. FloatBar goes the
 * whole way round: it measures, runs a drag and checks the result.
 */
#include "tests/support/area/AreaTest.h"

#include "gridview/panes/VCellScrolledView.h"
#include "host/VEngine.h"
#include "model/tbTabulon.h"
#include "ui/controls/VControl.h"
#include "ui/docking/VToolBar.h"
#include "ui/docking/VToolBarWindow.h"

namespace test {

AreaTest::~AreaTest()
{
    // Without a package there are no areas to visit; an area without a sheet is passed over below.
    if (!gPackage)
        return;
    for (VPlugIn* area : tbPackage::Get().GetScreenPlugIns()) {
        if (tbTabulon* view = static_cast<tbPlugIn*>(area)->GetTabulon())
            view->SetDirtyDocument(false);
    }
}

tbPlugIn& AreaTest::AreaOf(const std::string& global)
{
    // The reference crosses from Lua to C++ as a process variable of the engine, which each call
    // overwrites.
    Run("qx.set('AreaUnderTest', " + global + ")");
    const auto reference = gEngine->GetVariable(VText("AreaUnderTest"), EngineVarRange::kProcess);
    return *tbPackage::Get().GetPlugIn(reference->GetLong());
}

workbench::Area& AreaTest::HostArea()
{
    // Needs a script that has opened a window with at least one area in it.
    return *script->windows.back()->OpenAreas().front();
}

VRect AreaTest::CellPlaceOnScreen(const tbTabulon& sheet, int32_t column, int32_t row)
{
    const VCellScrolledView* strip = VCellView::GetCellArea(sheet.FindPane(1, 1));
    const StGridOrigin origin(sheet, strip);
    VRect rect;
    sheet.GetCellRect(column, row, rect, true);
    int32_t x = 0;
    int32_t y = 0;
    strip->GetPosInDesktop(x, y);
    // The cell's place counts from the start of the scrolled content. With the strip at x 100 and
    // its content scrolled by 30, the cell moves by 70.
    rect.SetPosByOffset(x - strip->GetContentX(), y - strip->GetContentY());
    return rect;
}

std::string AreaTest::CellOnScreen(const tbTabulon& sheet, int32_t column, int32_t row)
{
    return MiddleForScript(CellPlaceOnScreen(sheet, column, row));
}

std::optional<VRect> AreaTest::BoxPlaceOnScreen(const VToolBar& bar, int32_t command)
{
    for (VFrame* item : bar.GetChildren()) {
        const auto* control = dynamic_cast<VControl*>(item);
        if (!control || control->GetCommand() != command)
            continue;
        int32_t x = 0;
        int32_t y = 0;
        control->GetPosInDesktop(x, y);
        return VRect(x, y, control->GetWidth(), control->GetHeight());
    }
    return std::nullopt;
}

const VToolBar& AreaTest::ShownBar(const tbPlugIn& area, int16_t bar)
{
    const VToolBar* docked = area.GetToolBar(bar);
    const VToolBarWindow* window = docked->GetFloater();
    return window ? static_cast<const VToolBar&>(*window->GetChildren().ToVector().at(0)) : *docked;
}

void AreaTest::FloatBar(const tbPlugIn& area, int16_t bar, int32_t row)
{
    int32_t x = 0;
    int32_t y = 0;
    area.GetToolBar(bar)->GetPosInDesktop(x, y);
    const VRect middle = CellPlaceOnScreen(*area.GetTabulon(), 4, row);
    Run("qx.play(function() qx.drag(" + std::to_string(x + 5) + ", " + std::to_string(y + 6) + ", "
        + std::to_string(middle.GetX()) + ", " + std::to_string(middle.GetY()) + ") qx.wait(10) end)");
    // ASSERT_NE needs a function that returns void, and on failure it leaves only this function,
    // not the test that called it.
    ASSERT_NE(area.GetToolBar(bar)->GetFloater(), nullptr);
}

std::string AreaTest::MiddleForScript(const VRect& place)
{
    return std::to_string(place.GetX() + place.GetWidth() / 2) + ", "
           + std::to_string(place.GetY() + place.GetHeight() / 2);
}

} // namespace test
