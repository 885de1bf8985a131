// The titles of the menu bar. For this folder only.
#pragma once

#include "platform/menus/Menus.h"

#include <vector>

namespace platform {

struct MenuTitle {
    MenuRef menu;
    Rect bounds; ///< Global.
};

/// From left to right; none while the bar doesn't show.
std::vector<MenuTitle> GetMenuTitles();

} // namespace platform
