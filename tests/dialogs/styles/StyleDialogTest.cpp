/*
 * Runs the cell style dialog on a selection and checks which attributes it writes to the cells. An
 * attribute is applied only when its check box is ticked, and choosing a value ticks the box by
 * itself; what stays unticked keeps each cell's own value. Every run builds a new dialog, which
 * starts from the sheet's present selection and styles. Results are read with StyleOf after the
 * run, and the state of the form in Do steps during it.
 */
#include "dialogs/styles/tbStyleDialog.h"
#include "dialogs/tbDialogs.h"
#include "graphics/look/VLookHandler.h"
#include "model/styles/tbColor.h"
#include "tests/support/dialogs/DialogTest.h"
#include "tests/support/sheetview/SampleSheet.h"

namespace {

class StyleDialogTest : public DialogTest {
protected:
    tbStyle StyleOf(int32_t column, int32_t row)
    {
        tbStyle style;
        sheet.GetCellStyle(style, column, row, true);
        return style;
    }

    // Gives the bytes of the preview picture, or an empty string when the field holds no picture.
    // Callers must check for empty before they compare two previews, or a missing picture would
    // count as a change.
    static std::string PreviewOf(Form& form)
    {
        const auto* picture = std::get_if<workbench::Picture>(&form["vPreview"].value);
        return picture ? picture->bytes : std::string();
    }

    bool RunStyleDialog()
    {
        tbStyleDialog dialog(sheet);
        return dialogs::Run(dialog, &sheet);
    }
};

TEST_F(StyleDialogTest, APartlyBoldSelectionShowsMixedAndKeepsEachCellsBoldAsOneUndoStep)
{
    test::Restyle(sheet, {1, 1, 1, 1}, [](tbStyle& style) { style.GetFont().GetFace().SetBold(kFlagOn); });
    Enter("A1", "bold");
    Enter("A2", "plain");
    Select("A1:A2");
    // Restyling and typing have marked the document as changed; clearing that lets the later check
    // speak for the dialog alone.
    sheet.SetDirtyDocument(false);
    std::string before;
    FormScript()
        .Do([&](Form& form) {
            // A1 is bold and A2 is not, so the box shows neither state. The face itself is
            // unticked, which is why OK leaves the bold of both cells alone.
            EXPECT_EQ(form["chkBold"].Long(), VDialQx::kMixed);
            EXPECT_TRUE(form["chkBold"].threeState);
            EXPECT_EQ(form["chkFace"].Long(), 0);
            before = PreviewOf(form);
            EXPECT_FALSE(before.empty());
        })
        .Choose("vTab", 2)
        .Choose("arTextColors", "Red")
        .Do([&](Form& form) {
            // Nobody clicked this box: choosing the colour ticked it.
            EXPECT_EQ(form["chkTextColor"].Long(), 1);
            // The preview follows at once.
            EXPECT_NE(PreviewOf(form), before);
        })
        .Click("bOK");
    EXPECT_TRUE(RunStyleDialog());
    EXPECT_EQ(StyleOf(1, 1).GetFont().GetFace().GetBold(), kFlagOn);
    EXPECT_EQ(StyleOf(1, 2).GetFont().GetFace().GetBold(), 0);
    for (int32_t row : {1, 2})
        EXPECT_EQ(StyleOf(1, row).GetFont().GetNormalColor().GetEvenColor(), MakeStdColor(StdColor::kRed)) << row;
    EXPECT_TRUE(sheet.IsDirtyDocument());

    // A single undo has to take the red from both cells. The bold was set before the dialog ran,
    // so it stays.
    sheet.DoUndo();
    for (int32_t row : {1, 2})
        EXPECT_NE(StyleOf(1, row).GetFont().GetNormalColor().GetEvenColor(), MakeStdColor(StdColor::kRed)) << row;
    EXPECT_EQ(StyleOf(1, 1).GetFont().GetFace().GetBold(), kFlagOn);
}

TEST_F(StyleDialogTest, TickingTheFaceReplacesTheMixedStateWithTheDefault)
{
    test::Restyle(sheet, {1, 1, 1, 1}, [](tbStyle& style) { style.GetFont().GetFace().SetBold(kFlagOn); });
    Select("A1:A2");
    FormScript()
        .Click("chkFace")
        .Do([](Form& form) {
            // Ticking the face means that one face goes to all the selected cells, so the mixed
            // state gives way to the plain one.
            EXPECT_EQ(form["chkBold"].Long(), 0);
            EXPECT_EQ(form["chkStandard"].Long(), 1);
        })
        .Click("bOK");
    EXPECT_TRUE(RunStyleDialog());
    // A1 was bold before the run and loses it, since the ticked face is now applied.
    EXPECT_EQ(StyleOf(1, 1).GetFont().GetFace().GetBold(), 0);
}

TEST_F(StyleDialogTest, BothRowVariantsTakeABackColourAndTheFilterIsApplied)
{
    const uint16_t filter = sheet.AddInputFilter(VText("###"));
    Select("B2:C3");
    FormScript()
        .Choose("vTab", 2)
        .Choose("arBackColors", "Yellow")
        .Choose("vTab", 5)
        .Choose("arInputFilters", "###")
        .Click("bOK");
    EXPECT_TRUE(RunStyleDialog());
    const tbStyle style = StyleOf(2, 2);
    // One choice in the pop-up sets the colour for both even and odd rows.
    EXPECT_EQ(style.GetBackColor().GetEvenColor(), MakeStdColor(StdColor::kYellow));
    EXPECT_EQ(style.GetBackColor().GetOddColor(), MakeStdColor(StdColor::kYellow));
    EXPECT_EQ(style.GetInputFilter(), filter);

    // The first item takes the filter away again.
    FormScript().Choose("vTab", 5).Choose("arInputFilters", 1).Click("bOK");
    EXPECT_TRUE(RunStyleDialog());
    // The selection is still B2:C3, so its last cell shows that the whole range was cleared, not
    // just the first cell.
    EXPECT_EQ(StyleOf(3, 3).GetInputFilter(), kNoInputFilter);
}

TEST_F(StyleDialogTest, NothingTickedChangesNoCellAndCancelChangesNothing)
{
    Select("A1");
    const tbStyle before = StyleOf(1, 1);
    FormScript().Choose("arFontSizes", "24").Cancel();
    EXPECT_FALSE(RunStyleDialog());
    EXPECT_EQ(StyleOf(1, 1).GetFont().GetSize(), before.GetFont().GetSize());

    // OK with no box ticked still returns true, but must not mark the document as changed.
    FormScript().Click("bOK");
    EXPECT_TRUE(RunStyleDialog());
    EXPECT_FALSE(sheet.IsDirtyDocument());
    EXPECT_EQ(StyleOf(1, 1).GetFont().GetSize(), before.GetFont().GetSize());
}

TEST_F(StyleDialogTest, AlignmentAndFormatsGoThroughTheirRadiosAndPopUps)
{
    Select("A1");
    FormScript()
        .Choose("vTab", 3)
        .Click("h4")
        .Click("r2")
        .Choose("vTab", 4)
        .Choose("arDateTimeFormats", 4)
        .Choose("arNumericFormats", "0.00")
        .Click("bOK");
    EXPECT_TRUE(RunStyleDialog());
    const tbStyle style = StyleOf(1, 1);
    // The radios and pop-up items count from one and the stored values from zero: h4 gives 3, r2
    // gives 1 and the fourth date format gives 3.
    EXPECT_EQ(style.GetAlignment().GetHAlignment(), 3);
    EXPECT_EQ(style.GetAlignment().GetRotation(), 1);
    EXPECT_EQ(style.GetFormat().GetDateTimeFormat(), 3);
    EXPECT_EQ(style.GetFormat().GetNumericFormat(), 3);
    Enter("A1", "2");
    EXPECT_EQ(Shown("A1"), "2.00");
}

} // namespace
