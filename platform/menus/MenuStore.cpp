// Menus, their items and the menu list. No list ever names a menu that has been freed.
#include "platform/menus/MenuStore.h"

#include "platform/menus/StandardMenu.h"

#include <memory>
#include <unordered_map>

namespace platform {
namespace {

// Owns the menus and the saved bars. The keys are the objects' own addresses, so a pointer from a
// caller can be looked up without being followed, even after its object was freed. The bars
// themselves hold plain pointers and own no menu.
struct Store {
    std::unordered_map<const Menu*, std::unique_ptr<Menu>> menus;
    std::unordered_map<const MenuBar*, std::unique_ptr<MenuBar>> savedBars;
    MenuBar current;
};

Store& TheStore()
{
    static Store store;
    return store;
}

void Remove(MenuBar& bar, MenuRef menu)
{
    std::erase(bar.titled, menu);
    std::erase(bar.hierarchical, menu);
}

} // namespace

bool IsValidMenu(MenuRef menu)
{
    return TheStore().menus.contains(menu);
}

// Item 0 is the title and items count from 1, so item 3 is `items[2]`. The answer points into a
// vector: AppendMenu may move the items and leave it dangling.
MenuItem* FindMenuItem(MenuRef menu, int16_t item)
{
    if (!IsValidMenu(menu) || item < 0 || item > CountMenuItems(menu))
        return nullptr;
    return item == 0 ? &menu->self : &menu->items[static_cast<size_t>(item - 1)];
}

const MenuBar& CurrentMenuBar()
{
    return TheStore().current;
}

void SendMenuMessage(MenuMessage message, MenuRef menu, Rect& menuRect, Point hitPoint, void* data)
{
    if (IsValidMenu(menu))
        menu->definition(message, menu, &menuRect, hitPoint, data);
}

MenuRef NewMenu(MenuID id, std::string_view title)
{
    return CreateCustomMenu(StandardMenuDefinition, id, title);
}

MenuRef CreateCustomMenu(MenuDefinition definition, MenuID id, std::string_view title)
{
    if (!definition)
        return nullptr;
    auto owned = std::make_unique<Menu>();
    MenuRef menu = owned.get();
    menu->definition = definition;
    menu->id = id;
    menu->self.text = title;
    // The menu must be in the store before its first message, because SendMenuMessage skips a menu
    // that it doesn't find there.
    TheStore().menus.emplace(menu, std::move(owned));
    Rect unused{};
    SendMenuMessage(kMenuInitMessage, menu, unused);
    return menu;
}

// Takes the menu out of the current list and out of every saved one before freeing it, so that a
// later SetMenuBar can't bring back a dead pointer. A null or unknown menu matches nothing and
// changes nothing.
void DisposeMenu(MenuRef menu)
{
    Store& store = TheStore();
    Remove(store.current, menu);
    for (auto& [address, bar] : store.savedBars)
        Remove(*bar, menu);
    store.menus.erase(menu);
}

MenuID GetMenuID(MenuRef menu)
{
    return IsValidMenu(menu) ? menu->id : MenuID{0};
}

size_t CountMenus()
{
    return TheStore().menus.size();
}

void CalcMenuSize(MenuRef menu)
{
    Rect unused{};
    SendMenuMessage(kMenuSizeMessage, menu, unused);
}

void SetMenuWidth(MenuRef menu, int16_t width)
{
    if (IsValidMenu(menu))
        menu->width = width;
}

void SetMenuHeight(MenuRef menu, int16_t height)
{
    if (IsValidMenu(menu))
        menu->height = height;
}

int16_t GetMenuWidth(MenuRef menu)
{
    return IsValidMenu(menu) ? menu->width : int16_t{0};
}

int16_t GetMenuHeight(MenuRef menu)
{
    return IsValidMenu(menu) ? menu->height : int16_t{0};
}

void AppendMenu(MenuRef menu, std::string_view text)
{
    // The limit keeps every item number, and the count itself, within an int16_t.
    if (IsValidMenu(menu) && CountMenuItems(menu) < INT16_MAX)
        menu->items.emplace_back().text = text;
}

int16_t CountMenuItems(MenuRef menu)
{
    return static_cast<int16_t>(IsValidMenu(menu) ? menu->items.size() : 0);
}

void SetMenuItemEnabled(MenuRef menu, int16_t item, bool enabled)
{
    if (MenuItem* found = FindMenuItem(menu, item))
        found->enabled = enabled;
}

bool IsMenuItemEnabled(MenuRef menu, int16_t item)
{
    const MenuItem* found = FindMenuItem(menu, item);
    return found && found->enabled;
}

void CheckMenuItem(MenuRef menu, int16_t item, bool checked)
{
    if (MenuItem* found = FindMenuItem(menu, item))
        found->checked = checked;
}

void SetMenuItemSubMenu(MenuRef menu, int16_t item, MenuID subMenu)
{
    // Item 0 is refused: a title has no sub-menu.
    if (MenuItem* found = item == 0 ? nullptr : FindMenuItem(menu, item))
        found->subMenu = subMenu;
}

bool SetMenuItemProperty(MenuRef menu, int16_t item, OSType creator, OSType tag, intptr_t value)
{
    // Item 0 passes, so the menu as a whole can have properties too. Setting the same item,
    // creator and tag again replaces the value.
    if (!FindMenuItem(menu, item))
        return false;
    menu->properties[{item, creator, tag}] = value;
    return true;
}

std::optional<intptr_t> GetMenuItemProperty(MenuRef menu, int16_t item, OSType creator, OSType tag)
{
    if (!IsValidMenu(menu))
        return std::nullopt;
    const auto found = menu->properties.find({item, creator, tag});
    return found == menu->properties.end() ? std::nullopt : std::optional(found->second);
}

void InsertMenu(MenuRef menu, MenuID before)
{
    if (!IsValidMenu(menu))
        return;
    MenuBar& bar = TheStore().current;
    // Taken out of both lists first, so a menu is listed once at most and inserting it again moves
    // it.
    Remove(bar, menu);
    if (before == kInHierarchicalList) {
        bar.hierarchical.push_back(menu);
        return;
    }
    // With the IDs 1, 2 and 3 in the bar, inserting 9 before 2 gives 1, 9, 2, 3. An ID that isn't
    // there finds the end of the list, so the menu goes last, just as for kAtEndOfMenuBar.
    const auto follows = [before](MenuRef other) { return before != kAtEndOfMenuBar && other->id == before; };
    bar.titled.insert(std::ranges::find_if(bar.titled, follows), menu);
}

void DeleteMenu(MenuID id)
{
    // Only the listing ends; the menu lives on until DisposeMenu. An unknown ID gives null, which
    // is in neither list.
    Remove(TheStore().current, GetMenuHandle(id));
}

MenuRef GetMenuHandle(MenuID id)
{
    // Where two listed menus share an ID, the hierarchical one is found first.
    for (const auto* list : {&CurrentMenuBar().hierarchical, &CurrentMenuBar().titled}) {
        if (const auto found = std::ranges::find(*list, id, &Menu::id); found != list->end())
            return *found;
    }
    return nullptr;
}

// Answers a copy of the two lists, not of the menus in them. The store owns the copy until
// DisposeMenuBar.
MenuBar* GetMenuBar()
{
    auto copy = std::make_unique<MenuBar>(CurrentMenuBar());
    MenuBar* bar = copy.get();
    TheStore().savedBars.emplace(bar, std::move(copy));
    return bar;
}

void SetMenuBar(const MenuBar* bar)
{
    // The pointer is followed only once it is known to be a saved bar. The saved copy stays and
    // can be set again. Nothing is redrawn until DrawMenuBar.
    if (TheStore().savedBars.contains(bar))
        TheStore().current = *bar;
}

void DisposeMenuBar(MenuBar* bar)
{
    TheStore().savedBars.erase(bar);
}

void ClearMenuBar()
{
    // Empties the lists but frees no menu.
    TheStore().current = {};
}

} // namespace platform
