// A document read in place of another keeps a copy of the one before, to put back when the reading fails. The copy
// costs what the document holds: lines with sizes or a visibility of their own are kept as runs.
#include "model/tbTabulon.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/core/AllocationWatch.h"

#include <string>

namespace {

class KeptDocument : public AreaTest {
protected:
    KeptDocument()
    {
        Run(R"(
            area, other = zivu.NewOffscreenArea(), zivu.NewOffscreenArea()
            last = 0x0FFFFFFF
            zivu.SetCellReal(other, 1, 1, 5)
            local whole = zivu.AreaToBlob(other)
            cut = whole:sub(1, #whole // 2)
            function lines()
                return {zivu.GetRowHeight(area, 1), zivu.GetRowHeight(area, 2), zivu.GetRowHeight(area, last - 1),
                        zivu.GetRowHeight(area, last), zivu.GetColumnWidth(area, 1), zivu.GetColumnWidth(area, 2),
                        zivu.GetColumnWidth(area, 2048), zivu.GetDocumentProperty(area, 1)}
            end
        )");
    }
};

// Every row of the largest sheet hidden, or given a height, made a copy of 2.4 GB, one entry a row: a reading in
// its place was refused at once with error 18.
TEST_F(KeptDocument, ADocumentWhoseEveryRowIsHiddenOrSizedComesBackAfterAFailedReading)
{
    const struct {
        const char* change;
        const char* expected;
    } cases[] = {
        {"zivu.SelectRows(area, 1, last, 0); zivu.ExecuteCommand(area, 181)", "{0, 0, 0, 0, width, 50, 50, last}"},
        {"zivu.SetRowsHeight(area, 2, last, 31); zivu.SelectRows(area, last - 1, last - 1, 0); "
         "zivu.ExecuteCommand(area, 181)",
         "{height, 31, 0, 31, width, 50, 50, last}"},
    };
    for (const auto& [change, expected] : cases) {
        Run(R"(
            zivu.DeleteOffscreenArea(area)
            area = zivu.NewOffscreenArea()
            zivu.SetDocumentProperty(area, 1, last)
            zivu.SetCellReal(area, 1, 1, 21)
            zivu.SetCellString(area, 3, last, "last")
            zivu.SetColumnsWidth(area, 2, 2048, 50)
        )");
        Run(change);
        Run("height, width = zivu.GetRowHeight(area, 0), zivu.GetColumnWidth(area, 0)");
        Run(std::string("before = lines(); equal(before, ") + expected + ")");
        tbTabulon& view = *AreaOf("area").GetTabulon();
        view.SetDirtyDocument(false);
        const int64_t runs = view.GetRowAxis().GetRunCount();
        {
            const test::AllocationWatch watch;
            Run("fails(25, zivu.BlobToArea, area, cut)");
            if (test::AllocationWatch::IsAvailable()) {
                EXPECT_LT(watch.GetMostHeld(), int64_t{8} << 20) << change;
            }
        }
        Run(R"(
            equal(lines(), before)
            equal({zivu.GetCellReal(area, 1, 1), zivu.GetCellString(area, 3, last)}, {21, "last"})
        )");
        EXPECT_FALSE(view.IsDirtyDocument()) << change;
        EXPECT_EQ(view.GetRowAxis().GetRunCount(), runs) << change;

        // A reading that succeeds replaces it, and what it reads stays.
        Run(R"(
            zivu.InsertSylkData(area, 'ID;PX\rC;X1;Y2;K9\rE\r')
            equal({zivu.GetCellReal(area, 1, 2), zivu.GetCellReal(area, 1, 1)}, {9, 0})
        )");
    }
}

} // namespace
