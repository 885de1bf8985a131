// When the document's formulas are marked and recomputed.
#include "formula/dependencies/tbDependencyManager.h"
#include "formula/tbCellFormula.h"
#include "model/ISheetArea.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"

#include <utility>

namespace {

// Decides when formulas lose their results and when the cells that read a change are marked. Under
// automatic recomputation, marks go out at once through the dependency manager; under manual,
// changed cells wait in fDirtyCells until ComputeNow(false) sends their marks. Each marking pass
// takes a stamp from NextRecursiveTest, by which a formula knows that the pass has already reached
// it. RecomputeAll goes around the marks and drops every result.
template <class Visit>
void ForEachFormula(tbTabulon& view, Visit visit)
{
    for (tbCellDataIterator cells(view); tbCellData* data = cells.Next();) {
        if (data->IsAFormula())
            visit(static_cast<tbCellFormula&>(*data), cells.GetColumn(), cells.GetRow());
    }
}

void RecomputeAll(tbTabulon& view)
{
    // Every result goes before any is computed, or a formula would read the old result of a later one.
    ForEachFormula(view, [](tbCellFormula& formula, int32_t, int32_t) { formula.DropValue(); });
    // Offscreen, the formulas are computed here; otherwise the view is only invalidated.
    if (view.GetPlugIn()->IsOffscreen())
        ForEachFormula(view, [&](tbCellFormula& formula, int32_t column, int32_t row) {
            formula.ComputeCellNow(view, column, row);
        });
    else
        view.Redraw(RedrawMode::kInvalidate);
}

} // namespace

void tbTabulon::SetComputeNow(bool automatic)
{
    fComputeNow = automatic;
    if (automatic)
        ComputeNow(false);
}

void tbTabulon::ComputeNow(bool all)
{
    if (all) {
        RecomputeAll(*this);
    } else {
        // Without this, SetTargetsOfCellDirty would put each waiting cell straight back into
        // fDirtyCells.
        const bool wasAutomatic = std::exchange(fComputeNow, true);
        // One stamp serves all waiting cells, so a formula that reads two of them is marked once.
        const RecomputeStamp stamp = tbCellFormula::NextRecursiveTest();
        GetDependencyManager().SetRefreshsDirty(stamp);
        // The list is emptied before the walk, so nothing added meanwhile disturbs the loop.
        for (const tbDirtyCell cell : std::exchange(fDirtyCells, {}))
            SetTargetsOfCellDirty(cell.fColumn, cell.fRow, stamp);
        fComputeNow = wasAutomatic;
    }
    GetPictureList().DoCompute(*this);
}

void tbTabulon::SetReadersDirty(int32_t column, int32_t row)
{
    const RecomputeStamp stamp = tbCellFormula::NextRecursiveTest();
    GetDependencyManager().SetRefreshsDirty(stamp);
    SetTargetsOfCellDirty(column, row, stamp);
}

void tbTabulon::SetReadersDirty(const VCellRangeList& ranges)
{
    const RecomputeStamp stamp = tbCellFormula::NextRecursiveTest();
    GetDependencyManager().SetRefreshsDirty(stamp);
    for (const VCellRange& range : ranges) {
        if (fComputeNow) {
            SetTargetsOfRangeDirty(range, stamp);
        } else {
            // Both bounds are included, so 3 columns by 4 rows add 12 entries. Standing failures
            // were already forgotten by NextRecursiveTest above.
            for (int32_t column = range.GetLeft(); column <= range.GetRight(); ++column) {
                for (int32_t row = range.GetTop(); row <= range.GetBottom(); ++row)
                    fDirtyCells.push_back({column, row});
            }
        }
    }
}

void tbTabulon::SetRefreshsDirty()
{
    GetDependencyManager().SetRefreshsDirty(tbCellFormula::NextRecursiveTest());
}

void tbTabulon::SetTargetsOfCellDirty(int32_t column, int32_t row)
{
    SetTargetsOfCellDirty(column, row, tbCellFormula::NextRecursiveTest());
}

std::unique_ptr<tbCellData> tbTabulon::MakeFormula(const VString& text, int32_t column, int32_t row)
{
    auto formula = std::make_unique<tbCellFormula>();
    // A rejected text still yields a formula, which holds the text and its error. Dependencies
    // follow only when it is attached.
    formula->SetFormula(*this, text, column, row);
    return formula;
}
