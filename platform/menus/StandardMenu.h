// The definition procedure of plain text menus. For this folder only.
#pragma once

#include "platform/menus/Menus.h"

namespace platform {

/// The data of its pop-up message is the `int16_t` item that is to lie at the point, or 0.
void StandardMenuDefinition(int16_t message, MenuRef menu, Rect* menuRect, Point hitPoint, void* data);
/// Local, as the menu is scrolled now.
Rect StandardMenuItemBounds(const Menu& menu, int16_t item);

} // namespace platform
