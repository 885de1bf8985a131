// A menu that is taller than the screen scrolls while the mouse rests on an arrow at its top or bottom.
#include "platform/menus/StandardMenu.h"

#include "platform/graphics/Drawing.h"
#include "platform/menus/MenuStore.h"
#include "platform/theme/ThemeControls.h"
#include "platform/windows/Screen.h"

namespace platform {
namespace {

constexpr int32_t kPadding = 4;
constexpr int32_t kItemHeight = 22;
constexpr int32_t kSeparatorHeight = 9;
constexpr int32_t kArrowHeight = 16;
constexpr int32_t kMarkColumn = 22;
constexpr int32_t kArrowColumn = 24;
constexpr int32_t kScreenMargin = 2;

bool IsSeparator(const MenuItem& item)
{
    return item.text == "-";
}

int32_t HeightOf(const MenuItem& item)
{
    return IsSeparator(item) ? kSeparatorHeight : kItemHeight;
}

/// From the top of the first item.
int32_t HeightOfFirst(const Menu& menu, size_t count)
{
    int32_t height = 0;
    // A count beyond the last item measures the whole menu.
    for (size_t index = 0; index < std::min(count, menu.items.size()); ++index)
        height += HeightOf(menu.items[index]);
    return height;
}

// How much of the content, padding included, doesn't fit. With 40 plain items that is 880 + 8 -
// 700 = 188 in a menu 700 high, and 0 in one that fits.
int32_t GreatestScroll(const Menu& menu)
{
    return std::max(HeightOfFirst(menu, menu.items.size()) + 2 * kPadding - menu.height, 0);
}

/// The part of the menu that the arrows leave.
Rect ItemArea(const Menu& menu)
{
    // An arrow takes room only while there is something to scroll to on its side, so the area
    // changes with `scroll` and has to be asked for again after each step.
    return MakeRect(0, menu.scroll > 0 ? kArrowHeight : 0, menu.width,
                    menu.height - (menu.scroll < GreatestScroll(menu) ? kArrowHeight : 0));
}

/// Calls `visit` with the number and the rectangle of each item that shows.
template <typename Visitor>
void ForEachShownItem(const Menu& menu, Visitor visit)
{
    // Local to the menu's window, so scrolling down moves the items up, to negative tops at last.
    int32_t top = kPadding - menu.scroll;
    for (size_t index = 0; index < menu.items.size() && top < menu.height; ++index) {
        const int32_t bottom = top + HeightOf(menu.items[index]);
        // Items wholly above the window are passed over, and the loop ends at the first that
        // starts below it. One that lies under an arrow is still visited; callers that draw clip
        // to `ItemArea`.
        if (bottom > 0)
            visit(static_cast<int16_t>(index + 1), MakeRect(kPadding, top, menu.width - kPadding, bottom));
        top = bottom;
    }
}

// The width is the widest text plus 54 for the two columns and the padding, so a text of 100 gives
// 154. Both sides are held to the screen, and whatever height is cut off becomes scrolling. A menu
// without items gets height 0, which makes its rectangle empty and keeps `OpenMenu` from making a
// window.
void Measure(Menu& menu)
{
    int32_t textWidth = 0;
    for (const MenuItem& item : menu.items)
        textWidth = std::max<int32_t>(textWidth, GetThemeTextDimensions(item.text, kThemeMenuItemFont).width);
    const Rect screen = GetScreenBounds();
    const int32_t height = menu.items.empty() ? 0 : HeightOfFirst(menu, menu.items.size()) + 2 * kPadding;
    menu.width = ClampCoordinate(
        std::min(textWidth + kMarkColumn + kArrowColumn + 2 * kPadding, screen.Width() - 2 * kScreenMargin));
    menu.height = ClampCoordinate(std::min(height, screen.Height() - GetMBarHeight() - 2 * kScreenMargin));
    menu.scroll = 0;
}

Rect Place(Menu& menu, int32_t top, int32_t left, int16_t itemAtTop)
{
    // Raises the menu until the wanted item lies at the point. For item 3 after two plain ones
    // that is 4 + 44 = 48.
    if (itemAtTop > 0)
        top -= kPadding + HeightOfFirst(menu, static_cast<size_t>(itemAtTop - 1));
    const Rect screen = GetScreenBounds();
    // The lower limit is applied last, so a menu that can't satisfy both keeps its left edge on
    // the screen, and likewise its top below the menu bar.
    const int32_t x = std::max(std::min(left, screen.right - kScreenMargin - menu.width), kScreenMargin);
    const int32_t y = std::max(std::min(top, screen.bottom - kScreenMargin - menu.height), GetMBarHeight() + 1);
    // Makes up for a menu that was pushed down to fit: if its top should be at -75 and ends at 25,
    // scrolling by 100 brings the item back to the point, as far as the content allows.
    menu.scroll = itemAtTop > 0 ? std::clamp(y - top, 0, GreatestScroll(menu)) : 0;
    return MakeRect(x, y, x + menu.width, y + menu.height);
}

void DrawItem(const MenuItem& item, const Rect& bounds, bool hilited)
{
    if (IsSeparator(item)) {
        DrawThemeMenuSeparator(bounds);
        return;
    }
    DrawThemeMenuItem(bounds,
                      !item.enabled ? kThemeMenuDisabled
                      : hilited     ? kThemeMenuSelected
                                    : kThemeMenuActive,
                      item.subMenu ? kThemeMenuItemHierarchical : kThemeMenuItemPlain);
    const RGBColor color = GetThemeTextColor(!item.enabled ? kThemeTextColorMenuItemDisabled
                                             : hilited     ? kThemeTextColorMenuItemSelected
                                                           : kThemeTextColorMenuItemActive);
    const Rect mark = MakeRect(bounds.left, bounds.top, bounds.left + kMarkColumn, bounds.bottom);
    if (item.checked)
        DrawThemeLabel("\u2713", kThemeMenuItemMarkFont, color, mark, kThemeCentered);
    DrawThemeLabel(item.text, kThemeMenuItemFont, color,
                   MakeRect(mark.right, bounds.top, bounds.right - kArrowColumn, bounds.bottom));
}

void Draw(Menu& menu)
{
    const Rect area = ItemArea(menu);
    const RGBColor color = GetThemeTextColor(kThemeTextColorSecondary);
    DrawThemeMenuBackground(MakeRect(0, 0, menu.width, menu.height));
    if (area.top > 0)
        DrawThemeLabel("\u25B2", kThemeMenuItemFont, color, MakeRect(0, 0, menu.width, area.top), kThemeCentered);
    if (area.bottom < menu.height)
        DrawThemeLabel("\u25BC", kThemeMenuItemFont, color, MakeRect(0, area.bottom, menu.width, menu.height),
                       kThemeCentered);
    // Keeps items that are partly scrolled out from painting over the arrows, which are already
    // drawn.
    const ClipScope clip(area);
    ForEachShownItem(menu,
                     [&](int16_t item, const Rect& bounds) { DrawItem(*FindMenuItem(&menu, item), bounds, false); });
}

// Redraws just the two items that change. Numbers start at 1, so a 0 on either side matches
// nothing, and an item that is scrolled out of sight is skipped.
void Hilite(Menu& menu, const MenuHiliteData& change)
{
    const ClipScope clip(ItemArea(menu));
    ForEachShownItem(menu, [&](int16_t item, const Rect& bounds) {
        if (item == change.previousItem || item == change.newItem)
            DrawItem(*FindMenuItem(&menu, item), bounds, item == change.newItem);
    });
}

// The result starts out as zeros, so a point outside the menu or on an arrow clears the selection.
MenuTrackingData FindItem(Menu& menu, Point where)
{
    MenuTrackingData found;
    if (!PtInRect(where, MakeRect(0, 0, menu.width, menu.height)))
        return found;
    if (const Rect area = ItemArea(menu); !PtInRect(where, area)) {
        // The area is as wide as the menu, so a point outside it can only be on the upper or the
        // lower arrow. Each message scrolls by one plain item, and the messages that come while
        // the mouse rests keep it going.
        const int32_t step = where.v < area.top ? -kItemHeight : kItemHeight;
        menu.scroll = std::clamp(menu.scroll + step, 0, GreatestScroll(menu));
        Draw(menu);
        return found;
    }
    ForEachShownItem(menu, [&](int16_t number, const Rect& bounds) {
        const MenuItem& item = *FindMenuItem(&menu, number);
        // Only the height counts, so the padding at the sides belongs to the item. A disabled item
        // or a separator is reported as under the mouse but not as selected.
        if (where.v >= bounds.top && where.v < bounds.bottom)
            found = {item.enabled && !IsSeparator(item) ? number : int16_t{0}, number, bounds};
    });
    return found;
}

} // namespace

void StandardMenuDefinition(int16_t message, MenuRef menu, Rect* menuRect, Point hitPoint, void* data)
{
    switch (message) {
    case kMenuSizeMessage: Measure(*menu); break;
    case kMenuPopUpMessage: *menuRect = Place(*menu, hitPoint.h, hitPoint.v, *static_cast<int16_t*>(data)); break;
    case kMenuDrawMessage: Draw(*menu); break;
    case kMenuFindItemMessage: *static_cast<MenuTrackingData*>(data) = FindItem(*menu, hitPoint); break;
    case kMenuHiliteItemMessage: Hilite(*menu, *static_cast<MenuHiliteData*>(data)); break;
    default: break;
    }
}

// Stays empty for an item that is scrolled out of sight or doesn't exist. An item partly under an
// arrow gives its full rectangle.
Rect StandardMenuItemBounds(const Menu& menu, int16_t item)
{
    Rect found{};
    ForEachShownItem(menu, [&](int16_t number, const Rect& bounds) {
        if (number == item)
            found = bounds;
    });
    return found;
}

} // namespace platform
