#include "tests/support/workbench/LuaTest.h"

namespace {

// Each command once, on a fresh area that holds a little of everything, with every other argument left zero or
// empty: whatever a command makes of that, it answers, and what is left of the document goes to a file and back.
TEST_F(LuaTest, EveryCommandAnswersOnALiveAreaAndTheDocumentStillSavesAndLoads)
{
    Run(R"(
        local names = {}
        for name in pairs(zivu) do names[#names + 1] = name end
        table.sort(names)
        equal(#names, 192)

        local path = folder .. "/after.zivu"
        local spared = {DeleteOffscreenArea = true, NewOffscreenArea = true}
        local reloaded = zivu.NewOffscreenArea()
        for _, name in ipairs(names) do
            if not spared[name] then
                local area = zivu.NewOffscreenArea()
                zivu.SetCellReal(area, 1, 1, 21)
                zivu.SetCellFormula(area, 2, 1, "=A1*2")
                zivu.SetCellText(area, 1, 2, "Bread")
                zivu.SelectRange(area, 1, 1, 2, 2, 0)
                pcall(zivu[name], area)
                local saved, why = pcall(zivu.SaveDocument, area, path, 0, 1, 0)
                if not saved then error(name .. " left a document that can't be saved: " .. why) end
                local loaded, why = pcall(zivu.OpenDocument, reloaded, path, 0)
                if not loaded then error(name .. " left a document that can't be read back: " .. why) end
                zivu.DeleteOffscreenArea(area)
            end
        end
        zivu.DeleteOffscreenArea(reloaded)
    )");
}

// The same for every interface command, run through the language as a menu would run it, on a selection of cells
// that hold numbers, text and a formula. A dialog that one of them opens finds nobody to answer it and is cancelled.
TEST_F(LuaTest, EveryInterfaceCommandRunsOnASelectionAndTheDocumentStillSavesAndLoads)
{
    Run(R"lua(
        local path = folder .. "/after.zivu"
        local reloaded = zivu.NewOffscreenArea()
        local ran = 0
        for id = 1, 235 do
            local area = zivu.NewOffscreenArea()
            for row = 1, 4 do
                zivu.SetCellReal(area, 1, row, row * 10)
                zivu.SetCellText(area, 2, row, "Item " .. row)
            end
            zivu.SetCellFormula(area, 3, 1, "=Sum(A1:A4)")
            zivu.SelectRange(area, 1, 1, 3, 3, 0)
            if pcall(zivu.ExecuteCommand, area, id) then ran = ran + 1 end
            local saved, why = pcall(zivu.SaveDocument, area, path, 0, 1, 0)
            if not saved then error("interface command " .. id .. " left a document that can't be saved: " .. why) end
            local loaded, why = pcall(zivu.OpenDocument, reloaded, path, 0)
            if not loaded then error("interface command " .. id .. " left a document that can't be read back: " .. why) end
            zivu.DeleteOffscreenArea(area)
        end
        zivu.DeleteOffscreenArea(reloaded)
        if ran < 100 then error("only " .. ran .. " interface commands ran") end
    )lua");
}

} // namespace
