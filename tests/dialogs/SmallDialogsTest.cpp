/*
 * Plays scripted user actions on the small dialogs and checks both what a dialog answers and what
 * it leaves in the sheet. A test first queues a script, then runs the dialog, and the script is
 * played while the form is open. Checks of the open form therefore sit inside the script's steps,
 * while checks of the result follow the run. The tests share the fixture's sheet, whose dirty
 * flag, sizes and colours tell whether an accepted form was applied or a cancelled one left no
 * trace.
 */
#include "dialogs/DialogTexts.h"
#include "dialogs/styles/StyleMenus.h"
#include "dialogs/tbCellsDialogs.h"
#include "dialogs/tbDialogs.h"
#include "dialogs/tbDirtyDocumentDialog.h"
#include "dialogs/tbSmallDialogs.h"
#include "model/document/tbDocInfo.h"
#include "platform/base/System.h"
#include "platform/events/InputScript.h"
#include "tests/support/dialogs/DialogTest.h"

namespace {

using SmallDialogsTest = DialogTest;

TEST_F(SmallDialogsTest, TheUnsavedDocumentQuestionAnswersByItsButtons)
{
    // The question is asked only of a dirty document; for a clean one the call would answer
    // kDiscard without opening a form.
    sheet.SetDirtyDocument(true);
    // Cancelling is the middle button, b1, so the answers do not follow the order save, discard,
    // cancel.
    const std::pair<const char*, DirtyDocumentAction> cases[] = {{"b0", DirtyDocumentAction::kSave},
                                                                 {"b1", DirtyDocumentAction::kCancel},
                                                                 {"b2", DirtyDocumentAction::kDiscard}};
    for (const auto& [button, action] : cases) {
        // The prompt puts the document's name in quotes. This sheet has no name to show, so the
        // two quotes stand next to each other.
        FormScript()
            .Do([](Form& form) { EXPECT_NE(form["vPrompt"].Text().find("“”"), std::string::npos); })
            .Click(button);
        EXPECT_EQ(sheet.GetDirtyDocumentAction(true), action) << button;
        // The run always ends as cancelled, and says so to the host.
        EXPECT_EQ(VariableOK(), 0);
    }
    // Closed without a button, the answer is to save first.
    FormScript().Cancel();
    // The answer to a form closed this way is kSave and not kCancel, so a caller that gets it goes
    // on to save.
    EXPECT_EQ(sheet.GetDirtyDocumentAction(true), DirtyDocumentAction::kSave);
}

TEST_F(SmallDialogsTest, TheUnsavedDocumentQuestionNamesTheDocumentOnceAndMayForbidCancelling)
{
    // The name holds "$1" and a closing "$", which a text substitution could take for
    // placeholders. It has to come out literally, between the quotes. The second argument, false,
    // is what disables b1.
    tbDirtyDocumentDialog dialog(VText("$1 report$"), false);
    FormScript()
        .Do([](Form& form) {
            EXPECT_NE(form["vPrompt"].Text().find("“$1 report$”"), std::string::npos) << form["vPrompt"].Text();
            EXPECT_FALSE(form["b1"].enabled);
        })
        .Click("b2");
    // Run answers false even though b2 made a valid choice, so the choice has to be read from
    // GetAction and not from this result.
    EXPECT_FALSE(dialogs::Run(dialog, &sheet));
    EXPECT_EQ(dialog.GetAction(), DirtyDocumentAction::kDiscard);
}

TEST_F(SmallDialogsTest, NoQuestionIsAskedForACleanDocumentOrWhenConfirmingIsOff)
{
    // No script is queued in this test, because no form may open. A clean document has nothing to
    // save, and the answer is kDiscard.
    EXPECT_EQ(sheet.GetDirtyDocumentAction(true), DirtyDocumentAction::kDiscard);
    sheet.SetDirtyDocument(true);
    // The document is dirty from here on, so only the confirm setting keeps the question away. The
    // caller is then told to discard the changes.
    sheet.SetConfirmModifs(false);
    EXPECT_EQ(sheet.GetDirtyDocumentAction(true), DirtyDocumentAction::kDiscard);
}

TEST_F(SmallDialogsTest, TheSizeDialogAnswersWhatWasEnteredWithinWhatALineHolds)
{
    // An empty or negative entry gives -1, meaning no size. 70000 would not fit the int16_t
    // result, whose greatest value is 32767, and is cut to 32000 instead of wrapping round.
    const std::pair<const char*, int16_t> cases[] = {{"80", 80}, {"", -1}, {"70000", 32000}, {"-5", -1}};
    for (const auto& [typed, size] : cases) {
        // The arguments are the present size, the standard size, and whether columns are meant;
        // the last one decides the wording of vMessage.
        tbColRowSizeDialog dialog(40, 64, true);
        FormScript()
            .Do([](Form& form) {
                EXPECT_EQ(form["vValue"].Text(), "40");
                EXPECT_EQ(form["vMessage"].Text(), "Column width, in pixels:");
            })
            .Enter("vValue", typed)
            .Click("bOK");
        EXPECT_TRUE(dialogs::Run(dialog, &sheet)) << typed;
        EXPECT_EQ(dialog.GetNewSize(), size) << typed;
    }
    // A size on screen is divided by the scale, then cut to 32000: 30000 / 0.5 is 60000, which
    // gives 32000, so the limit has to be applied after the division.
    EXPECT_EQ(UnscaledLineSize(70000, 1.0), 32000);
    EXPECT_EQ(UnscaledLineSize(30000, 0.5), 32000);
    // 101 / 2.0 is 50.5, which is rounded up to 51; dropping the fraction would give 50.
    EXPECT_EQ(UnscaledLineSize(101, 2.0), 51);
}

TEST_F(SmallDialogsTest, TheSizeDialogRestoresAMixedSizeAsEmptyAndOffersTheStandard)
{
    // -1 stands for lines of different sizes. The entry shows it as empty, so that the user never
    // sees a size that none of the lines has.
    tbColRowSizeDialog dialog(-1, 17, false);
    FormScript()
        .Do([](Form& form) { EXPECT_EQ(form["vValue"].Text(), ""); })
        .Click("bStandard")
        .Do([](Form& form) { EXPECT_EQ(form["vValue"].Text(), "17"); })
        .Click("bRestore")
        .Do([](Form& form) { EXPECT_EQ(form["vValue"].Text(), ""); })
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    // The restored empty entry is read back as the -1 that went in, although the form was
    // accepted.
    EXPECT_EQ(dialog.GetNewSize(), -1);
}

TEST_F(SmallDialogsTest, InsertAndDeleteStartWithMovingDownAndUp)
{
    {
        // No radio button is clicked here, so the answer is the choice the form opens with.
        tbInsertCellsDialog dialog(sheet);
        FormScript().Click("bOK");
        EXPECT_TRUE(dialogs::Run(dialog, &sheet));
        EXPECT_EQ(dialog.GetChoice(), TBCellMoveMode::kShiftDown);
    }
    {
        tbInsertCellsDialog dialog(sheet);
        FormScript().Click("r2").Click("bOK");
        EXPECT_TRUE(dialogs::Run(dialog, &sheet));
        EXPECT_EQ(dialog.GetChoice(), TBCellMoveMode::kShiftRight);
    }
    {
        tbDeleteCellsDialog dialog(sheet);
        // Going to r2 and back to r1 must leave r1 as the only choice, whose answer is kShiftUp.
        FormScript().Click("r2").Click("r1").Click("bOK");
        EXPECT_TRUE(dialogs::Run(dialog, &sheet));
        EXPECT_EQ(dialog.GetChoice(), TBCellMoveMode::kShiftUp);
    }
    {
        // The same button r2 means left when deleting and right when inserting.
        tbDeleteCellsDialog dialog(sheet);
        FormScript().Click("r2").Click("bOK");
        EXPECT_TRUE(dialogs::Run(dialog, &sheet));
        EXPECT_EQ(dialog.GetChoice(), TBCellMoveMode::kShiftLeft);
    }
}

TEST_F(SmallDialogsTest, TheKeyboardFinishesAForm)
{
    // Tab reaches the radio buttons and an arrow the other one; Return presses the default button, Escape cancels.
    {
        tbDeleteCellsDialog dialog(sheet);
        platform::InputScript().Key(platform::kTabKey).Key(platform::kDownArrowKey).Key(platform::kReturnKey);
        EXPECT_TRUE(dialogs::Run(dialog, &sheet));
        // kShiftLeft is the answer of r2, so the arrow key did change the choice before Return
        // closed the form.
        EXPECT_EQ(dialog.GetChoice(), TBCellMoveMode::kShiftLeft);
    }
    tbColRowSizeDialog size(40, 64, true);
    platform::InputScript().Key(platform::kEscapeKey);
    EXPECT_FALSE(dialogs::Run(size, &sheet));
}

TEST_F(SmallDialogsTest, ALanguageCallHearsWhetherTheDialogWasAccepted)
{
    area.SetLanguageCall(true);
    // The accepted run comes first: it sets the variable to 1, so the 0 read after the cancelled
    // run has to be a new value and not one left over.
    tbInsertCellsDialog accepted(sheet);
    FormScript().Click("bOK");
    dialogs::Run(accepted, &sheet);
    EXPECT_EQ(VariableOK(), 1);
    tbInsertCellsDialog cancelled(sheet);
    FormScript().Cancel();
    dialogs::Run(cancelled, &sheet);
    EXPECT_EQ(VariableOK(), 0);
    area.SetLanguageCall(false);
}

TEST_F(SmallDialogsTest, PreferencesKeepTheSheetsSizeInBoundsAndApplyTheStandard)
{
    // The count is kept from before the run, because an entry of 0 is refused and falls back to
    // it.
    const int32_t columns = sheet.GetCellColCount();
    // Reading the beep count also clears it, so the 2 expected below can only come from this form:
    // one beep for the 0 and one for the 20000000.
    platform::TakeBeepCount();
    tbPrefsDialog dialog(sheet);
    FormScript()
        .Enter("vColCount", "0")
        .Do([columns](Form& form) { EXPECT_EQ(form["vColCount"].Long(), columns); })
        .Enter("vRowCount", "20000000")
        .Do([](Form& form) { EXPECT_EQ(form["vRowCount"].Long(), tbPrefsDialog::kLargestCount); })
        .Click("bStandard")
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    EXPECT_EQ(platform::TakeBeepCount(), 2);
    // bStandard came after the two corrected entries and replaces both counts, so neither the old
    // column count nor kLargestCount is left.
    EXPECT_EQ(sheet.GetCellColCount(), 2048);
    EXPECT_EQ(sheet.GetCellRowCount(), 65535);
    EXPECT_EQ(sheet.GetHGridColor(), 0xB3B3B3u);
    EXPECT_EQ(sheet.GetVGridColor(), 0xB3B3B3u);
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

// A sheet may be made larger than the dialog offers: accepting it for another setting keeps its size and its cells,
// and a count typed above both is cut to the larger of the two.
TEST_F(SmallDialogsTest, PreferencesKeepASheetLargerThanTheyOfferWhole)
{
    // This is 268,435,455 lines, far above what the dialog offers.
    constexpr int32_t kLargestSheet = 0x0FFFFFFF;
    sheet.SetCellColCount(tbPrefsDialog::kLargestCount + 5, false);
    sheet.SetCellRowCount(kLargestSheet, false);
    platform::TakeBeepCount();
    tbPrefsDialog dialog(sheet);
    // The counts are not touched here. Applying the form must not cut them to kLargestCount, which
    // would lose the cells beyond it.
    FormScript().Check("chkHGrid", false).Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    EXPECT_EQ(sheet.GetCellColCount(), tbPrefsDialog::kLargestCount + 5);
    EXPECT_EQ(sheet.GetCellRowCount(), kLargestSheet);
    EXPECT_FALSE(sheet.IsHGridVisible());

    // A second dialog is built after the first was applied, so it takes the large counts as its
    // starting point.
    tbPrefsDialog again(sheet);
    FormScript()
        .Enter("vColCount", "20000000")
        .Do([](Form& form) { EXPECT_EQ(form["vColCount"].Long(), tbPrefsDialog::kLargestCount + 5); })
        .Enter("vRowCount", "20000000")
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(again, &sheet));
    // Only the column entry beeps: 20000000 is above both kLargestCount and the present count. The
    // same number of rows is below the present 268,435,455 and is accepted as typed.
    EXPECT_EQ(platform::TakeBeepCount(), 1);
    EXPECT_EQ(sheet.GetCellColCount(), tbPrefsDialog::kLargestCount + 5);
    EXPECT_EQ(sheet.GetCellRowCount(), 20000000);
}

TEST_F(SmallDialogsTest, PreferencesChangeNothingWhenCancelledOrWhenAColourIsNotChosen)
{
    // The grid starts hidden, so that ticking its box is a real change for Cancel to throw away.
    sheet.SetHGridVisible(false);
    const int32_t rows = sheet.GetCellRowCount();
    const RGBLong color = sheet.GetHGridColor();
    tbPrefsDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) { EXPECT_EQ(form["chkHGrid"].Long(), 0); })
        .Check("chkHGrid")
        .Enter("vRowCount", "12")
        .Cancel();
    EXPECT_FALSE(dialogs::Run(dialog, &sheet));
    EXPECT_FALSE(sheet.IsHGridVisible());
    EXPECT_EQ(sheet.GetCellRowCount(), rows);
    EXPECT_FALSE(sheet.IsDirtyDocument());

    // The colour chooser, asked for another colour, is cancelled by the user.
    tbPrefsDialog other(sheet);
    // After the cancelled chooser the menu has to go back to the item of the old colour, so that
    // OK applies that colour again.
    FormScript()
        .Choose("arGridColor", "Other…")
        .Do([&](Form& form) { EXPECT_EQ(form["arGridColor"].Long(), tbGetColorMenuItem(color)); })
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(other, &sheet));
    EXPECT_EQ(sheet.GetHGridColor(), color);
}

TEST_F(SmallDialogsTest, DocumentInformationTakesTheFiveTexts)
{
    {
        // What is typed stays in the form until OK: after Cancel the title is still empty.
        tbDocInfoDialog dialog(sheet);
        FormScript().Enter("vTitle", "Budget").Enter("vNote", "Two\rlines").Cancel();
        EXPECT_FALSE(dialogs::Run(dialog, &sheet));
        EXPECT_EQ(sheet.GetDocInfo().GetTitle().ToUTF8(), "");
    }
    tbDocInfoDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) { EXPECT_FALSE(form["vCreated"].Text().empty()); })
        .Enter("vTitle", "Budget")
        .Enter("vAuthor", "Ana")
        .Enter("vNote", "Two lines")
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    EXPECT_EQ(sheet.GetDocInfo().GetTitle().ToUTF8(), "Budget");
    EXPECT_EQ(sheet.GetDocInfo().GetAuthor().ToUTF8(), "Ana");
    EXPECT_EQ(sheet.GetDocInfo().GetNote().ToUTF8(), "Two lines");
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

TEST_F(SmallDialogsTest, ClipboardOptionsAreReadFromTheirBoxes)
{
    // The flags go in as the state of the boxes and come out as the user left them. Only the two
    // unticked parts become false.
    tbContentFlags content;
    FormScript()
        .Do([](Form& form) { EXPECT_EQ(form["vPrompt"].Text(), "Paste these parts of the cells:"); })
        .Check("chkFormulas", false)
        .Check("chkBorders", false)
        .Click("bOK");
    EXPECT_TRUE(sheet.RunClipBoardDialog(dialogs::kPasteSpecialPrompt, content));
    EXPECT_TRUE(content.fValues);
    EXPECT_FALSE(content.fFormulas);
    EXPECT_TRUE(content.fFormats);
    EXPECT_FALSE(content.fBorders);

    // The box is unticked before Cancel, yet fValues stays true: the flags are written only when
    // the form is accepted.
    FormScript().Check("chkValues", false).Cancel();
    EXPECT_FALSE(sheet.RunClipBoardDialog(dialogs::kCutPrompt, content));
    EXPECT_TRUE(content.fValues);
}

TEST_F(SmallDialogsTest, TheAboutBoxShowsTheLongVersionAndTheConversionWarningCanBeSilenced)
{
    // Neither dialog in this test works on a sheet, so both are run with a null one.
    tbAboutDialog about;
    FormScript()
        .Do([](Form& form) { EXPECT_EQ(form["vVersion"].Text(), "Di Zivu 1.0, the spreadsheet for Qx forms"); })
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(about, nullptr));

    // The box asks whether to show the warning next time and starts ticked. DoNotWarnAgain is its
    // opposite, so unticking the box makes it true.
    tbNumaConvertDocDialog warning(nullptr);
    FormScript()
        .Do([](Form& form) { EXPECT_EQ(form["chkDisplayNextTime"].Long(), 1); })
        .Check("chkDisplayNextTime", false)
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(warning, nullptr));
    EXPECT_TRUE(warning.DoNotWarnAgain());
}

} // namespace
