#include "model/undo/tbUndo.h"

#include "model/LanguageError.h"
#include "model/tbTabulon.h"
#include "model/undo/tbUndoMgr.h"

namespace {

/// For a member replayed before one that failed: when it can't be replayed back, the group is left part replayed,
/// which the failure says.
void GiveWay(tbUndo& member, void (tbUndo::*replay)(tbTabulon&), tbTabulon& view)
{
    if (!TryTwiceForMemory([&] { (member.*replay)(view); }))
        throw TBLanguageErrorKind::kNotPutBackWhole;
}

} // namespace

bool UndoneOrUnchanged(tbUndo& action, tbTabulon& view) noexcept
{
    tbUndoMgr& undo = view.GetUndoManager();
    undo.StartTakingBack();
    const bool undone = TryTwiceForMemory([&] { action.DoUndo(view); }) || action.WouldChangeNothing(view);
    undo.StopTakingBack();
    return undone;
}

TBUndoName tbUndoGroup::GetNameID() const
{
    const TBUndoName own = tbUndo::GetNameID();
    return own != TBUndoName::kNone || fMembers.empty() ? own : fMembers.front()->GetNameID();
}

std::unique_ptr<tbUndo> tbUndoGroup::TakeAsAction()
{
    const TBUndoName own = tbUndo::GetNameID();
    if (fMembers.size() == 1 && (own == TBUndoName::kNone || own == fMembers.front()->GetNameID())) {
        std::unique_ptr<tbUndo> only = std::move(fMembers.front());
        fMembers.clear();
        return only;
    }
    auto members = std::move(fMembers);
    fMembers.clear();
    auto group = std::make_unique<tbUndoGroup>(own);
    group->fMembers = std::move(members);
    return group;
}

void tbUndoGroup::DoUndo(tbTabulon& view)
{
    // A member that fails gives way to the members undone before it, which are done again: the group is undone whole
    // or not at all, as far as its members are.
    size_t member = fMembers.size();
    try {
        while (member > 0) {
            fMembers[member - 1]->DoUndo(view);
            --member;
        }
    } catch (...) {
        for (; member < fMembers.size(); ++member)
            GiveWay(*fMembers[member], &tbUndo::DoRedo, view);
        throw;
    }
}

int32_t tbUndoGroup::UndoAfter(tbTabulon& view, int32_t count) noexcept
{
    count = std::max(count, 0);
    for (size_t member = fMembers.size(); member-- > size_t(count);) {
        tbUndo& action = *fMembers[member];
        // A member is made before its change, which the failure may have stopped short of.
        if (!UndoneOrUnchanged(action, view))
            return static_cast<int32_t>(member + 1);
    }
    return count;
}

bool tbUndoGroup::TakeOut(int32_t first, int32_t end, std::vector<std::unique_ptr<tbUndo>>& into) noexcept
{
    const auto from = static_cast<size_t>(std::max(first, 0));
    const size_t to = std::clamp(static_cast<size_t>(std::max(end, 0)), from, fMembers.size());
    try {
        ReserveMore(into, to - from);
    } catch (...) {
        return false;
    }
    for (size_t member = from; member < to; ++member)
        into.push_back(std::move(fMembers[member]));
    fMembers.resize(from);
    return true;
}

void tbUndoGroup::DoRedo(tbTabulon& view)
{
    size_t member = 0;
    try {
        for (; member < fMembers.size(); ++member)
            fMembers[member]->DoRedo(view);
    } catch (...) {
        while (member > 0)
            GiveWay(*fMembers[--member], &tbUndo::DoUndo, view);
        throw;
    }
}
