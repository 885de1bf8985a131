// A formula whose evaluation can't have its memory fails, and never gives a result computed from part of what it
// reads; one whose text can't be read whole is refused.
#include "model/tbTabulon.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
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

// Each allocation of entering a formula that reads a named cell fails in turn, those of the heap among them: the
// entry is refused, or the formula reads the cell by its name.
TEST_F(FormulasWithoutMemory, ANamedCellIsReadByItsNameOrTheEntryFails)
{
    Run(R"lua(
        area = zivu.NewOffscreenArea()
        zivu.SetCellReal(area, 1, 1, 21)
        zivu.SetCellName(area, 1, 1, "total")
        zivu.SetCellFormula(area, 2, 1, "=1")
        zivu.SetCellFormula(area, 2, 2, "=total*2")
        whole = zivu.GetCellFormula(area, 2, 2)
    )lua");
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        Run(R"lua(zivu.SetCellFormula(area, 2, 1, "=1"))lua");
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            const test::FailingHeap heapToo;
            try {
                script->RunText(R"lua(zivu.SetCellFormula(area, 2, 1, "=total*2"))lua");
            } catch (const workbench::ScriptError&) {
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        Run(R"lua(
            local formula, value = zivu.GetCellFormula(area, 2, 1), zivu.GetCellReal(area, 2, 1)
            assert((formula == "=1" and value == 1) or (formula == whole and value == 42),
                   formula .. " gives " .. value)
        )lua");
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
}

} // namespace
