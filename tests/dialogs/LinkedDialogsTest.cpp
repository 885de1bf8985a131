/*
 * Drives the dialog that ties database fields to sheet columns and checks what the cells show
 * afterwards. The fixture fills a small table and selects its records. A test queues a FormScript
 * first, then RunColumns builds the dialog and runs it, which plays the queued steps. Expectations
 * inside Do see the form while it is open; those after RunColumns see the sheet it leaves behind.
 */
#include "dialogs/tbDialogs.h"
#include "dialogs/tbLinkColsDialog.h"
#include "model/linked/tbLinkedRange.h"
#include "tests/support/dialogs/DialogTest.h"

namespace {

class LinkedDialogsTest : public DialogTest {
protected:
    LinkedDialogsTest()
    {
        bench.data.database.Execute("CREATE TABLE People (Name VARCHAR(40), Age INTEGER, Town VARCHAR(40));"
                                    "INSERT INTO People VALUES ('Ana', 31, 'Split'), ('Ivo', 45, 'Zadar')");
        bench.data.database.Select(1);
    }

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
            // Items count from 1, and the first field added takes the first sheet column.
            EXPECT_EQ(form["arLinkCols"].Item(1), "A");
        })
        .Click("bAdd")
        .Click("bOK");
    EXPECT_TRUE(RunColumns(tbLinkColsDialog::kFieldsPage));
    EXPECT_EQ(Shown("A1"), "Ana");
    EXPECT_EQ(Shown("B1"), "31");
    // Records run down the rows and fields across, so the second record lands in row 2.
    EXPECT_EQ(Shown("A2"), "Ivo");
    EXPECT_EQ(Shown("B2"), "45");
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

TEST_F(LinkedDialogsTest, DeletingAColumnRenumbersTheOnesAfterIt)
{
    FormScript()
        .Choose("listFields", "[People]Name")
        .Click("bAdd")
        .Click("bAdd")
        .Click("bAdd")
        .Choose("arLinkCols", "B")
        .Click("bDelete")
        .Do([](Form& form) {
            // The three clicks gave A Name, B Age and C Town. Deleting B closes the gap, so Town
            // moves from C to B.
            EXPECT_EQ(form["arLinkCols"].items, (std::vector<std::string>{"A", "B"}));
            EXPECT_NE(form["arLinkNames"].Item(2).find("Town"), std::string::npos);
        })
        .Choose("listFields", "[People]Age")
        .Click("bAdd")
        .Do([](Form& form) { EXPECT_EQ(form["arLinkCols"].items, (std::vector<std::string>{"A", "B", "C"})); })
        .Click("bOK");
    EXPECT_TRUE(RunColumns(tbLinkColsDialog::kFieldsPage));
    EXPECT_EQ(Shown("B1"), "Split");
    // Age was added again after the deletion, so it goes behind Town, into C.
    EXPECT_EQ(Shown("C1"), "31");
}

TEST_F(LinkedDialogsTest, ADoubleClickOnATableAddsNothingAndClearLeavesAnEmptyRange)
{
    FormScript()
        .DoubleClick("listFields", "[People]")
        .Do([](Form& form) { EXPECT_EQ(form["arLinkCols"].Count(), 0); })
        .DoubleClick("listFields", "[People]Town")
        .Do([](Form& form) {
            EXPECT_EQ(form["arLinkCols"].Count(), 1);
            // Town is the last field of the table, so there is no next one to move on to.
            EXPECT_EQ(form["listFields"].CurrentItem(), "[People]Town");
        })
        .Click("bClear")
        .Click("bOK");
    EXPECT_TRUE(RunColumns(tbLinkColsDialog::kFieldsPage));
    // Either outcome counts as empty: no linked range at all, or one without columns.
    EXPECT_TRUE(!sheet.GetLinkedRange() || sheet.GetLinkedRange()->GetLinkedColumns().empty());
    EXPECT_EQ(Shown("A1"), "");
}

} // namespace
