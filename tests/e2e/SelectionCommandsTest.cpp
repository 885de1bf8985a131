/*
 * Drives the selection commands from Lua and compares the current cell and the selected ranges
 * after each step. The fixture makes a sheet and names the selection modes, and its two helpers
 * pack several return values into one table for equal. Ranges come back as four parallel lists, of
 * lefts, tops, rights and bottoms. Within a test the selection carries over from one call to the
 * next, so the calls can't be reordered.
 */
#include "tests/support/workbench/LuaTest.h"

namespace {

class SelectionCommands : public LuaTest {
protected:
    SelectionCommands()
    {
        // END is larger than the sheet, to show that a far edge is cut to the last column or row.
        Run(R"(
            area, REPLACE, ADD, REMOVE, END = zivu.NewOffscreenArea(), 0, 1, 2, 0x7FFFFFFF
            function current() return {zivu.GetActiveCell(area)} end
            function selected() return {zivu.GetSelectedRanges(area)} end
        )");
    }
};

TEST_F(SelectionCommands, RangesAreReplacedAddedAndRemoved)
{
    // The newest range is listed first: adding (7, 8) to the range from (2, 3) to (4, 5) gives
    // lefts {7, 2} and rights {7, 4}. Taking (3, 4) out leaves the rest of that range selected.
    Run(R"(
        zivu.SelectRange(area, 2, 3, 4, 5, REPLACE)
        equal(current(), {2, 3})
        zivu.SelectCell(area, 7, 8, ADD)
        equal(selected(), {{7, 2}, {8, 3}, {7, 4}, {8, 5}})
        zivu.SelectCell(area, 3, 4, REMOVE)
        equal({zivu.IsCellSelected(area, 3, 4), zivu.IsCellSelected(area, 7, 8)}, {0, 1})
        equal({zivu.IsRangeSelected(area, 2, 3, 4, 5), zivu.IsRangeSelected(area, 2, 3, 2, 5)}, {0, 1})

        zivu.SelectRange(area, 2, 2, END, END, REPLACE)
        equal(selected(), {{2}, {2}, {2048}, {65535}})

        zivu.SelectRanges(area, {1, 5}, {1, 5}, {2, 6}, {2, 6}, REPLACE)
        zivu.SelectRanges(area, {5}, {5}, {6}, {6}, REMOVE)
        equal(selected(), {{1}, {1}, {2}, {2}})
    )");
}

TEST_F(SelectionCommands, ColumnsRowsAndEverything)
{
    // Mode 1 of SelectAll clears the selection, and the current cell then reads {0, 0}.
    Run(R"(
        zivu.SelectColumns(area, 3, 4, REPLACE)
        equal(current(), {3, 1})
        zivu.SelectRows(area, 6, 7, ADD)
        equal(current(), {1, 6})
        equal({zivu.IsColumnSelected(area, 4), zivu.IsColumnSelected(area, 5)}, {1, 0})
        equal({zivu.IsRowSelected(area, 7), zivu.IsRowSelected(area, 8), zivu.IsAllSelected(area)}, {1, 0, 0})

        zivu.SelectAll(area, 0)
        equal(zivu.IsAllSelected(area), 1)
        zivu.SelectAll(area, 1)
        equal({current(), selected()}, {{0, 0}, {{}, {}, {}, {}}})
    )");
}

TEST_F(SelectionCommands, TheCurrentCellStepsWithinTheSelection)
{
    // Step 0 goes along the row and on to the next, (2, 2), (3, 2), (2, 3), and step 1 goes back
    // to (3, 2). Step 3 wraps from the first cell to the last.
    Run(R"(
        zivu.SelectRange(area, 2, 2, 3, 3, REPLACE)
        for _, step in ipairs{{0, {3, 2}}, {0, {2, 3}}, {1, {3, 2}}, {2, {2, 2}}, {3, {3, 3}}} do
            zivu.GoToNextCell(area, step[1])
            equal(current(), step[2])
        end
        zivu.GoToCell(area, 9, 9)
        zivu.ExitActiveCell(area)
        equal({current(), selected()}, {{9, 9}, {{9}, {9}, {9}, {9}}})
    )");
}

TEST_F(SelectionCommands, AFailureChangesNothing)
{
    // The final check needs the selection made at the top. In the list {1, 0} the first range is
    // good and the second is not, and the whole call is refused. The string "1" is refused too,
    // with 8, though Lua could turn it into a number.
    Run(R"(
        zivu.SelectCell(area, 2, 2, REPLACE)
        fails(31, zivu.SelectCell, area, 0, 0, 3)
        fails(31, zivu.SelectAll, area, 2)
        fails(60, zivu.SelectColumns, area, 3, 2, REPLACE)
        fails(60, zivu.IsColumnSelected, area, END)
        fails(61, zivu.SelectRows, area, 1, 65536, REPLACE)
        fails(61, zivu.GoToCell, area, 1, 0)
        fails(63, zivu.SelectRange, area, 3, 1, 2, 1, REPLACE)
        fails(63, zivu.SelectRanges, area, {1, 0}, {1, 1}, {1, 1}, {1, 1}, REPLACE)
        fails(8, zivu.SelectRanges, area, {1}, {1}, {"1"}, {1}, REPLACE)
        fails(10, zivu.SelectRanges, area, {}, {}, {}, {}, REPLACE)
        fails(11, zivu.SelectRanges, area, {1, 2}, {1, 2}, {1, 2}, {1}, REPLACE)
        fails(39, zivu.GoToNextCell, area, 4)
        fails(5, zivu.ScrollDocument, area, 0, 0, 3)
        fails(60, zivu.ScrollDocument, area, 0, 1, 2)
        fails(5, zivu.GetNextFreeCell, area, 4)
        equal(selected(), {{2}, {2}, {2}, {2}})
    )");
}

} // namespace
