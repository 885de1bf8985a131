// Where the editor of a cell lies, and how it grows while the user types.
#include "core/strings/VString.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/styles/tbStyle.h"
#include "sheetview/input/tbEditBox.h"
#include "tests/support/area/AreaTest.h"

namespace {

// Types into a cell through the scripted host and measures the frame around the edit box against
// the grid's own row and column sizes. OpenAndType selects the cell, gives the grid the focus,
// plays the typing and returns the frame of the open entry. A test that opens a second entry ends
// the first with escape.
class EditorGeometry : public AreaTest {
protected:
    EditorGeometry()
    {
        Run("area = qx.window{}");
        sheet = AreaOf("area").GetTabulon();
    }

    // The text goes into a script string in single quotes, so it may hold neither a quote nor a
    // backslash.
    VFrame& OpenAndType(int32_t column, int32_t row, const std::string& text)
    {
        sheet->SelectCell(column, row, CellSelectionAction::kReplace, column, row, false);
        sheet->AskFocus();
        Run("qx.type('" + text + "'); qx.play()");
        return *sheet->GetEditBox()->GetParent();
    }

    tbTabulon* sheet;
};

TEST_F(EditorGeometry, TheEditorIsAsTallAsItsTextAtEveryZoom)
{
    const int32_t plain = OpenAndType(2, 2, "Zoomed").GetHeight();
    Run("qx.key('escape'); qx.play()");
    sheet->SetZoom(200, RedrawMode::kNow);
    VFrame& zoomed = OpenAndType(2, 2, "Zoomed");
    // One pixel is allowed for rounding: a plain height of 15 must give at least 29 at 200 %.
    EXPECT_GE(zoomed.GetHeight(), 2 * plain - 1);
    EXPECT_LE(zoomed.GetHeight(), sheet->GetRowHeight(2, true));
}

TEST_F(EditorGeometry, LongTextWidensByWholeColumnsAndWrappedTextGrowsDown)
{
    VFrame& editor = OpenAndType(2, 2, std::string(60, 'w'));
    // The frame is one pixel narrower than the columns it covers: over two columns of 108 it is
    // 215 wide, which gives 216 here.
    const int32_t width = editor.GetWidth() + 1;
    EXPECT_GT(width, sheet->GetColWidth(2, true));
    bool onBorder = false;
    // Starting at column 3 demands growth by at least one whole column.
    for (int32_t right = 3; right <= 10 && !onBorder; ++right)
        onBorder = sheet->GetColRight(right, true) - sheet->GetColLeft(2, true) == width;
    EXPECT_TRUE(onBorder) << width;
    Run("qx.key('escape'); qx.play()");

    tbStyle wrapped;
    wrapped.SetWordWrap(kFlagOn);
    sheet->AddRangeStyle({4, 4, 4, 4}, wrapped);
    VFrame& tall = OpenAndType(4, 4, "many words that go on and on past the column");
    EXPECT_EQ(tall.GetWidth() + 1, sheet->GetColWidth(4, true));
    EXPECT_GT(tall.GetHeight(), sheet->GetRowHeight(4, true));
}

} // namespace
