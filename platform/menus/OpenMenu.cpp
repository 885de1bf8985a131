/*
 * Puts one menu on the screen by turning its owner's calls into messages for the menu's definition
 * procedure. Construction settles the place, makes the window and draws; `PointAt` then refreshes
 * the tracking data, which `SelectedItem`, `ItemTop` and `SelectedSubMenu` read.
 */
#include "platform/menus/OpenMenu.h"

#include "platform/graphics/Ports.h"
#include "platform/menus/MenuStore.h"

namespace platform {

OpenMenu::OpenMenu(MenuRef menu, int32_t top, int32_t left, int16_t itemAtTop)
    : fMenu(menu)
{
    Rect bounds = MakeRect(left, top, left + GetMenuWidth(menu), top + GetMenuHeight(menu));
    SendMenuMessage(kMenuPopUpMessage, menu, bounds, MakePoint(top, left), &itemAtTop);
    if (EmptyRect(bounds))
        return;
    fWindow = CreateNewWindow(WindowClass::kMenu, kWindowNoAttributes, bounds);
    // The destructor doesn't run for an object whose constructor throws, so the window has to go
    // here.
    try {
        Send(kMenuDrawMessage);
    } catch (...) {
        // A menu that couldn't be drawn, for want of memory or anything else, doesn't stay among the windows.
        DisposeWindow(fWindow);
        throw;
    }
    ShowWindow(fWindow);
}

OpenMenu::~OpenMenu()
{
    DisposeWindow(fWindow);
}

MenuRef OpenMenu::SelectedSubMenu() const
{
    const MenuItem* item = FindMenuItem(fMenu, SelectedItem());
    return item && item->subMenu ? GetMenuHandle(*item->subMenu) : nullptr;
}

void OpenMenu::PointAt(Point where)
{
    if (!IsMenuItemEnabled(fMenu, 0))
        return;
    fLastPoint = where;
    // Kept before the message, which overwrites `fTracking` with the new selection.
    const int16_t previous = SelectedItem();
    const Rect bounds = Bounds();
    // The procedure wants a local point: with the window's left at 100, a global h of 130 becomes
    // 30.
    Send(kMenuFindItemMessage, MakePoint(where.h - bounds.left, where.v - bounds.top), &fTracking);
    if (MenuHiliteData change{previous, SelectedItem()}; change.newItem != previous)
        Send(kMenuHiliteItemMessage, {}, &change);
}

void OpenMenu::Send(MenuMessage message, Point where, void* data)
{
    if (!IsValidWindow(fWindow))
        return;
    const PortScope scope(GetWindowPort(fWindow));
    Rect local = GetWindowPortBounds(fWindow);
    ClipRect(local);
    SendMenuMessage(message, fMenu, local, where, data);
}

} // namespace platform
