/*
 * Checks the search and replace dialogs: how they keep their criteria, move to a match, select or
 * replace every match, and work on styles. The criteria live in static state shared by all dialogs
 * of a kind, so they outlast a dialog, even a cancelled one, and SearchNext and ReplaceNext can go
 * on without a form. Tests queue a FormScript, run a fresh dialog through RunSearch or RunReplace,
 * then look at the current cell, the selection or the cell texts.
 */
#include "core/values/VArrayString.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/tbDialogs.h"
#include "dialogs/tbSearchDialogs.h"
#include "graphics/look/VLookHandler.h"
#include "gridview/panes/VCellScrolledView.h"
#include "platform/base/System.h"
#include "system/resources/VResourceFile.h"
#include "tests/support/dialogs/DialogTest.h"
#include "tests/support/sheetview/SampleSheet.h"

namespace {

class SearchDialogsTest : public DialogTest {
protected:
    // The criteria are static, so they are reset before and after each test; otherwise the text of
    // one test would turn up in the form of the next.
    SearchDialogsTest() { tbSearchDialog::Init(); }
    ~SearchDialogsTest() override { tbSearchDialog::Init(); }

    bool RunSearch()
    {
        tbSearchDialog dialog(sheet);
        return dialogs::Run(dialog, &sheet);
    }

    bool RunReplace()
    {
        tbReplaceDialog dialog(sheet);
        return dialogs::Run(dialog, &sheet);
    }

    // The pair is column first, then row, so C2 is (3, 2).
    std::pair<int32_t, int32_t> Current()
    {
        std::pair<int32_t, int32_t> cell;
        sheet.GetCurrentCell(cell.first, cell.second);
        return cell;
    }
};

TEST_F(SearchDialogsTest, TheFirstSearchOpensEmptyAndCancellingKeepsItsCriteria)
{
    EXPECT_FALSE(tbSearchDialog::CanSearchNext());
    FormScript()
        .Do([](Form& form) {
            EXPECT_EQ(form["vToFind"].Text(), "");
            EXPECT_EQ(form["s1"].Long(), 1);
            EXPECT_EQ(form["r1"].Long(), 1);
            EXPECT_EQ(form["chkName"].Long(), 0);
            EXPECT_EQ(form["arDateTimeFormats"].Long(), 0);
        })
        .Enter("vToFind", "pear")
        .Click("r2")
        .Choose("vTab", 2)
        .Click("x1")
        .Choose("arDateTimeFormats", 3)
        .Cancel();
    EXPECT_FALSE(RunSearch());
    // The cancelled form still handed over its text, which is all that searching on without a
    // dialog needs.
    EXPECT_TRUE(tbSearchDialog::CanSearchNext());
    FormScript()
        .Do([](Form& form) {
            EXPECT_EQ(form["vToFind"].Text(), "pear");
            EXPECT_EQ(form["r2"].Long(), 1);
            EXPECT_EQ(form["x1"].Long(), 1);
            // The script never touched chkFace; clicking x1 switched it on.
            EXPECT_EQ(form["chkFace"].Long(), 1);
            EXPECT_EQ(form["arDateTimeFormats"].Long(), 3);
        })
        .Cancel();
    EXPECT_FALSE(RunSearch());
    EXPECT_EQ(tbFindDialog::Search().fStyle.fDateTimeFormat, 3);
    EXPECT_EQ(tbFindDialog::Search().fStyle.fFace, FaceBlock::kCondense);
}

TEST_F(SearchDialogsTest, FindingSelectsTheMatchAndSelectAllTakesEveryOne)
{
    Enter("A1", "apple");
    Enter("B3", "pear");
    Enter("C2", "pear");
    sheet.SetCurrentCell(1, 1, false, RedrawMode::kNone);
    FormScript().Enter("vToFind", "PEAR").Click("bReplace");
    EXPECT_TRUE(RunSearch());
    // The typed PEAR finds pear, so case is ignored. B3 comes before C2 because the search goes
    // down a column before it moves to the next.
    EXPECT_EQ(Current(), std::pair(2, 3));
    // Search next from a matching cell stays on it.
    tbSearchDialog::SearchNext(sheet);
    EXPECT_EQ(Current(), std::pair(2, 3));

    // No text is typed, as the form opens with PEAR kept from the search above. Selecting leaves
    // the form open, so the script cancels it.
    FormScript().Click("bSelect").Cancel();
    RunSearch();
    EXPECT_TRUE(sheet.IsCellSelected(2, 3));
    EXPECT_TRUE(sheet.IsCellSelected(3, 2));
    EXPECT_FALSE(sheet.IsCellSelected(1, 1));

    platform::TakeBeepCount();
    // A search without a match beeps and keeps the form open, hence the Cancel and the false
    // result.
    FormScript().Enter("vToFind", "plum").Click("bReplace").Cancel();
    EXPECT_FALSE(RunSearch());
    EXPECT_EQ(platform::TakeBeepCount(), 1);
}

// A match below or beside the pane is scrolled into sight, as Go to Last Cell does; before, the cell became current
// out of sight, and the person saw nothing happen.
TEST_F(SearchDialogsTest, EachWayOfFindingShowsTheMatch)
{
    Enter("H700", "pear");
    Enter("AB4000", "pear");
    // True when the whole cell, and not just a corner of it, lies inside the visible part of the
    // active pane in both directions.
    const auto shown = [&](int32_t column, int32_t row) {
        const VCellScrolledView& cells = *VCellView::GetCellArea(sheet.GetActivePane());
        const auto within = [](int64_t start, int64_t size, int64_t from, int64_t room) {
            // With a view from 100 and room for 50, a cell at 120 of size 30 ends at 150 and fits;
            // at 121 it would be cut off.
            return start >= from && start + size <= from + room;
        };
        return within(sheet.GetColStart(column, true), sheet.GetColWidth(column, true), cells.GetVirtualX(),
                      cells.GetWidth())
               && within(sheet.GetRowStart(row, true), sheet.GetRowHeight(row, true), cells.GetVirtualY(),
                         cells.GetHeight());
    };
    sheet.SetCurrentCell(1, 1, false, RedrawMode::kNone);
    FormScript().Enter("vToFind", "pear").Click("bReplace");
    EXPECT_TRUE(RunSearch());
    EXPECT_EQ(Current(), std::pair(8, 700));
    EXPECT_TRUE(shown(8, 700));
    // Searching on from a matching cell stays there, so the current cell is first moved one column
    // past H700.
    sheet.SetCurrentCell(9, 700, false, RedrawMode::kNone);
    tbSearchDialog::SearchNext(sheet);
    // AB is column 26 + 2 = 28.
    EXPECT_EQ(Current(), std::pair(28, 4000));
    EXPECT_TRUE(shown(28, 4000));

    sheet.SetCurrentCell(1, 1, true, RedrawMode::kNone);
    FormScript().Enter("vToFind", "pear").Enter("vReplaceBy", "plum").Click("bReplace");
    EXPECT_TRUE(RunReplace());
    EXPECT_EQ(Current(), std::pair(8, 700));
    EXPECT_TRUE(shown(8, 700));
    // Goes on from H700 with the kept criteria and no form, and puts plum into AB4000.
    tbReplaceDialog::ReplaceNext(sheet);
    EXPECT_EQ(Current(), std::pair(28, 4000));
    EXPECT_TRUE(shown(28, 4000));
    EXPECT_EQ(Shown("AB4000"), "plum");
}

TEST_F(SearchDialogsTest, TheStylePopUpsOfferTheDocumentsFontsAndEveryDateAndPictureFormat)
{
    sheet.AddFontName(VText("Courier"));
    // Reads a string list from the same resource file the program uses, so the expected items
    // follow the resource instead of being repeated here.
    const auto itemsOf = [](int16_t list) {
        VArrayString strings;
        strings.AppendStrListResource(*gResFile, list);
        std::vector<std::string> items;
        for (int32_t i = 1; i <= strings.GetCount(); ++i) {
            VText item;
            strings.ToString(item, nullptr, i);
            items.push_back(item.ToUTF8());
        }
        return items;
    };
    const std::vector<std::string> dates = itemsOf(dialogs::kDateTimeFormats);
    const std::vector<std::string> pictures = itemsOf(dialogs::kPictureFormats);
    // Two empty lists would compare as equal, so the check in the form would prove nothing without
    // these two.
    ASSERT_FALSE(dates.empty());
    ASSERT_FALSE(pictures.empty());
    // The prefix ar belongs to the search form. The other two are the halves of the replace form,
    // which therefore runs twice.
    for (const std::string prefix : {"ar", "arSearch", "arReplace"}) {
        SCOPED_TRACE(prefix);
        FormScript()
            .Do([&](Form& form) {
                EXPECT_EQ(form[prefix + "FontNames"].items, (std::vector<std::string>{"Arial", "Courier"}));
                EXPECT_EQ(form[prefix + "DateTimeFormats"].items, dates);
                EXPECT_EQ(form[prefix + "PictureFormats"].items, pictures);
            })
            .Cancel();
        EXPECT_FALSE(prefix == "ar" ? RunSearch() : RunReplace());
    }
}

TEST_F(SearchDialogsTest, AnEmptySearchCancelsItself)
{
    // The script has no Cancel: with neither text nor style to look for, the click itself ends the
    // dialog with false.
    FormScript().Click("bReplace");
    EXPECT_FALSE(RunSearch());
}

TEST_F(SearchDialogsTest, ReplaceAllChangesTheTextsAndTheFormulasFollow)
{
    Enter("A1", "cat");
    Enter("A2", "cat");
    Enter("B1", "=A1");
    EXPECT_EQ(Shown("B1"), "cat");
    // The new text contains the old one, so this also shows that a replaced cell isn't searched
    // again: cat becomes catalogue once and no more.
    FormScript().Enter("vToFind", "cat").Enter("vReplaceBy", "catalogue").Click("r2").Click("bReplaceAll").Cancel();
    EXPECT_FALSE(RunReplace());
    EXPECT_EQ(Shown("A1"), "catalogue");
    EXPECT_EQ(Shown("A2"), "catalogue");
    // B1 holds a formula, not the text, and changes because A1 did.
    EXPECT_EQ(Shown("B1"), "catalogue");

    FormScript()
        .Do([](Form& form) {
            // The replace dialog keeps its criteria as well, although the run before ended with
            // Cancel.
            EXPECT_EQ(form["vToFind"].Text(), "cat");
            EXPECT_EQ(form["vReplaceBy"].Text(), "catalogue");
            EXPECT_EQ(form["r2"].Long(), 1);
        })
        .Cancel();
    RunReplace();
}

TEST_F(SearchDialogsTest, ReplacingAStyleAloneRestylesEveryMatchingRange)
{
    // Both row colours of the block are yellow, as the search below asks for even and odd alike.
    // No text is entered, so the style is the whole criterion.
    test::Colour(sheet, {1, 1, 4, 4}, 0xFFFF00, 0xFFFF00);
    FormScript()
        .Choose("vTab", 2)
        .Choose("arSearchEvenBackColors", "Yellow")
        .Choose("arSearchOddBackColors", "Yellow")
        .Choose("arReplaceEvenBackColors", "Green")
        .Choose("arReplaceOddBackColors", "Green")
        .Click("bReplaceAll")
        .Cancel();
    RunReplace();
    for (int32_t column = 1; column <= 4; ++column) {
        for (int32_t row = 1; row <= 4; ++row) {
            tbStyle style;
            sheet.GetCellStyle(style, column, row, true);
            // The argument picks the colour for even or odd rows: row 2 checks the even one, row 3
            // the odd one. Going through all four rows thus covers both replacements.
            EXPECT_EQ(style.GetBackColor().GetColor(row % 2 == 0), MakeStdColor(StdColor::kGreen)) << column << row;
        }
    }
}

} // namespace
