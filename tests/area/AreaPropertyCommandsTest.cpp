// The area's numbered properties from the language: each goes in, comes back and takes effect; bad values are
// refused; stored ones reach the areas made afterwards.
#include "model/UserCommands.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "tests/support/area/AreaTest.h"
#include "ui/docking/VMenuToolBar.h"

namespace {

// Each test drives the numbered properties from a script, whose equal and fails do the checking,
// and some then look at the view in C++ to see that the value took effect. A test works either on
// a window made by Open or on an offscreen area, and both go by the script global `area`. Area
// number 0 stands for the stored values that later areas start from, so tests of those must store
// before they make the area they look at.
class AreaProperties : public AreaTest {
protected:
    // The script keeps the area in its global `area`, so later scripts and the returned reference
    // speak of the same one.
    tbPlugIn& Open()
    {
        Run("area = qx.window{title = 'Sheet'}");
        return AreaOf("area");
    }
};

TEST_F(AreaProperties, EachPropertyComesBackAsItWasSet)
{
    tbPlugIn& area = Open();
    // The unkeyed entries fill properties 1 to 9 in order, so 6 is 0x208 and 8 is 4. Every value
    // is set before the first is read, so a property that disturbs another one shows up. 10, 11
    // and 38 are left out because setting them is refused. 0x1000D keeps its low 16 bits, 0x000D,
    // and reads back as 13.
    Run(R"(
        local values = {[0] = 3, 1, 0, 0, 0, 0, 0x208, 0x10, 4, 3, [12] = 0x20, [13] = 0x14, [14] = 2, [15] = 1,
                        [16] = 10, [17] = 59, [18] = 34, [19] = 1, [20] = 1, [21] = 30, [22] = 60, [23] = 0,
                        [24] = 0, [25] = 0, [26] = 0, [27] = 0, [28] = 0, [29] = 0, [30] = 0, [31] = 0, [32] = 0,
                        [33] = 0x6, [34] = 0, [35] = 0, [36] = 150, [37] = 1, [39] = 1, [40] = 1}
        for property, value in pairs(values) do zivu.SetAreaProperty(area, property, value) end
        for property, value in pairs(values) do equal({property, zivu.GetAreaProperty(area, property)}, {property, value}) end

        -- Flags read back as 0 or 1; separators keep their low 16 bits.
        zivu.SetAreaProperty(area, 1, 7)
        zivu.SetAreaProperty(area, 16, 0x1000D)
        equal({zivu.GetAreaProperty(area, 1), zivu.GetAreaProperty(area, 16)}, {1, 13})
        equal({zivu.GetAreaProperty(area, 10), zivu.GetAreaProperty(area, 11)}, {1, 1})
    )");
    tbTabulon& view = *area.GetTabulon();
    EXPECT_EQ(view.GetInputCR(), static_cast<TBCarriageReturn>(4));
    // Character 34, given to property 18 above, is the double quote.
    EXPECT_EQ(view.GetCopyOptions().fDelimiter, u'"');
    EXPECT_FALSE(view.IsColHeadersVisibleToUser());
    EXPECT_FALSE(area.GetMenuBar()->IsVisibleToUser());
    EXPECT_FALSE(area.IsToolBarVisibleToUser(kEntryBarID));
    EXPECT_FALSE(view.IsVScrollBarsVisibleToUser());
    EXPECT_EQ(view.GetRowHeaderWidth(false), 60);
}

TEST_F(AreaProperties, BadNumbersAndValuesAreRefusedAndChangeNothing)
{
    Open();
    // Each row holds the expected error, the property and the value. Numbers that cannot be read
    // make `before` false, which skips the comparison. A property that reads 0 is still compared,
    // since 0 counts as true in Lua.
    Run(R"(
        for _, bad in ipairs{{28, -1, 0}, {28, 41, 0}, {28, 38, 0}, {29, 10, 2}, {29, 11, 2}, {30, 0, 10},
                             {30, 0, -1}, {32, 8, 5}, {33, 9, 4}, {48, 14, 3}, {34, 15, 3}, {35, 20, 2}} do
            local before = bad[2] >= 0 and bad[2] <= 40 and bad[2] ~= 38 and zivu.GetAreaProperty(area, bad[2])
            fails(bad[1], zivu.SetAreaProperty, area, bad[2], bad[3])
            if before then equal(zivu.GetAreaProperty(area, bad[2]), before) end
        end
        fails(28, zivu.GetAreaProperty, area, 38)
        fails(28, zivu.GetAreaProperty, area, 41)
        fails(14, zivu.GetAreaProperty, 12345, 0)
    )");
}

TEST_F(AreaProperties, ZoomIsKeptWithinItsLimitsAndReadsBackRoundedAsTheZoomCommandShowsIt)
{
    // 10 and 5000 are pulled to the limits 25 and 1000. 29, 57 and 113 catch truncation: in
    // doubles 0.29 * 100 is slightly under 29 and would be cut to 28.
    Run(R"(
        area = zivu.NewOffscreenArea()
        for _, case in ipairs{{10, 25}, {29, 29}, {57, 57}, {113, 113}, {5000, 1000}} do
            zivu.SetAreaProperty(area, 36, case[1])
            equal(zivu.GetAreaProperty(area, 36), case[2])
            equal(select(2, zivu.GetCommandStatus(area, 139)), case[2])
        end
    )");
}

TEST_F(AreaProperties, SelectionModeNoneEmptiesTheSelectionAndLocksTheEntryBar)
{
    tbPlugIn& area = Open();
    Run(R"(
        zivu.SetCellString(area, 2, 2, "kept")
        zivu.SelectRange(area, 1, 1, 3, 3, 0)
        zivu.SetAreaProperty(area, 0, 0)
        equal(zivu.IsCellSelected(area, 2, 2), 0)
        equal(zivu.GetAreaProperty(area, 0), 0)
    )");
    // An assertion that ends the test, because the next line dereferences the editor.
    ASSERT_TRUE(area.GetTabulon()->GetInputEditor());
    EXPECT_TRUE(area.GetTabulon()->GetInputEditor()->IsLocked());
}

TEST_F(AreaProperties, UndoRecordingCountsItsSuspensionsAndNeverGoesBelowOn)
{
    // Counting suspensions: on at 0 stays 0, off makes 1, off makes 2, on makes 1 and still reads
    // 0, on makes 0 and reads 1. Had the first "on" been counted, the single "off" after it would
    // have read 1.
    Run(R"(
        area = zivu.NewOffscreenArea()
        -- Turning it on while it is on must not store up a later "off".
        zivu.SetAreaProperty(area, 39, 1)
        zivu.SetAreaProperty(area, 39, 0)
        equal(zivu.GetAreaProperty(area, 39), 0)
        zivu.SetAreaProperty(area, 39, 0)
        zivu.SetAreaProperty(area, 39, 1)
        equal(zivu.GetAreaProperty(area, 39), 0)
        zivu.SetAreaProperty(area, 39, 1)
        equal(zivu.GetAreaProperty(area, 39), 1)
    )");
}

TEST_F(AreaProperties, ConfirmationTakesTheLowByteOnly)
{
    Run(R"(
        area = zivu.NewOffscreenArea()
        zivu.SetAreaProperty(area, 37, 1)
        zivu.SetAreaProperty(area, 37, 256)
        equal(zivu.GetAreaProperty(area, 37), 0)
        zivu.SetAreaProperty(area, 37, 257)
        equal(zivu.GetAreaProperty(area, 37), 1)
    )");
}

TEST_F(AreaProperties, StoredDefaultsReachNewAreasOnly)
{
    // Storing has its own limits: 38 is accepted here and 40 refused, the reverse of an area.
    // Refusals leave the last error of `old` at 0. Each property is stored as 1 first, so the
    // second value must replace a stored one.
    Run(R"(
        old = zivu.NewOffscreenArea()
        local oldMode = zivu.GetAreaProperty(old, 0)
        fails(30, zivu.SetAreaProperty, 0, 0, 11)
        fails(29, zivu.SetAreaProperty, 0, 10, 1)
        fails(28, zivu.SetAreaProperty, 0, 40, 1)
        fails(28, zivu.SetAreaProperty, 0, -1, 1)
        equal(zivu.GetLastError(old), 0)
        zivu.SetAreaProperty(0, 38, 1)
        for property, value in pairs{[0] = 3, [9] = 2, [17] = 44, [31] = 0, [33] = 0x6, [36] = 200, [39] = 0} do
            zivu.SetAreaProperty(0, property, 1)
            zivu.SetAreaProperty(0, property, value)
        end

        local fresh = zivu.NewOffscreenArea()
        equal({zivu.GetAreaProperty(old, 0), zivu.GetAreaProperty(old, 36)}, {oldMode, 100})
        for property, value in pairs{[0] = 3, [9] = 2, [17] = 44, [31] = 0, [33] = 0x6, [36] = 200, [39] = 0} do
            equal({property, zivu.GetAreaProperty(fresh, property)}, {property, value})
        end
    )");
}

TEST_F(AreaProperties, StoredBarsAndHeadersReachANewWindow)
{
    Run(R"(
        zivu.SetAreaProperty(0, 25, 0)
        zivu.SetAreaProperty(0, 27, 0)
        zivu.SetAreaProperty(0, 23, 0)
    )");
    // The window is opened only after the values are stored, since it takes them up when it is
    // made.
    tbPlugIn& area = Open();
    EXPECT_FALSE(area.GetMenuBar()->IsVisibleToUser());
    EXPECT_FALSE(area.IsToolBarVisibleToUser(kNumberBarID));
    // Nothing was stored against this bar, so it shows that hiding one bar leaves the others
    // alone.
    EXPECT_TRUE(area.IsToolBarVisibleToUser(kStandardBarID));
    EXPECT_FALSE(area.GetTabulon()->IsColHeadersVisibleToUser());
    Run("equal({zivu.GetAreaProperty(area, 25), zivu.GetAreaProperty(area, 27)}, {0, 0})");
}

} // namespace
