/*
 * Drives pop-up menus, submenus and the menu bar with scripted mouse and keys, then checks the
 * choice and the screen. A test queues its steps first, and they run while PopUpMenuSelect or
 * MenuSelect tracks the menu. Places that depend on an open menu are passed as functions, so that
 * they are worked out when their step comes.
 */
#include "platform/menus/Menus.h"
#include "platform/graphics/Drawing.h"
#include "tests/support/platform/ScreenTest.h"

using namespace platform;

namespace {

constexpr Point kButton = MakePoint(105, 90);
constexpr Point kOutside = MakePoint(900, 700);

/// A custom menu without items: ten rows of ten pixels, of which the hilited one is red.
void RowsDefinition(int16_t message, MenuRef menu, Rect* bounds, Point where, void* data)
{
    // Row 8 spans 70 to 80. Item 0, which stands for none, gives -10 to 0, above the first row, so
    // painting it covers no item.
    const auto row = [&](int32_t item) { return MakeRect(0, item * 10 - 10, bounds->right, item * 10); };
    if (message == kMenuSizeMessage) {
        SetMenuWidth(menu, 50);
        SetMenuHeight(menu, 100);
    } else if (message == kMenuPopUpMessage) {
        *bounds = MakeRect(where.v, where.h, where.v + 50, where.h + 100);
    } else if (message == kMenuDrawMessage) {
        FillRect(*bounds, MakeColor(0x00FF00));
    } else if (message == kMenuFindItemMessage) {
        // A point 35 pixels down is in item 35 / 10 + 1 = 4; outside the bounds the item is 0.
        const auto item = static_cast<int16_t>(PtInRect(where, *bounds) ? where.v / 10 + 1 : 0);
        *static_cast<MenuTrackingData*>(data) = {item, item, row(item)};
    } else if (message == kMenuHiliteItemMessage) {
        // The old row is painted first, so that a row that is both old and new ends up red.
        FillRect(row(static_cast<MenuHiliteData*>(data)->previousItem), MakeColor(0x00FF00));
        FillRect(row(static_cast<MenuHiliteData*>(data)->newItem), MakeColor(0xFF0000));
    }
}

class MenusTest : public test::ScreenTest {
protected:
    // The values are item numbers, counted from 1, and must follow the order in which the
    // constructor appends the texts.
    enum Item : int16_t { kCut = 1, kPaste, kLine, kRows, kClear };

    MenusTest()
    {
        for (const char* text : {"Cut", "Paste", "-", "Rows", "Clear"})
            AppendMenu(fMenu, text);
        SetMenuItemEnabled(fMenu, kPaste, false);
        CheckMenuItem(fMenu, kClear, true);
        // The submenu is named by its menu ID, 2, which is that of fRows; the insertion below lets
        // it be found.
        SetMenuItemSubMenu(fMenu, kRows, 2);
        InsertMenu(fRows, kInHierarchicalList);
    }

    ~MenusTest() override
    {
        // Disposing of the menus must also take them off the menu list, or the next test would
        // start with them.
        DisposeMenu(fMenu);
        DisposeMenu(fRows);
        DrawMenuBar();
        EXPECT_EQ(CountMenus(), 0u);
    }

    // Gives a function rather than a point, because an item's bounds depend on where its menu is
    // open and how far it has scrolled.
    std::function<Point()> At(int16_t item) const
    {
        return [this, item] {
            const Rect bounds = GetMenuItemBounds(fMenu, item);
            return MakePoint(bounds.left + 10, bounds.top + 4);
        };
    }

    // Open menu 0 is the first one and 1 its submenu, so this makes sense only while the submenu
    // is open.
    static Point InSubMenu(int32_t y)
    {
        return MakePoint(GetOpenMenuBounds(1).left + 25, GetOpenMenuBounds(1).top + y);
    }
    static InputScript Press() { return InputScript().MoveTo(kButton).Press(); }

    MenuChoice PopUp() const
    {
        // Takes the press off the event queue, as an application would before it calls for the
        // menu.
        test::TakeMouseDown();
        const MenuChoice choice = PopUpMenuSelect(fMenu, 100, 100, 0);
        // This point lay in the menu, so finding the desk there shows that the menu has closed.
        EXPECT_EQ(FindWindow(MakePoint(110, 110), nullptr), kInDesk);
        return choice;
    }

    MenuRef fMenu = NewMenu(1, "Edit");
    MenuRef fRows = CreateCustomMenu(RowsDefinition, 2, "Rows");
};

TEST_F(MenusTest, DraggingClickingAndKeysAllChoose)
{
    Press().MoveTo(At(kClear)).Release();
    EXPECT_EQ(PopUp(), (MenuChoice{1, kClear}));
    // Releasing where the press was leaves the menu open, and a second press and release chooses.
    Press().Release().MoveTo(At(kCut)).Press().Release();
    EXPECT_EQ(PopUp(), (MenuChoice{1, kCut}));
    // The keys pass over the disabled Paste and the line: Cut, Rows, Clear, and the fourth stays
    // on Clear instead of going round to Cut.
    Press().Release().Key(kDownArrowKey).Key(kDownArrowKey).Key(kDownArrowKey).Key(kDownArrowKey).Key(kReturnKey);
    EXPECT_EQ(PopUp(), (MenuChoice{1, kClear}));
    // The first Up starts from the end: Clear, then Rows, whose submenu opens and closes again,
    // then Cut.
    Press().Release().Key(kUpArrowKey).Key(kUpArrowKey).Key(kRightArrowKey).Key(kLeftArrowKey).Key(kUpArrowKey);
    InputScript().Key(kReturnKey);
    EXPECT_EQ(PopUp(), (MenuChoice{1, kCut}));
    EXPECT_FALSE(ScriptRanOut());
}

TEST_F(MenusTest, NothingIsChosenOutsideOrOnDisabledAndParentItems)
{
    Press().MoveTo(At(kCut)).MoveTo(kOutside).Release();
    EXPECT_EQ(PopUp(), MenuChoice{});
    // Releasing on Paste leaves the menu open, so Escape is needed to close it; the click outside
    // does this for Rows below.
    Press().MoveTo(At(kPaste)).Release().Key(kEscapeKey);
    EXPECT_EQ(PopUp(), MenuChoice{});
    Press().MoveTo(At(kRows)).Release().Click(kOutside);
    EXPECT_EQ(PopUp(), MenuChoice{});
    EXPECT_TRUE(ScriptFinished());
    EXPECT_FALSE(ScriptRanOut());

    // The script ends with the button held over Cut. Tracking must then end without a choice, and
    // the button counts as up.
    Press().MoveTo(At(kCut));
    EXPECT_EQ(PopUp(), MenuChoice{});
    EXPECT_TRUE(ScriptRanOut());
    EXPECT_FALSE(Button());
}

TEST_F(MenusTest, ASubMenuOpensBesideItsItemAndIsRunByItsDefinition)
{
    Press().MoveTo(At(kRows)).MoveTo([] { return InSubMenu(35); }).Do([&] {
        EXPECT_EQ(GetOpenMenuBounds(1).left, GetOpenMenuBounds(0).right);
        EXPECT_EQ(GetOpenMenuBounds(1).top, GetMenuItemBounds(fMenu, kRows).top);
        EXPECT_EQ(GetScreenPixel(InSubMenu(35)), 0xFF0000u);
    });
    // Moving to another item of the parent closes the submenu.
    InputScript().MoveTo(At(kCut)).Do([] { EXPECT_EQ(GetOpenMenu(1), nullptr); });
    InputScript().MoveTo(At(kRows)).MoveTo([] { return InSubMenu(35); }).MoveTo([] { return InSubMenu(75); });
    InputScript().Do([] { EXPECT_EQ(GetScreenPixel(InSubMenu(35)), 0x00FF00u); }).Release();
    // The choice carries the submenu's own ID, and 75 pixels down is item 8.
    EXPECT_EQ(PopUp(), (MenuChoice{2, 8}));
}

TEST_F(MenusTest, ALongMenuScrollsAtRestAndByWheel)
{
    while (CountMenuItems(fMenu) < 100)
        AppendMenu(fMenu, "More");
    // Resting near the bottom edge scrolls the menu; after the wait, item 100 is in view and At
    // finds it at its scrolled place.
    Press().MoveTo([] { return MakePoint(120, GetOpenMenuBounds(0).bottom - 6); }).Wait(300).MoveTo(At(100)).Release();
    EXPECT_EQ(PopUp(), (MenuChoice{1, 100}));
    // The wheel moves the items by three under a pointer that stays still, so item 13 comes to
    // where item 10 was.
    Press().Release().MoveTo(At(10)).Wheel(-3).Press().Release();
    EXPECT_EQ(PopUp(), (MenuChoice{1, 13}));
}

TEST_F(MenusTest, TheMenuBarIsSavedShownTrackedAndRestored)
{
    // Saved before any title is inserted, to be put back later; both saved bars are disposed of at
    // the end.
    MenuBar* empty = GetMenuBar();
    MenuRef application = NewMenu(32000, kApplicationMenuTitle);
    AppendMenu(application, "About");
    InsertMenu(fMenu, kAtEndOfMenuBar);
    InsertMenu(application, 1);
    DrawMenuBar();
    EXPECT_GT(GetMBarHeight(), 0);

    const auto title = [](MenuID id) { return MakePoint(GetMenuTitleBounds(id).left + 3, 10); };
    EXPECT_EQ(FindWindow(title(1), nullptr), kInMenuBar);
    InputScript().MoveTo(title(32000)).Press().MoveTo(title(1)).MoveTo(At(kCut));
    InputScript().Do([] { test::KeepPictureOfScreen("menu-bar"); }).Release();
    EXPECT_EQ(MenuSelect(test::TakeMouseDown().where), (MenuChoice{1, kCut}));
    // The test inserts no Help menu of its own, yet the bar must offer one.
    InputScript().Click(title(kHelpMenuID)).Key(kDownArrowKey).Key(kReturnKey);
    EXPECT_EQ(MenuSelect(test::TakeMouseDown().where), (MenuChoice{kHelpMenuID, 1}));

    MenuBar* full = GetMenuBar();
    SetMenuBar(empty);
    DrawMenuBar();
    EXPECT_EQ(GetMBarHeight(), 0);
    EXPECT_EQ(GetMenuHandle(1), nullptr);
    // The saved bar still lists this menu, so restoring it must leave out a menu disposed of
    // meanwhile.
    DisposeMenu(application);
    SetMenuBar(full);
    EXPECT_EQ(GetMenuHandle(1), fMenu);
    EXPECT_EQ(GetMenuHandle(32000), nullptr);
    DisposeMenuBar(empty);
    DisposeMenuBar(full);
}

TEST_F(MenusTest, PropertiesBelongToTheirItem)
{
    constexpr OSType kCreator = FourCC("test"), kTag = FourCC("mine");
    // Item 0 is the menu itself; item 1 is refused because this menu has no items.
    EXPECT_TRUE(SetMenuItemProperty(fRows, 0, kCreator, kTag, 7));
    EXPECT_FALSE(SetMenuItemProperty(fRows, 1, kCreator, kTag, 8));
    EXPECT_EQ(GetMenuItemProperty(fRows, 0, kCreator, kTag), 7);
    EXPECT_FALSE(GetMenuItemProperty(fRows, 1, kCreator, kTag));
}

} // namespace
