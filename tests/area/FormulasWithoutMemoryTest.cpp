// A formula whose evaluation can't have its memory fails, and never gives a result computed from part of what it
// reads.
#include "model/tbTabulon.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <new>
#include <string>

namespace {

class FormulasWithoutMemory : public AreaTest {};

// Each allocation of computing the spread of a column fails in turn, until the computation meets none.
TEST_F(FormulasWithoutMemory, ASpreadIsWholeOrAFailure)
{
    Run(R"lua(
        area = zivu.NewOffscreenArea()
        for row = 1, 3000 do
            zivu.SetCellReal(area, 1, row, row % 17)
            zivu.SetCellFormula(area, 2, row, "=A" .. row .. "*1.5")
        end
        zivu.SetCellFormula(area, 3, 1, "=Variance(A1:B3000)")
        variance = zivu.GetCellReal(area, 3, 1)
    )lua");
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        // A new formula, which computes when it is read; the column's formulas hold their results.
        Run(R"lua(zivu.SetCellFormula(area, 3, 1, "=Variance(A1:B3000)"); read = nil)lua");
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText("read = zivu.GetCellReal(area, 3, 1)");
            } catch (const workbench::ScriptError&) {
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        Run("assert(read == nil or read == variance, 'read ' .. tostring(read) .. ' instead of ' .. variance)");
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    Run("equal(zivu.GetCellReal(area, 3, 1), variance)");
}

} // namespace
