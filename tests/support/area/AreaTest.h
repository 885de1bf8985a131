// Lua in a whole workbench, against the plug-in's objects that are linked into the test, so that it can look inside.
#pragma once

#include "area/QxPack.h"
#include "area/tbAreaCommandContext.h"
#include "tests/support/workbench/LuaTest.h"
#include "workbench/areas/AreaWindow.h"

#include <optional>

class VToolBar;

namespace test {

class AreaTest : public LuaTest {
protected:
    AreaTest()
        : LuaTest(QxPack)
    {
    }
    /// Forgets the unsaved changes of the areas that are left, since nobody is there to answer the question about
    /// them when the windows close.
    ~AreaTest() override;

    /// The area whose reference is in a global of the script.
    tbPlugIn& AreaOf(const std::string& global);
    /// The area of the window that the script has opened last, as the host sees it.
    workbench::Area& HostArea();
    /// Where a cell of the sheet's first pane lies on the screen.
    static VRect CellPlaceOnScreen(const tbTabulon& sheet, int32_t column, int32_t row);
    /// The middle of the cell on the screen, as "x, y" for a script, in the sheet's first pane.
    static std::string CellOnScreen(const tbTabulon& sheet, int32_t column, int32_t row);
    /// Where the box of a command lies on the screen, when the bar has one.
    static std::optional<VRect> BoxPlaceOnScreen(const VToolBar& bar, int32_t command);
    /// The middle of a place on the screen, as "x, y" for a script.
    static std::string MiddleForScript(const VRect& place);
    /// The bar of an area that the person sees: the docked one, or the copy in its floating window.
    static const VToolBar& ShownBar(const tbPlugIn& area, int16_t bar);
    /// Drags a bar of the area by its handle onto a row of the sheet, where it floats.
    void FloatBar(const tbPlugIn& area, int16_t bar, int32_t row);
};

} // namespace test

using test::AreaTest;
