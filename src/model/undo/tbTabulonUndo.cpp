// The Undo and Redo commands of the view.
#include "model/tbTabulon.h"

void tbTabulon::DoUndo()
{
    fUndo.DoUndo(*this);
    if (fInputEditor)
        UpdateInputEditor(RedrawMode::kNow);
}

void tbTabulon::DoRedo()
{
    fUndo.DoRedo(*this);
    if (fInputEditor)
        UpdateInputEditor(RedrawMode::kNow);
}
