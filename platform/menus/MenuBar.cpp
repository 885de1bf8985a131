// The menu bar is a frameless window that exists, together with the Help menu, while the bar has menus.
#include "platform/menus/MenuBar.h"

#include "platform/graphics/Drawing.h"
#include "platform/menus/MenuStore.h"
#include "platform/theme/ThemeControls.h"
#include "platform/windows/WindowStack.h"

namespace platform {
namespace {

/// Wider than a screen, so that it needn't follow the screen's size.
constexpr Rect kBarBounds = MakeRect(0, 0, 8192, 22);
constexpr int32_t kTitlePadding = 9;
constexpr int32_t kSignWidth = 11;
constexpr std::string_view kHelpTitle = "Help";

MenuRef gHelpMenu = nullptr;

// Searched for each time, so no pointer to a closed window is kept.
WindowRef BarWindow()
{
    const auto found = std::ranges::find(WindowsFrontToBack(), true, &Window::isMenuBar);
    return found == WindowsFrontToBack().end() ? nullptr : found->get();
}

void OpenBar()
{
    if (WindowRef window = CreateNewWindow(WindowClass::kMenu, kWindowNoAttributes, kBarBounds)) {
        window->isMenuBar = true;
        ShowWindow(window);
    }
    // The Help menu may be left from an earlier call that got no window, and must not be made
    // twice.
    if (!gHelpMenu) {
        gHelpMenu = NewMenu(kHelpMenuID, kHelpTitle);
        AppendMenu(gHelpMenu, "Show Help");
    }
}

void CloseBar()
{
    // DrawMenuBar also comes here when the bar is already closed, so the window and the menu may
    // both be null.
    DisposeWindow(BarWindow());
    DisposeMenu(gHelpMenu);
    gHelpMenu = nullptr;
}

void DrawTitle(const MenuTitle& title, bool hilited)
{
    DrawThemeMenuTitle(title.bounds, hilited ? kThemeMenuSelected : kThemeMenuActive);
    // Disabled wins over hilited: a disabled menu keeps its dim text even while it is open.
    const RGBColor color = GetThemeTextColor(!title.menu->self.enabled ? kThemeTextColorMenuTitleDisabled
                                             : hilited                 ? kThemeTextColorMenuTitleSelected
                                                                       : kThemeTextColorMenuTitleActive);
    if (title.menu->self.text != kApplicationMenuTitle) {
        DrawThemeLabel(title.menu->self.text, kThemeSystemFont, color, title.bounds, kThemeCentered);
        return;
    }
    // The application menu shows a sign in place of its text: three lines, each one pixel high,
    // four pixels apart around the middle.
    const int32_t left = title.bounds.left + kTitlePadding, middle = CenterOf(title.bounds).v;
    for (int32_t y : {middle - 4, middle, middle + 4})
        FillRect(MakeRect(left, y, left + kSignWidth, y + 1), color);
}

} // namespace

// Lays the titles out afresh on each call, so a changed text or menu list needs no notice. Titles
// touch: an application menu that comes first spans 4 to 33, its sign of 11 plus 9 on either side,
// and the next title starts at 33.
std::vector<MenuTitle> GetMenuTitles()
{
    if (!BarWindow())
        return {};
    std::vector<MenuRef> menus = CurrentMenuBar().titled;
    // A menu in the list that is itself titled Help takes the place of the built-in one, which
    // otherwise comes last.
    if (std::ranges::none_of(menus, [](MenuRef menu) { return menu->self.text == kHelpTitle; }))
        menus.push_back(gHelpMenu);

    std::vector<MenuTitle> titles;
    int32_t left = 4;
    for (MenuRef menu : menus) {
        const std::string& text = menu->self.text;
        const int32_t width =
            text == kApplicationMenuTitle ? kSignWidth : GetThemeTextDimensions(text, kThemeSystemFont).width;
        titles.push_back({menu, MakeRect(left, 1, left + width + 2 * kTitlePadding, kBarBounds.bottom - 2)});
        left = titles.back().bounds.right;
    }
    return titles;
}

Rect GetMenuTitleBounds(MenuID id)
{
    for (const MenuTitle& title : GetMenuTitles()) {
        if (title.menu->id == id)
            return title.bounds;
    }
    return {};
}

void DrawMenuBar()
{
    if (CurrentMenuBar().titled.empty())
        CloseBar();
    else if (!BarWindow())
        OpenBar();
    // Paints the bar with no title hilited, and does nothing if the bar was just closed.
    HiliteMenu(0);
}

// Repaints the whole bar, which also clears the title that was hilited before. An ID of 0, or one
// that no title has, leaves all of them plain.
void HiliteMenu(MenuID id)
{
    if (!BarWindow())
        return;
    const PortScope scope(GetWindowPort(BarWindow()));
    DrawThemeMenuBarBackground(kBarBounds);
    DrawThemeSeparator(MakeRect(0, kBarBounds.bottom - 1, kBarBounds.right, kBarBounds.bottom), kThemeStateActive);
    for (const MenuTitle& title : GetMenuTitles())
        DrawTitle(title, id != 0 && title.menu->id == id);
}

} // namespace platform
