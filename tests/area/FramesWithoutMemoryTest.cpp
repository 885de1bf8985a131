// The frames of a document while an allocation fails. A control that replaces another, or a copy of a frame, is made
// whole or leaves nothing of itself behind: the cell shows the control that it had in every pane, and no parent has a
// half-made child.
#include "graphics/painters/VComputingPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/controls/tbCellControl.h"
#include "model/tbTabulon.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"
#include "ui/docking/VToolBar.h"

#include <new>
#include <string>
#include <typeinfo>

namespace {

using FramesWithoutMemory = AreaTest;

/// The kind of control that stands in the cell of each pane, visible, in the pane's strip and alone there; 0 when a
/// pane shows none.
std::vector<int32_t> ControlsShown(const tbTabulon& sheet, int32_t column, int32_t row)
{
    std::vector<int32_t> kinds;
    for (const VSplittedPane* pane : sheet.GetPanes()) {
        const VCellScrolledView* strip = VCellView::GetCellArea(pane);
        const VFrame* frame = sheet.GetPaneCellFrame(column, row, strip);
        const bool whole = frame && frame->GetKind() == tbCellControl::kKind && frame->IsVisible()
                           && frame->GetParent() == strip && strip->GetChildren().GetCount() == 1;
        kinds.push_back(whole ? static_cast<int32_t>(static_cast<const tbCellControl*>(frame)->GetControlKind()) : 0);
        EXPECT_TRUE(whole || !frame) << "a control that doesn't show whole";
    }
    return kinds;
}

// The cell keeps the check box that it had in both panes, or shows the new push button in both.
TEST_F(FramesWithoutMemory, AControlThatCantReplaceAnotherLeavesItInEveryPane)
{
    Run(R"lua(
        area = qx.window{width = 420, height = 240}
        zivu.SetCellControl(area, 2, 2, 3, "<>flag", "", "Flag")
        zivu.AddPaneRow(area, 1, 60, 0)
    )lua");
    const tbTabulon& sheet = *AreaOf("area").GetTabulon();
    const std::vector<int32_t> before{3, 3};
    const std::vector<int32_t> after{1, 1};
    ASSERT_EQ(ControlsShown(sheet, 2, 2), before);
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText("zivu.SetCellControl(area, 2, 2, 1, '<>go', '', 'Go')");
            } catch (const workbench::ScriptError&) {
            }
            failed = failing.HasFailed();
        }
        const std::vector<int32_t> shown = ControlsShown(sheet, 2, 2);
        EXPECT_TRUE(shown == before || shown == after) << shown[0] << ", " << shown[1];
        Run("zivu.SetCellControl(area, 2, 2, 3, '<>flag', '', 'Flag')");
        if (!failed)
            break;
    }
}

TEST_F(FramesWithoutMemory, ACopyLeavesNoHalfMadeFrame)
{
    Run(R"lua(
        area = qx.window{width = 420, height = 240}
        for kind = 1, 5 do
            zivu.SetCellControl(area, kind, 2, kind, "<>flag", "Go", "Flag " .. kind)
        end
        zivu.AddPaneRow(area, 1, 60, 0)
        before = zivu.AreaToBlob(area)
    )lua");
    tbPlugIn& area = AreaOf("area");
    tbTabulon& sheet = *area.GetTabulon();
    std::vector<VFrame*> originals;
    for (int32_t kind = 1; kind <= 5; ++kind)
        originals.push_back(sheet.GetPaneCellFrame(kind, 2, VCellView::GetCellArea(sheet.FindPane(1, 1))));
    originals.push_back(sheet.FindPane(1, 1));
    for (VFrame* child : area.GetChildren()) {
        if (dynamic_cast<VToolBar*>(child))
            originals.push_back(child);
    }
    ASSERT_GT(originals.size(), 6u);

    VComputingPainter painter;
    for (VFrame* original : originals) {
        ASSERT_NE(original, nullptr);
        SCOPED_TRACE(typeid(*original).name());
        VView* parent = original->GetParent();
        const int32_t children = parent->GetChildren().GetCount();
        const int32_t panes = sheet.GetPanes().GetCount();
        const bool isPane = original == sheet.FindPane(1, 1);
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            VFrame* clone = nullptr;
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    clone = original->Clone(parent, &painter);
                } catch (const std::bad_alloc&) {
                }
                failed = failing.HasFailed();
            }
            EXPECT_EQ(parent->GetChildren().GetCount(), children + (clone ? 1 : 0));
            EXPECT_EQ(sheet.GetPanes().GetCount(), panes + (clone && isPane ? 1 : 0));
            DisposeFrame(clone);
            EXPECT_EQ(parent->GetChildren().GetCount(), children);
            // A copy of the entry bar takes the sheet's entry over, as a floating bar does; the bar that it was copied
            // from takes it back when it shows again.
            if (dynamic_cast<VToolBar*>(original))
                original->SetHidden(false);
            if (!failed)
                break;
        }
    }
    Run("assert(zivu.AreaToBlob(area) == before, 'the document changed')");
}

} // namespace
