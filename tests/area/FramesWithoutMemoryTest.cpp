// The frames of a document while an allocation fails. A copy of a frame is made whole or leaves nothing of itself
// behind: no parent has a half-made child.
#include "graphics/painters/VComputingPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/tbTabulon.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"
#include "ui/docking/VToolBar.h"

#include <new>
#include <string>
#include <typeinfo>

namespace {

using FramesWithoutMemory = AreaTest;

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
