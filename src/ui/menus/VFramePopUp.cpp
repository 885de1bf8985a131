// The pop-up menu of a frame.

#include "graphics/painters/VPainter.h"
#include "ui/frames/VFrame.h"
#include "ui/menus/VTextMenu.h"

int32_t VFrame::RunTextPopUp(VResourceFile* file, int16_t menuID, int32_t x, int32_t y, bool mini)
{
    // Declared outside the block so that the menu outlives the painter, which is needed only to
    // build it and lend its look, and is gone before tracking starts.
    std::optional<VTextMenu> menu;
    {
        const StPainter painter(*this);
        menu.emplace(this, painter, 0, file, menuID);
        if (painter)
            menu->SetLook(painter->GetLook());
    }
    menu->SetMini(mini);
    VPoint where;
    GetPosInDesktop(where);
    where.SetPosByOffset(x, y);
    return menu->RunAsPopup(where.GetX(), where.GetY());
}
