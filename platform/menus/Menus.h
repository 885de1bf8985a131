// The menu store, the menu bar and menu tracking. A custom menu is measured, drawn and hit-tested by its
// definition procedure; a standard one by the platform. Items count from 1. Texts are UTF-8.
// Every operation ignores a null or disposed menu and an item that isn't there.
#pragma once

#include "platform/base/FourCC.h"
#include "platform/graphics/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Menu;
using MenuRef = Menu*;
using MenuID = int16_t;

/// For draw, find-item and hilite the menu's own window is the current port, and the rectangle and the
/// point are local to it.
enum MenuMessage : int16_t {
    kMenuDrawMessage = 0,
    kMenuSizeMessage = 2, ///< Answer through `SetMenuWidth` and `SetMenuHeight`.
    /// Set the rectangle, global. The point's h is the top that is asked for, and its v the left.
    kMenuPopUpMessage = 3,
    kMenuThemeSavvyMessage = 7, ///< The data is an `int16_t`.
    kMenuInitMessage = 8,
    kMenuFindItemMessage = 10,   ///< The data is a `MenuTrackingData`. Also sent while the mouse rests.
    kMenuHiliteItemMessage = 11, ///< The data is a `MenuHiliteData`.
};

inline constexpr int16_t kThemeSavvyMenuResponse = 0x7473;

struct MenuTrackingData {
    int16_t itemSelected = 0; ///< In: the item selected so far. Out: the one that a release would choose.
    int16_t itemUnderMouse = 0;
    Rect itemRect{}; ///< Of the item under the mouse; a sub-menu opens level with its top.
};

struct MenuHiliteData {
    int16_t previousItem = 0;
    int16_t newItem = 0;
};

using MenuDefinition = void (*)(int16_t message, MenuRef menu, Rect* menuRect, Point hitPoint, void* data);

/// Both are 0 when nothing was chosen.
struct MenuChoice {
    MenuID menuID = 0;
    int16_t item = 0;

    bool operator==(const MenuChoice&) const = default;
};

// Menus.

MenuRef NewMenu(MenuID id, std::string_view title);
MenuRef CreateCustomMenu(MenuDefinition definition, MenuID id, std::string_view title);
/// Frees the menu, which also leaves the menu list and every saved menu bar.
void DisposeMenu(MenuRef menu);
MenuID GetMenuID(MenuRef menu);
/// How many menus exist, in the menu list or not.
size_t CountMenus();

/// Sends the size message.
void CalcMenuSize(MenuRef menu);
void SetMenuWidth(MenuRef menu, int16_t width);
void SetMenuHeight(MenuRef menu, int16_t height);
int16_t GetMenuWidth(MenuRef menu);
int16_t GetMenuHeight(MenuRef menu);

// Items. Item 0 stands for the whole menu where that makes sense.

/// Adds one item with the text as it stands; "-" is a separator in a standard menu.
void AppendMenu(MenuRef menu, std::string_view text);
int16_t CountMenuItems(MenuRef menu);
void SetMenuItemEnabled(MenuRef menu, int16_t item, bool enabled);
bool IsMenuItemEnabled(MenuRef menu, int16_t item);
void CheckMenuItem(MenuRef menu, int16_t item, bool checked);
/// Links the menu of that id in the menu list to the item, as its sub-menu.
void SetMenuItemSubMenu(MenuRef menu, int16_t item, MenuID subMenu);

/// Keeps a number or an address with an item, or with item 0; false if there is no such item.
bool SetMenuItemProperty(MenuRef menu, int16_t item, OSType creator, OSType tag, intptr_t value);
std::optional<intptr_t> GetMenuItemProperty(MenuRef menu, int16_t item, OSType creator, OSType tag);

// The menu list: the menus of the bar, and the sub-menus and pop-ups.

inline constexpr MenuID kAtEndOfMenuBar = 0;
inline constexpr MenuID kInHierarchicalList = -1;
/// The platform adds this menu, with one item, to a bar that has menus.
inline constexpr MenuID kHelpMenuID = -16490;
/// The title that stands for the application's sign.
inline constexpr std::string_view kApplicationMenuTitle = "\x14";

/// Puts the menu in the bar before the menu of that id, or where the two constants above say.
void InsertMenu(MenuRef menu, MenuID before);
/// Takes the menu out of the list without freeing it.
void DeleteMenu(MenuID id);
/// The menu of that id in the list, or null.
MenuRef GetMenuHandle(MenuID id);

/// A saved copy of the menu list; it doesn't own the menus.
struct MenuBar;

MenuBar* GetMenuBar();
void SetMenuBar(const MenuBar* bar);
void DisposeMenuBar(MenuBar* bar);
void ClearMenuBar();
/// Shows the bar's menus at the top of the screen, over every window; an empty bar takes no room.
void DrawMenuBar();
/// Shows one title of the bar as chosen; 0 for none.
void HiliteMenu(MenuID id);

// Tracking. Press-drag-release and click-then-click both choose, and so do the arrow keys and Return.
// A click elsewhere or Escape dismisses. The parent item of a sub-menu is never the result.

/// Shows the menu with its top left at a global point. A standard menu puts `popUpItem` there instead.
MenuChoice PopUpMenuSelect(MenuRef menu, int32_t top, int32_t left, int16_t popUpItem);
/// Tracks a press in the menu bar. The title stays hilited until `HiliteMenu(0)`.
MenuChoice MenuSelect(Point start);

// For scripts, while a menu is being tracked.

/// The global rectangle of an open menu: 0 is the first, 1 its sub-menu, and so on. Empty when there is none.
Rect GetOpenMenuBounds(size_t depth);
/// The global rectangle of a title in the menu bar.
Rect GetMenuTitleBounds(MenuID id);
/// The global rectangle of an item of an open standard menu.
Rect GetMenuItemBounds(MenuRef menu, int16_t item);
/// The open menu at that depth, or null.
MenuRef GetOpenMenu(size_t depth);

} // namespace platform
