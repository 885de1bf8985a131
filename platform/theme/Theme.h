// The theme's colours, fonts, metrics and text. Its controls are in ThemeControls.h and ThemeScrollBar.h.
// All drawing goes to the current port, within its clip, and leaves its pen, colours and font alone.
// Texts are UTF-8.
#pragma once

#include "platform/graphics/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum ThemeDrawState : int32_t {
    kThemeStateInactive = 0,
    kThemeStateActive = 1,
    kThemeStatePressed = 2,
};

enum ThemeBrush : int16_t {
    kThemeBrushAlternatePrimaryHighlight = -5, ///< The accent.
    kThemeBrushSecondaryHighlight = -4,        ///< A selection without the focus.
    kThemeBrushPrimaryHighlight = -3,          ///< Behind selected text.
    kThemeBrushWhite = -2,
    kThemeBrushBlack = -1,
    kThemeBrushDialogBackground = 1, ///< Also tool bars.
    kThemeBrushSeparator = 2,
    kThemeBrushTipBackground = 3,
};

enum ThemeTextColor : int16_t {
    kThemeTextColorDialogActive = 1,
    kThemeTextColorDialogInactive = 2,
    kThemeTextColorSecondary = 3, ///< Hints and captions.
    kThemeTextColorOnAccent = 4,  ///< On a default button or a selected list row.
    kThemeTextColorMenuTitleActive = 31,
    kThemeTextColorMenuTitleSelected = 32,
    kThemeTextColorMenuTitleDisabled = 33,
    kThemeTextColorMenuItemActive = 34,
    kThemeTextColorMenuItemSelected = 35,
    kThemeTextColorMenuItemDisabled = 36,
};

enum ThemeFontID : int16_t {
    kThemeSystemFont = 0,
    kThemeSmallSystemFont = 1,
    kThemeSmallEmphasizedFont = 2,
    kThemeEmphasizedFont = 4,
    kThemeApplicationFont = 5,
    kThemeLabelFont = 6,
    kThemeMenuTitleFont = 100,
    kThemeMenuItemFont = 101,
    kThemeMenuItemMarkFont = 102,
    kThemeMenuItemCommandKeyFont = 103,
    kThemeWindowTitleFont = 104,
    kThemePushButtonFont = 105,
};

enum ThemeMetric : int16_t {
    kThemeMetricScrollBarWidth = 0,
    kThemeMetricCheckBoxWidth = 2, ///< The mark and the gap before the label; also of radio buttons.
    kThemeMetricPushButtonHeight = 19,
    kThemeMetricListHeaderHeight = 20,
    kThemeMetricListRowHeight = 21,
    kThemeMetricTabHeight = 22,
    kThemeMetricPopupButtonHeight = 26,
};

enum ThemeJustification : int16_t {
    kThemeFlushLeft = -2,
    kThemeFlushRight = -1,
    kThemeCentered = 1,
};

struct ThemeFont {
    std::string name;
    int16_t size;
    uint8_t style; ///< Bit 0 bold, bit 1 italic.
};

struct ThemeTextSize {
    int16_t width;
    int16_t height;
    int16_t ascent;
};

RGBColor GetThemeBrushAsColor(ThemeBrush brush);
RGBColor GetThemeTextColor(ThemeTextColor color);
/// The accent in eight steps, from nearly white to nearly black.
std::array<RGBColor, 8> GetThemeAccentColors();
ThemeFont GetThemeFont(ThemeFontID font);
int32_t GetThemeMetric(ThemeMetric metric);

/// Makes the font the port's text font, size and face.
void UseThemeFont(ThemeFontID font);

// A theme text may be just the check mark U+2713 or an arrow, U+25B2 or U+25BC. It spells the modifier
// signs U+2318, U+2325 and U+21E7 as they are on the keyboard: "Ctrl+Alt+Shift+".

/// The size of one line; with `wrapWidth`, of the lines into which the text breaks.
ThemeTextSize GetThemeTextDimensions(std::string_view text, ThemeFontID font, std::optional<int32_t> wrapWidth = {});
/// Draws from the top of the box, in the port's fore colour. Wrapped text breaks at spaces and line ends.
void DrawThemeTextBox(std::string_view text, ThemeFontID font, bool wrap, const Rect& box,
                      ThemeJustification justification);
/// Draws one line midway between the top and the bottom of the box, shortened to fit.
void DrawThemeLabel(std::string_view text, ThemeFontID font, const RGBColor& color, const Rect& box,
                    ThemeJustification justification = kThemeFlushLeft);
/// The text, or as much of its start as fits the width together with an ellipsis.
std::string TruncateThemeText(std::string_view text, ThemeFontID font, int32_t width);

} // namespace platform
