/*
 * Runs the cell border dialog under scripted input and checks what its preview holds and what
 * reaches the sheet. Each test selects a range, builds the dialog on that sheet and queues a
 * FormScript before it calls dialogs::Run, which returns true after bOK and false after a cancel.
 * The preview's border can be read only while the dialog exists, so the scripts look at it from
 * inside a Do step.
 */
#include "dialogs/styles/tbCellBorderDialog.h"
#include "dialogs/tbDialogs.h"
#include "graphics/look/VLookHandler.h"
#include "model/borders/tbEdge.h"
#include "tests/support/dialogs/DialogTest.h"

namespace {

class BorderDialogTest : public DialogTest {
protected:
    /// The chooser's cells are two to a row; the third line style is the first of the thin lines.
    static constexpr int32_t kThinLineX = 30;
    static constexpr int32_t kThinLineY = 36;
};

TEST_F(BorderDialogTest, APickedLineShowsInThePreviewAndThenOnTheSheet)
{
    Select("B2:C3");
    tbCellBorderDialog dialog(sheet);
    tbBorder previewed;
    FormScript()
        .ClickAt("vChooser", kThinLineX, kThinLineY)
        .Choose("arColors", "Blue")
        .Click("bBorder")
        .Do([&](Form& form) {
            // Takes a copy, so that the edges can be compared with the sheet after the dialog has
            // closed.
            previewed = dialog.GetViewer()->GetBorder();
            EXPECT_EQ(form["chkTop"].Long(), 1);
            EXPECT_EQ(form["chkHInner"].Long(), 0);
        })
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    EXPECT_NE(previewed.GetTop().GetStyle(), TBEdgeStyle::kNone);
    EXPECT_FALSE(previewed.GetTop().IsUnset());
    EXPECT_EQ(previewed.GetTop().GetColor(), MakeStdColor(StdColor::kBlue));
    EXPECT_EQ(previewed.GetHInner().GetStyle(), TBEdgeStyle::kNone);
    // Each cell keeps its top and left edges; the bottom of B3 is the top of B4.
    const auto edgesOf = [&](int32_t column, int32_t row) {
        tbEdge top, left;
        sheet.GetBorder(column, row, top, left);
        return std::pair(top, left);
    };
    EXPECT_EQ(edgesOf(2, 2).first, previewed.GetTop());
    EXPECT_EQ(edgesOf(3, 2).first, previewed.GetTop());
    EXPECT_EQ(edgesOf(2, 2).second, previewed.GetLeft());
    // Row 4 lies outside the selection, but its top edge is where the bottom line of B2:C3 is
    // stored.
    EXPECT_EQ(edgesOf(2, 4).first.GetStyle(), previewed.GetBottom().GetStyle());
    // The top of B3 is the inner horizontal edge of the selection, which bBorder leaves out.
    EXPECT_NE(edgesOf(2, 3).first.GetStyle(), previewed.GetTop().GetStyle());
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

TEST_F(BorderDialogTest, ASingleCellHasNoInnerEdgesAndAnUnchangedBorderRecordsNothing)
{
    Select("A1");
    tbCellBorderDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) {
            EXPECT_FALSE(form["bAll"].enabled);
            EXPECT_FALSE(form["chkHInner"].enabled);
            EXPECT_FALSE(form["bRow"].enabled);
        })
        .Click("bOK");
    // OK returns true even when there is nothing to apply, so the run's result does not tell
    // whether the sheet changed.
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    EXPECT_FALSE(sheet.IsDirtyDocument());
    EXPECT_FALSE(sheet.GetUndoManager().CanUndo());
}

TEST_F(BorderDialogTest, AColourRecoloursEveryEdgeOfThePreview)
{
    Select("A1:B1");
    tbCellBorderDialog dialog(sheet);
    FormScript()
        .Click("bBottom")
        .Choose("arColors", "Red")
        .Do([&](Form&) {
            const tbBorder& border = dialog.GetViewer()->GetBorder();
            EXPECT_EQ(border.GetBottom().GetColor(), MakeStdColor(StdColor::kRed));
            // Only the bottom edge was clicked, yet the top one takes the colour too.
            EXPECT_EQ(border.GetTop().GetColor(), MakeStdColor(StdColor::kRed));
        })
        .Cancel();
    EXPECT_FALSE(dialogs::Run(dialog, &sheet));
    EXPECT_FALSE(sheet.IsDirtyDocument());
}

} // namespace
