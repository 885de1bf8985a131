// The Undo and Redo commands of the view. An action may change thousands of cells, each of which becomes current in
// turn: the screen shows only where they end.
#include "model/tbTabulon.h"

void tbTabulon::DoUndo()
{
    {
        const StHeldPainting held(*this);
        fUndo.DoUndo(*this);
    }
    if (fInputEditor)
        UpdateInputEditor(RedrawMode::kNow);
}

void tbTabulon::DoRedo()
{
    {
        const StHeldPainting held(*this);
        fUndo.DoRedo(*this);
    }
    if (fInputEditor)
        UpdateInputEditor(RedrawMode::kNow);
}
