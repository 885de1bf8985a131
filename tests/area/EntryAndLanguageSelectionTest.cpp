// The host's language moves the current cell, or selects what it finds, while a person types in another cell: what was
// typed goes into its own cell.
#include "tests/support/area/AreaTest.h"

namespace {

class EntryAndLanguageSelection : public AreaTest {};

// Each move gets a fresh window with "abc" typed but not entered in column 2, row 3, and numbers
// in the cells where the moves can land. After the move all four cells must read "abc", 1, 4 and
// 8. Text that went to the cell the selection moved to would replace one of the numbers, and lost
// text would leave the first entry empty.
TEST_F(EntryAndLanguageSelection, WhatIsTypedGoesIntoItsOwnCellBeforeTheLanguageMovesTheCurrentCell)
{
    // The cells hold no 9, so both replace commands match nothing and still have to store the
    // entry. The move's name stands on both sides of the comparison so that a mismatch shows which
    // move caused it. In the last part the refused direction 4 comes between "ab" and "c": reading
    // "abc" after Return shows that the same entry went on.
    Run(R"(
        local moves = {
            {"SelectCell", function(a) zivu.SelectCell(a, 1, 1, 0) end},
            {"SelectRange", function(a) zivu.SelectRange(a, 1, 1, 1, 1, 0) end},
            {"SelectRange adding", function(a) zivu.SelectRange(a, 4, 8, 4, 8, 1) end},
            {"SelectRange removing the cell", function(a) zivu.SelectRange(a, 2, 3, 2, 3, 2) end},
            {"SelectRanges", function(a) zivu.SelectRanges(a, {1}, {1}, {1}, {1}, 0) end},
            {"SelectColumns", function(a) zivu.SelectColumns(a, 1, 1, 0) end},
            {"SelectRows", function(a) zivu.SelectRows(a, 1, 1, 0) end},
            {"SelectAll", function(a) zivu.SelectAll(a, 0) end},
            {"SelectAll deselecting", function(a) zivu.SelectAll(a, 1) end},
            {"GoToCell", function(a) zivu.GoToCell(a, 1, 1) end},
            {"GoToNextCell", function(a) zivu.GoToNextCell(a, 1) end},
            {"FindOne", function(a) zivu.FindOne(a, "4", 1, 1, 0, 0) end},
            {"FindAll", function(a) zivu.FindAll(a, "4", 1, 1) end},
            {"ReplaceOne", function(a) zivu.ReplaceOne(a, "9", "9", 1, 1, 0, 0) end},
            {"ReplaceAll", function(a) zivu.ReplaceAll(a, "9", "9", 1, 1) end},
        }
        for _, move in ipairs(moves) do
            local area = qx.window{left = 0, top = 0, width = 600, height = 400}
            zivu.SetCellReal(area, 1, 1, 1); zivu.SetCellReal(area, 2, 4, 4); zivu.SetCellReal(area, 4, 8, 8)
            zivu.GoToCell(area, 2, 3)
            qx.type("abc")
            move[2](area)
            zivu.AreaToBlob(area)
            local cells = {zivu.GetCellText(area, 2, 3)}
            for _, at in ipairs{{1, 1}, {2, 4}, {4, 8}} do cells[#cells + 1] = zivu.GetCellReal(area, at[1], at[2]) end
            equal({move[1], cells}, {move[1], {"abc", 1, 4, 8}})
            qx.close(area)
        end
        -- A direction that the command doesn't know leaves the entry open.
        local area = qx.window{left = 0, top = 0, width = 600, height = 400}
        zivu.GoToCell(area, 2, 3)
        qx.type("ab")
        equal(pcall(zivu.GoToNextCell, area, 4), false)
        qx.type("c")
        qx.key("return")
        equal(zivu.GetCellText(area, 2, 3), "abc")
    )");
}

// The same from the keys and menus: a search or a jump to the last cell while the person is still typing.
TEST_F(EntryAndLanguageSelection, ASearchOrAJumpFromTheInterfaceKeepsWhatIsTypedInItsCell)
{
    // Every way ends in column 4, row 8: it holds the only 8 to find and is also the last filled
    // cell. Replacing 8 by 8 leaves its value alone, so a reading other than 8 means that the
    // typed text landed there. The active cell is compared too, which proves that the jump took
    // place and that "abc" wasn't kept merely by staying put.
    Run(R"(
        local ways = {
            {"Find", function(a) qx.play(function()
                qx.key("ctrl+f"); qx.form.enter("vToFind", "8"); qx.form.click("bReplace") end) end},
            {"Replace", function(a) qx.play(function()
                qx.key("ctrl+h"); qx.form.enter("vToFind", "8"); qx.form.enter("vReplaceBy", "8")
                qx.form.click("bReplaceAll"); qx.form.cancel() end) end},
            {"Go to Last Cell", function(a) zivu.ExecuteCommand(a, 130) end},
        }
        for _, way in ipairs(ways) do
            local area = qx.window{left = 0, top = 0, width = 600, height = 400}
            zivu.SetCellReal(area, 1, 1, 1); zivu.SetCellReal(area, 4, 8, 8)
            zivu.GoToCell(area, 2, 3)
            qx.type("abc")
            way[2](area)
            zivu.AreaToBlob(area)
            equal({way[1], {zivu.GetActiveCell(area)}, zivu.GetCellText(area, 2, 3), zivu.GetCellReal(area, 4, 8)},
                  {way[1], {4, 8}, "abc", 8})
            qx.close(area)
        end
    )");
}

} // namespace
