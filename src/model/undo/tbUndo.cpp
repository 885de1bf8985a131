#include "model/undo/tbUndo.h"

TBUndoName tbUndoGroup::GetNameID() const
{
    const TBUndoName own = tbUndo::GetNameID();
    return own != TBUndoName::kNone || fMembers.empty() ? own : fMembers.front()->GetNameID();
}

void tbUndoGroup::DoUndo(tbTabulon& view)
{
    UndoAfter(view, 0);
}

void tbUndoGroup::UndoAfter(tbTabulon& view, int32_t count)
{
    for (size_t member = fMembers.size(); member-- > size_t(std::max(count, 0));)
        fMembers[member]->DoUndo(view);
}

void tbUndoGroup::DoRedo(tbTabulon& view)
{
    for (const auto& member : fMembers)
        member->DoRedo(view);
}
