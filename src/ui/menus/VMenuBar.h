// Menus in the application's menu bar.
// TODO: only what the menu tool bar calls is declared; the rest comes with the menus.
#pragma once

#include "core/VObject.h"

class VFrame;
class VMenu;
class VResourceFile;
class VString;

class VMenuBar : public VObject {
public:
    explicit VMenuBar(VFrame* owner, VResourceFile* file = nullptr, int16_t id = 0);

    void AppendMenu(VMenu* menu, bool owned = false);
    VMenu* FindMenu(int16_t id);
    void SetAboutItem(const VString& text);
    void SetHelpItem(const VString& text);
    void SaveAndSetCurrent();
    void Restore();
};
