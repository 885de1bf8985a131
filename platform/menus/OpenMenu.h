// A menu on the screen, in a window of its own. For this folder only.
#pragma once

#include "platform/menus/Menus.h"
#include "platform/windows/Windows.h"

namespace platform {

class OpenMenu {
public:
    /// Places and draws a menu that has been measured, asking for that global top left.
    OpenMenu(MenuRef menu, int32_t top, int32_t left, int16_t itemAtTop);
    ~OpenMenu();
    OpenMenu(const OpenMenu&) = delete;
    OpenMenu& operator=(const OpenMenu&) = delete;

    MenuRef GetMenu() const { return fMenu; }
    /// Global; empty for a menu without a size.
    Rect Bounds() const { return GetWindowContentBounds(fWindow); }
    int16_t SelectedItem() const { return fTracking.itemSelected; }
    /// The global top of the item under the pointer.
    int32_t ItemTop() const { return Bounds().top + fTracking.itemRect.top; }
    /// Where the pointer was at the last `PointAt`.
    Point LastPoint() const { return fLastPoint; }
    /// The sub-menu of the selected item, or null.
    MenuRef SelectedSubMenu() const;

    /// Has the definition procedure find the item at a global point, and hilite it if it is another.
    void PointAt(Point where);

private:
    void Send(MenuMessage message, Point where = {}, void* data = nullptr);

    MenuRef fMenu;
    WindowRef fWindow = nullptr;
    MenuTrackingData fTracking;
    Point fLastPoint{};
};

} // namespace platform
