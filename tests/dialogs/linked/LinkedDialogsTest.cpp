/*
 * Drives the dialogs that tie the sheet to the host's data: linked columns, linked cells, imported
 * fields and the table chooser. A script picks a field or a variable and adds it to the form's
 * lists, and OK turns those lists into links, after which the tests read the cells the sheet
 * shows. The expected texts come from a small table of two records that the fixture creates and
 * selects before each test. As the script is played during the modal run, it has to be queued
 * before the dialog is run.
 */
#include "core/values/VArrayString.h"
#include "dialogs/linked/tbImportDialogs.h"
#include "dialogs/linked/tbLinkCellsDialog.h"
#include "dialogs/linked/tbLinkColsDialog.h"
#include "dialogs/tbDialogs.h"
#include "model/SheetTypes.h"
#include "model/linked/tbLinkedRange.h"
#include "tests/support/dialogs/DialogTest.h"
#include "workbench/forms/Form.h"

namespace {

// Gives each test the table People, number 1, with both of its records selected.
class LinkedDialogsTest : public DialogTest {
protected:
    LinkedDialogsTest()
    {
        // The order matters to the tests: Ana's record fills the first row of linked columns and
        // Ivo's the second, and Town is the last field of the table.
        bench.data.database.Execute("CREATE TABLE People (Name VARCHAR(40), Age INTEGER, Town VARCHAR(40));"
                                    "INSERT INTO People VALUES ('Ana', 31, 'Split'), ('Ivo', 45, 'Zadar')");
        bench.data.database.Select(1);
    }

    // Runs the columns dialog on the given page and answers whether it was accepted. The script
    // must be queued before the call. The dialog is gone when this returns, so callers check what
    // the sheet has kept.
    bool RunColumns(int16_t page, bool keep = true)
    {
        tbLinkColsDialog dialog(sheet, page, keep);
        return dialogs::Run(dialog, &sheet);
    }
};

TEST_F(LinkedDialogsTest, TwoBoundFieldsShowTheRecordsOfTheSelection)
{
    FormScript()
        .Do([](Form& form) { EXPECT_EQ(form["popTables"].CurrentItem(), "People"); })
        .Choose("listFields", "[People]Name")
        .Click("bAdd")
        .Do([](Form& form) {
            // Adding moves on to the next field.
            EXPECT_EQ(form["listFields"].CurrentItem(), "[People]Age");
            // The first field added takes column A. Items are counted from 1.
            EXPECT_EQ(form["arLinkCols"].Item(1), "A");
        })
        .Click("bAdd")
        .Click("bOK");
    EXPECT_TRUE(RunColumns(tbLinkColsDialog::kFieldsPage));
    // A field fills a column and a record fills a row: Name is in A and Age in B, though the
    // script chose only Name and let the list move on to Age.
    EXPECT_EQ(Shown("A1"), "Ana");
    EXPECT_EQ(Shown("B1"), "31");
    EXPECT_EQ(Shown("A2"), "Ivo");
    EXPECT_EQ(Shown("B2"), "45");
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

TEST_F(LinkedDialogsTest, DeletingAColumnRenumbersTheOnesAfterIt)
{
    // One choice and three clicks link Name, Age and Town to A, B and C, because the list moves on
    // after an addition. Deleting B therefore removes Age from the middle.
    FormScript()
        .Choose("listFields", "[People]Name")
        .Click("bAdd")
        .Click("bAdd")
        .Click("bAdd")
        .Choose("arLinkCols", "B")
        .Click("bDelete")
        .Do([](Form& form) {
            // The letters stay without a gap, and Town has moved from C to B.
            EXPECT_EQ(form["arLinkCols"].items, (std::vector<std::string>{"A", "B"}));
            EXPECT_NE(form["arLinkNames"].Item(2).find("Town"), std::string::npos);
        })
        .Choose("listFields", "[People]Age")
        .Click("bAdd")
        .Do([](Form& form) {
            // Age, added again, goes to the end as C and does not return to its old place.
            EXPECT_EQ(form["arLinkCols"].items, (std::vector<std::string>{"A", "B", "C"}));
        })
        .Click("bOK");
    EXPECT_TRUE(RunColumns(tbLinkColsDialog::kFieldsPage));
    // The cells follow the new order: B1 is Ana's town and C1 her age.
    EXPECT_EQ(Shown("B1"), "Split");
    EXPECT_EQ(Shown("C1"), "31");
}

TEST_F(LinkedDialogsTest, ADoubleClickOnATableAddsNothingAndClearLeavesAnEmptyRange)
{
    // "[People]" is the line of the table itself, not of a field, so there is nothing to link.
    FormScript()
        .DoubleClick("listFields", "[People]")
        .Do([](Form& form) { EXPECT_EQ(form["arLinkCols"].Count(), 0); })
        .DoubleClick("listFields", "[People]Town")
        .Do([](Form& form) {
            EXPECT_EQ(form["arLinkCols"].Count(), 1);
            // Town is the last field, so there is no next one to move on to and the choice stays
            // where it is.
            EXPECT_EQ(form["listFields"].CurrentItem(), "[People]Town");
        })
        .Click("bClear")
        .Click("bOK");
    EXPECT_TRUE(RunColumns(tbLinkColsDialog::kFieldsPage));
    // A sheet without a linked range and one whose range has no columns are both accepted as
    // empty.
    EXPECT_TRUE(!sheet.GetLinkedRange() || sheet.GetLinkedRange()->GetLinkedColumns().empty());
    EXPECT_EQ(Shown("A1"), "");
}

TEST_F(LinkedDialogsTest, ALinkedFieldAndVariableReachTheirCellsAndTheFormulasThatReadThem)
{
    // A linked cell shows the current record and not the whole selection. Going to the second one
    // makes A1 show Ivo's "Zadar".
    bench.data.database.GoTo(1, 2);
    bench.data.variables.Set("Rate", workbench::Value(int32_t{7}));
    // The formula is entered before B3 is linked, so the 14 seen at the end proves that it was
    // calculated again when the variable's 7 arrived.
    Enter("C1", "=B3*2");
    // A link goes to the current cell unless r2 is chosen and a cell is typed, so the field added
    // first lands in A1.
    sheet.SetCurrentCell(1, 1, false, RedrawMode::kNone);
    FormScript()
        .Click("t1")
        .Choose("listFields", "[People]Town")
        .Click("bAdd")
        .Click("t2")
        .Enter("vVarName", "Rate")
        .Click("r2")
        .Enter("vCell", "B3")
        .Click("bAdd")
        .Do([](Form& form) {
            EXPECT_EQ(form["arLinkCells"].items, (std::vector<std::string>{"A1", "B3"}));
        })
        .Click("bOK");
    tbLinkCellsDialog dialog(sheet);
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    EXPECT_EQ(Shown("A1"), "Zadar");
    EXPECT_EQ(Shown("B3"), "7");
    EXPECT_EQ(Shown("C1"), "14");
}

// A cell at the far end of the largest sheet was cut short in the list of links ("VOJU…") and in the entry of the
// cell to link ("68435455").
TEST_F(LinkedDialogsTest, ACellAtTheFarEndOfTheLargestSheetIsShownWhole)
{
    sheet.SetCellColCount(kMostSheetLines, true);
    sheet.SetCellRowCount(kMostSheetLines, true);
    bench.data.variables.Set("Rate", workbench::Value(int32_t{7}));
    // The first link is added without choosing r2, so it takes this corner cell.
    sheet.SetCurrentCell(kMostSheetLines, kMostSheetLines, false, RedrawMode::kNone);
    FormScript()
        .Click("t2")
        .Enter("vVarName", "Rate")
        .Click("bAdd")
        .Click("r2")
        .Enter("vCell", "WWWWW268435455")
        .Click("bAdd")
        .Do([](Form& form) {
            // Column 268435455 is written VOJUVO. WWWWW is column 10,930,865, which is inside this
            // sheet, and its wide letters test the room in the entry.
            EXPECT_EQ(form["arLinkCells"].items, (std::vector<std::string>{"VOJUVO268435455", "WWWWW268435455"}));
            EXPECT_TRUE(ShowsWhole(form, "arLinkCells", 1));
            EXPECT_TRUE(ShowsWhole(form, "vCell"));
        })
        .Cancel();
    tbLinkCellsDialog dialog(sheet);
    dialogs::Run(dialog, &sheet);
}

TEST_F(LinkedDialogsTest, ABadCellOrALocalVariableIsRefused)
{
    // A column without a row, an empty entry and a row beyond the end of this sheet get the same
    // alert.
    const std::pair<const char*, const char*> cases[] = {
        {"B", "This is not a cell of the sheet. Write a column and a row, such as B12."},
        {"", "This is not a cell of the sheet. Write a column and a row, such as B12."},
        {"A99999999", "This is not a cell of the sheet. Write a column and a row, such as B12."},
    };
    for (const auto& [cell, alert] : cases) {
        // Alerts pile up in this list, so it is emptied for each case; the comparison below then
        // proves that exactly one was shown.
        user.shown.clear();
        FormScript()
            .Click("t2")
            .Enter("vVarName", "Rate")
            .Click("r2")
            .Enter("vCell", cell)
            .Click("bAdd")
            .Do([](Form& form) { EXPECT_EQ(form["arLinkCells"].Count(), 0); })
            .Cancel();
        tbLinkCellsDialog dialog(sheet);
        EXPECT_FALSE(dialogs::Run(dialog, &sheet));
        EXPECT_EQ(user.shown, std::vector<std::string>{alert}) << cell;
    }
    user.shown.clear();
    FormScript().Click("t2").Enter("vVarName", "$local").Click("r2").Enter("vCell", "A1").Click("bAdd").Cancel();
    tbLinkCellsDialog dialog(sheet);
    dialogs::Run(dialog, &sheet);
    // The check has to stop the test when no alert came, because front() must not be called on an
    // empty list.
    ASSERT_EQ(user.shown.size(), 1u);
    // Only the first 30 characters are compared, which is the length of the expected text; what
    // the alert says after them is left open.
    EXPECT_EQ(user.shown.front().substr(0, 30), "This variable cannot be linked");
}

TEST_F(LinkedDialogsTest, ARestrictedSheetLinksOnlyTheVariablesOfItsListAsTheHostSpellsThem)
{
    auto allowed = std::make_unique<VArrayString>();
    // The list holds the name with the lozenge sign, while the script types "<>Shared". The two
    // spellings must count as the same variable.
    allowed->AppendString(VText(u"◊Shared"));
    // The sheet takes ownership of the list, so `allowed` is empty after this line.
    sheet.SetAllowedVariables(std::move(allowed));
    sheet.SetNoExternalCall(true);
    for (const char* name : {"Rate", "<>Shared"}) {
        user.shown.clear();
        FormScript().Click("t2").Enter("vVarName", name).Click("r2").Enter("vCell", "A1").Click("bAdd").Cancel();
        tbLinkCellsDialog dialog(sheet);
        dialogs::Run(dialog, &sheet);
        // "Rate" is not in the list and raises one alert; "<>Shared" raises none.
        EXPECT_EQ(user.shown.size(), name[0] == 'R' ? 1u : 0u) << name;
    }
}

TEST_F(LinkedDialogsTest, ReplacingALinkAsksAndLeavesOneLineForTheCell)
{
    // The column comes before the row, so these two links are at B10 and B2.
    sheet.SetCellVariable(2, 10, VText("Rate"));
    sheet.SetCellVariable(2, 2, VText("Other"));
    // Adding a link to B2, which already has one, asks for confirmation. The answer has to be
    // waiting before the form runs.
    user.answers = {"yes"};
    FormScript()
        .Do([](Form& form) {
            EXPECT_EQ(form["arLinkCells"].items, (std::vector<std::string>{"B10", "B2"}));
        })
        .Click("t2")
        .Enter("vVarName", "Third")
        .Click("r2")
        .Enter("vCell", "B2")
        .Click("bAdd")
        .Do([](Form& form) {
            // The new link takes over the line of the old one; a third line would mean that B2 was
            // linked twice.
            EXPECT_EQ(form["arLinkCells"].items, (std::vector<std::string>{"B10", "B2"}));
            EXPECT_NE(form["arLinkNames"].Item(2).find("Third"), std::string::npos);
        })
        .Choose("arLinkCells", "B10")
        .Click("bDelete")
        .Click("bOK");
    tbLinkCellsDialog dialog(sheet);
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    // Deleting the link leaves nothing behind in B10, not even an empty cell, and the one link
    // that remains is that of B2.
    EXPECT_EQ(sheet.GetCellData(2, 10), nullptr);
    ASSERT_EQ(sheet.GetLinkedCells().size(), 1u);
}

TEST_F(LinkedDialogsTest, ImportedFieldsFillTheSheetForTheSelection)
{
    sheet.SetCurrentCell(2, 2, false, RedrawMode::kNone);
    FormScript()
        .Do([](Form& form) {
            // The form opens with one field already in its list, and with nothing copied there is
            // nothing to paste.
            EXPECT_EQ(form["arFields"].items, std::vector<std::string>{"[People]Name"});
            EXPECT_FALSE(form["bPaste"].enabled);
        })
        .Click("bCopy")
        .Click("bNew")
        .Click("bPaste")
        .Click("bDelete")
        .Do([](Form& form) { EXPECT_EQ(form["arFields"].Count(), 1); })
        .Click("bOK");
    tbImportDialog dialog(sheet);
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    // The texts are gathered from the cells around the current one, B2, so the test demands that
    // both names arrive but does not fix the cell each lands in.
    std::string shown;
    for (const char* cell : {"A1", "B1", "A2", "B2", "B3"})
        shown += Shown(cell) + "|";
    EXPECT_NE(shown.find("Ana"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Ivo"), std::string::npos) << shown;
}

TEST_F(LinkedDialogsTest, TheTableChooserProposesAndAnswersTrueNumbers)
{
    bench.data.database.Execute("CREATE TABLE Towns (Name VARCHAR(40))");
    // The number goes in as the proposed table and comes out as the chosen one. Towns was created
    // second, so 2 proposes it.
    int16_t table = 2;
    FormScript()
        .Do([](Form& form) {
            EXPECT_EQ(form["ListTables"].CurrentItem(), "Towns");
            EXPECT_TRUE(form["bOK"].enabled);
        })
        .Choose("ListTables", "People")
        .Click("bOK");
    EXPECT_TRUE(sheet.RunChooseTableDialog(table));
    EXPECT_EQ(table, 1);

    // There is no table 9, so no line is chosen and OK is disabled. Cancelling leaves the caller's
    // number as it was.
    table = 9;
    FormScript().Do([](Form& form) { EXPECT_FALSE(form["bOK"].enabled); }).Cancel();
    EXPECT_FALSE(sheet.RunChooseTableDialog(table));
    EXPECT_EQ(table, 9);
}

} // namespace
