/*
 * Answers the platform's messages for a system menu by calling the VMenu whose address
 * RegisterMenu stored as a property of that menu. MAC_MDEF looks up the owner and Answer sends the
 * message on to drawing, measuring, placing, tracking or highlighting. While tracking, FindItem
 * stores the chosen item as a second property and notes the menu in gMenuHandle, from which
 * TakeChosenItem reads it back afterwards. RegisterMenu has to come before the first message that
 * should have an effect, and UnregisterMenu before the system menu goes away.
 */
#include "ui/menus/MenuDefinition.h"

#include "core/services/HeldFailure.h"
#include "graphics/painters/StPainterOffset.h"
#include "graphics/painters/VComputingPainter.h"
#include "graphics/painters/VScreenPainter.h"
#include "platform/base/Saturate.h"
#include "platform/windows/Screen.h"
#include "system/geometry/VRect.h"
#include "system/services/VSystem.h"
#include "ui/menus/VMenu.h"

#include <utility>

using platform::MenuRef;
using platform::Rect;

namespace {

constexpr OSType kPropertyCreator = FourCC("vbkt");
// Holds the address of the VMenu as an integer and does not own it, so the VMenu must live as long
// as messages can still arrive for the system menu.
constexpr OSType kOwnerProperty = FourCC("VMen");
constexpr OSType kChosenItemProperty = FourCC("VItm");

/// Around the item area.
constexpr int32_t kEdge = 1;
/// Between a menu and the sides of the screen.
constexpr int32_t kScreenMargin = 2;

/// The system menu in which tracking last recorded its choice.
MenuRef gMenuHandle = nullptr;

/// The first failure of the definition since the platform's call began.
HeldFailure gHeldFailure;

/// Paints on the current port in a menu's look, and leaves the port's state as it was.
class MenuPainter : private platform::PortStateScope, public VScreenPainter {
public:
    // The port scope is the first base, so it is constructed before the painter changes the port
    // and destroyed after the painter has gone. With the offset, (0, 0) is the top left corner of
    // the menu's bounds.
    MenuPainter(const VMenu& menu, const Rect& bounds)
        : VScreenPainter(platform::GetGWorld())
    {
        SetLook(menu.GetLook());
        AddOffset(bounds.left, bounds.top);
    }
};

// The zeros matter: VColorMenu::GetItemCoords returns without writing for item 0, and the result
// is then an empty place at the origin instead of stray values.
struct ItemCoords {
    ItemCoords(VMenu& menu, int16_t item) { menu.GetItemCoords(item, x, y, width, height); }

    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
};

// The extent of the item area, without the edge at both ends: 100 gives 98.
int16_t Inner(int32_t extent)
{
    return Saturate<int16_t>(extent - 2 * kEdge);
}

void Draw(VMenu& menu, const Rect& bounds)
{
    // The background fills the whole bounds, so it is drawn before the painter moves in by the
    // edge for the items.
    MenuPainter painter(menu, bounds);
    menu.DrawBackGround(&painter, Saturate<int16_t>(bounds.Width()), Saturate<int16_t>(bounds.Height()));
    painter.AddOffset(kEdge, kEdge);
    menu.DrawItems(&painter, Inner(bounds.Width()), Inner(bounds.Height()));
}

// The width and height go in as the room on the screen and come back as the size of the item area.
// An area of 200 by 300 makes a system menu of 202 by 302, from which Inner later gets 200 by 300
// again.
void Measure(VMenu& menu, MenuRef systemMenu)
{
    VComputingPainter painter;
    painter.SetLook(menu.GetLook());
    int16_t width = Saturate<int16_t>(VSystem::GetScreenWidth());
    int16_t height = Saturate<int16_t>(VSystem::GetScreenHeight() - platform::GetMBarHeight() - 2 * kScreenMargin);
    menu.MakeWidthHeight(&painter, width, height);
    platform::SetMenuWidth(systemMenu, Saturate<int16_t>(width + 2 * kEdge));
    platform::SetMenuHeight(systemMenu, Saturate<int16_t>(height + 2 * kEdge));
}

/// A menu is moved up from the screen's bottom, but never down from its top.
Rect Place(MenuRef menu, int32_t top, int32_t left)
{
    Rect room = VSystem::GetDeviceContaining({left, top, 1, 1});
    platform::InsetRect(room, kScreenMargin, kScreenMargin);
    // Cutting the size down to the room first keeps the upper limit of the clamp below from
    // falling under its lower one, which std::clamp does not allow.
    const int32_t width = std::min<int32_t>(platform::GetMenuWidth(menu), room.Width());
    const int32_t height = std::min<int32_t>(platform::GetMenuHeight(menu), room.Height());
    left = std::clamp<int32_t>(left, room.left, room.right - width);
    // In a room from 2 to 766, a menu 300 high that is asked for at 600 starts at min(600, 466) =
    // 466. One that fills the room's height starts at the room's top.
    top = height < room.Height() ? std::min(top, room.bottom - height) : room.top;
    return platform::MakeRect(left, top, left + width, top + height);
}

void FindItem(VMenu& menu, MenuRef systemMenu, const Rect& bounds, platform::Point where,
              platform::MenuTrackingData& tracking)
{
    MenuPainter painter(menu, bounds);
    painter.AddOffset(kEdge, kEdge);
    tracking.itemUnderMouse = 0;
    // The previous choice goes in as the current item and is replaced by the new one; VColorMenu
    // also moves its mark during this call. Its override leaves itemUnderMouse alone, which is why
    // that is set to 0 beforehand.
    tracking.itemSelected =
        menu.ChooseItem(&painter, Inner(bounds.Width() + VMenu::kTrackedWidthExcess), Inner(bounds.Height()),
                        Saturate<int16_t>(where.h - bounds.left + 1), Saturate<int16_t>(where.v - bounds.top),
                        tracking.itemSelected, &tracking.itemUnderMouse);
    const ItemCoords item(menu, tracking.itemUnderMouse);
    tracking.itemRect = platform::MakeRect(bounds.left + item.x, bounds.top + item.y, bounds.right + item.x,
                                           bounds.top + item.y + item.height);
    // A choice of 0 is stored too, so moving off the items wipes out an earlier choice. As each
    // system menu has its own property, the handle tells which of them was written last.
    if (platform::SetMenuItemProperty(systemMenu, 0, kPropertyCreator, kChosenItemProperty, tracking.itemSelected))
        gMenuHandle = systemMenu;
}

/// Colours the menu's bevel beside an item.
void DrawItemEdge(VMenu& menu, VPainter& painter, int32_t menuWidth, int16_t item, bool hilite)
{
    // The item's place counts from the item area but this painter from the bounds, hence the 1
    // added to y: an item at y = 0 with height 18 gets side lines from 1 to 18. The first item
    // also draws the top line of the bevel.
    const ItemCoords place(menu, item);
    const int32_t right = menuWidth - 1;
    const int32_t bottom = place.y + place.height;
    painter.SetLineStdColor(hilite ? StdColor::kMenuAccentLight : StdColor::kWhite);
    painter.DrawVLine(place.x, place.y + 1, place.x, bottom);
    if (item == 1)
        painter.DrawVLine(place.x, place.y, right, place.y);
    painter.SetLineStdColor(hilite ? StdColor::kMenuAccentDark : StdColor::kShade6);
    painter.DrawVLine(right, place.y + 1, right, bottom);
    if (item != 1 && item == menu.GetItemsCount())
        painter.DrawVLine(place.x + 1, bottom + 1, right, bottom + 1);
}

void MoveHilite(VMenu& menu, const Rect& bounds, const platform::MenuHiliteData& change)
{
    if (!menu.IsTextMenu() || change.previousItem == change.newItem)
        return;
    MenuPainter painter(menu, bounds);
    // The old item is restored before the new one is highlighted, so the highlight is painted last
    // where neighbours touch. Item 0 stands for no item.
    for (const auto& [item, hilite] : {std::pair(change.previousItem, false), {change.newItem, true}}) {
        if (item == 0)
            continue;
        if (!VMenu::IsThemeLook(menu.GetLook()))
            DrawItemEdge(menu, painter, bounds.Width(), item, hilite);
        if (menu.MAC_NeedItemHiliteOrder()) {
            // The offset lasts for this block only, so the next turn's DrawItemEdge counts from
            // the bounds again.
            const StPainterOffset inside(painter, kEdge, kEdge);
            menu.DrawNthItem(&painter, Inner(bounds.Width()), item, hilite);
        }
    }
}

// The type behind `data` depends on the message: an int16_t to be filled in, tracking data or
// highlight data. Each cast must match its message.
void Answer(VMenu& menu, int16_t message, MenuRef systemMenu, Rect* menuRect, platform::Point hitPoint, void* data)
{
    const platform::PortScope port(platform::GetGWorld());
    switch (message) {
    case platform::kMenuDrawMessage: Draw(menu, *menuRect); break;
    case platform::kMenuSizeMessage: Measure(menu, systemMenu); break;
    // For this message the point is read with its h as the top and its v as the left.
    case platform::kMenuPopUpMessage: *menuRect = Place(systemMenu, hitPoint.h, hitPoint.v); break;
    case platform::kMenuThemeSavvyMessage: *static_cast<int16_t*>(data) = platform::kThemeSavvyMenuResponse; break;
    case platform::kMenuFindItemMessage:
        FindItem(menu, systemMenu, *menuRect, hitPoint, *static_cast<platform::MenuTrackingData*>(data));
        break;
    case platform::kMenuHiliteItemMessage:
        MoveHilite(menu, *menuRect, *static_cast<const platform::MenuHiliteData*>(data));
        break;
    default: break;
    }
}

} // namespace

void MAC_MDEF(int16_t message, MenuRef systemMenu, Rect* menuRect, platform::Point hitPoint, void* data) noexcept
{
    // An exception that reached the noexcept boundary would end the program, so the work runs
    // inside the holder.
    gHeldFailure.Run([&] {
        auto* menu = reinterpret_cast<VMenu*>(
            platform::GetMenuItemProperty(systemMenu, 0, kPropertyCreator, kOwnerProperty).value_or(0));
        if (menu)
            Answer(*menu, message, systemMenu, menuRect, hitPoint, data);
    });
}

void ThrowHeldMenuFailure()
{
    gHeldFailure.Throw();
}

void RegisterMenu(MenuRef systemMenu, VMenu& menu)
{
    platform::SetMenuItemProperty(systemMenu, 0, kPropertyCreator, kOwnerProperty, reinterpret_cast<intptr_t>(&menu));
}

void UnregisterMenu(MenuRef systemMenu)
{
    // Otherwise TakeChosenItem would read a property of a menu that has been disposed of.
    if (gMenuHandle == systemMenu)
        gMenuHandle = nullptr;
}

// Taking the handle empties it, so one choice cannot answer for a later pop-up. With 0 reported,
// the menu's own record is read, and a recorded 260 is returned as 260. If nothing or 0 is
// recorded, the reported item stands.
int16_t TakeChosenItem(MenuRef popUp, int16_t reported)
{
    const MenuRef tracked = std::exchange(gMenuHandle, nullptr);
    const intptr_t recorded =
        platform::GetMenuItemProperty(tracked ? tracked : popUp, reported, kPropertyCreator, kChosenItemProperty)
            .value_or(0);
    return recorded != 0 ? static_cast<int16_t>(recorded) : reported;
}
