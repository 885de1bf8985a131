// What a formula cell tells the dependency manager, and what it does when the manager marks it.
#include "core/strings/VString.h"
#include "formula/dependencies/tbDependencyManager.h"
#include "formula/tbCellFormula.h"
#include "model/ISheetPackage.h"
#include "model/tbTabulon.h"

#include <new>
#include <unordered_set>

namespace {

RecomputeStamp gRecursiveTest = 0;
uint64_t gEndedEvaluations = 0;
using FormulaSet = std::unordered_set<const tbCellFormula*>;

/// The formulas of any area whose failures stand while marks wait. Made in place without asking for memory, and never
/// destroyed, since a formula may outlive the statics at the end of the process.
FormulaSet& StandingWhileMarksWait()
{
    alignas(FormulaSet) static unsigned char room[sizeof(FormulaSet)];
    static FormulaSet* const formulas = new (room) FormulaSet;
    return *formulas;
}

} // namespace

RecomputeStamp tbCellFormula::NextRecursiveTest()
{
    ForgetStandingWhileMarksWait();
    return ++gRecursiveTest;
}

void tbCellFormula::StandWhileMarksWait() noexcept
{
    try {
        StandingWhileMarksWait().insert(this);
        fStandsWhileMarksWait = true;
    } catch (...) {
        // Not noted: the failure is computed again at the next request.
    }
}

void tbCellFormula::ForgetStandingWhileMarksWait() noexcept
{
    FormulaSet& standing = StandingWhileMarksWait();
    if (standing.empty())
        return;
    for (const tbCellFormula* formula : standing)
        const_cast<tbCellFormula*>(formula)->fStandsWhileMarksWait = false;
    standing.clear();
}

void tbCellFormula::ForgetStandingWhileMarksWait(const tbCellFormula& formula) noexcept
{
    StandingWhileMarksWait().erase(&formula);
}

uint64_t tbCellFormula::GetEndedEvaluationCount()
{
    return gEndedEvaluations;
}

void tbCellFormula::DoAttach(VCellView& view, int32_t column, int32_t row)
{
    // What reads this cell has not been marked for the formula's sake.
    fIsMarked = false;
    static_cast<tbTabulon&>(view).NoteFormulaHeld();
    AddDependencies(static_cast<tbTabulon&>(view), column, row);
}

void tbCellFormula::DoDetach(VCellView& view, int32_t column, int32_t row)
{
    static_cast<tbTabulon&>(view).GetDependencyManager().KillSourcesOf(column, row);
}

/// The sound references count even beside an invalid one, which may stand in a branch that is not taken.
void tbCellFormula::AddDependencies(tbTabulon& view, int32_t column, int32_t row)
{
    if (!fBlock)
        return;
    tbDependencyManager& manager = view.GetDependencyManager();
    const auto addAll = [&](auto load) {
        ForEachCellRefOrRange(fBlock.GetTokens(), [&](const uint16_t* start, const uint16_t* end) {
            manager.AddSourcesFor(column, row, load(start), load(end));
        });
    };
    // Most formulas have no anchor, and their references are read as they lie.
    if (const int32_t anchorRow = GetAnchorRow(); anchorRow == 0)
        addAll([](const uint16_t* data) { return LoadCellRef(data); });
    else
        addAll([anchorRow](const uint16_t* data) { return LoadCellRef(data, anchorRow); });
    AddRefreshes(view, column, row);
}

/// A formula that names an area that isn't there, or that failed reading another area, follows every change of its own
/// area too, as one that reads the host does: the area's lists decide whether it may read another area at all. The
/// opening of an area marks those that name it.
bool tbCellFormula::FollowsOwnArea(bool namesMissing) const
{
    return RefreshCount() > 0 || namesMissing || (fReadsOtherAreas && fLastError != 0);
}

void tbCellFormula::AddRefreshes(tbTabulon& view, int32_t column, int32_t row)
{
    bool namesMissing = false;
    const std::vector<tbTabulon*> areas = FindOtherAreas(&namesMissing);
    if (FollowsOwnArea(namesMissing))
        view.GetDependencyManager().AddRefreshFor(column, row, nullptr);
    for (tbTabulon* area : areas)
        area->GetDependencyManager().AddRefreshFor(column, row, &view);
}

void tbCellFormula::MoveRefreshes(tbTabulon& view, tbCell from, tbCell to)
{
    bool namesMissing = false;
    std::vector<tbTabulon*> areas = FindOtherAreas(&namesMissing);
    if (FollowsOwnArea(namesMissing) && std::find(areas.begin(), areas.end(), &view) == areas.end())
        areas.push_back(&view);
    for (tbTabulon* area : areas)
        area->GetDependencyManager().UpdateRefreshFor(from.fColumn, from.fRow, to.fColumn, to.fRow, &view);
}

/// Each area that the formula names and that exists, once.
std::vector<tbTabulon*> tbCellFormula::FindOtherAreas(bool* namesMissing) const
{
    std::vector<tbTabulon*> areas;
    if (!fReadsOtherAreas)
        return areas;
    ForEachToken(fBlock.GetTokens(), [&](TBToken token, const uint16_t* data) {
        if (!IsInViewToken(token))
            return;
        tbTabulon* area = gSheetPackage ? gSheetPackage->FindPublicView(VText(LoadString(data))) : nullptr;
        if (!area && namesMissing)
            *namesMissing = true;
        if (area && std::find(areas.begin(), areas.end(), area) == areas.end())
            areas.push_back(area);
    });
    return areas;
}

bool tbCellFormula::NamesArea(const VString& name) const
{
    bool names = false;
    if (fReadsOtherAreas) {
        ForEachToken(fBlock.GetTokens(), [&](TBToken token, const uint16_t* data) {
            names = names || (IsInViewToken(token) && VText(LoadString(data)) == name);
        });
    }
    return names;
}

void tbCellFormula::SetDirty(tbTabulon& view, int32_t column, int32_t row, RecomputeStamp stamp)
{
    if (stamp == fStamp || fIsMarked)
        return;
    fStamp = stamp;
    Mark(view, column, row);
    view.SetTargetsOfCellDirty(column, row, stamp);
}

void tbCellFormula::Mark(tbTabulon& view, int32_t column, int32_t row)
{
    fIsMarked = true;
    DropValue();
    view.RedrawCell(column, row, false, RedrawMode::kLater);
}

void tbCellFormula::NoteEvaluated(tbTabulon& view, int32_t column, int32_t row)
{
    ++gEndedEvaluations;
    fIsMarked = false;
    if ((RefreshCount() > 0 || fReadsOtherAreas) && view.GetCellData(column, row) == this)
        AddRefreshes(view, column, row);
}
