// Every form as a user meets it: opened from its menu item or from the action that brings it up, worked through with
// the keyboard alone, and cancelled without a trace in the document.
#include "area/tbPlugIn.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/UserCommands.h"
#include "model/pictures/tbPicture.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"
#include "platform/events/Events.h"
#include "platform/events/InputScript.h"
#include "platform/time/Clock.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/persistence/StreamTest.h"
#include "tests/support/sheetview/SampleSheet.h"
#include "ui/commands/VCommand.h"
#include "ui/controls/VMenuButton.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/menus/VMenuItemSub.h"
#include "ui/menus/VTextMenu.h"
#include "workbench/areas/DesignArea.h"
#include "workbench/forms/FormScript.h"
#include "workbench/forms/widgets/Widget.h"
#include "workbench/tables/Sqlite.h"

namespace {

using workbench::Form;
using workbench::FormScript;

/// Where a menu item lives: its menu and its line.
struct MenuLine {
    // Null means that the command was not found; callers test this and not the line.
    VMenu* menu = nullptr;
    // Counted from 1, as GetNthItem and DoLineCommand take it.
    int16_t line = 0;
};

// Searches depth first and returns the first item that sends the command, together with the menu
// that holds it directly, which may be a sub-menu. A null menu ends the loop at once and gives the
// empty result.
MenuLine FindLine(VMenu* menu, int32_t command)
{
    for (int32_t line = 1; menu && line <= menu->GetItemsCount(); ++line) {
        VMenuItem* item = menu->GetNthItem(line);
        // An item that opens a sub-menu is searched through and its own command is not compared,
        // so a command found this way belongs to an item that can be picked.
        if (auto* sub = dynamic_cast<VMenuItemSub*>(item)) {
            if (const MenuLine found = FindLine(sub->GetSubMenu(), command); found.menu)
                return found;
        } else if (item && !item->IsALine() && item->GetCommand() == command) {
            return {menu, static_cast<int16_t>(line)};
        }
    }
    return {};
}

/// What a form shows of itself to the keyboard, gathered while it is open.
struct KeyboardVisit {
    // These fields are filled by steps that run while the form is open, not when QueueTabs
    // returns, so a visit has to outlive the call that opens the form.
    std::string form;
    bool hasDefault = false;
    std::vector<std::string> focusable;   ///< On the page shown, in the order of the form.
    std::vector<std::string> reached;     ///< By Tab, from the object that has the focus first.
    std::vector<std::string> emptyPopUps; ///< Shown with nothing to choose.
};

// Gives the tests one sheet with cells, a name, a selection and a picture, and the means to drive
// a form from a queue. Keys and form steps are queued first; then the form is opened, and it plays
// the queue until it closes. A test that queued its input after the opening would leave the form
// with nothing to close it.
class EveryForm : public AreaTest {
public:
    EveryForm()
    {
        // The table gives the forms that list tables and fields something to choose; the cases
        // below pick People, its Name and its Photo by name, and a shown pop-up without entries
        // fails the test.
        bench->data.database.Execute("CREATE TABLE People (Name VARCHAR(40), Age INTEGER, Photo PICT);"
                                     "INSERT INTO People VALUES ('Ana', 31, NULL), ('Ivo', 45, NULL)");
        bench->data.database.Select(1);
        // The forms depend on this content: searching and replacing look for "apple", the list of
        // names needs "total", and the sort works on the selected cells. Restore selects the same
        // range again, so the two must be changed together.
        Run(R"(
            area = qx.window{title = 'Sheet', left = 0, top = 0, width = 700, height = 460}
            zivu.SetCellReal(area, 1, 1, 21)
            zivu.SetCellFormula(area, 2, 1, "=A1*2")
            zivu.SetCellString(area, 1, 2, "pear")
            zivu.SetCellString(area, 1, 3, "apple")
            zivu.SetCellName(area, 3, 5, "total")
            zivu.SelectRange(area, 1, 1, 2, 3, 0)
            equal(zivu.GetCellReal(area, 2, 1), 42)
        )");
        // The one picture of the sheet, which ClickThePicture fetches as number 1. The document is
        // marked clean after it, so that filling the sheet does not count as a change.
        test::AddPicture(View(), 4, 6, 0x3366CC, false);
        View().SetDirtyDocument(false);
    }

    // This body runs before the base class is taken down, while the area can still be reached to
    // be marked clean.
    ~EveryForm() override { View().SetDirtyDocument(false); }

    tbPlugIn& Area() { return AreaOf("area"); }
    // The pointer is followed without a check, so the constructor must have opened the area first.
    tbTabulon& View() { return *Area().GetTabulon(); }

    /// The document as it is stored.
    std::string DocumentBytes()
    {
        // The document stores the moment it was written.
        platform::SetTime({2026, 12, 28, 12, 0, 0, 1});
        VHandle handle;
        VHandleStream stream(&handle);
        // With the clock set to one fixed moment above, two writes of an unchanged document give
        // the same bytes, which the comparison of fingerprints rests on.
        stream.OpenWriting();
        View().WriteTabulDocument(&stream);
        stream.CloseWriting(true);
        std::string bytes;
        {
            // The inner block ends the lock before the handle is disposed of below; by then the
            // bytes have been copied out.
            const VHandleLock lock(handle);
            bytes.assign(lock.GetData(), lock.GetSize());
        }
        gMemory->DisposeHandle(handle);
        return bytes;
    }

    /// Puts the document back as it was stored, clean.
    void Restore(const std::string& bytes)
    {
        // The clean mark and the selection come after the reading, so that they hold whatever the
        // reading did to either. The undo texts are not reset here, which is why a fingerprint to
        // compare with is taken after Restore and not before.
        StreamTest::ReadFrom(bytes, [&](VStream& stream) { View().ReadTabulDocument(&stream); });
        View().SetDirtyDocument(false);
        View().SelectCellRange({1, 1, 2, 3}, CellSelectionAction::kReplace, 1, 1, true);
    }

    /// Clicks on the picture, as the steps that come first.
    void ClickThePicture(int32_t clicks)
    {
        int32_t x = 0, y = 0;
        tbTabulon::GetCellArea(View().FindPane(1, 1))->GetPosInDesktop(x, y);
        // A missing picture ends this helper but not the test that called it, since ASSERT returns
        // from the enclosing function alone.
        const tbPicture* picture = View().GetPictureList().GetNth(1);
        ASSERT_NE(picture, nullptr);
        // Adds up the origin of the cell area on the desktop, the left edge of the picture's
        // column and the picture's offset within it, then goes 10 further in so that the click
        // lands inside and not on the edge. The row below does the same from the top.
        const auto h = x + View().GetColLeft(picture->GetCellColumn(), true) + picture->GetHOffset() + 10;
        const auto v = y + View().GetRowTop(picture->GetCellRow(), true) + picture->GetVOffset() + 10;
        // The vertical coordinate comes first in a Point.
        const platform::Point point{static_cast<int16_t>(v), static_cast<int16_t>(h)};
        if (clicks == 2)
            platform::InputScript().DoubleClick(point);
        else
            platform::InputScript().Click(point);
    }

    /// Lets the window have the queued input.
    void PlayInput() { bench->loop.RunScript(); }

    /// All that a cancelled form must leave as it was.
    std::string Fingerprint()
    {
        // The stored bytes come first and the flags follow as readable text. ExpectSame looks for
        // the "|dirty" mark to print that tail, so the mark must stay the same in both places.
        const std::string bytes = DocumentBytes();
        VText undo, redo;
        View().GetUndoString(undo);
        View().GetRedoString(redo);
        return bytes + "|dirty " + std::to_string(View().IsDirtyDocument()) + "|undo " + undo.ToUTF8() + "|redo "
               + redo.ToUTF8();
    }

    /// Chooses the item of the area's menu bar that sends the command, as the menu does when a person picks it.
    void ChooseMenuItem(int32_t command)
    {
        MenuLine found;
        // The first button whose menu has the command wins; once something is found, the remaining
        // buttons are passed over.
        for (VFrame* item : Area().GetMenuBar()->GetChildren()) {
            if (auto* button = dynamic_cast<VMenuButton*>(item); button && !found.menu)
                found = FindLine(button->GetMenu(), command);
        }
        ASSERT_NE(found.menu, nullptr) << "no menu item sends " << command;
        // A person could not pick a disabled item, whereas DoLineCommand is called here directly,
        // so the test checks this itself.
        ASSERT_TRUE(Area().FindCommand(command)->IsEnabled()) << command;
        found.menu->DoLineCommand(found.line);
    }

    /// Notes the form and the objects that Tab reaches, pressing it once more than there are objects to reach.
    static void QueueTabs(KeyboardVisit& visit, int32_t presses = 40)
    {
        // Runs once the form is open and before the first Tab, so it records the page shown at
        // that moment. A page has to be chosen before QueueTabs is called for its objects to be
        // the ones noted.
        FormScript().Do([&visit](Form& form) {
            visit.form = form.GetName();
            visit.focusable.clear();
            visit.reached.clear();
            visit.hasDefault = false;
            visit.emptyPopUps.clear();
            for (const workbench::Widget* widget : form.GetWidgets()) {
                if (widget->GetNode().kind == workbench::FormNode::Kind::kPopup && widget->IsShown()
                    && widget->GetVariable().Count() == 0)
                    visit.emptyPopUps.push_back(widget->GetNode().name);
                if (widget->CanHaveFocus())
                    visit.focusable.push_back(widget->GetNode().name);
                visit.hasDefault |= widget->IsShown() && widget->GetNode().Has(workbench::FormNode::kIsDefault);
            }
        });
        // There must be at least twice as many presses as objects, because ExpectATabCycle
        // compares two full rounds: 40 presses do for up to 20 objects, and forms with more need a
        // larger number.
        for (int32_t press = 0; press < presses; ++press) {
            platform::InputScript().Key(platform::kTabKey);
            // Queued after its own key, so that it notes where that press went. The first entry is
            // thus the object after the one that had the focus on opening.
            FormScript().Do([&visit](Form& form) {
                visit.reached.push_back(form.GetFocus() ? form.GetFocus()->GetNode().name : "(none)");
            });
        }
    }

    /// Every object that can take the focus is reached once before Tab comes round again.
    static void ExpectATabCycle(const KeyboardVisit& visit)
    {
        ASSERT_FALSE(visit.focusable.empty()) << visit.form;
        const size_t cycle = visit.focusable.size();
        ASSERT_GE(visit.reached.size(), 2 * cycle) << visit.form;

        const std::vector<std::string> first(visit.reached.begin(), visit.reached.begin() + cycle);
        const std::vector<std::string> second(visit.reached.begin() + cycle, visit.reached.begin() + 2 * cycle);
        // In the order of the form's rows, from wherever the focus was first.
        std::vector<std::string> layout = visit.focusable;
        // The form need not open with the focus on its first object. With the layout a, b, c and
        // the presses reaching b, c, a, the layout is turned to b, c, a before the two are
        // compared.
        const auto start = std::ranges::find(layout, first.front());
        // A first entry of "(none)", or of an object not listed as focusable, stops here; there
        // would be no place to turn the layout to.
        ASSERT_NE(start, layout.end()) << visit.form;
        std::ranges::rotate(layout, start);
        EXPECT_EQ(first, layout) << visit.form;
        // The second round must repeat the first, which shows that Tab comes back to the start and
        // does not stick at the end.
        EXPECT_EQ(first, second) << visit.form;
    }

    /// Says where two fingerprints part, rather than showing them whole.
    static void ExpectSame(const std::string& after, const std::string& before, const char* what)
    {
        if (after == before)
            return;
        // When one string is the beginning of the other, the position given is the length of the
        // shorter one.
        const auto [one, other] = std::ranges::mismatch(after, before);
        const size_t at = static_cast<size_t>(one - after.begin());
        ADD_FAILURE() << what << ": the document differs from byte " << at << " of " << before.size() << " ("
                      << after.size() << " now); " << after.substr(after.find("|dirty")) << " was "
                      << before.substr(before.find("|dirty"));
    }

    /// Runs the opening with the script queued before it; false when the form was left waiting for more.
    static bool Played(const std::function<void()>& open)
    {
        open();
        // Asked before the reset below, which clears the input that the answer is about.
        const bool ranOut = platform::ScriptRanOut();
        // What is left (the release of the last key) would leave that key held for the next form.
        platform::ResetInput();
        return !ranOut;
    }
};

// One row of the table. The test runs prepare first and takes its fingerprint after it; then it
// queues lead, the Tab presses, change, the closing key and trail, and calls open last to play
// them all. A step put in the wrong field plays on the wrong form or is counted as the form's own
// change.
struct FormCase {
    const char* form;
    std::function<void(EveryForm&)> open;
    /// Changes a person might make, and then think better of or accept.
    std::function<void(FormScript&)> change;
    /// Whether accepting the change shows in the document.
    bool changes = true;
    /// For a form that another opens: the steps that get there, and those that close the other afterwards.
    std::function<void(EveryForm&)> lead{};
    std::function<void()> trail{};
    /// What the user does before opening it, which is no part of the form's doing.
    std::function<void(EveryForm&)> prepare{};
};

} // namespace

namespace {

// Takes each form through two passes that start from the same restored document. The first tabs
// round, makes the change and cancels, which must leave the fingerprint alone; the second makes
// the same change and accepts it, which must alter the fingerprint where the row says so.
TEST_F(EveryForm, EachOpensWhereAUserLooksForItAndIsFinishedByKeyboardAndCancelledWithoutATrace)
{
    const auto menu = [](int32_t command) { return [command](EveryForm& test) { test.ChooseMenuItem(command); }; };
    // Used as a lead: on the cell style form it turns to the page and clicks the button that opens
    // the inner form. The menu item itself is chosen later, by open.
    const auto styles = [](int32_t page, const char* button) {
        return [page, button](EveryForm&) { FormScript().Choose("vTab", page).Click(button); };
    };
    // Closes the cell style form once the inner form is gone, in both passes. The rows for formats
    // and filters still expect a changed document, so what the inner form added has to survive the
    // cancelling of the outer one.
    const auto escape = [] { platform::InputScript().Key(platform::kEscapeKey); };
    // The values follow the order of the fields in FormCase, and those left out keep their
    // defaults, so a row counts as changing the document unless it says false. An empty change
    // means that the form is merely visited and closed.
    const FormCase cases[] = {
        {"TBAbout", menu(kUserAbout), {}, false},
        {"TBDocInfo", menu(kUserFileDocInfo), [](FormScript& s) { s.Enter("vTitle", "Budget"); }},
        {"TBPrefs", menu(kUserPrefs), [](FormScript& s) { s.Check("chkHScroll", false).Enter("vColCount", "9"); }},
        {"TBSearch", menu(kUserSearch), [](FormScript& s) { s.Enter("vToFind", "apple"); }},
        {"TBReplace", menu(kUserReplace),
         [](FormScript& s) { s.Enter("vToFind", "apple").Enter("vReplaceBy", "plum"); }},
        {"TBGotoName", menu(kUserGotoNamedCell), [](FormScript& s) { s.Choose("arNames", "total"); }},
        {"TBSort", menu(kUserSortDialog), [](FormScript& s) { s.Check("chkReverse1"); }},
        {"TBDeleteCells", menu(kUserDeleteColRows), [](FormScript& s) { s.Click("r2"); }},
        {"TBInsertCells", menu(kUserInsertCells), [](FormScript& s) { s.Click("r2"); }},
        {"TBCellName", menu(kUserCellNameDialog), [](FormScript& s) { s.Enter("vName", "sum"); }},
        {"TBColRowSize", menu(kUserColumnWidth), [](FormScript& s) { s.Enter("vValue", "150"); }},
        {"TBColRowSize", menu(kUserRowHeight), [](FormScript& s) { s.Enter("vValue", "50"); }},
        {"TBStyles", menu(kUserCellsStyle), [](FormScript& s) { s.Click("chkBold"); }},
        {"TBFormats", menu(kUserCellsStyle), [](FormScript& s) { s.Type("vString", "0.0 \"kg\"").Click("bAdd"); }, true,
         styles(4, "bEditFormats"), escape},
        {"TBFilters", menu(kUserCellsStyle), [](FormScript& s) { s.Type("vString", "&9##").Click("bAdd"); }, true,
         styles(5, "bEditFilters"), escape},
        {"TBDefaultStyles", menu(kUserDefaultStyle), [](FormScript& s) { s.Click("chkBold"); }},
        {"TBCellBorder", menu(kUserBorderDialog), [](FormScript& s) { s.Click("bAll"); }},
        {"TBImportFields", menu(kUserImportFields), {}, false},
        {"TBChooseTable", menu(kUserGenerateReport), [](FormScript& s) { s.Choose("ListTables", "People"); }, false},
        {"TBLinkedCells", menu(kUserLinkCells),
         [](FormScript& s) {
             s.Click("t2").Enter("vVarName", "Total").Click("r2").Enter("vCell", "C1").Click("bAdd");
         }},
        {"TBPastePictField", menu(kUserPastePictField), [](FormScript& s) { s.Choose("liFields", "[People]Photo"); }},
        {"TBLinkedColumns", menu(kUserLinkFieldColumns),
         [](FormScript& s) { s.Choose("listFields", "[People]Name").Click("bAdd"); }},
        {"TBLinkedColumns", menu(kUserLinkArrayColumns), {}, false},
        {"TBClipBoard", menu(kUserClearDialog), [](FormScript& s) { s.Check("chkFormats"); }},
        {"TBPictures",
         [](EveryForm& test) { test.PlayInput(); },
         [](FormScript& s) { s.Enter("vWidth", "90"); },
         true,
         [](EveryForm& test) { test.ClickThePicture(2); },
         {},
         [](EveryForm& test) {
             // A click selects the picture alone.
             test.ClickThePicture(1);
             // The click is played to its end here and not left in the queue, so that the selected
             // picture is already part of the fingerprint taken next.
             EXPECT_TRUE(test.Played([&] { test.PlayInput(); }));
             EXPECT_FALSE(test.View().IsDirtyDocument()) << "a click moves nothing";
         }},
    };

    const std::string original = DocumentBytes();
    for (const FormCase& one : cases) {
        SCOPED_TRACE(one.form);

        // Tab goes round the objects; what was changed goes with Escape.
        Restore(original);
        if (one.prepare)
            one.prepare(*this);
        // Taken after prepare, whose effects belong to the user, and before anything that the form
        // does. The second pass compares with the same string, since it goes through the same
        // Restore and prepare.
        const std::string before = Fingerprint();
        KeyboardVisit visit;
        if (one.lead)
            one.lead(*this);
        // Follows lead, so that the presses go to the form under test and not to the one that
        // opens it, and comes before change, so that Tab meets the form as it opened.
        QueueTabs(visit);
        FormScript script;
        if (one.change)
            one.change(script);
        // The change has been made by now, so this also shows that Escape takes it back and not
        // merely that an untouched form closes.
        platform::InputScript().Key(platform::kEscapeKey);
        if (one.trail)
            one.trail();
        EXPECT_TRUE(Played([&] { one.open(*this); })) << "Escape closes the form";
        EXPECT_EQ(visit.form, one.form);
        EXPECT_TRUE(visit.hasDefault);
        EXPECT_EQ(visit.emptyPopUps, std::vector<std::string>{});
        ExpectATabCycle(visit);
        ExpectSame(Fingerprint(), before, "cancelling changes nothing");

        // Return presses the default button, and what was changed takes effect.
        Restore(original);
        if (one.prepare)
            one.prepare(*this);
        if (one.lead)
            one.lead(*this);
        FormScript accepting;
        if (one.change)
            one.change(accepting);
        platform::InputScript().Key(platform::kReturnKey);
        if (one.trail)
            one.trail();
        EXPECT_TRUE(Played([&] { one.open(*this); })) << "Return closes the form";
        // Rows marked false still have to close on Return; whether they left something in the
        // document is not looked at.
        if (one.changes) {
            // Compared inside EXPECT_TRUE because EXPECT_NE would print both documents whole when
            // it fails.
            EXPECT_TRUE(Fingerprint() != before) << "accepting applies the change";
        }
    }
}

} // namespace

namespace {

TEST_F(EveryForm, TheUnsavedChangesQuestionIsAnsweredByKeyboard)
{
    // Tab goes round the three answers; Space answers with the one that has the focus.
    Run("changed = qx.window{title = 'Changed'}; zivu.SetCellReal(changed, 5, 5, 1)");
    KeyboardVisit visit;
    // Six presses are two rounds of the three answers, the least that ExpectATabCycle accepts.
    QueueTabs(visit, 6);
    FormScript().Click("b1");
    // The answer b1 keeps the window open, so the close reports false and the same window can be
    // asked about again below.
    Run("equal(qx.close(changed, true), false)");
    EXPECT_EQ(visit.form, "TBDirtyDocument");
    EXPECT_TRUE(visit.hasDefault);
    ExpectATabCycle(visit);

    // Turns an answer into the number of Tab presses that reach it on a newly opened form. The
    // first entry was noted after one press, hence the 1 added: an answer at index 1 takes two
    // presses. This relies on the question opening with the focus in the same place as before.
    const auto tabsTo = [&](const std::string& answer) {
        const auto found = std::ranges::find(visit.reached, answer);
        return static_cast<int32_t>(found - visit.reached.begin()) + 1;
    };
    for (int32_t press = 0; press < tabsTo("b1"); ++press)
        platform::InputScript().Key(platform::kTabKey);
    platform::InputScript().Key(platform::kSpaceKey);
    // Space on b1 does what the click did: the window stays, with its cell and its unsaved state.
    Run("equal(qx.close(changed, true), false); equal(zivu.GetCellReal(changed, 5, 5), 1)");
    EXPECT_TRUE(AreaOf("changed").GetTabulon()->IsDirtyDocument());

    for (int32_t press = 0; press < tabsTo("b2"); ++press)
        platform::InputScript().Key(platform::kTabKey);
    platform::InputScript().Key(platform::kSpaceKey);
    // The answer b2 lets the close go through, which the result true shows.
    Run("equal(qx.close(changed, true), true)");
}

TEST_F(EveryForm, TheConversionQuestionComesWithTheFirstSaveOfAnOlderDocument)
{
    Run(R"(
        qx.sql[[CREATE TABLE Budgets (Sheet_ BLOB); INSERT INTO Budgets VALUES (NULL)]]
        sheet = qx.window{{name = "Sheet", table = 2, left = 0, top = 0, width = 600, height = 400}}
        qx.select("Budgets", {1})
        qx.record("Budgets", 1)
        qx.loadrecord(sheet)
        zivu.SetCellReal(sheet, 1, 1, 5)
        qx.saverecord(sheet)
        qx.save("Budgets")
    )");
    // The same document as the version before this one wrote it.
    const auto stored = [&] {
        // Holds hexadecimal text, two characters to a byte, so positions in it are twice those in
        // the document.
        std::string bytes;
        bench->data.database.Execute("SELECT hex(Sheet_) FROM Budgets", [&](workbench::Statement& statement) {
            while (statement.Step())
                bytes = statement.Utf8(0);
        });
        return bytes;
    };
    std::string older = stored();
    // The eight characters from position 8 are the bytes 4 to 7 of the document. Checking them
    // first makes the test stop here if the current number or its place changes, before the line
    // below overwrites something else.
    ASSERT_EQ(older.substr(8, 8), "00000009");
    older.replace(8, 8, "00000008");
    bench->data.database.Execute("UPDATE Budgets SET Sheet_ = x'" + older + "'");
    // The edit after loading gives the save something new to write; without it, an unchanged
    // record would not show that refusing kept the older bytes.
    Run("qx.loadrecord(sheet); equal(zivu.GetCellReal(sheet, 1, 1), 5); zivu.SetCellReal(sheet, 1, 2, 6)");

    KeyboardVisit visit;
    QueueTabs(visit, 6);
    platform::InputScript().Key(platform::kEscapeKey);
    Run("qx.saverecord(sheet); qx.save('Budgets')");
    EXPECT_EQ(visit.form, "NumaConvertDoc");
    EXPECT_TRUE(visit.hasDefault);
    ExpectATabCycle(visit);
    // Both strings come from hex(), apart from the digits replaced above, so they agree in letter
    // case and can be compared as text.
    EXPECT_EQ(stored(), older) << "refused, the older document stays as it was";

    // Nothing was written the first time, so the stored document is still the older one and the
    // question comes again. Return accepts it, and the 9 comes back in the stored bytes.
    platform::InputScript().Key(platform::kReturnKey);
    Run("qx.saverecord(sheet); qx.save('Budgets')");
    EXPECT_EQ(stored().substr(8, 8), "00000009");
}

} // namespace

namespace {

TEST_F(EveryForm, TheDesignDialogOfAnAreaIsFinishedByKeyboard)
{
    workbench::DesignArea design(bench->areas,
                                 {.name = "Sheet", .bounds = platform::MakeRect(0, 0, 500, 300), .table = 1});
    const std::string stored = design.GetProperties();
    for (int16_t page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        KeyboardVisit visit;
        FormScript().Choose("vOnglet", page);
        // Ninety presses allow for up to 45 objects on a page. They come before the click on
        // bDefault, so Tab goes round the page as it opened.
        QueueTabs(visit, 90);
        // The last page has no standard settings to go back to.
        if (page < 6)
            FormScript().Click("bDefault");
        platform::InputScript().Key(platform::kEscapeKey);
        // The result of the dialog is wanted here, so the opening and the clearing of the input
        // are written out in place of Played. False must go with unchanged properties, even after
        // the standard settings were put in.
        EXPECT_FALSE(design.EditProperties());
        EXPECT_FALSE(platform::ScriptRanOut());
        platform::ResetInput();
        EXPECT_EQ(visit.form, "TBAdvancedProperties");
        EXPECT_TRUE(visit.hasDefault);
        ExpectATabCycle(visit);
        EXPECT_EQ(design.GetProperties(), stored);
    }
    // The opposite of the rounds above: one box changed and Return pressed must give true and new
    // properties, which shows that the unchanged properties there were due to the cancelling.
    FormScript().Check("cb25", false);
    platform::InputScript().Key(platform::kReturnKey);
    EXPECT_TRUE(design.EditProperties());
    EXPECT_NE(design.GetProperties(), stored);
}

} // namespace

namespace {

TEST_F(EveryForm, TabGoesRoundEveryPageOfAFormWithPages)
{
    struct Pages {
        const char* form;
        int32_t command;
        int16_t count;
    };
    const Pages forms[] = {{"TBStyles", kUserCellsStyle, 5},
                           {"TBDefaultStyles", kUserDefaultStyle, 5},
                           {"TBSearch", kUserSearch, 2},
                           {"TBReplace", kUserReplace, 2},
                           {"TBPastePictField", kUserPastePictField, 2}};
    const std::string before = Fingerprint();
    for (const auto& [form, command, count] : forms) {
        // Starts at 2 because the test that goes through all the forms already tabs round the page
        // that shows on opening.
        for (int16_t page = 2; page <= count; ++page) {
            SCOPED_TRACE(std::string(form) + " page " + std::to_string(page));
            KeyboardVisit visit;
            FormScript().Choose("vTab", page);
            // These pages get 120 presses, enough for two rounds of up to 60 objects.
            QueueTabs(visit, 120);
            platform::InputScript().Key(platform::kEscapeKey);
            EXPECT_TRUE(Played([&] { ChooseMenuItem(command); }));
            EXPECT_EQ(visit.form, form);
            ExpectATabCycle(visit);
        }
    }
    // Compared once after all the pages, with no Restore in between, so a trace left by any of
    // them is still there to be found.
    ExpectSame(Fingerprint(), before, "cancelling changes nothing");
}

TEST_F(EveryForm, AShortPageOrAHiddenObjectLeavesNoEmptyBand)
{
    using Kind = workbench::FormNode::Kind;
    /// The tallest stretch of the form's height, below its first object, that no shown object covers.
    const auto widestGap = [](Form& form) {
        std::vector<std::pair<int32_t, int32_t>> spans;
        for (const workbench::Widget* widget : form.GetWidgets()) {
            const Kind kind = widget->GetNode().kind;
            // Leaves out hidden objects and the kinds declared up to and including kGroup, so the
            // order of that enumeration decides what counts as covering the form.
            if (widget->IsShown() && kind > Kind::kGroup)
                spans.emplace_back(widget->GetBounds().top, widget->GetBounds().bottom);
        }
        std::ranges::sort(spans);
        // Starting from the top of the first object keeps the margin above it out of the count.
        // Without objects it starts at 0, and the whole height counts as a gap.
        int32_t reached = spans.empty() ? 0 : spans.front().first;
        int32_t gap = 0;
        for (const auto& [top, bottom] : spans) {
            gap = std::max(gap, top - reached);
            // Objects may stand side by side, and one that starts lower may end higher, so the
            // lowest bottom so far is kept. With spans 10 to 30 and 50 to 60 in a form 100 high,
            // the gap between them is 20 and the one below is 40, which is the result.
            reached = std::max(reached, bottom);
        }
        return std::max(gap, platform::GetWindowPortBounds(form.GetWindow()).Height() - reached);
    };
    struct Case {
        const char* what;
        int32_t command;
        std::function<void(FormScript&)> step;
    };
    // The third case goes to the second page and back, to show that the form fits its first page
    // again after a change of height.
    const Case cases[] = {
        {"find, by text", kUserSearch, [](FormScript&) {}},
        {"find, by style", kUserSearch, [](FormScript& form) { form.Choose("vTab", 2); }},
        {"find, by text again", kUserSearch, [](FormScript& form) { form.Choose("vTab", 2).Choose("vTab", 1); }},
        {"replace, by text", kUserReplace, [](FormScript&) {}},
        {"linked cells, to a field", kUserLinkCells, [](FormScript& form) { form.Click("t1"); }},
        {"linked cells, to a variable", kUserLinkCells, [](FormScript& form) { form.Click("t2"); }},
    };
    for (const auto& [what, command, step] : cases) {
        // Stays at -1 if the measuring step never runs, which EXPECT_GE then reports; starting at
        // 0 would let such a case pass.
        int32_t gap = -1;
        FormScript script;
        step(script);
        // Queued after the steps of the case and before Escape, so it measures the form in its
        // final layout while it is still open.
        script.Do([&](Form& form) { gap = widestGap(form); });
        platform::InputScript().Key(platform::kEscapeKey);
        EXPECT_TRUE(Played([&] { ChooseMenuItem(command); })) << what;
        EXPECT_GE(gap, 0) << what;
        EXPECT_LT(gap, 40) << what;
    }
}

} // namespace
