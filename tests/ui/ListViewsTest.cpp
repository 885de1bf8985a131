/*
 * Plays scripted clicks and direct key presses against a check list, an array view and a chooser,
 * each placed in a view scroller, and checks what changes. Clicks go through the input script and
 * are played at once, while keys are handed straight to the view, so a test can mix both. Results
 * are read from the current element of the bound arrays, the virtual position, pixels of the
 * screen and the messages that reach fOwner. State carries over from step to step within a test,
 * so the order of its lines matters.
 */
#include "core/containers/VArrayListOf.h"
#include "core/values/VArrays.h"
#include "graphics/painters/VPainter.h"
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/ui/MenusTest.h"
#include "ui/lists/VArrayView.h"
#include "ui/lists/VCheckList.h"
#include "ui/lists/VChooser.h"
#include "ui/scrolling/VViewScroller.h"

using namespace platform;

namespace {

// Command numbers handed to each view: a changed selection arrives in fSent as "60=", a double
// click or Return as "61=".
constexpr int32_t kSelected = 60;
constexpr int32_t kActivated = 61;

class ListViewsTest : public MenusTest {
protected:
    // At 14 pixels a row, the height of 70 shows five rows; the scroll positions expected below
    // depend on it.
    ListViewsTest() { fScroller->SetCoords(10, 10, 150, 70, RedrawMode::kInvalidate); }

    void Click(const VFrame& view, int32_t x, int32_t y)
    {
        // The pause outlasts the double-click time, so two calls at the same place count as two
        // single clicks.
        InputScript().Wait(GetDblTime() + 1).Click(At(view, x, y));
        Play();
    }
    // DoKey is called directly, so its answer shows whether the view took the key or left it to
    // others.
    static KeyResult Press(VFrame& view, KeyCode code, bool shift = false)
    {
        VKeySwitch key(0, code, false, false, shift);
        return view.DoKey(key);
    }

    // The base class has set up fOwner before this initializer runs, and the constructor body that
    // places the scroller runs after it.
    VViewScroller* fScroller = new VViewScroller(fOwner, true, false);
};

/// An array view over the columns that a test gives it.
class Table : public VArrayView {
public:
    using VArrayView::VArrayView;

    void SetColumns(std::initializer_list<std::pair<VArrayValue*, int32_t>> columns)
    {
        fColumns.clear();
        for (const auto& [values, width] : columns)
            fColumns.push_back({values, width, false});
        // The virtual size depends on the columns and their rows, so it is worked out again once
        // the columns are replaced.
        ResetSize(RedrawMode::kInvalidate);
    }
    VArrayValue* GetCurrentColumn() const { return fCurrentColumn; }
    // Records the call and returns false; the tests expect the row change and the message to
    // follow all the same.
    bool DoClicInArray(VArrayValue* column, int32_t row, VArrayValue* previousColumn, int32_t previousRow) override
    {
        fClicks.push_back({column, row, previousColumn, previousRow});
        return false;
    }

    struct Clic {
        VArrayValue* column;
        int32_t row;
        VArrayValue* previousColumn;
        int32_t previousRow;
        bool operator==(const Clic&) const = default;
    };
    std::vector<Clic> fClicks;
};

class Squares : public VChooser {
public:
    using VChooser::VChooser;

    // The object itself is ignored, so plain VObjects will do. In a cell of 40 by 30 the square
    // leaves a border of 2 pixels on each side.
    void DoPaintOne(VPainter* painter, VObject*, bool selected, bool) override
    {
        painter->SetFillStdColor(selected ? StdColor::kRed : StdColor::kBlue);
        painter->FillVRect(2, 2, 36, 26);
    }
};

} // namespace

TEST_F(ListViewsTest, ACheckListWorksByMouseAndKeys)
{
    VArrayBoolean checks(12);
    VArrayString names;
    for (int32_t row = 1; row <= 12; ++row)
        names.AppendString(VText(("Bar " + std::to_string(row)).c_str()));
    auto* list = new VCheckList(fScroller, kSelected, kActivated);
    fScroller->SetUserFrame(list, true);
    list->SetColumns(&checks, &names);
    EXPECT_EQ(list->GetVirtualHeight(), 12 * 14);

    // Rows are 14 pixels high, so y 20 falls in row 2, and x 8 hits its check mark. The next
    // clicks, at y 35, fall in row 3 beside the mark and change the current row alone.
    Click(*list, 8, 20);
    EXPECT_TRUE(checks.GetBoolean(2));
    Click(*list, 60, 35);
    Click(*list, 60, 35);
    EXPECT_EQ(names.GetCurrent(), 3);
    EXPECT_FALSE(checks.GetBoolean(3));
    // Three clicks, but two messages.
    EXPECT_EQ(fOwner->fSent.size(), 2u);
    EXPECT_EQ(fOwner->fParameter, reinterpret_cast<intptr_t>(&names));
    test::KeepPictureOfScreen("check-list");

    for (int32_t press = 0; press < 20; ++press)
        EXPECT_EQ(Press(*list, kKeyDown), KeyResult::kHandled);
    // Twenty presses exceed the twelve rows. The surplus ones still count as handled, and the list
    // rests with row 12 at the bottom, at 168 - 70 = 98.
    EXPECT_EQ(list->GetVirtualY(), 12 * 14 - list->GetHeight());
    Press(*list, kKeySpace);
    EXPECT_TRUE(checks.GetBoolean(12));
    // Up from the top line scrolls by that one line, not by a page.
    for (int32_t press = 0; press < 5; ++press)
        Press(*list, kKeyUp);
    // At position 98 row 8 is the top line. Four presses go from 12 to 8 without scrolling; the
    // fifth reaches row 7, which starts at 6 * 14 = 84.
    EXPECT_EQ(std::pair(names.GetCurrent(), list->GetVirtualY()), std::pair(7, int64_t{6 * 14}));
    for (int32_t press = 0; press < 20; ++press)
        Press(*list, kKeyUp);
    EXPECT_EQ(names.GetCurrent(), 1);
    EXPECT_EQ(list->GetVirtualY(), 0);
    Press(*list, kKeyReturn);
    EXPECT_EQ(fOwner->fSent.back(), "61=");
    EXPECT_EQ(Press(*list, kKeyLeft), KeyResult::kNotHandled);

    fScroller->SetSize(300, 70, RedrawMode::kInvalidate);
    // This scroller has no horizontal bar, so the names column stretches with the view and a click
    // near the right edge still belongs to it.
    Click(*list, list->GetWidth() - 2, 50);
    EXPECT_EQ(fOwner->fParameter, reinterpret_cast<intptr_t>(&names));
}

TEST_F(ListViewsTest, AnArrayViewWorksByMouseAndKeys)
{
    VArrayString names;
    VArrayReal amounts;
    for (const auto& [name, amount] : {std::pair("Flour", 2.5), {"Sugar", 40.0}, {"Salt", -0.125}}) {
        names.AppendString(VText(name));
        amounts.AppendReal(amount);
    }
    auto* scroller = new VViewScroller(fOwner, true, true);
    scroller->SetCoords(200, 10, 200, 70, RedrawMode::kInvalidate);
    auto* table = new Table(scroller, kSelected, kActivated);
    scroller->SetUserFrame(table, true);

    EXPECT_EQ(Press(*table, kKeyDown), KeyResult::kHandled);
    Click(*table, 5, 5);
    EXPECT_TRUE(fOwner->fSent.empty()) << "without columns keys and clicks change nothing";

    // With a horizontal scroll bar the columns keep their widths and make the virtual width.
    table->SetColumns({{&names, 70}, {&amounts, 60}});
    EXPECT_EQ(std::pair(table->GetVirtualWidth(), table->GetVirtualHeight()), std::pair(int64_t{130}, int64_t{3 * 14}));

    // x 100 lies past the 70 pixels of the first column, so it hits amounts, and y 20 is row 2. No
    // column was current before, hence nullptr and 0.
    Click(*table, 100, 20);
    EXPECT_EQ(table->fClicks, (std::vector<Table::Clic>{{&amounts, 2, nullptr, 0}}));
    EXPECT_EQ(std::pair(names.GetCurrent(), amounts.GetCurrent()), std::pair(2, 2));
    EXPECT_EQ(fOwner->fParameter, reinterpret_cast<intptr_t>(&amounts));
    // Kept for later, when row 3 must show the same highlight at its left edge.
    const uint32_t selected = GetScreenPixel(At(*table, 2, 20));
    EXPECT_NE(selected, GetScreenPixel(At(*table, 2, 6)));
    test::KeepPictureOfScreen("array-view");

    // Right of the last column the row changes in every column, and no column is current.
    Click(*table, 160, 34);
    EXPECT_EQ(std::pair(names.GetCurrent(), amounts.GetCurrent()), std::pair(3, 3));
    EXPECT_EQ(table->GetCurrentColumn(), nullptr);
    EXPECT_EQ(fOwner->fParameter, 0);
    EXPECT_EQ(table->fClicks.size(), 1u);
    EXPECT_EQ(GetScreenPixel(At(*table, 2, 34)), selected);

    // Below the last row the arrays keep their last element, yet the clicked row differs: the view tells its owner.
    fOwner->fSent.clear();
    // y 50 would be row 4, while the arrays hold three elements.
    Click(*table, 10, 50);
    EXPECT_EQ(names.GetCurrent(), 3);
    EXPECT_EQ(table->GetCurrentColumn(), &names);
    EXPECT_EQ(fOwner->fSent, (std::vector<std::string>{"60="}));
    Click(*table, 10, 30);
    EXPECT_EQ(fOwner->fSent.size(), 1u) << "the row is already current";
    // The previous row is reported as 3, the element the arrays kept, and not as the empty row 4
    // that was clicked.
    EXPECT_EQ(table->fClicks.back(), (Table::Clic{&names, 3, &names, 3}));

    EXPECT_EQ(Press(*table, kKeyDown), KeyResult::kHandled);
    EXPECT_EQ(fOwner->fSent.size(), 1u) << "the last row stays";
    EXPECT_EQ(Press(*table, kKeyUp), KeyResult::kHandled);
    EXPECT_EQ(std::pair(names.GetCurrent(), amounts.GetCurrent()), std::pair(2, 2));
    EXPECT_EQ(fOwner->fSent.back(), "60=");
    EXPECT_EQ(Press(*table, kKeySpace), KeyResult::kNotHandled);
    EXPECT_EQ(Press(*table, kKeyReturn), KeyResult::kHandled);
    EXPECT_EQ(fOwner->fSent.back(), "61=");

    // Both clicks sit in one script with no pause between them, which makes them a double click,
    // unlike two calls of Click.
    InputScript().Wait(GetDblTime() + 1).Click(At(*table, 10, 6)).Click(At(*table, 10, 6));
    Play();
    EXPECT_EQ(fOwner->fSent.back(), "61=");
    EXPECT_EQ(fOwner->fParameter, reinterpret_cast<intptr_t>(&names));
}

TEST_F(ListViewsTest, AChooserWorksByMouseAndKeys)
{
    VObject objects[11];
    VArrayListOf<VObject*> list;
    for (VObject& object : objects)
        list.AddTail(&object);
    auto* chooser = new Squares(fScroller, 40, 30, nullptr, kSelected, kActivated);
    fScroller->SetUserFrame(chooser, true);
    chooser->SetList(&list);
    EXPECT_EQ(chooser->GetCurrentObject(), &objects[0]);
    // Three cells of 40 fit into the width, so 11 objects fill four rows, the last with two cells.
    EXPECT_EQ(chooser->GetVirtualHeight(), 4 * 30);

    // Column 50 / 40 = 1 and row 40 / 30 = 1, counted from zero, give cell 1 * 3 + 1 + 1 = 5.
    Click(*chooser, 50, 40);
    EXPECT_EQ(fOwner->fParameter, 5);
    EXPECT_EQ(GetScreenPixel(At(*chooser, 50, 40)), 0xFF0000u);
    EXPECT_EQ(GetScreenPixel(At(*chooser, 10, 10)), 0x0000FFu);

    // The steps build on each other, starting from cell 5. Down goes to 8, whose row ends at 90,
    // so the top becomes 90 - 70 = 20. Down from 9 would need a cell 12 and stays. Up from 10 to 7
    // needs no scrolling, while Left to 6 brings the row at 30 to the top. Keys that cannot move
    // any further are still handled.
    const struct {
        KeyCode key;
        bool shift;
        int32_t current, top;
    } steps[] = {{kKeyDown, false, 8, 20},      {kKeyRight, false, 9, 20}, {kKeyDown, false, 9, 20},
                 {kKeyPageDown, false, 11, 50}, {kKeyTab, false, 11, 50},  {kKeyTab, true, 10, 50},
                 {kKeyUp, false, 7, 50},        {kKeyLeft, false, 6, 30},  {kKeyPageUp, false, 1, 0},
                 {kKeyLeft, false, 1, 0}};
    for (const auto& step : steps) {
        EXPECT_EQ(Press(*chooser, step.key, step.shift), KeyResult::kHandled);
        EXPECT_EQ(std::pair(chooser->GetCurrent(), chooser->GetVirtualY()), std::pair(step.current, int64_t{step.top}))
            << &step - steps;
    }
    Press(*chooser, kKeyEnter);
    EXPECT_EQ(fOwner->fSent.back(), "61=");
    // Three columns end at x 120, so x 128 hits no cell: the selection is cleared and the message
    // carries 0.
    Click(*chooser, 128, 10);
    EXPECT_EQ(fOwner->fParameter, 0);
    EXPECT_EQ(chooser->GetCurrentObject(), nullptr);
}
