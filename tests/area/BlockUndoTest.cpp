// Undoing and redoing an action over many cells in a window: each cell becomes current in turn, as it always has, and
// the window shows where the action ends once, when it is over.
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "model/tbTabulon.h"
#include "platform/graphics/Ports.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "tests/support/area/AreaTest.h"
#include "workbench/areas/Area.h"

namespace {

constexpr int32_t kRows = 300;

class BlockUndo : public AreaTest {
protected:
    BlockUndo()
    {
        Run("area = qx.window{}");
        sheet = AreaOf("area").GetTabulon();
        Run("rows = " + std::to_string(kRows));
        Run(R"lua(
            for row = 1, 30 do
                zivu.SetCellReal(area, 1, row, row)
                zivu.SetCellFormula(area, 3, row, "=A" .. row .. "+B" .. row)
            end
            zivu.SetCellReal(area, 2, 1, 42)
            zivu.SelectRange(area, 2, 1, 2, rows, 0)
            zivu.ExecuteCommand(area, 134)
        )lua");
    }

    /// What the window shows now, once the host has let the areas paint what they have left to paint.
    std::vector<uint32_t> Shown()
    {
        bench->loop.Settle();
        const auto pixels = platform::GetPortPixels(platform::GetWindowPort(HostArea().GetWindow()));
        return {pixels.begin(), pixels.end()};
    }

    /// What the window shows after the whole sheet has been painted again from its state.
    std::vector<uint32_t> Repainted()
    {
        sheet->Redraw(RedrawMode::kNow);
        return Shown();
    }

    /// What the first pane shows of the cells, as the window holds them now.
    std::vector<uint32_t> CellsShown()
    {
        platform::Window* window = HostArea().GetWindow();
        const std::span<uint32_t> pixels = platform::GetPortPixels(platform::GetWindowPort(window));
        const platform::Rect bounds = platform::GetWindowPortBounds(window);
        const VCellScrolledView* strip = VCellView::GetCellArea(sheet->FindPane(1, 1));
        int32_t x = 0;
        int32_t y = 0;
        strip->GetPosInWindow(x, y);
        std::vector<uint32_t> cells;
        for (int32_t row = y; row < y + strip->GetHeight(); ++row) {
            const auto line = pixels.begin() + ptrdiff_t{row} * (bounds.right - bounds.left) + x;
            cells.insert(cells.end(), line, line + strip->GetWidth());
        }
        return cells;
    }

    int32_t TopRowShown() const
    {
        VCellRange shown;
        sheet->GetVisibleRange(VCellView::GetCellArea(sheet->FindPane(1, 1)), shown);
        return shown.GetTop();
    }

    void ExpectCurrent(int32_t column, int32_t row) const
    {
        int32_t currentColumn = 0;
        int32_t currentRow = 0;
        sheet->GetCurrentCell(currentColumn, currentRow);
        EXPECT_EQ(currentColumn, column);
        EXPECT_EQ(currentRow, row);
    }

    tbTabulon* sheet;
};

TEST_F(BlockUndo, UndoingAFillBringsEachCellBackThroughTheCurrentCellAndShowsTheEndOnce)
{
    // Elsewhere than the fill: each restored cell is selected alone in turn, from the last to the first.
    Run("zivu.SelectRange(area, 5, 5, 6, 8, 0)");
    const std::vector<uint32_t> before = Shown();
    Run(R"lua(
        zivu.ExecuteCommand(area, 1)
        for row = 2, rows do equal(zivu.GetCellText(area, 2, row), "") end
        equal(zivu.GetCellReal(area, 2, 1), 42)
        equal(zivu.GetCellReal(area, 3, 30), 30)
    )lua");
    ExpectCurrent(2, 2);
    EXPECT_EQ(sheet->GetSelection(), VCellRangeList{VCellRange::Cell(2, 2)});
    EXPECT_EQ(TopRowShown(), 2) << "the window followed the cells up from the last one";
    const std::vector<uint32_t> undone = Shown();
    EXPECT_NE(undone, before);
    EXPECT_EQ(undone, Repainted());

    Run(R"lua(
        zivu.ExecuteCommand(area, 2)
        for row = 2, rows do equal(zivu.GetCellReal(area, 2, row), 42) end
        equal(zivu.GetCellReal(area, 3, 30), 72)
    )lua");
    ExpectCurrent(2, kRows);
    EXPECT_EQ(sheet->GetSelection(), VCellRangeList{VCellRange::Cell(2, kRows)});
    EXPECT_GT(TopRowShown(), kRows - 60);
    const std::vector<uint32_t> redone = Shown();
    EXPECT_NE(redone, undone);
    EXPECT_EQ(redone, Repainted());
}

TEST_F(BlockUndo, TheEntryBarShowsTheCellWhereAnUndoOrARedoByTheKeysEnds)
{
    const auto entryBar = [&] {
        VText text;
        sheet->GetInputEditor()->GetText(text);
        return text.ToUTF8();
    };
    // Setting a cell is an action of its own, which the first undo takes back.
    Run("zivu.SetCellReal(area, 2, 2, 7); zivu.SelectCell(area, 1, 1, 0)");
    Run("qx.click(300, 300); qx.key('ctrl+z')");
    ExpectCurrent(2, 2);
    EXPECT_EQ(entryBar(), "42");
    Run("qx.key('ctrl+z')");
    ExpectCurrent(2, 2);
    EXPECT_EQ(entryBar(), "");
    Run("qx.key('ctrl+y')");
    ExpectCurrent(2, kRows);
    EXPECT_EQ(entryBar(), "42");
}

TEST_F(BlockUndo, WhatChangesWhilePaintingIsHeldIsShownWhenItIsReleased)
{
    Repainted();
    const std::vector<uint32_t> before = CellsShown();
    {
        const StHeldPainting held(*sheet);
        sheet->SelectCellRange({4, 3, 5, 6}, CellSelectionAction::kReplace, 5, 6, true);
        sheet->SetCurrentCell(4, 120, true, RedrawMode::kNow);
        sheet->RedrawCell(4, 120, false, RedrawMode::kNow);
        bench->loop.UpdateWindows();
        EXPECT_EQ(CellsShown(), before) << "nothing is painted while held";
    }
    ExpectCurrent(4, 120);
    EXPECT_EQ(sheet->GetSelection(), VCellRangeList{VCellRange::Cell(4, 120)});
    EXPECT_GT(TopRowShown(), 60);
    bench->loop.UpdateWindows();
    const std::vector<uint32_t> released = CellsShown();
    EXPECT_NE(released, before);
    Repainted();
    EXPECT_EQ(released, CellsShown());
}

} // namespace
