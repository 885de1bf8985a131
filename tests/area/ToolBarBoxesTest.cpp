// The boxes of the tool bars, as a user types and chooses in them: once a box is done with, the sheet has the keys.
#include "gridview/panes/VCellScrolledView.h"
#include "model/UserCommands.h"
#include "model/styles/tbStyle.h"
#include "platform/windows/Screen.h"
#include "tests/support/area/AreaTest.h"
#include "ui/controls/VControl.h"
#include "ui/docking/VToolBar.h"

#include <string>

namespace {

class ToolBarBoxes : public AreaTest {
protected:
    ToolBarBoxes()
    {
        Run("area = qx.window{title = 'Budget', width = 900, height = 600}");
        area = &AreaOf("area");
    }

    /// Where on the screen the box of a command lies.
    VRect PlaceOf(int16_t bar, int32_t command) const
    {
        for (VFrame* item : area->GetToolBar(bar)->GetChildren()) {
            const auto* control = dynamic_cast<VControl*>(item);
            if (!control || control->GetCommand() != command)
                continue;
            int32_t x = 0;
            int32_t y = 0;
            control->GetPosInDesktop(x, y);
            return VRect(x, y, control->GetWidth(), control->GetHeight());
        }
        ADD_FAILURE() << "no box for " << command;
        return {};
    }

    /// Where on the screen a cell of the first pane lies.
    VRect CellPlace(int32_t column, int32_t row) const
    {
        tbTabulon& sheet = *area->GetTabulon();
        VRect rect;
        sheet.GetCellRect(column, row, rect, true);
        const VCellScrolledView* strip = VCellView::GetCellArea(sheet.FindPane(1, 1));
        int32_t x = 0;
        int32_t y = 0;
        strip->GetPosInDesktop(x, y);
        rect.SetPosByOffset(x - strip->GetVirtualX(), y - strip->GetVirtualY());
        return rect;
    }

    static std::string Click(int32_t x, int32_t y)
    {
        return "qx.click(" + std::to_string(x) + ", " + std::to_string(y) + ")\n";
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

    tbPlugIn* area;
};

TEST_F(ToolBarBoxes, AfterAChoiceReturnOrEscapeTheNextKeysGoToTheSheet)
{
    // What the box is left with; then the number typed next, which the sheet must take.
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
    int32_t row = 2;
    for (const auto& [name, inBox, format] : cases) {
        SCOPED_TRACE(name);
        Run("qx.play(function()\n" + ClickCell(2, row) + inBox + "qx.type('123'); qx.key('return')\nend)");
        const std::string cell = "area, 2, " + std::to_string(row);
        Run("equal(zivu.GetCellValueKind(" + cell + "), 1); equal(zivu.GetCellReal(" + cell + "), 123)");
        tbStyle style;
        area->GetTabulon()->GetCellStyle(style, 2, row, false);
        EXPECT_EQ(style.GetFormat().GetNumericFormat(), format);
        ++row;
    }
    EXPECT_EQ(area->GetTabulon()->GetZoom(), 100);

    // What the person sees: the chosen format on the typed number, as if the language had set both.
    Run("zivu.SetCellReal(area, 2, 9, 123); zivu.SetCellProperty(area, 2, 9, 7, 3); qx.wait(10)");
    area->GetTabulon()->SetCurrentCell(1, 20, false, RedrawMode::kNow);
    Run("qx.wait(10)");
    EXPECT_EQ(PixelsIn(CellPlace(2, 2)), PixelsIn(CellPlace(2, 9)));
}

} // namespace
