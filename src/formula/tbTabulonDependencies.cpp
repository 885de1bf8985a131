// The document's side of the dependency manager: it adds the linked rows, and defers while recomputation is manual.
#include "formula/dependencies/tbDependencyManager.h"
#include "formula/tbCellFormula.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/tbTabulon.h"

// Links the document to its dependency manager, which is made at the first request and then kept.
// The marking methods pass on a stamp and, where cells or ranges are concerned, the linked rows.
// Only the marking of a single cell is deferred here while recomputation is manual: the cell waits
// in fDirtyCells for ComputeNow.
tbDependencyManager& tbTabulon::GetDependencyManager() const
{
    if (!fDependencies)
        fDependencies = std::make_shared<tbDependencyManager>(const_cast<tbTabulon*>(this));
    return *fDependencies;
}

void tbTabulon::ForgetDependencies()
{
    if (fDependencies)
        fDependencies->Destroy();
    // Waiting cells go too, or the next ComputeNow would still send out their marks.
    fDirtyCells.clear();
}

void tbTabulon::SetTargetsOfCellDirty(int32_t column, int32_t row, RecomputeStamp stamp)
{
    if (fComputeNow) {
        GetDependencyManager().SetTargetsOfCellDirty(column, row, GetFirstLinkedRow(), GetLastLinkedRow(), stamp);
    } else {
        // The stamp is not kept; ComputeNow takes a new one when it sends the marks.
        fDirtyCells.push_back({column, row});
        // What reads the cell isn't told yet, so what failed before is computed again.
        tbCellFormula::ForgetStandingWhileMarksWait();
    }
}

// Does not look at fComputeNow, so SetReadersDirty tests it before calling. A formula marked
// through SetDirty passes the mark on by SetTargetsOfCellDirty, so under manual recomputation its
// own readers wait.
void tbTabulon::SetTargetsOfRangeDirty(const tbRange& range, RecomputeStamp stamp)
{
    GetDependencyManager().SetTargetsOfRangeDirty(
        {range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom()}, GetFirstLinkedRow(), GetLastLinkedRow(),
        stamp);
}

void tbTabulon::SetTargetsOfRangeDirty(const tbRange& range)
{
    SetTargetsOfRangeDirty(range, tbCellFormula::NextRecursiveTest());
}

void tbTabulon::SetTargetsOfRowsDirty(int32_t first, int32_t last)
{
    GetDependencyManager().SetTargetsOfRowsDirty(first, last, tbCellFormula::NextRecursiveTest());
}

void tbTabulon::SetTargetsOfColumnsDirty(int32_t first, int32_t last)
{
    GetDependencyManager().SetTargetsOfColumnsDirty(first, last, tbCellFormula::NextRecursiveTest());
}

void tbTabulon::SetTargetsOfLinkedColumnsDirty(int32_t firstColumn, int32_t lastColumn)
{
    GetDependencyManager().SetTargetsOfLinkedColumnsDirty(firstColumn, lastColumn, GetFirstLinkedRow(),
                                                          GetLastLinkedRow(), tbCellFormula::NextRecursiveTest());
}

void tbTabulon::SetTargetsOfRewrittenDirty()
{
    GetDependencyManager().SetTargetsOfRewrittenDirty();
}

void tbTabulon::ReserveRemovalOfFormulas(const tbRange& range)
{
    // Without held formulas, neither the walk nor a manager is needed.
    if (!fHasHeldFormulas)
        return;
    std::vector<tbCell> formulas;
    for (tbCellDataIterator cells = tbCellDataIterator::Watching(*this, range);
         const tbCellData* data = cells.Next();) {
        if (data->IsAFormula())
            formulas.push_back({cells.GetColumn(), cells.GetRow()});
    }
    GetDependencyManager().ReserveKillingOf(formulas);
}

size_t tbTabulon::StartKeepingLostReferences()
{
    return GetDependencyManager().StartKeepingLostReferences();
}

bool tbTabulon::LendLostReferences(size_t mark) noexcept
{
    // No manager means no lost references, which counts as success. GetDependencyManager is
    // avoided because it may allocate, and an exception leaving a noexcept method ends the
    // process.
    return !fDependencies || fDependencies->LendLostReferences(mark);
}

void tbTabulon::StopKeepingLostReferences() noexcept
{
    if (fDependencies)
        fDependencies->StopKeepingLostReferences();
}

void tbTabulon::SetRangeDirty(const tbRange& range)
{
    // The flag is tested before each step, so a sheet without held formulas is not walked at all.
    for (tbCellDataIterator cells(*this, range); fHasHeldFormulas;) {
        tbCellData* data = cells.Next();
        if (!data)
            break;
        if (data->IsAFormula())
            static_cast<tbCellFormula*>(data)->DropValue();
    }
    // Formulas inside the range have lost their values by now; this marks the readers of the
    // range, wherever they stand.
    SetTargetsOfRangeDirty(range);
    // Runs under a second stamp, so formulas marked just before are stopped by fIsMarked in
    // SetDirty, not by the stamp.
    SetRefreshsDirty();
}
