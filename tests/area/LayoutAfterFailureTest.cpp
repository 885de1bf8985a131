// A batch of size changes holds the view's layout until it ends. When an allocation fails inside one, the view is
// still laid out afterwards as its lines are, and later changes lay it out again as they always do.
#include "gridview/panes/VCellScrolledView.h"
#include "model/tbTabulon.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <new>
#include <string>

namespace {

/// A road into a batch of size changes, as a script takes it after its setup, and what the road does when it runs.
struct Road {
    const char* name;
    const char* setup;
    const char* run;
    const char* done;
};

const Road kRoads[] = {
    {"RowHeightsOfARange", "", "zivu.SetRangeProperty(area, 1, 2, 1, 60, 101, 33)", "height(30) == 33"},
    {"ColumnWidthsOfARange", "", "zivu.SetRangeProperty(area, 2, 1, 40, 1, 100, 91)", "width(20) == 91"},
    {"ColumnsWidth", "", "zivu.SetColumnsWidth(area, 2, 40, 77)", "width(20) == 77"},
    {"UndoOfHiddenRows",
     "zivu.SelectRows(area, 5, 30, 0); zivu.ExecuteCommand(area, 182); zivu.ExecuteCommand(area, 181)",
     "zivu.ExecuteCommand(area, 1)", "height(20) == 24"},
    {"StandardWidthOfColumns", "zivu.SelectColumns(area, 1, 30, 0)", "zivu.ExecuteCommand(area, 175)",
     "width(20) == width(90)"},
    {"StandardHeightOfRows", "zivu.SelectRows(area, 1, 40, 0)", "zivu.ExecuteCommand(area, 178)",
     "height(20) == height(90)"},
    {"ReadingADocument", "zivu.SetRowsHeight(area, 20, 20, 50)", "zivu.BlobToArea(area, document)", "height(20) == 24"},
    {"FittingEverythingFromTheCorner", "", "qx.play(function() qx.doubleclick(corner[1], corner[2]) end)",
     "width(20) ~= 60"},
};

class LayoutAfterFailure : public AreaTest, public testing::WithParamInterface<Road> {
protected:
    LayoutAfterFailure()
    {
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            for line = 1, 40 do
                zivu.SetCellString(area, line, line, string.rep("wide ", line % 5 + 1))
                zivu.SetColumnsWidth(area, line, line, 40 + line)
                zivu.SetRowsHeight(area, line, line, 18 + line % 7)
            end
            document = zivu.AreaToBlob(area)
            function width(column) return zivu.GetRangeProperty(area, column, 1, column, 1, 100) end
            function height(row) return zivu.GetRangeProperty(area, 1, row, 1, row, 101) end
        )lua");
        sheet = AreaOf("area").GetTabulon();
        const VRect cell = CellPlaceOnScreen(*sheet, 1, 1);
        Run("corner = {" + std::to_string(cell.GetLeft() - 4) + ", " + std::to_string(cell.GetTop() - 4) + "}");
    }

    /// The extent that the panes scroll over is the one that the lines give them.
    void ExpectLaidOut(const char* when)
    {
        const VCellScrolledView* cells = VCellView::GetCellArea(sheet->GetPanes().First());
        ASSERT_NE(cells, nullptr);
        const int64_t width = cells->GetVirtualWidth();
        const int64_t height = cells->GetVirtualHeight();
        sheet->DoColsWidthChanged(RedrawMode::kNone);
        sheet->DoRowsHeightChanged(RedrawMode::kNone);
        EXPECT_EQ(width, cells->GetVirtualWidth()) << when;
        EXPECT_EQ(height, cells->GetVirtualHeight()) << when;
    }

    /// False when the command fails.
    bool RunCommand()
    {
        try {
            script->RunText(GetParam().run);
            return true;
        } catch (const workbench::ScriptError&) {
            return false;
        } catch (const std::bad_alloc&) {
            // The workbench's own steps may run out of memory too.
            return false;
        }
    }

    tbTabulon* sheet;
};

// Each allocation of the road fails in turn, from the first until the road no longer meets one.
TEST_P(LayoutAfterFailure, LeavesTheViewLaidOutAndLayingOut)
{
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        Run(GetParam().setup);
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            RunCommand();
            failed = failing.HasFailed();
        }
        failures += failed;
        ExpectLaidOut("after the road");
        const int32_t height = sheet->GetRowHeight(3, false);
        const int32_t width = sheet->GetColWidth(3, false);
        sheet->SetRowHeight(height + 9, 3, RedrawMode::kNone);
        sheet->SetColWidth(width + 9, 3, RedrawMode::kNone);
        ExpectLaidOut("after a later change");
        sheet->SetRowHeight(height, 3, RedrawMode::kNone);
        sheet->SetColWidth(width, 3, RedrawMode::kNone);
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    Run(std::string("assert(") + GetParam().done + ", 'the road did nothing')");
}

INSTANTIATE_TEST_SUITE_P(Roads, LayoutAfterFailure, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

} // namespace
