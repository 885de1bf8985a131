// The theme's scroll bars. Drawing and hit tests share one geometry: a square arrow at each end, a track
// that reaches one pixel into each arrow, and a proportional thumb never shorter than the bar is thick.
#pragma once

#include "platform/theme/Theme.h"

namespace platform {

enum ThemeTrackEnableState : uint8_t {
    kThemeTrackActive = 0,
    kThemeTrackDisabled = 1,
    kThemeTrackNothingToScroll = 2,
    kThemeTrackInactive = 3,
};

enum ThemeTrackPressState : uint8_t {
    kThemeNothingPressed = 0,
    kThemeThumbPressed = 0x08,
    kThemeUpArrowPressed = 0x21,   ///< Or left.
    kThemeDownArrowPressed = 0x42, ///< Or right.
};

enum ControlPart : int16_t {
    kControlNoPart = 0,
    kControlUpButtonPart = 20,
    kControlDownButtonPart = 21,
    kControlPageUpPart = 22,
    kControlPageDownPart = 23,
    kControlIndicatorPart = 129,
};

enum ThemeScrollBarArrowStyle : int16_t { kThemeArrowsApart = 0, kThemeArrowsLowerRight = 1 };
enum ThemeScrollBarThumbStyle : int16_t { kThemeThumbFixed = 0, kThemeThumbProportional = 1 };

constexpr ThemeScrollBarArrowStyle GetThemeScrollBarArrowStyle()
{
    return kThemeArrowsApart;
}

constexpr ThemeScrollBarThumbStyle GetThemeScrollBarThumbStyle()
{
    return kThemeThumbProportional;
}

struct ThemeTrackDrawInfo {
    Rect bounds{}; ///< The track, without the arrows.
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t value = 0;
    int32_t viewSize = 0; ///< 0 gives the shortest thumb.
    bool horizontal = false;
    ThemeTrackEnableState enableState = kThemeTrackActive;
    ThemeTrackPressState pressState = kThemeNothingPressed;
};

/// The track of a whole bar.
Rect GetThemeScrollBarTrackRect(const Rect& bar, bool horizontal);
/// Empty when there is nothing to scroll or no room for a thumb.
Rect GetThemeTrackThumbRect(const ThemeTrackDrawInfo& track);
/// The value at which the thumb would stand after being dragged by that many pixels.
int32_t GetThemeTrackValueAfterDrag(const ThemeTrackDrawInfo& track, int32_t pixels);

/// Draws both arrows of a whole bar and answers its track.
Rect DrawThemeScrollBarArrows(const Rect& bar, ThemeTrackEnableState enableState, ThemeTrackPressState pressState,
                              bool horizontal);
void DrawThemeTrack(const ThemeTrackDrawInfo& track);

/// An arrow of a whole bar, or `kControlNoPart`.
ControlPart HitTestThemeScrollBarArrows(const Rect& bar, bool horizontal, Point where);
/// A page area, the thumb, or `kControlNoPart`.
ControlPart HitTestThemeTrack(const ThemeTrackDrawInfo& track, Point where);

} // namespace platform
