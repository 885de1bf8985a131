// The editors of the window's cells when memory runs out: what the user typed or pasted is never lost, and the
// document is as it was or holds the whole entry.
#include "core/strings/VString.h"
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/tbPictBox.h"
#include "system/clipboard/VClipScrap.h"
#include "tests/area/WindowWithoutMemory.h"

#include <functional>
#include <string>

namespace {

class EditorsWithoutMemory : public test::WindowWithoutMemory {
protected:
    /// The document as it was, scrolled to its start, with an entry started; Return ends the entry while each
    /// allocation in turn fails, until none does. An entry left open must hold what was started, and Return then stores
    /// it: the document is then as the entry leaves it.
    void SweepEntry(const std::function<void()>& start, const std::function<void()>& checkKept)
    {
        const auto startAfresh = [&] {
            StopClock();
            Run("zivu.BlobToArea(area, document); zivu.GoToCell(area, 1, 1); zivu.SelectCell(area, 6, 6, 0)");
            start();
        };
        startAfresh();
        StopClock();
        Run("before = (function() zivu.BlobToArea(area, document) return state() end)()");
        startAfresh();
        Run("qx.play(function() qx.key('return') end)");
        StopClock();
        Run("after = state(); assert(after ~= before, 'the entry changed nothing')");

        int64_t failures = 0;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            startAfresh();
            const bool failed = RunFailing(attempt, "qx.play(function() qx.key('return') end)");
            failures += failed;
            StopClock();
            if (sheet->IsInputOpen()) {
                checkKept();
                Run("qx.play(function() qx.key('return') end)");
                StopClock();
            }
            Run("expect(state(), after, 'the entry was neither stored nor kept in its editor')");
            if (!failed)
                break;
        }
        EXPECT_GT(failures, 0);
    }
};

/// A picture of its own size, with a stroke across it.
std::unique_ptr<VPictData> Drawing(int32_t width, int32_t height)
{
    VPictureRecorder recorder(0, 0, width, height);
    recorder.SetLineStdColor(StdColor::kBlack);
    recorder.DrawVLine(0, 0, width, height);
    return recorder.GetImage();
}

// The picture editor hands a copy of its picture to the cell when the entry ends, and keeps its own until it goes; the
// view keeps one until the step is over. A want of memory anywhere from the key that ends the entry to the repaint
// leaves the cell with the picture that was pasted, or the editor open with it so that the next Return stores it;
// with undo recording off too, where nothing takes the entry back.
TEST_F(EditorsWithoutMemory, APastedPictureStaysInTheEditorUntilTheCellHoldsIt)
{
    sheet->SetCellValue(2, 2, Drawing(30, 20));
    Run("document = zivu.AreaToBlob(area)");
    const std::string cell = CellOnScreen(*sheet, 2, 2);
    for (const bool recording : {true, false}) {
        SCOPED_TRACE(recording ? "undo recorded" : "undo not recorded");
        if (!recording)
            Run("zivu.SetAreaProperty(area, 39, 0)");
        SweepEntry(
            [&] {
                gScrap->EmptyData();
                ASSERT_TRUE(gScrap->PutImage(*Drawing(50, 40)));
                Run("qx.play(function() qx.doubleclick(" + cell + ") qx.key('ctrl+v') end)");
                ASSERT_NE(dynamic_cast<tbPictBox*>(sheet->GetPaneCellFrame(2, 2, nullptr)), nullptr);
            },
            [&] {
                const auto* box = dynamic_cast<tbPictBox*>(sheet->GetPaneCellFrame(2, 2, nullptr));
                ASSERT_NE(box, nullptr);
                EXPECT_FALSE(box->IsEmpty());
            });
    }
}

// Without undo, a text typed into a cell whose entry runs out of memory comes back to its editor as well.
TEST_F(EditorsWithoutMemory, ATypedTextComesBackToItsEditorWithUndoOff)
{
    Run("document = zivu.AreaToBlob(area); zivu.SetAreaProperty(area, 39, 0)");
    const std::string cell = CellOnScreen(*sheet, 3, 4);
    SweepEntry([&] { Run("qx.play(function() qx.click(" + cell + ") qx.type('ab cd') end)"); },
               [&] {
                   VText text;
                   sheet->GetTextBeingEdited(text);
                   EXPECT_EQ(text.ToUTF8(), "ab cd");
               });
}

// Typing into the entry bar, Return and Undo give back the document byte for byte, as the cell's editor does. What
// stays in the bar unstored when the language reads another document in its place goes with the old one: it never
// lands in the new one at the next change of cell.
TEST_F(EditorsWithoutMemory, TheEntryBarsTextBelongsToTheDocumentItWasTypedFor)
{
    Run("document = zivu.AreaToBlob(area)");
    const VFrame& bar = *sheet->GetInputEditor();
    int32_t x = 0;
    int32_t y = 0;
    bar.GetPosInDesktop(x, y);
    const std::string inBar = " qx.click(" + MiddleForScript(VRect(x, y, bar.GetWidth(), bar.GetHeight())) + ")";
    for (const std::string& where : {std::string(), inBar}) {
        SCOPED_TRACE(where.empty() ? "in the cell" : "in the entry bar");
        StopClock();
        Run("zivu.BlobToArea(area, document); zivu.SelectCell(area, 6, 6, 0); before = state()");
        const std::string typing = "qx.click(" + CellOnScreen(*sheet, 3, 4) + ")" + where + " qx.type('ab cd')";
        Run("qx.play(function() " + typing + " qx.key('return') end)");
        StopClock();
        Run("assert(state() ~= before); zivu.ExecuteCommand(area, 1)");
        StopClock();
        Run("expect(state(), before, 'the undo gives back another document')");

        Run("qx.play(function() " + typing + " end); zivu.BlobToArea(area, document)");
        StopClock();
        Run("expect(state(), before, 'the text typed for the document before is in this one')");
    }
}

} // namespace
