// The theme's buttons, frames, lists, tabs and menus. Each stays within its rectangle unless its comment
// says otherwise, and can be drawn again over itself in another state. The caller draws titles.
#pragma once

#include "platform/theme/Theme.h"

namespace platform {

enum ThemeButtonKind : int16_t {
    kThemePushButton = 0,
    kThemeCheckBox = 1,
    kThemeRadioButton = 2,
    kThemeBevelButton = 3,
    kThemePopupButton = 5,
    kThemeDisclosureTriangle = 6, ///< On: open.
    kThemeSmallBevelButton = 8,
    kThemeListHeaderButton = 10,
    kThemeSmallCheckBox = 13,
    kThemeSmallRadioButton = 14,
};

enum ThemeButtonValue : int16_t {
    kThemeButtonOff = 0,
    kThemeButtonOn = 1,
    kThemeButtonMixed = 2,
};

using ThemeAdornment = uint16_t;

inline constexpr ThemeAdornment kThemeAdornmentNone = 0;
inline constexpr ThemeAdornment kThemeAdornmentDefault = 0x01; ///< A push button in the accent colour.
inline constexpr ThemeAdornment kThemeAdornmentFocus = 0x04;
inline constexpr ThemeAdornment kThemeAdornmentTiled = 0x08; ///< A bevel button that is a square cell among others.
inline constexpr ThemeAdornment kThemeAdornmentLeftNeighborSelected = 0x40;
inline constexpr ThemeAdornment kThemeAdornmentRightNeighborSelected = 0x80;
inline constexpr ThemeAdornment kThemeAdornmentSortUp = 0x100;

struct ThemeButtonDrawInfo {
    ThemeDrawState state = kThemeStateActive;
    ThemeButtonValue value = kThemeButtonOff;
    ThemeAdornment adornment = kThemeAdornmentNone;
};

/// Draws the button, or the mark of a check box or radio button, and answers where its label goes.
Rect DrawThemeButton(const Rect& bounds, ThemeButtonKind kind, const ThemeButtonDrawInfo& info);
/// Erases to the dialog background and draws the button with its title in the right font and colour.
void DrawThemeTitledButton(const Rect& bounds, ThemeButtonKind kind, const ThemeButtonDrawInfo& info,
                           std::string_view title);

/// Fills the rectangle with a brush.
void DrawThemeBackground(const Rect& bounds, ThemeBrush brush = kThemeBrushDialogBackground);
/// Draws in the two pixels around the rectangle, and leaves its inside alone. Also for lists.
void DrawThemeEditTextFrame(const Rect& inside, ThemeDrawState state, bool focused = false);
/// A line through the middle, along the longer side.
void DrawThemeSeparator(const Rect& bounds, ThemeDrawState state);
/// A rounded outline with its title, which may be empty, in the top edge.
void DrawThemeGroupBox(const Rect& bounds, std::string_view title, ThemeDrawState state);
/// The strip behind a row of tabs.
void DrawThemeTabBar(const Rect& bounds);
void DrawThemeTab(const Rect& bounds, std::string_view title, bool selected, ThemeDrawState state);
/// The width that a tab needs for its title.
int32_t GetThemeTabWidth(std::string_view title);
/// Fills a row of a list and answers the colour for its text.
RGBColor DrawThemeListRow(const Rect& bounds, bool selected, bool focused, ThemeDrawState state);

enum class ThemeAlertIcon { kNote, kQuestion, kCaution, kStop };

/// A round sign as wide as the rectangle's shorter side; 32 pixels suit it.
void DrawThemeAlertIcon(const Rect& bounds, ThemeAlertIcon icon);

enum ThemeMenuState : int16_t {
    kThemeMenuActive = 0,
    kThemeMenuSelected = 1,
    kThemeMenuDisabled = 3,
};

enum ThemeMenuItemType : int16_t {
    kThemeMenuItemPlain = 0,
    kThemeMenuItemHierarchical = 1, ///< With the arrow of a sub-menu.
};

/// The same for pull-down and pop-up menus; the menu's window supplies the edge.
void DrawThemeMenuBackground(const Rect& bounds);
void DrawThemeMenuItem(const Rect& item, ThemeMenuState state, ThemeMenuItemType type = kThemeMenuItemPlain);
void DrawThemeMenuSeparator(const Rect& item);
void DrawThemeMenuBarBackground(const Rect& bounds);
void DrawThemeMenuTitle(const Rect& title, ThemeMenuState state);

} // namespace platform
