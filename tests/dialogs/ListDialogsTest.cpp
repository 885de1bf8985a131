/*
 * Checks the dialogs that edit lists of formats, filters and cell names, the one that goes to a
 * named cell, and the sort dialog. A test prepares the sheet, queues a FormScript and then runs
 * the dialog, whose result is true after OK and false after Cancel. The format list is edited
 * apart from the document until OK, whereas deleting a name changes the sheet while the dialog is
 * still open. The fixture's helpers read formats and names back from the sheet itself, not from
 * the form.
 */
#include "core/values/VArrayString.h"
#include "dialogs/tbDialogs.h"
#include "dialogs/tbNameDialogs.h"
#include "dialogs/tbSortDialog.h"
#include "dialogs/tbStringListDialogs.h"
#include "model/SheetTypes.h"
#include "platform/base/System.h"
#include "tests/support/dialogs/DialogTest.h"
#include "workbench/forms/Form.h"

namespace {

class ListDialogsTest : public DialogTest {
protected:
    // Copies the document's custom formats out in their stored order, so a test can compare the
    // whole list at once. The array counts from 1, hence the loop bounds.
    std::vector<std::string> Formats()
    {
        VArrayString patterns;
        sheet.GetCustomFormats(patterns);
        std::vector<std::string> texts;
        for (int32_t i = 1; i <= patterns.GetCount(); ++i) {
            VText text;
            patterns.ToString(text, nullptr, i);
            texts.push_back(text.ToUTF8());
        }
        return texts;
    }

    // Gives an empty string for a cell without a name, which the tests use to see that a name was
    // removed or never set.
    std::string NameOf(const char* cell)
    {
        const auto [column, row] = SheetTest::At(cell);
        VText name;
        sheet.GetCellName(column, row, name);
        return name.ToUTF8();
    }

    void Name(const char* cell, const char* name)
    {
        const auto [column, row] = SheetTest::At(cell);
        sheet.SetCellName(column, row, VText(name));
    }
};

TEST_F(ListDialogsTest, FormatsReachTheDocumentOnlyOnOK)
{
    sheet.AddCustomFormat(VText("0.0 kg"));
    sheet.AddCustomFormat(VText("# ##0 kr"));
    {
        // This run adds one format and deletes another before cancelling; the document must still
        // hold both of its own afterwards.
        tbFormatsDialog dialog(sheet);
        FormScript().Type("vString", "00-00").Click("bAdd").Choose("arStrings", "0.0 kg").Click("bDelete").Cancel();
        EXPECT_FALSE(dialogs::Run(dialog, &sheet));
        EXPECT_EQ(Formats(), (std::vector<std::string>{"0.0 kg", "# ##0 kr"}));
    }
    tbFormatsDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) {
            // At first no text is typed and no line is selected, so there is nothing to add or
            // delete.
            EXPECT_FALSE(form["bAdd"].enabled);
            EXPECT_FALSE(form["bDelete"].enabled);
        })
        .Type("vString", "0.0 KG")
        .Do([](Form& form) {
            // Typing an existing text selects it, whatever its case.
            EXPECT_EQ(form["arStrings"].Long(), 1);
            EXPECT_TRUE(form["bDelete"].enabled);
            EXPECT_FALSE(form["bAdd"].enabled);
        })
        .Type("vString", "00-00")
        .Do([](Form& form) { EXPECT_TRUE(form["bAdd"].enabled); })
        .Click("bAdd")
        .Click("bAdd")
        .Type("vString", "x")
        .Click("bAdd")
        .Choose("arStrings", "x")
        .Click("bDelete")
        .Do([](Form& form) {
            // The line before the deleted last one is selected and shown.
            EXPECT_EQ(form["arStrings"].Count(), 4);
            EXPECT_EQ(form["vString"].Text(), "00-00");
        })
        .Choose("arStrings", "# ##0 kr")
        .Click("bDelete")
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    // A text added twice is kept once.
    EXPECT_EQ(Formats(), (std::vector<std::string>{"0.0 kg", "00-00"}));
}

TEST_F(ListDialogsTest, FiltersAreEditedLikeFormats)
{
    tbFiltersDialog dialog(sheet);
    FormScript().Type("vString", "#####").Click("bAdd").Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    // A result of 0 stands for a filter that wasn't found.
    EXPECT_NE(sheet.FindInputFilter(VText("#####")), 0);
}

TEST_F(ListDialogsTest, ANameIsCheckedWithoutItsSpacesBeforeItIsComparedAndMovedOnlyWhenConfirmed)
{
    Name("B2", "NetTotal");
    // The dialog names the current cell, here A1, while the name already belongs to B2.
    sheet.SetCurrentCell(1, 1, false, RedrawMode::kNone);
    sheet.SetDirtyDocument(false);
    {
        tbCellNameDialog dialog(sheet);
        // Without its space, Net Total equals the name of B2, so the dialog asks before moving it.
        // With no answer queued the move isn't confirmed, and the script has to end the dialog
        // with Cancel.
        user.answers.clear();
        FormScript().Enter("vName", "Net Total").Click("bOK").Cancel();
        EXPECT_FALSE(dialogs::Run(dialog, &sheet));
        EXPECT_EQ(NameOf("B2"), "NetTotal");
        EXPECT_EQ(NameOf("A1"), "");
    }
    tbCellNameDialog dialog(sheet);
    // Once confirmed, the name leaves B2 and goes to A1, as a name belongs to one cell at a time.
    user.answers = {"yes"};
    FormScript().Enter("vName", "Net Total").Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    EXPECT_EQ(NameOf("A1"), "NetTotal");
    EXPECT_EQ(NameOf("B2"), "");
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

TEST_F(ListDialogsTest, AnInvalidNameBeepsAndChangesNothing)
{
    Name("A1", "Price");
    sheet.SetCurrentCell(1, 1, false, RedrawMode::kNone);
    // Taking the count also resets it, so the check at the end counts just the beeps of this
    // dialog.
    platform::TakeBeepCount();
    tbCellNameDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) {
            EXPECT_EQ(form["vName"].Text(), "Price");
            EXPECT_EQ(form["arNames"].Long(), 1);
            EXPECT_EQ(form["arCells"].Item(1), "A1");
        })
        .Enter("vName", "1+2")
        .Click("bOK")
        .Do([](Form& form) { EXPECT_EQ(form.GetName(), "TBCellName"); })
        .Cancel();
    EXPECT_FALSE(dialogs::Run(dialog, &sheet));
    // The refused OK beeps once and leaves the form open, which is why the script can still look
    // at it and then cancel.
    EXPECT_EQ(platform::TakeBeepCount(), 1);
    EXPECT_EQ(NameOf("A1"), "Price");
}

TEST_F(ListDialogsTest, ADeletedNameIsGoneAtOnceAndItsFormulasNoLongerFindIt)
{
    Enter("C3", "5");
    Name("C3", "Rate");
    Enter("A1", "=Rate*2");
    EXPECT_EQ(Shown("A1"), "10");
    // B2 has no name, so the dialog opens with nothing selected to delete.
    sheet.SetCurrentCell(2, 2, false, RedrawMode::kNone);
    sheet.SetDirtyDocument(false);
    tbCellNameDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) { EXPECT_FALSE(form["bDelete"].enabled); })
        .Choose("arNames", "Rate")
        .Do([](Form& form) { EXPECT_EQ(form["vName"].Text(), "Rate"); })
        .Click("bDelete")
        .Do([](Form& form) {
            EXPECT_EQ(form["arNames"].Count(), 0);
            EXPECT_FALSE(form["bDelete"].enabled);
        })
        .Cancel();
    // Cancel makes the result false, yet the name stays deleted and the document is marked as
    // changed.
    EXPECT_FALSE(dialogs::Run(dialog, &sheet));
    EXPECT_EQ(NameOf("C3"), "");
    EXPECT_TRUE(sheet.IsDirtyDocument());
    // Only the old result is ruled out; what the formula shows instead is left open.
    EXPECT_NE(Shown("A1"), "10");
}

TEST_F(ListDialogsTest, GoingToANameMakesItsCellCurrent)
{
    {
        // No script is queued here, because without names the person gets a message instead of the
        // form.
        tbGotoNameDialog dialog(sheet);
        EXPECT_FALSE(dialogs::Run(dialog, &sheet));
        EXPECT_EQ(user.shown, std::vector<std::string>{"No cell of this document has a name."});
    }
    Name("D7", "Total");
    Name("B2", "Start");
    tbGotoNameDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) { EXPECT_FALSE(form["bOK"].enabled); })
        .Choose("arNames", "Total")
        .Do([](Form& form) { EXPECT_TRUE(form["bOK"].enabled); })
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    int32_t column = 0, row = 0;
    sheet.GetCurrentCell(column, row);
    // D7 is column 4, row 7.
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 7);

    tbGotoNameDialog again(sheet);
    // The double click both picks the line and confirms, so no click on bOK follows. The list of
    // cells works for this as well as the list of names.
    FormScript().DoubleClick("arCells", "B2");
    EXPECT_TRUE(dialogs::Run(again, &sheet));
    sheet.GetCurrentCell(column, row);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 2);
}

// The lists of names showed the cell of a name at the far end of a large sheet cut short ("A26843…", "AVLG2…"), so
// that a person couldn't tell which cell it was.
TEST_F(ListDialogsTest, TheListsOfNamesShowTheCellOfANameAtTheFarEndOfTheLargestSheetWhole)
{
    // The sheet is made as large as it can be in both directions, which gives the longest column
    // letters and row numbers a list can have to show.
    sheet.SetCellColCount(kMostSheetLines, true);
    sheet.SetCellRowCount(kMostSheetLines, true);
    sheet.SetCellName(kMostSheetLines, kMostSheetLines, VText("Last"));
    sheet.SetCellName(1, kMostSheetLines, VText("Bottom"));
    // Columns MMMMMM and WWWWW, of the widest letters.
    sheet.SetCellName(160636203, kMostSheetLines, VText("Wide"));
    // Column letters count in base 26 with A as 1. W is 23, so WWWWW is 23 * (26^4 + 26^3 + 26^2 +
    // 26 + 1) = 23 * 475255 = 10930865.
    sheet.SetCellName(10930865, kMostSheetLines, VText("Wider"));
    // Both dialogs share this check, so a failure prints the form's name to tell them apart.
    const auto shownWhole = [](Form& form) { EXPECT_TRUE(ShowsWhole(form, "arCells", 1)) << form.GetName(); };
    tbGotoNameDialog gotoName(sheet);
    FormScript().Do(shownWhole).Cancel();
    dialogs::Run(gotoName, &sheet);
    tbCellNameDialog cellName(sheet);
    FormScript().Do(shownWhole).Cancel();
    dialogs::Run(cellName, &sheet);
}

TEST_F(ListDialogsTest, SortingTakesTheFilledKeysInOrder)
{
    // The rows start as b 2, a 9, b 1. The two rows with b tie on column A, so the later key has
    // to decide between them.
    const char* cells[][2] = {{"A1", "b"}, {"B1", "2"}, {"A2", "a"}, {"B2", "9"}, {"A3", "b"}, {"B3", "1"}};
    for (const auto& [cell, text] : cells)
        Enter(cell, text);
    Select("A1:B3");
    tbSortDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) {
            // The first key is filled in from the selection. The second stays empty throughout and
            // is passed over when sorting.
            EXPECT_EQ(form["vColRow1"].Text(), "A");
            EXPECT_EQ(form["vTitle1"].Text(), "First key column:");
        })
        .Enter("vColRow3", "B")
        .Check("chkReverse3")
        .Click("r2")
        .Do([](Form& form) {
            EXPECT_EQ(form["vTitle1"].Text(), "First key row:");
            // Switching to rows turns the proposed column A into row 1, but leaves the typed B as
            // it is. Switching back with r1 is needed before OK, as the sort is meant to go by
            // columns.
            EXPECT_EQ(form["vColRow1"].Text(), "1");
            EXPECT_EQ(form["vColRow3"].Text(), "B");
        })
        .Click("r1")
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    // Column A puts a first. Reversed column B then puts 2 before 1 among the rows with b, which
    // gives a 9, b 2, b 1.
    EXPECT_EQ(Shown("A1") + Shown("B1") + Shown("A2") + Shown("B2") + Shown("A3") + Shown("B3"), "a9b2b1");
}

TEST_F(ListDialogsTest, TheSortDialogDoesNotOpenWithoutARange)
{
    sheet.DeSelectAll(0, 0, false);
    tbSortDialog dialog(sheet);
    // With the language call flag set, the dialog that doesn't open is reported as 0 in
    // VariableOK(). The flag is cleared again at the end.
    area.SetLanguageCall(true);
    EXPECT_FALSE(dialogs::Run(dialog, &sheet));
    EXPECT_EQ(VariableOK(), 0);
    area.SetLanguageCall(false);
}

} // namespace
