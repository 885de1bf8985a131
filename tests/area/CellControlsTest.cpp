// Controls in cells: bound to a host variable or an element of an array, written on use, following the host, and
// calling their method after the event.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/values/VArrayValue.h"
#include "core/values/VScalars.h"
#include "gridview/panes/VCellScrolledView.h"
#include "host/VEngine.h"
#include "model/cells/tbCellData.h"
#include "model/controls/tbCellControl.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"
#include "tests/support/area/AreaTest.h"
#include "ui/commands/VCommand.h"
#include "ui/controls/VControl.h"

namespace {

using namespace test;

class CellControls : public AreaTest {
protected:
    CellControls()
    {
        // The method notes its cell and what cell 1, 1 holds when it runs, so a test can tell from
        // the length of notes whether the call has come yet, and from the entries where it came
        // from.
        Run(R"lua(
            area = qx.window{}
            notes = {}
            qx.method("Used", function(area, column, row, variable)
                notes[#notes + 1] = {column, row, zivu.GetCellReal(area, 1, 1)}
            end)
        )lua");
        sheet = AreaOf("area").GetTabulon();
    }

    tbCellControl* ControlAt(int32_t column, int32_t row) const
    {
        // The cell's frame need not be a control, so its kind is compared before the cast. The
        // result is null for a cell without a control, and otherwise belongs to the sheet: fetch
        // it again after an action that may remove it.
        VFrame* frame = sheet->GetPaneCellFrame(column, row, VCellView::GetCellArea(sheet->FindPane(1, 1)));
        return frame && frame->GetKind() == tbCellControl::kKind ? static_cast<tbCellControl*>(frame) : nullptr;
    }

    /// As the inner control does when the user clicks or chooses in it.
    static void Use(tbCellControl& control)
    {
        VControl* inner = control.GetControl();
        // This carries out the command with the value it holds now, so a test sets that value
        // first. The variable is written before this returns, while the cell's method waits for
        // Settle.
        inner->DoCommand(inner, inner->GetCommand(), 0);
    }

    void Settle()
    {
        // Until this has run, a control still holds the value it read before the host's last
        // change, and the methods of used controls haven't been called.
        sheet->CheckRedraw();
        bench->loop.Settle();
    }

    static VariableBlock Variable(const char* name)
    {
        VariableBlock variable{};
        // With kByPrefix the range comes from the name itself. The names passed here have no
        // prefix, unlike <>flags.
        gEngine->GetVariable(variable, VText(name), EngineVarRange::kByPrefix);
        return variable;
    }

    // Borrowed from the area, which the constructor opens; the fixture never disposes of it.
    tbTabulon* sheet;
};

TEST_F(CellControls, ACheckBoxOnAnElementWritesItAndFollowsTheHost)
{
    // The reference comes back as flags{3}, without its <>: the prefix is kept apart, as the range
    // that is checked below. The 8 in cell 1, 1 is there for the method to note.
    Run(R"lua(
        qx.set("<>flags", {false, false, false, false})
        zivu.SetCellReal(area, 1, 1, 8)
        zivu.SetCellControl(area, 2, 2, 3, "<>flags{3}", "Used", "Third")
        equal({zivu.GetCellControl(area, 2, 2)}, {3, "flags{3}", "Used", "Third"})
        equal({zivu.GetCellControl(area, 1, 1)}, {0, "", "", ""})
    )lua");
    tbCellControl* box = ControlAt(2, 2);
    ASSERT_TRUE(box);
    VText name;
    // GetVarName leaves out the index as well, while GetVarReference, used on the copy below,
    // includes it.
    box->GetVarName(name);
    EXPECT_EQ(name.ToUTF8(), "flags");
    EXPECT_EQ(box->GetVarRange(), EngineVarRange::kInterprocess);

    // This changes the command's value alone; the array is written when the control is used.
    box->GetCommand()->SetValue(nullptr, std::make_unique<VBoolean>(true), RedrawMode::kNone);
    Use(*box);
    // Element 3 has changed already, but the method hasn't run, so that it can't interrupt the
    // event that caused it.
    Run("equal(qx.get('<>flags'), {false, false, true, false}); equal(#notes, 0)");
    Settle();
    Run("equal(notes, {{2, 2, 8}})");

    // The box holds true and the other elements are set to true, so false can only come from
    // element 3.
    Run("qx.set('<>flags', {true, true, false, true})");
    Settle();
    ASSERT_TRUE(box->GetCommand()->GetValue());
    EXPECT_FALSE(box->GetCommand()->GetValue()->GetBoolean());

    VHandle bytes = nullptr;
    VHandleStream out(&bytes);
    out.OpenWriting();
    box->ToStream(&out);
    out.CloseWriting();
    VHandleStream in(&bytes);
    in.OpenReading();
    // The control writes its frame kind before the rest. FromStream expects both that and the
    // control kind after it to have been read, and takes the latter as a parameter, so these two
    // reads must stay in this order.
    EXPECT_EQ(static_cast<OSType>(in.GetLong()), tbCellControl::kKind);
    const int32_t kind = in.GetLong();
    const std::unique_ptr<tbCellControl> copy(tbCellControl::FromStream(kind, &in));
    in.CloseReading();
    // The copy is checked after the bytes are gone, so it may not refer to them.
    gMemory->DisposeHandle(bytes);
    ASSERT_TRUE(copy);
    VText text;
    copy->GetVarReference(text);
    EXPECT_EQ(text.ToUTF8(), "flags{3}");
    EXPECT_EQ(copy->GetVarRange(), EngineVarRange::kInterprocess);
    copy->GetControlTitle(text);
    EXPECT_EQ(text.ToUTF8(), "Third");
    EXPECT_EQ(copy->GetControlKind(), TBControlKind::kCheckBox);
    copy->DoDispose();
}

TEST_F(CellControls, APushButtonWritesWhatItLastReadAndQueuesItsMethod)
{
    Run(R"lua(
        qx.set("Count", 4)
        zivu.SetCellControl(area, 3, 1, 1, "Count", "Used", "Go")
        qx.set("Count", 5)
    )lua");
    // The button was set up with 4. Settling brings it the 5, which is the value it then holds
    // when it is used.
    Settle();
    tbCellControl* button = ControlAt(3, 1);
    ASSERT_TRUE(button);
    Run("qx.set('Count', 9)");
    Use(*button); // before the host's notification of 9 arrives
    // The 5 that the button last read replaces the host's newer 9.
    Run("equal(qx.get('Count'), 5)");
    Settle();
    // The third number is 0 because nothing was put into cell 1, 1.
    Run("equal(notes, {{3, 1, 0}})");
}

TEST_F(CellControls, ADropDownShowsTheArrayAndSetsItsCurrentElement)
{
    Run(R"lua(
        qx.set("fruits", {"apple", "pear", "plum"})
        zivu.SetCellControl(area, 1, 3, 4, "fruits", "", "")
    )lua");
    tbCellControl* list = ControlAt(1, 3);
    ASSERT_TRUE(list && list->GetCommand()->GetChoiceList());
    EXPECT_EQ(list->GetCommand()->GetChoiceList()->GetCount(), 3);
    // Choices count from 1, so 3 is plum, and using the list makes 3 the current element of the
    // array.
    list->GetCommand()->SetValueFromChoiceList(nullptr, 3, RedrawMode::kNone);
    Use(*list);
    EXPECT_EQ(Variable("fruits").array.current, 3);
}

TEST_F(CellControls, AComboBoxWritesATypedValueIntoElementZero)
{
    Run(R"lua(
        qx.set("fruits", {"apple", "pear"})
        zivu.SetCellControl(area, 1, 3, 5, "fruits", "", "")
    )lua");
    tbCellControl* combo = ControlAt(1, 3);
    ASSERT_TRUE(combo);
    // The value is not among the elements, so there is no element to make current: the current one
    // becomes 0, and the text goes into element 0, which leaves apple and pear alone.
    combo->GetCommand()->SetValue(nullptr, std::make_unique<VText>("kiwi"), RedrawMode::kNone);
    Use(*combo);
    const VariableBlock fruits = Variable("fruits");
    EXPECT_EQ(fruits.array.current, 0);
    VText first;
    VEngine::GetArrayValue(fruits, 0)->ToString(first);
    EXPECT_EQ(first.ToUTF8(), "kiwi");
}

TEST_F(CellControls, KindZeroTakesTheContentAndKeepsTheStyle)
{
    // Kinds run from 1 to 5, with 0 to clear the cell, so 6 is refused with error 5. Row 0 is
    // outside the sheet and gives error 61.
    Run(R"lua(
        zivu.SetCellReal(area, 1, 1, 3)
        zivu.SetCellFormula(area, 2, 1, "=A1*2")
        equal(zivu.GetCellReal(area, 2, 1), 6)
        fails(5, zivu.SetCellControl, area, 1, 1, 6, "", "", "")
        fails(61, zivu.SetCellControl, area, 1, 0, 1, "", "", "")
    )lua");
    tbStyle style;
    style.GetFont().SetSize(20);
    // The style is set while the cell still has its number, so that clearing the content has
    // something to keep.
    sheet->SetOwnStyle(1, 1, tbStyleRef(style));
    Run(R"lua(
        zivu.SetCellControl(area, 1, 1, 0, "", "", "")
        equal(zivu.GetCellReal(area, 2, 1), 0)
    )lua");
    // The cell has no content any more but must still be stored, since its style lives in its
    // data.
    ASSERT_TRUE(sheet->GetCellData(1, 1));
    EXPECT_TRUE(sheet->GetCellData(1, 1)->GetStyle());
    EXPECT_FALSE(ControlAt(1, 1));
}

TEST_F(CellControls, CopiesShareTheirCommandAndTheInnerControlFitsTheCell)
{
    Run("zivu.SetCellControl(area, 1, 1, 3, 'Flag', '', 'Flag')");
    tbCellControl* box = ControlAt(1, 1);
    ASSERT_TRUE(box);
    // A clone gets an inner control of its own but the same command, so a value set through either
    // shows in both.
    auto* copy = static_cast<tbCellControl*>(box->Clone(nullptr, nullptr));
    copy->GetCommand()->SetValue(nullptr, std::make_unique<VBoolean>(true), RedrawMode::kNone);
    EXPECT_TRUE(box->GetCommand()->GetValue()->GetBoolean());
    copy->SetSize(100, 20, RedrawMode::kNone);
    // The inner control is 2 narrower and 1 lower than its cell: 100 by 20 gives 98 by 19.
    EXPECT_EQ(copy->GetControl()->GetWidth(), 98);
    EXPECT_EQ(copy->GetControl()->GetHeight(), 19);
    // Disposing of one copy may not take the command along, because the box in the sheet goes on
    // using it.
    DisposeFrame(copy);
    EXPECT_TRUE(box->GetCommand()->GetValue()->GetBoolean());
}

TEST_F(CellControls, AControlSurvivesSaveAndLoadAndListensAgain)
{
    // The document is loaded into a second window, so the control found there was built from the
    // stored bytes.
    Run(R"lua(
        qx.set("<>flags", {false, false, false})
        zivu.SetCellControl(area, 2, 2, 3, "<>flags{2}", "Used", "Second")
        local document = zivu.AreaToBlob(area)
        other = qx.window{}
        zivu.BlobToArea(other, document)
        equal({zivu.GetCellControl(other, 2, 2)}, {3, "flags{2}", "Used", "Second"})
    )lua");
    tbTabulon* loaded = AreaOf("other").GetTabulon();
    // ControlAt looks in the fixture's own sheet, so the frame is fetched from the loaded one
    // here.
    VFrame* frame = loaded->GetPaneCellFrame(2, 2, VCellView::GetCellArea(loaded->FindPane(1, 1)));
    ASSERT_TRUE(frame && frame->GetKind() == tbCellControl::kKind);
    auto& box = static_cast<tbCellControl&>(*frame);
    // The flags were all false when the document was saved. The box can become true only if it
    // listens to the host again after loading.
    Run("qx.set('<>flags', {false, true, false})");
    Settle();
    ASSERT_TRUE(box.GetCommand()->GetValue());
    EXPECT_TRUE(box.GetCommand()->GetValue()->GetBoolean());
}

TEST_F(CellControls, EveryKindComesBackFromTheDocumentAndFollowsTheHostAgain)
{
    // Kinds 1, 2, 4 and 5 stand in rows 1 to 4; the check box, kind 3, has the test before this
    // one. The fruits change after the load, from three to two.
    Run(R"lua(
        qx.set("Count", 4)
        qx.set("fruits", {"apple", "pear", "plum"})
        zivu.SetCellControl(area, 1, 1, 1, "Count", "Used", "Go")
        zivu.SetCellControl(area, 1, 2, 2, "Count", "", "Choice")
        zivu.SetCellControl(area, 1, 3, 4, "fruits", "Used", "")
        zivu.SetCellControl(area, 1, 4, 5, "fruits", "", "Fruit")
        other = qx.window{}
        zivu.BlobToArea(other, zivu.AreaToBlob(area))
        equal({zivu.GetCellControl(other, 1, 1)}, {1, "Count", "Used", "Go"})
        equal({zivu.GetCellControl(other, 1, 2)}, {2, "Count", "", "Choice"})
        equal({zivu.GetCellControl(other, 1, 3)}, {4, "fruits", "Used", ""})
        equal({zivu.GetCellControl(other, 1, 4)}, {5, "fruits", "", "Fruit"})
        qx.set("fruits", {"fig", "kiwi"})
    )lua");
    tbTabulon* loaded = AreaOf("other").GetTabulon();
    // Settle would check the fixture's sheet, so the same two steps are done here for the loaded
    // one.
    loaded->CheckRedraw();
    bench->loop.Settle();
    const auto loadedAt = [&](int32_t row) -> tbCellControl* {
        VFrame* frame = loaded->GetPaneCellFrame(1, row, VCellView::GetCellArea(loaded->FindPane(1, 1)));
        return frame && frame->GetKind() == tbCellControl::kKind ? static_cast<tbCellControl*>(frame) : nullptr;
    };
    // In the order of the rows, so that row - 1 is the index.
    const TBControlKind kinds[] = {TBControlKind::kPushButton, TBControlKind::kRadioButton, TBControlKind::kDropDown,
                                   TBControlKind::kComboBox};
    for (int32_t row = 1; row <= 4; ++row) {
        tbCellControl* control = loadedAt(row);
        ASSERT_TRUE(control && control->GetControl()) << row;
        EXPECT_EQ(control->GetControlKind(), kinds[row - 1]) << row;
    }
    // The lists read the array as the host changed it after the load.
    for (const int32_t row : {3, 4}) {
        const VArrayValue* choices = loadedAt(row)->GetCommand()->GetChoiceList();
        ASSERT_TRUE(choices) << row;
        EXPECT_EQ(choices->GetCount(), 2) << row;
    }
}

TEST_F(CellControls, ControlsOfDeletedCellsComeBackOnUndoAndListenAgain)
{
    Run(R"lua(
        qx.set("Flag", false)
        qx.set("Count", 0)
        zivu.SetCellControl(area, 2, 3, 3, "Flag", "Used", "Tick")
        zivu.SetCellControl(area, 4, 2, 1, "Count", "", "Go")
        zivu.SetCellString(area, 2, 4, "below")
    )lua");
    // Each case takes a control away in another way and names the cell it stood in. The cases run
    // one after the other on the same sheet, which works because each ends with an undo.
    const struct {
        const char* what;
        void (*remove)(tbTabulon&);
        tbCell gone;
    } cases[] = {
        {"row", [](tbTabulon& view) { view.DelRows(3, 1, true, true); }, {2, 3}},
        {"column", [](tbTabulon& view) { view.DelCols(4, 1, true, true); }, {4, 2}},
        {"cell shifted over",
         [](tbTabulon& view) {
             // Cells 4 to 10 of column 2 move up by one, so that the text from row 4 lands on the
             // control in row 3.
             view.MoveCells({2, 4, 2, 10}, 2, 3, TBCellMoveMode::kShiftUp);
         },
         {2, 3}},
    };
    for (const auto& [what, remove, gone] : cases) {
        remove(*sheet);
        EXPECT_FALSE(ControlAt(gone.fColumn, gone.fRow)) << what;
        // Undo, redo and undo again: the redo has to remove the control that the first undo
        // brought back, and the second undo has to restore it once more.
        sheet->DoUndo();
        sheet->DoRedo();
        EXPECT_FALSE(ControlAt(gone.fColumn, gone.fRow)) << what;
        sheet->DoUndo();
        // The control is looked up anew, since a pointer from before the removal need not be the
        // one that came back.
        tbCellControl* control = ControlAt(gone.fColumn, gone.fRow);
        ASSERT_TRUE(control) << what;
        VText title;
        control->GetControlTitle(title);
        EXPECT_EQ(title.ToUTF8(), gone.fRow == 3 ? "Tick" : "Go") << what;
    }
    // After three rounds the control has all its settings and its neighbour is back in row 4.
    Run(R"lua(
        equal({zivu.GetCellControl(area, 2, 3)}, {3, "Flag", "Used", "Tick"})
        equal(zivu.GetCellString(area, 2, 4), "below")
        qx.set("Flag", true)
    )lua");
    Settle();
    ASSERT_TRUE(ControlAt(2, 3)->GetCommand()->GetValue());
    EXPECT_TRUE(ControlAt(2, 3)->GetCommand()->GetValue()->GetBoolean());
}

TEST_F(CellControls, APictureOfTheCellsShowsTheControlItself)
{
    // The two buttons differ only in their title, Go and Stop, and their pictures must differ as
    // well.
    Run(R"lua(
        qx.set("Flag", false)
        zivu.SetCellControl(area, 1, 1, 1, "Count", "", "Go")
        local go = zivu.CreatePicture(area, 1, 1, 1, 1, 0)
        zivu.SetCellControl(area, 1, 1, 1, "Count", "", "Stop")
        assert(zivu.CreatePicture(area, 1, 1, 1, 1, 0) ~= go, "the title")

        zivu.SetCellControl(area, 1, 1, 3, "Flag", "", "Tick")
        local clear = zivu.CreatePicture(area, 1, 1, 1, 1, 0)
        qx.set("Flag", true)
    )lua");
    Settle();
    Run(R"lua(assert(zivu.CreatePicture(area, 1, 1, 1, 1, 0) ~= clear, "the tick"))lua");
}

} // namespace
