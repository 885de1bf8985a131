// Typing into cells through the host's events alone: clicks, keys and drags on a sheet in a window.
#include "core/strings/VString.h"
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "model/styles/tbStyle.h"
#include "platform/windows/Screen.h"
#include "sheetview/entrybar/tbInputControl.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/tbEditBox.h"
#include "sheetview/input/tbPictBox.h"
#include "tests/support/area/AreaTest.h"
#include "text/editor/EditStatus.h"

#include <string>

namespace {

// Opens a window with one area and keeps its view. The helpers turn cell names into screen points
// and put them into script lines that queue host events; qx.play() in the same line plays them, so
// a check can follow at once. Shown, Editing and EntryBar read the three places where a cell's
// text can differ during an entry: the cell, the open editor and the bar.
class CellInput : public AreaTest {
protected:
    CellInput()
    {
        // The script's global name area stays in use: later scripts in the tests address the same
        // sheet by it.
        Run("area = qx.window{}");
        sheet = AreaOf("area").GetTabulon();
    }

    /// The middle of the cell, on the screen.
    std::string At(const char* cell) const
    {
        int32_t column = 0;
        int32_t row = 0;
        VCellView::ColumnAndRowFromString(VText(cell), column, row);
        VRect rect;
        sheet->GetCellRect(column, row, rect, true);
        const VCellScrolledView* strip = VCellView::GetCellArea(sheet->FindPane(1, 1));
        int32_t x = 0;
        int32_t y = 0;
        strip->GetPosInDesktop(x, y);
        // The cell's rectangle is in sheet coordinates, so the scrolled distance is taken off and
        // the pane's place on the screen added. With the pane at 100, scrolled by 60, a cell at 90
        // that is 40 wide has its middle at 100 - 60 + 90 + 20 = 150.
        return std::to_string(x - strip->GetVirtualX() + rect.GetX() + rect.GetWidth() / 2) + ", "
               + std::to_string(y - strip->GetVirtualY() + rect.GetY() + rect.GetHeight() / 2);
    }

    // The text of the cell itself, which keeps its old value while an entry is open.
    std::string Shown(const char* cell)
    {
        int32_t column = 0;
        int32_t row = 0;
        VCellView::ColumnAndRowFromString(VText(cell), column, row);
        VText text;
        sheet->GetCellString(text, column, row);
        return text.ToUTF8();
    }

    std::string Editing() const
    {
        VText text;
        sheet->GetTextBeingEdited(text);
        return text.ToUTF8();
    }

    // The bar shows the current cell's text when no entry is open, and follows the entry when one
    // is. Without a bar the result is empty.
    std::string EntryBar() const
    {
        VText text;
        if (tbInputEditor* bar = sheet->GetInputEditor())
            bar->GetText(text);
        return text.ToUTF8();
    }

    // A screen point in the header of a column or row. Scrolling counts just along the strip: a
    // column's point is 20 pixels into the column and 8 down, a row's is 10 across and 5 into the
    // row.
    std::string HeaderAt(bool columns, int32_t line) const
    {
        VSplittedPane* pane = sheet->FindPane(1, 1);
        const auto& strip = static_cast<const VScrolledView&>(columns ? *pane->GetTopFrame() : *pane->GetLeftFrame());
        int32_t x = 0;
        int32_t y = 0;
        strip.GetPosInDesktop(x, y);
        if (columns)
            x += sheet->GetColLeft(line, true) - strip.GetVirtualX() + 20;
        else
            y += sheet->GetRowTop(line, true) - strip.GetVirtualY() + 5;
        return std::to_string(columns ? x : x + 10) + ", " + std::to_string(columns ? y + 8 : y);
    }

    /// Host events, played at once.
    void Click(const char* cell) { Run("qx.click(" + At(cell) + "); qx.play()"); }
    void DoubleClick(const char* cell) { Run("qx.doubleclick(" + At(cell) + "); qx.play()"); }
    void Drag(const char* from, const char* to) { Run("qx.drag(" + At(from) + ", " + At(to) + "); qx.play()"); }
    void Key(const std::string& key) { Run("qx.key('" + key + "'); qx.play()"); }
    // The text goes between single quotes in a script unescaped, so it must hold no single quote
    // or backslash. The same goes for Key.
    void Type(const std::string& text) { Run("qx.type('" + text + "'); qx.play()"); }

    void StyleCell(const char* cell, const tbStyle& style)
    {
        int32_t column = 0;
        int32_t row = 0;
        VCellView::ColumnAndRowFromString(VText(cell), column, row);
        // A range of one cell: left and top are repeated as right and bottom.
        sheet->AddRangeStyle({column, row, column, row}, style);
    }

    // Belongs to the area; the fixture doesn't delete it.
    tbTabulon* sheet;
};

TEST_F(CellInput, AFormulaTypedAndPickedWithTheMouseIsEnteredAndUndone)
{
    Run("zivu.SetCellReal(area, 1, 1, 2); zivu.SetCellReal(area, 1, 2, 3)");
    Click("A3");
    // The equals sign opens the entry as a formula, and from then on a drag over the sheet picks a
    // reference instead of moving the selection.
    Type("=");
    ASSERT_TRUE(sheet->IsInputOpen());
    EXPECT_TRUE(sheet->IsEditingFormula());
    EXPECT_EQ(EntryBar(), "=");
    Drag("A1", "A2");
    EXPECT_EQ(Editing(), "=Sum(A1:A2)");
    EXPECT_EQ(EntryBar(), "=Sum(A1:A2)");
    Type("*2");
    EXPECT_EQ(EntryBar(), "=Sum(A1:A2)*2");
    Key("return");
    EXPECT_FALSE(sheet->IsInputOpen());
    // A1 holds 2 and A2 holds 3, so (2 + 3) * 2.
    EXPECT_EQ(Shown("A3"), "10");
    // Return commits and moves the active cell down, from row 3 to row 4.
    Run("local column, row = zivu.GetActiveCell(area); equal(row, 4)");

    // The entry is one step of undo. (The area's Undo command reaches it through the interface's command table.)
    sheet->DoUndo();
    EXPECT_EQ(Shown("A3"), "");
}

TEST_F(CellInput, APickOnAScrolledSheetNamesTheCellUnderThePointer)
{
    Run("zivu.SetCellReal(area, 4, 6, 7); zivu.ScrollDocument(area, 3, 4, 2)");
    // Both offsets must really be above zero, or the picks below would pass even if scrolling were
    // ignored.
    ASSERT_GT(VCellView::GetCellArea(sheet->FindPane(1, 1))->GetVirtualX(), 0);
    ASSERT_GT(VCellView::GetCellArea(sheet->FindPane(1, 1))->GetVirtualY(), 0);
    Click("E8");
    Type("=");
    Click("D6");
    EXPECT_EQ(EntryBar(), "=D6");
    Drag("D6", "F9");
    // The entry already ends in a reference, so the second pick is joined with a plus, and the
    // range isn't wrapped in Sum as it is right after the equals sign.
    EXPECT_EQ(EntryBar(), "=D6+D6:F9");
}

TEST_F(CellInput, EscapeCancelsAndAnotherCellCommits)
{
    Run("zivu.SetCellString(area, 2, 2, 'old')");
    DoubleClick("B2");
    ASSERT_TRUE(sheet->IsInputOpen());
    EXPECT_EQ(Editing(), "old");
    // A double click opens the cell's text with the caret at its end, so typing appends.
    Type("er");
    EXPECT_EQ(EntryBar(), "older");
    Key("escape");
    EXPECT_FALSE(sheet->IsInputOpen());
    EXPECT_EQ(Shown("B2"), "old");
    // The bar gives up the cancelled text too and returns to what the cell holds.
    EXPECT_EQ(EntryBar(), "old");

    Click("B2");
    // After a single click, typing replaces the old text instead of adding to it.
    Type("new");
    // The entry isn't a formula, so a click on another cell commits it and makes that cell
    // current; the bar then shows the empty C3.
    Click("C3");
    EXPECT_EQ(Shown("B2"), "new");
    EXPECT_EQ(EntryBar(), "");
}

TEST_F(CellInput, TheEditorsPassTheKeyEventToTheHostOnce)
{
    // The host's method notes each character it is given and takes the x by returning true, so the
    // x must not reach the cell.
    Run(R"(
        keys = {}
        qx.method("Keys", function(area, event, modifiers, column, row, character)
            keys[#keys + 1] = character
            return character == string.byte("x")
        end)
    )");
    sheet->SetEventCallback(TBEvent::kKeyDown, VText("Keys"));
    Click("A1");
    Type("ax");
    Key("tab");
    EXPECT_EQ(Shown("A1"), "a");
    // Three keys were pressed: a, x and tab. A key handed on by both the view and the editor would
    // be counted twice.
    Run("equal(#keys, 3)");
}

TEST_F(CellInput, AFilterRejectsKeysAndShowsItsTemplate)
{
    tbStyle digits;
    digits.SetInputFilter(sheet->AddInputFilter(VText("&9")));
    StyleCell("A1", digits);
    Click("A1");
    // The letter is refused and the digits around it are kept.
    Type("1a2");
    Key("return");
    EXPECT_EQ(Shown("A1"), "12");

    tbStyle dated;
    dated.SetInputFilter(sheet->AddInputFilter(VText("&9##-##")));
    StyleCell("B1", dated);
    DoubleClick("B1");
    ASSERT_TRUE(sheet->GetEditBox());
    VText shown;
    sheet->GetEditBox()->GetUnfilteredText(shown);
    // An empty entry shows the filter's template, and showing it doesn't count as a change.
    EXPECT_EQ(shown.ToUTF8(), "__-__");
    EXPECT_FALSE(sheet->GetEditBox()->HasChanged());
    Type("1234");
    sheet->GetEditBox()->GetUnfilteredText(shown);
    // The digits fill the open places in turn and step over the dash.
    EXPECT_EQ(shown.ToUTF8(), "12-34");
}

TEST_F(CellInput, ALockedCellOpensNoEditorAndBackspaceWarns)
{
    Run("zivu.SetCellString(area, 1, 1, 'kept')");
    tbStyle locked;
    locked.SetLocked(kFlagOn);
    StyleCell("A1", locked);
    DoubleClick("A1");
    EXPECT_FALSE(sheet->IsInputOpen());
    // The double click and this key do nothing, and without an alert: the count of one below
    // covers the whole test, and backspace accounts for it.
    Type("z");
    EXPECT_FALSE(sheet->IsInputOpen());
    Key("backspace");
    EXPECT_EQ(Shown("A1"), "kept");
    Run("equal(#qx.alerts(), 1)");
    // The bar refuses the focus as well, so the locked cell can't be edited by that way either.
    EXPECT_FALSE(sheet->GetInputEditor()->AskFocus());
}

TEST_F(CellInput, BackspaceStartsAnEmptyEntryThatOnlyACommitApplies)
{
    Run("zivu.SetCellString(area, 1, 1, 'gone')");
    Click("A1");
    // Backspace doesn't clear the cell directly. It opens an entry with empty text, and the cell
    // keeps its value until return commits.
    Key("backspace");
    ASSERT_TRUE(sheet->IsInputOpen());
    EXPECT_EQ(Editing(), "");
    EXPECT_EQ(EntryBar(), "");
    EXPECT_EQ(Shown("A1"), "gone");
    Key("return");
    EXPECT_EQ(Shown("A1"), "");
}

TEST_F(CellInput, TypingInTheEntryBarEchoesIntoTheCell)
{
    Click("B2");
    // From here the keys go to the bar, and the editor in the cell has to follow them.
    ASSERT_TRUE(sheet->GetInputEditor()->AskFocus());
    Type("=1+1");
    EXPECT_TRUE(sheet->IsEditingFormula());
    EXPECT_EQ(Editing(), "=1+1");
    Key("return");
    EXPECT_EQ(Shown("B2"), "2");

    // A line break alone is an edit that reaches the cell.
    Run("zivu.SetCellString(area, 2, 3, 'ab')");
    Click("B3");
    ASSERT_TRUE(sheet->GetInputEditor()->AskFocus());
    // With ctrl, return adds a line break to the text; the plain return after it commits.
    Key("ctrl+return");
    Key("return");
    // Two letters and the line break make three characters.
    Run("equal(#zivu.GetCellString(area, 2, 3), 3)");
}

TEST_F(CellInput, PickedReferencesJoinWhatPrecedesThem)
{
    // A reference right after an operator is simply added, and one after another reference gets a
    // plus. A range right after the equals sign is wrapped in Sum and keeps the direction of the
    // drag, B5:B2. After a digit the reference is added with nothing between.
    const struct {
        const char* typed;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"=", "B3", "B3", "=B3"},         {"=A1", "C2", "C2", "=A1+C2"}, {"=A1*", "C2", "C2", "=A1*C2"},
        {"=", "B5", "B2", "=Sum(B5:B2)"}, {"=1", "A1", "B4", "=1A1:B4"},
    };
    for (const auto& [typed, from, to, expected] : cases) {
        SCOPED_TRACE(typed);
        Click("E9");
        Type(typed);
        Drag(from, to);
        EXPECT_EQ(Editing(), expected);
        // Drops the entry, so that the next case starts from an empty E9 again.
        Key("escape");
    }
}

TEST_F(CellInput, HeaderDragsPickWholeColumnsOrRows)
{
    Click("E9");
    Type("=");
    Run("qx.drag(" + HeaderAt(true, 3) + ", " + HeaderAt(true, 5) + "); qx.play()");
    EXPECT_TRUE(sheet->IsInputOpen());
    // A whole column is written as a range from row 1 to the sheet's last row, so the expected
    // text depends on the sheet's size.
    EXPECT_EQ(Editing(), "=Sum(C1:E" + std::to_string(sheet->GetCellRowCount()) + ")");
    Key("escape");

    Click("E9");
    Type("=");
    Run("qx.drag(" + HeaderAt(false, 3) + ", " + HeaderAt(false, 5) + "); qx.play()");
    VText last;
    // Whole rows run from column A to the last column, whose letters are made from its number.
    VCellView::ColumnNumberToString(last, sheet->GetCellColCount());
    EXPECT_EQ(Editing(), "=Sum(A3:" + last.ToUTF8() + "5)");
}

TEST_F(CellInput, TheCornerSelectsEverythingUnlessTheHostTakesTheClick)
{
    VSplittedPane* pane = sheet->FindPane(1, 1);
    int32_t x = 0;
    int32_t y = 0;
    pane->GetPosInDesktop(x, y);
    // The corner begins at the pane's own origin, so 5 pixels in lands on it.
    const std::string corner = std::to_string(x + 5) + ", " + std::to_string(y + 5);
    Run("qx.click(" + corner + "); qx.wait(2); qx.play()");
    EXPECT_TRUE(sheet->IsRangeSelected(VCellRange::All()));

    // Undoes the first click's selection; otherwise everything would still be selected and the
    // last check would fail.
    sheet->SelectCell(2, 2, CellSelectionAction::kReplace, 2, 2, false);
    // A host method that returns true takes the click, and the view then leaves the selection
    // alone.
    Run("qx.method('Take', function() return true end)");
    sheet->SetEventCallback(TBEvent::kClicked, VText("Take"));
    Run("qx.click(" + corner + "); qx.wait(2); qx.play()");
    EXPECT_FALSE(sheet->IsRangeSelected(VCellRange::All()));
}

TEST_F(CellInput, TheEntryBarsMenuInsertsFunctionsNamesAndFields)
{
    Run("qx.sql[[CREATE TABLE Orders (Customer VARCHAR(20), Total REAL)]]; zivu.SetCellName(area, 3, 4, 'Rate')");
    Click("B2");
    tbInputEditor& bar = *sheet->GetInputEditor();
    ASSERT_TRUE(bar.AskFocus());
    Type("=");
    bar.DoCommand(&bar, tbInputEditor::kInsertFunction, 17);
    EXPECT_EQ(EntryBar(), "=Sum()");
    // The caret stands between the parentheses, after the five characters of =Sum( so that the
    // next insertion becomes the argument.
    EXPECT_EQ(bar.GetSelectionStart(), 5);
    bar.DoCommand(&bar, tbInputEditor::kInsertCellName, 1);
    EXPECT_EQ(EntryBar(), "=Sum(Rate)");
    Type(";");
    // The table's number is in the upper 16 bits and the field's in the lower: table 1, field 2
    // gives Total of Orders.
    bar.DoCommand(&bar, tbInputEditor::kInsertField, 1 << 16 | 2);
    EXPECT_EQ(EntryBar(), "=Sum(Rate;[Orders]Total)");
    EXPECT_EQ(Editing(), EntryBar());
    EXPECT_TRUE(sheet->IsEditingFormula());
    // Zero picks no name and leaves the text as it was.
    bar.DoCommand(&bar, tbInputEditor::kInsertCellName, 0);
    EXPECT_EQ(EntryBar(), "=Sum(Rate;[Orders]Total)");
}

TEST_F(CellInput, APictureCellOpensThePictureEditor)
{
    sheet->SetCellValue(2, 2, VPictureRecorder(0, 0, 30, 20).GetImage());
    DoubleClick("B2");
    ASSERT_TRUE(sheet->HasInputBox());
    // The open box isn't a text editor, so GetEditBox gives null, and the box has to be fetched as
    // the frame over the cell.
    EXPECT_FALSE(sheet->GetEditBox());
    auto* box = dynamic_cast<tbPictBox*>(sheet->GetPaneCellFrame(2, 2, nullptr));
    ASSERT_TRUE(box);
    // Unlike in a text cell, backspace leaves the picture; it takes the cut command to empty the
    // box.
    Key("backspace");
    EXPECT_FALSE(box->IsEmpty());
    EXPECT_EQ(box->GetEditCommandsStatus(), kCanCut | kCanCopy | kCanPaste | kCanClear);
    EXPECT_TRUE(box->DoCommand(nullptr, kCutCommand, 0));
    EXPECT_TRUE(box->IsEmpty());
    EXPECT_EQ(box->GetEditCommandsStatus(), kCanPaste);
    Key("tab");
    EXPECT_FALSE(sheet->HasInputBox());
    const auto value = sheet->GetCellValue(2, 2);
    ASSERT_TRUE(value);
    // After the commit the cell still has a value of the image kind, but one without a valid
    // picture.
    EXPECT_EQ(value->GetValueKind(), kValueImage);
    EXPECT_FALSE(static_cast<const VImageData&>(*value).IsValid());
}

// The view hands every edit command to the open editor, and the picture editor has nothing to select: Select All,
// by its key or by the corner between the headers, once went back and forth between the two without end.
TEST_F(CellInput, SelectAllInThePictureEditorKeepsItOpen)
{
    sheet->SetCellValue(2, 2, VPictureRecorder(0, 0, 30, 20).GetImage());
    DoubleClick("B2");
    auto* box = dynamic_cast<tbPictBox*>(sheet->GetPaneCellFrame(2, 2, nullptr));
    ASSERT_TRUE(box);
    Key("ctrl+a");
    // The same command given directly to the view, which passes it on to the open box.
    EXPECT_TRUE(sheet->DoCommand(sheet, kSelectAllCommand, 0));
    // It has to be the very same box: one closed and opened again would be a different object.
    ASSERT_EQ(sheet->GetPaneCellFrame(2, 2, nullptr), box);
    EXPECT_FALSE(box->IsEmpty());
    Key("tab");
    EXPECT_FALSE(sheet->HasInputBox());
}

TEST_F(CellInput, TheEntryBarsEdgeDragsToOneToEightLines)
{
    // The editor sits two levels below the control, and the cast depends on that nesting.
    auto& control = static_cast<tbInputControl&>(*sheet->GetInputEditor()->GetParent()->GetParent());
    const int16_t line = control.GetLineHeight();
    // Grabs the control's lowest row of pixels. Position and height are read again at each call,
    // since the drag before has moved the edge.
    const auto dragEdge = [&](int32_t by) {
        int32_t x = 0;
        int32_t y = 0;
        control.GetPosInDesktop(x, y);
        const int32_t edge = y + control.GetHeight() - 1;
        Run("qx.drag(" + std::to_string(x + 50) + ", " + std::to_string(edge) + ", " + std::to_string(x + 50) + ", "
            + std::to_string(edge + by) + "); qx.play()");
    };
    dragEdge(3 * line);
    EXPECT_EQ(control.GetLineCount(), 4);
    // Four lines: the first one and the three dragged. The height has 6 pixels besides the lines.
    EXPECT_EQ(control.GetHeight(), 4 * line + 6);
    // Four lines and twenty more stop at 8; twenty fewer then stop at 1.
    dragEdge(20 * line);
    EXPECT_EQ(control.GetLineCount(), 8);
    dragEdge(-20 * line);
    EXPECT_EQ(control.GetLineCount(), 1);
}

TEST_F(CellInput, APasteOrCutInTheCellReachesTheEntryBarSoThatTypingThereKeepsIt)
{
    Click("B2");
    Type("abc");
    Key("shift+home");
    Key("ctrl+c");
    // Drops the selection made for the copy, so that the paste adds to the text instead of
    // replacing it.
    Key("end");
    Key("ctrl+v");
    EXPECT_EQ(Editing(), "abcabc");
    EXPECT_EQ(EntryBar(), "abcabc");
    Key("shift+left");
    Key("ctrl+x");
    EXPECT_EQ(EntryBar(), "abcab");
    ASSERT_TRUE(sheet->GetInputEditor()->AskFocus());
    // The bar adds to its own text. Had it missed the paste or the cut, the commit would write its
    // older text over the cell's.
    Type("!");
    Key("return");
    EXPECT_EQ(Shown("B2"), "abcab!");
}

} // namespace
