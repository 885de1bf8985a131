/*
 * Drives the dialog for the default style and the named style sheets, then reads the results back
 * from the sheet. A test fills user.answers with the replies to the prompts it will meet and
 * queues a FormScript, and RunDialog then plays both against a new dialog. The dialog's edits
 * reach the sheet with OK, so the checks on stored styles come after the run, while those on
 * pop-ups and buttons sit in Do steps.
 */
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "dialogs/styles/tbDefaultStyleDialog.h"
#include "dialogs/tbDialogs.h"
#include "graphics/look/VLookHandler.h"
#include "model/styles/tbColor.h"
#include "tests/support/dialogs/DialogTest.h"
#include "tests/support/sheetview/SampleSheet.h"

namespace {

class DefaultStyleDialogTest : public DialogTest {
protected:
    // The script must be queued before this call, because the dialog runs to its end in here.
    bool RunDialog()
    {
        tbDefaultStyleDialog dialog(sheet);
        return dialogs::Run(dialog, &sheet);
    }

    // An unknown name is recorded as a failure but does not stop the test; the caller then gets a
    // style that was never filled in.
    tbStyle SheetStyle(const char* name)
    {
        tbStyle style;
        EXPECT_TRUE(sheet.GetStyleSheetStyle(sheet.FindStyleSheet(VText(name)), style)) << name;
        return style;
    }
};

TEST_F(DefaultStyleDialogTest, AFormatAddedInsideCanBeUsedByANewStyleSheet)
{
    // Answers the prompt for a name that bNewStyle brings up.
    user.answers = {"Heavy"};
    FormScript()
        .Choose("vTab", 4)
        .Click("bEditFormats")
        .Type("vString", "0.0 kg")
        .Click("bAdd")
        .Click("bOK")
        .Click("bNewStyle")
        .Do([](Form& form) {
            EXPECT_EQ(form["arStyles"].CurrentItem(), "Heavy");
            // A style sheet's pop-ups start with the item that inherits.
            EXPECT_EQ(form["arNumericFormats"].Long(), 1);
            EXPECT_TRUE(form["bDelStyle"].enabled);
        })
        .Choose("arNumericFormats", "0.0 kg")
        .Click("bOK");
    EXPECT_TRUE(RunDialog());
    const uint16_t format = sheet.FindCustomFormat(VText("0.0 kg"));
    ASSERT_NE(format, 0);
    EXPECT_EQ(SheetStyle("Heavy").GetFormat().GetNumericFormat(), format);
    // The rest of the new sheet inherits.
    EXPECT_EQ(SheetStyle("Heavy").GetFont().GetSize(), kCodeUnset);
    EXPECT_TRUE(sheet.IsDirtyDocument());

    // A1 gets no format of its own, only Heavy as its base, so 2.5 shown as "2.5 kg" proves that
    // the format comes through the style sheet.
    test::Restyle(sheet, {1, 1, 1, 1},
                  [&](tbStyle& style) { style.SetBaseStyle(sheet.FindStyleSheet(VText("Heavy"))); });
    Enter("A1", "2.5");
    EXPECT_EQ(Shown("A1"), "2.5 kg");

    // Saved and loaded, the style sheet still finds its format.
    VHandle data = nullptr;
    VHandleStream out(&data);
    ASSERT_EQ(out.OpenWriting(), kNoError);
    sheet.WriteTabulDocument(&out);
    out.CloseWriting();
    tbTabulon& loaded = *package.NewArea().sheet;
    VHandleStream in(&data);
    ASSERT_EQ(in.OpenReading(), kNoError);
    loaded.ReadTabulDocument(&in);
    in.CloseReading();
    // The handle belongs to the test, and can go as soon as the second sheet has been read from
    // it.
    gMemory->DisposeHandle(data);
    tbStyle heavy;
    ASSERT_TRUE(loaded.GetStyleSheetStyle(loaded.FindStyleSheet(VText("Heavy")), heavy));
    VText pattern;
    // Looks the pattern up by the number in the loaded style, so the check does not depend on the
    // number that the format had before saving.
    EXPECT_TRUE(loaded.GetCustomFormatString(heavy.GetFormat().GetNumericFormat(), pattern));
    EXPECT_EQ(pattern.ToUTF8(), "0.0 kg");
    VText shown;
    loaded.GetCellString(shown, 1, 1);
    EXPECT_EQ(shown.ToUTF8(), "2.5 kg");
}

TEST_F(DefaultStyleDialogTest, ASheetsEditsSurviveSwitchingAndTheFirstItemInherits)
{
    const uint16_t id = sheet.AddStyleSheet(VText("Loud"));
    tbStyle loud;
    loud.GetFont().SetSize(24);
    sheet.SetStyleSheetStyle(id, loud);
    // Item 1 of the size pop-up turns the stored 24 into an inherited size. Going to the first
    // style and back to Loud before OK shows that edits not yet applied are kept for each style.
    FormScript()
        .Choose("arStyles", "Loud")
        .Do([](Form& form) { EXPECT_EQ(form["arFontSizes"].CurrentItem(), "24"); })
        .Choose("arFontSizes", 1)
        .Choose("vTab", 2)
        .Choose("arBackColors", "Yellow")
        .Choose("arStyles", 1)
        .Choose("arStyles", "Loud")
        .Do([](Form& form) { EXPECT_EQ(form["arBackColors"].CurrentItem(), "Yellow"); })
        .Click("bOK");
    EXPECT_TRUE(RunDialog());
    const tbStyle style = SheetStyle("Loud");
    EXPECT_EQ(style.GetFont().GetSize(), kCodeUnset);
    EXPECT_EQ(style.GetBackColor().GetEvenColor(), MakeStdColor(StdColor::kYellow));
}

TEST_F(DefaultStyleDialogTest, ANameInUseIsRefusedAndDeletingLeavesStyleSheetMode)
{
    sheet.AddStyleSheet(VText("Loud"));
    // The first answer is the name for the new style, which is taken and so refused; the second
    // confirms the deletion of Loud.
    user.answers = {"Default style", "yes"};
    FormScript()
        .Click("bNewStyle")
        .Choose("arStyles", "Loud")
        .Click("bDelStyle")
        .Do([](Form& form) {
            // With Loud gone the dialog falls back to the first item, which cannot be deleted.
            EXPECT_EQ(form["arStyles"].Long(), 1);
            EXPECT_EQ(form["arStyles"].Count(), 3);
            EXPECT_FALSE(form["bDelStyle"].enabled);
        })
        .Click("bOK");
    EXPECT_TRUE(RunDialog());
    EXPECT_EQ(std::ranges::count(user.shown, "A style of this name exists already. Choose another name."), 1);
    EXPECT_EQ(sheet.FindStyleSheet(VText("Loud")), kIDUnset);
}

TEST_F(DefaultStyleDialogTest, TheDefaultFontSetsTheStandardRowHeightAndCancelChangesNothing)
{
    FormScript().Choose("arFontSizes", "36").Cancel();
    // Taken before the cancelled run, as the value that run has to leave in place.
    const tbStyle before = sheet.GetDefaultStyle();
    EXPECT_FALSE(RunDialog());
    EXPECT_EQ(sheet.GetDefaultStyle().GetFont().GetSize(), before.GetFont().GetSize());

    const int32_t height = sheet.GetRowHeight(0, false);
    FormScript().Choose("arFontSizes", "36").Click("bOK");
    EXPECT_TRUE(RunDialog());
    EXPECT_EQ(sheet.GetDefaultStyle().GetFont().GetSize(), 36);
    // The height has to grow with the font, and also be enough for its 36 points.
    EXPECT_GT(sheet.GetRowHeight(0, false), height);
    EXPECT_GE(sheet.GetRowHeight(0, false), 36);
}

} // namespace
