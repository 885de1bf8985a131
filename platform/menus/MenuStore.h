// What a menu holds, for the sources of this folder only.
#pragma once

#include "platform/menus/Menus.h"

#include <map>
#include <tuple>
#include <vector>

namespace platform {

struct MenuItem {
    std::string text;
    bool enabled = true;
    bool checked = false;
    std::optional<MenuID> subMenu;
};

struct Menu {
    MenuDefinition definition = nullptr;
    MenuID id = 0;
    MenuItem self; ///< Item 0: the title, and whether the whole menu is enabled.
    std::vector<MenuItem> items;
    std::map<std::tuple<int16_t, OSType, OSType>, intptr_t> properties;
    int16_t width = 0;
    int16_t height = 0;
    int32_t scroll = 0; ///< Of a standard menu: the pixels that are hidden above.
};

struct MenuBar {
    std::vector<MenuRef> titled;
    std::vector<MenuRef> hierarchical;
};

bool IsValidMenu(MenuRef menu);
/// Null when the menu is gone or has no such item.
MenuItem* FindMenuItem(MenuRef menu, int16_t item);
/// The menu list.
const MenuBar& CurrentMenuBar();
/// Calls the menu's definition procedure, unless the menu is gone.
void SendMenuMessage(MenuMessage message, MenuRef menu, Rect& menuRect, Point hitPoint = {}, void* data = nullptr);

} // namespace platform
