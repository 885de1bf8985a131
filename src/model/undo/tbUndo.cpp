#include "model/undo/tbUndo.h"

TBUndoName tbUndoGroup::GetNameID() const
{
    const TBUndoName own = tbUndo::GetNameID();
    return own != TBUndoName::kNone || fMembers.empty() ? own : fMembers.front()->GetNameID();
}

void tbUndoGroup::DoUndo(tbTabulon& view)
{
    for (auto member = fMembers.rbegin(); member != fMembers.rend(); ++member)
        (*member)->DoUndo(view);
}

void tbUndoGroup::DoRedo(tbTabulon& view)
{
    for (const auto& member : fMembers)
        member->DoRedo(view);
}
