// What the keys do to the grid while nothing, or an entry, is open.
#include "core/strings/VString.h"
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/pictures/tbPictureList.h"
#include "model/styles/tbStyle.h"
#include "sheetview/input/tbEditBox.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/model/SheetTest.h"

#include <string>

namespace {

// Plays keys into a focused grid and checks the current cell, the stored text and whether an entry
// is open. Key and Type queue their input in the script and play it at once, so the next line can
// check the result. Where the KeyResult matters, a VKeySwitch goes straight to the grid or its
// edit box instead. Tests on this fixture start at column 2, row 2.
class Keys : public AreaTest {
protected:
    Keys()
    {
        Run("area = qx.window{}");
        sheet = AreaOf("area").GetTabulon();
        Go(2, 2);
    }

    // Replaces the selection, so a range left by an earlier step is gone too.
    void Go(int32_t column, int32_t row)
    {
        sheet->SelectCell(column, row, CellSelectionAction::kReplace, column, row, false);
        sheet->AskFocus();
    }
    void Key(const std::string& key) { Run("qx.key('" + key + "'); qx.play()"); }
    void Type(const std::string& text) { Run("qx.type('" + text + "'); qx.play()"); }
    std::pair<int32_t, int32_t> Current() const
    {
        std::pair<int32_t, int32_t> cell;
        sheet->GetCurrentCell(cell.first, cell.second);
        return cell;
    }
    std::string Shown(int32_t column, int32_t row)
    {
        VText text;
        sheet->GetCellString(text, column, row);
        return text.ToUTF8();
    }

    tbTabulon* sheet;
};

TEST_F(Keys, EnterCommitsAndThenMovesAsItsModeSays)
{
    // The pairs are column and row: from {2, 2}, {3, 2} is one column on and {2, 3} one row down.
    const struct {
        TBEnterKey mode;
        std::pair<int32_t, int32_t> after;
    } cases[] = {{TBEnterKey::kStay, {2, 2}}, {TBEnterKey::kAsTab, {3, 2}}, {TBEnterKey::kAsReturn, {2, 3}}};
    for (const auto& [mode, after] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        sheet->SetInputEK(mode);
        Go(2, 2);
        Type("7");
        Key("enter");
        EXPECT_FALSE(sheet->IsInputOpen());
        EXPECT_EQ(Shown(2, 2), "7");
        EXPECT_EQ(Current(), after);
    }
}

TEST_F(Keys, ArrowsLeaveTheEditorAtItsEdgeUnlessTheModeKeepsThem)
{
    // The caret stands at 2 after typing. Left takes it to 1 and the first right back to 2; the
    // second right finds it at the end, so it commits and moves to column 3.
    Type("ab");
    Key("left");
    EXPECT_TRUE(sheet->IsInputOpen());
    EXPECT_EQ(Current(), std::pair(2, 2));
    Key("right");
    Key("right");
    EXPECT_FALSE(sheet->IsInputOpen());
    EXPECT_EQ(Shown(2, 2), "ab");
    EXPECT_EQ(Current(), std::pair(3, 2));

    sheet->SetInputAK(TBArrowKeys::kAll);
    Type("cd");
    // The first right is already at the text's end, and three lefts are one more than its two
    // characters, so both edges are tried.
    for (const char* arrow : {"right", "down", "up", "left", "left", "left"})
        Key(arrow);
    EXPECT_TRUE(sheet->IsInputOpen());
    EXPECT_EQ(Current(), std::pair(3, 2));
}

TEST_F(Keys, HiddenLinesArePassedAndTheEdgesStop)
{
    // With row 3 hidden, down goes from row 2 to row 4, and up later goes from 4 back to 2.
    sheet->SetRowVisible(3, false, RedrawMode::kNone);
    Key("down");
    EXPECT_EQ(Current(), std::pair(2, 4));
    Go(1, 1);
    Key("up");
    Key("left");
    EXPECT_EQ(Current(), std::pair(1, 1));

    // With whole rows selected, left has no column to move to, while up still moves and selects
    // the row it reaches.
    sheet->SetCellSelectionMode(CellSelectionMode::kRowRanges);
    Go(2, 4);
    Key("left");
    EXPECT_EQ(Current(), std::pair(2, 4));
    Key("up");
    EXPECT_EQ(Current(), std::pair(2, 2));
    EXPECT_TRUE(sheet->IsRowSelected(2));

    sheet->SetCellSelectionMode(CellSelectionMode::kNone);
    for (const char* key : {"down", "return", "tab"})
        Key(key);
    EXPECT_EQ(Current(), std::pair(2, 2));
}

TEST_F(Keys, WithoutASelectionTriggerReturnWalksTheSelectionWhileTyping)
{
    sheet->SetSelectionTrigger(0);
    sheet->SelectCellRange({2, 2, 3, 3}, CellSelectionAction::kReplace, 2, 2, false);
    // Return goes down a column of the range before it takes the next: (2, 2), (2, 3), then (3,
    // 2). Down doesn't leave the entry there, so "3" is stored only by the last return.
    Type("1");
    Key("return");
    Type("2");
    Key("return");
    Type("3");
    Key("down");
    EXPECT_EQ(Current(), std::pair(3, 2));
    EXPECT_EQ(Shown(2, 2), "1");
    EXPECT_EQ(Shown(2, 3), "2");
    Key("return");
    EXPECT_EQ(Shown(3, 2), "3");
}

TEST_F(Keys, CtrlTabCommitsAndLeavesTheGrid)
{
    Type("6");
    // An open entry gets the key first, and its text must be stored by the time the result asks to
    // leave. Without an entry the grid answers itself, and shift, the last flag, turns the
    // direction round.
    VKeySwitch tab(0, kKeyTab, true, false, false);
    EXPECT_EQ(sheet->GetEditBox()->TryKey(tab), KeyResult::kLeaveForward);
    EXPECT_FALSE(sheet->IsInputOpen());
    EXPECT_EQ(Shown(2, 2), "6");
    VKeySwitch back(0, kKeyTab, false, true, true);
    EXPECT_EQ(sheet->DoKey(back), KeyResult::kLeaveBackward);
    EXPECT_EQ(Current(), std::pair(2, 2));
}

TEST_F(Keys, ArrowsMoveSelectedPicturesAndNotTheCell)
{
    tbPictureList& pictures = sheet->GetPictureList();
    // PasteImage returns the place in the list that GetNth takes.
    tbPicture& picture = *pictures.GetNth(sheet->PasteImage(1, 1, VPictureRecorder(0, 0, 40, 20).GetImage()));
    picture.FromRect(*sheet, {30, 30, 40, 20}, true);
    picture.SetSelected(true);
    // A plain arrow moves the picture by 1 pixel and ctrl by 10, so 30, 30 becomes 40, 31.
    Key("down");
    Key("ctrl+right");
    const VRect place = picture.GetCoords(*sheet, true);
    EXPECT_EQ(place.GetX(), 40);
    EXPECT_EQ(place.GetY(), 31);
    EXPECT_EQ(Current(), std::pair(2, 2));
    Key("delete");
    EXPECT_EQ(pictures.GetCount(), 0);
}

TEST_F(Keys, PageDownTurnsARowsWorthAndStopsAtTheEnd)
{
    VCellScrolledView& strip = *VCellView::GetCellArea(sheet->FindPane(1, 1));
    Key("pagedown");
    const int32_t top = strip.GetVirtualY();
    EXPECT_GT(top, 0);
    // The offset must equal the top of the row found there, so a page starts with a whole row.
    EXPECT_EQ(sheet->GetRowTop(sheet->FindRow(top, true), true), top);
    Key("pageup");
    EXPECT_EQ(strip.GetVirtualY(), 0);

    // Five rows leave nothing to turn to, so the offset stays 0.
    sheet->SetCellRowCount(5, true);
    Key("pagedown");
    EXPECT_EQ(strip.GetVirtualY(), 0);
}

TEST_F(Keys, ForwardDeleteClearsValuesButNotStyles)
{
    Run("zivu.SetCellString(area, 2, 2, 'x')");
    tbStyle bold;
    // The size is the mark by which the style is recognised after the delete.
    bold.GetFont().SetSize(20);
    sheet->AddRangeStyle({2, 2, 2, 2}, bold);
    Key("delete");
    EXPECT_EQ(Shown(2, 2), "");
    tbStyle style;
    sheet->GetCellStyle(style, 2, 2, false);
    EXPECT_EQ(style.GetFont().GetSize(), 20);
}

/// Where the area's command of recomputing is enabled, as a plain area's commands are.
class RecomputeKey : public SheetTest {};

TEST_F(RecomputeKey, CtrlEqualsRecomputesEveryFormula)
{
    // The count shows how often the formula is evaluated: once on entry, again for ctrl and =, and
    // not when shift is held too.
    int calls = 0;
    data.language.Methods().Define("Tick", [&](auto) { return workbench::Value(double(++calls)); });
    Enter("A1", "=Tick");
    EXPECT_EQ(Number("A1"), 1);
    VKeySwitch recompute(u'=', KeyCode{'='}, true, false, false);
    EXPECT_EQ(sheet.DoKey(recompute), KeyResult::kHandled);
    EXPECT_EQ(Number("A1"), 2);
    VKeySwitch shifted(u'=', KeyCode{'='}, true, false, true);
    sheet.DoKey(shifted);
    EXPECT_EQ(Number("A1"), 2);
}

} // namespace
