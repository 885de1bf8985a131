// The boxes of the tool bars, as a user types and chooses in them: once a box is done with, the sheet has the keys.
#include "gridview/panes/VCellScrolledView.h"
#include "model/UserCommands.h"
#include "model/styles/tbStyle.h"
#include "platform/windows/Screen.h"
#include "tests/support/area/AreaTest.h"
#include "ui/controls/VControl.h"
#include "ui/controls/VTypingControl.h"
#include "ui/docking/VToolBar.h"
#include "ui/docking/VToolBarWindow.h"
#include "ui/events/VKeySwitch.h"

#include <string>

namespace {

class ToolBarBoxes : public AreaTest {
protected:
    ToolBarBoxes()
    {
        Run("area = qx.window{title = 'Budget', width = 900, height = 600}");
        area = &AreaOf("area");
    }

    const VToolBar& Shown(int16_t bar) const { return ShownBar(*area, bar); }
    void Float(int16_t bar, int32_t row) { FloatBar(*area, bar, row); }

    /// Where on the screen the box of a command lies.
    VRect PlaceOf(int16_t bar, int32_t command) const
    {
        if (const std::optional<VRect> place = BoxPlaceOnScreen(Shown(bar), command))
            return *place;
        ADD_FAILURE() << "no box for " << command;
        return {};
    }

    /// Where on the screen a cell of the first pane lies.
    VRect CellPlace(int32_t column, int32_t row) const { return CellPlaceOnScreen(*area->GetTabulon(), column, row); }

    std::string Click(int32_t x, int32_t y) const
    {
        const std::string point = std::to_string(x) + ", " + std::to_string(y);
        if (pause.empty())
            return "qx.click(" + point + ")\n";
        return "qx.move(" + point + "); qx.press(); " + pause + "; qx.release(); " + pause + "\n";
    }

    std::string ClickCell(int32_t column, int32_t row) const
    {
        const VRect cell = CellPlace(column, row);
        return Click(cell.GetX() + cell.GetWidth() / 2, cell.GetY() + cell.GetHeight() / 2);
    }

    std::string ClickArrow(int16_t bar, int32_t command) const
    {
        const VRect box = PlaceOf(bar, command);
        return Click(box.GetRight() - 6, box.GetY() + box.GetHeight() / 2);
    }

    std::string ClickText(int16_t bar, int32_t command) const
    {
        const VRect box = PlaceOf(bar, command);
        return Click(box.GetX() + 8, box.GetY() + box.GetHeight() / 2);
    }

    static std::vector<uint32_t> PixelsIn(const VRect& rect)
    {
        std::vector<uint32_t> pixels;
        for (int32_t y = rect.GetTop() + 1; y < rect.GetBottom() - 1; ++y) {
            for (int32_t x = rect.GetLeft() + 1; x < rect.GetRight() - 1; ++x)
                pixels.push_back(platform::GetScreenPixel(platform::MakePoint(x, y)));
        }
        return pixels;
    }

    /// In the column B, from the row on.
    void TypeAfterTheBoxes(int32_t row = 2);

    tbPlugIn* area;
    /// Lets the time of a person's hand pass inside a click and after it.
    std::string pause;
};

/// What the box is left with; then the number typed next, which the sheet must take.
void ToolBarBoxes::TypeAfterTheBoxes(int32_t row)
{
    const struct {
        const char* name;
        std::string inBox;
        uint16_t format;
    } cases[] = {
        {"a format chosen from the list",
         ClickArrow(kNumberBarID, kUserFormatString)
             + "qx.key('down'); qx.key('down'); qx.key('down'); qx.key('return')\n",
         3},
        {"a format typed", ClickText(kNumberBarID, kUserFormatString) + "qx.type('0.0'); qx.key('return')\n", 2},
        {"a size chosen from the list", ClickArrow(kStyleBarID, kUserFontSize) + "qx.key('down'); qx.key('return')\n",
         kIDUnset},
        {"a zoom left with Escape", ClickText(kStandardBarID, kUserZoom) + "qx.type('7'); qx.key('escape')\n",
         kIDUnset},
    };
    for (const auto& [name, inBox, format] : cases) {
        SCOPED_TRACE(name);
        Run("qx.play(function()\n" + ClickCell(2, row) + inBox + pause + "\nqx.type('123'); qx.key('return')\nend)");
        const std::string cell = "area, 2, " + std::to_string(row);
        Run("equal(zivu.GetCellValueKind(" + cell + "), 1); equal(zivu.GetCellReal(" + cell + "), 123)");
        tbStyle style;
        area->GetTabulon()->GetCellStyle(style, 2, row, false);
        EXPECT_EQ(style.GetFormat().GetNumericFormat(), format);
        ++row;
    }
    EXPECT_EQ(area->GetTabulon()->GetZoom(), 100);
}

TEST_F(ToolBarBoxes, AfterAChoiceReturnOrEscapeTheNextKeysGoToTheSheet)
{
    TypeAfterTheBoxes();

    // What the person sees: the chosen format on the typed number, as if the language had set both.
    Run("zivu.SetCellReal(area, 2, 9, 123); zivu.SetCellProperty(area, 2, 9, 7, 3); qx.wait(10)");
    area->GetTabulon()->SetCurrentCell(1, 20, false, RedrawMode::kNow);
    Run("qx.wait(10)");
    EXPECT_EQ(PixelsIn(CellPlace(2, 2)), PixelsIn(CellPlace(2, 9)));
}

// A face key gives the focus back to the cell's editor. The zoom box, losing it, takes its typed zoom, and a zoom
// ends the entry: the editor that asked for the focus is gone by the time it would get it.
TEST_F(ToolBarBoxes, AFaceKeyAfterAZoomTypedDuringAnEntryEndsTheEntryAndSetsTheFace)
{
    const struct {
        const char* key;
        uint8_t property;
    } cases[] = {{"ctrl+b", 22}, {"ctrl+i", 23}, {"ctrl+u", 24}};
    int32_t row = 2;
    for (const auto& [key, property] : cases) {
        SCOPED_TRACE(key);
        Run("zivu.SetAreaProperty(area, 36, 100)");
        Run(ClickCell(2, row) + "qx.type('abc')\n" + ClickText(kStandardBarID, kUserZoom)
            + "for i = 1, 4 do qx.key('backspace'); qx.key('delete') end\n" + "qx.type('150'); qx.key('" + key + "')");
        const std::string cell = "area, 2, " + std::to_string(row);
        Run("equal(zivu.GetCellText(" + cell + "), 'abc'); equal(zivu.GetCellProperty(" + cell + ", "
            + std::to_string(property) + "), 1)");
        EXPECT_EQ(area->GetTabulon()->GetZoom(), 150);
        EXPECT_EQ(area->GetTabulon()->GetEditBox(), nullptr);
        ++row;
    }
    // The sheet has the keys again.
    Run("zivu.SetAreaProperty(area, 36, 100)");
    Run(ClickCell(3, 2) + "qx.type('7'); qx.key('return')");
    Run("equal(zivu.GetCellReal(area, 3, 2), 7)");
}

// An entry begun while the zoom box holds a typed zoom: the editor asks for the focus, the box lets go of it by taking
// its zoom, and the zoom ends the entry with that editor. The cell still gets an editor, which takes what is typed.
TEST_F(ToolBarBoxes, AnEntryBegunWhileAZoomIsTypedTakesTheZoomAndOpensTheCell)
{
    Run("zivu.SetAreaProperty(area, 36, 100)");
    Run(ClickCell(2, 3) + ClickText(kStandardBarID, kUserZoom)
        + "for i = 1, 4 do qx.key('backspace'); qx.key('delete') end\nqx.type('150')");
    VKeySwitch enter(0, kKeyEnter, false, false, false);
    area->GetTabulon()->BeginInput(2, 3, enter);
    EXPECT_EQ(area->GetTabulon()->GetZoom(), 150);
    EXPECT_NE(area->GetTabulon()->GetEditBox(), nullptr);
    Run("qx.type('7'); qx.key('return'); equal(zivu.GetCellReal(area, 2, 3), 7)");
}

TEST_F(ToolBarBoxes, TheBoxesOfFloatingBarsWorkAsDocked)
{
    Float(kNumberBarID, 12);
    Float(kStyleBarID, 17);
    Float(kStandardBarID, 22);
    // A floating bar asks the area's process for the focus while the button is down, which takes a few ticks; the
    // release is not lost when it comes sooner.
    for (const auto& [wait, row] : {std::pair{"qx.wait(5)", 2}, {"", 6}}) {
        SCOPED_TRACE(*wait ? "at a person's pace" : "at once");
        pause = wait;
        TypeAfterTheBoxes(row);
    }

    // The copies filter what is typed as the docked boxes do.
    for (const int16_t bar : {kNumberBarID, kStyleBarID, kStandardBarID}) {
        const auto docked = area->GetToolBar(bar)->GetChildren().ToVector();
        const auto shown = Shown(bar).GetChildren().ToVector();
        ASSERT_EQ(docked.size(), shown.size());
        for (size_t at = 0; at < docked.size(); ++at) {
            if (const auto* box = dynamic_cast<const VTypingControl*>(docked[at])) {
                EXPECT_EQ(box->GetInputFilter() != nullptr,
                          dynamic_cast<const VTypingControl&>(*shown[at]).GetInputFilter() != nullptr)
                    << bar << " " << at;
            }
        }
    }
}

/// The mouse rests on the text of a floating bar's box while a key takes the box's editor away, in the area's own
/// process: the floating window, which followed the mouse into the editor, goes on following it.
TEST_F(ToolBarBoxes, TheMouseGoesOnOverAFloatingBoxWhoseEditorWentAway)
{
    Float(kNumberBarID, 12);
    const VRect box = PlaceOf(kNumberBarID, kUserFormatString);
    const auto at = [&](int32_t x, int32_t y) {
        return std::to_string(box.GetX() + x) + ", " + std::to_string(box.GetY() + box.GetHeight() / 2 + y);
    };
    int32_t row = 2;
    for (const char* key : {"return", "escape", "tab"}) {
        SCOPED_TRACE(key);
        Run("qx.play(function()\n" + ClickCell(2, row) + "qx.click(" + at(8, 0) + "); qx.wait(5)\nqx.move(" + at(12, 1)
            + "); qx.wait(5)\nqx.type('0'); qx.key('" + key + "'); qx.wait(5)\nqx.move(" + at(8, 0)
            + "); qx.wait(5)\nend)");
        Run("qx.play(function()\n" + ClickCell(2, row) + "qx.type('123'); qx.key('return')\nend)");
        Run("equal(zivu.GetCellReal(area, 2, " + std::to_string(row) + "), 123)");
        ++row;
    }
}

} // namespace
