// The base of the menus that lay out, draw and track cells of their own, and set one command's long value. Without a
// command such a menu doesn't open.
#pragma once

#include "ui/menus/VMenu.h"

class VCustomMenu : public VMenu {
public:
    using VMenu::VMenu;

    bool IsCustomMenu() const override { return true; }
    void BuildMenuObject(VPainter* painter, bool temporary, bool isSubMenu) override;
    void DeleteMenuObject(bool remove) override;

    /// Bracket the life of the system menu.
    virtual void InitCustom() {}
    virtual void DeInitCustom() {}

protected:
    /// Gives the command the value and sends it, unless it holds that value already. The handler may delete the menu.
    void SendChoice(int32_t value, intptr_t parameter = 0);
};
