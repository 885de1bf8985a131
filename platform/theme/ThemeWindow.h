// The look of windows' frames. For the platform's own sources.
#pragma once

#include "platform/graphics/Types.h"

#include <string>

namespace platform {

inline constexpr uint32_t kThemeDeskColor = 0xDDE1E7;
inline constexpr uint32_t kThemeWindowEdgeColor = 0xBFC5CE;
inline constexpr uint32_t kThemeShadowColor = 0x16202E;

struct ThemeWindowShape {
    int32_t radius = 0;
    int32_t shadowBlur = 0;
    int32_t shadowDrop = 0;
    float shadowOpacity = 0;
};

inline constexpr ThemeWindowShape kThemeWindowShape{8, 30, 5, 0.22f};
inline constexpr ThemeWindowShape kThemePanelShape{6, 16, 3, 0.18f};
inline constexpr ThemeWindowShape kThemeHelpShape{3, 8, 2, 0.14f};

/// A box that is absent has an empty rectangle.
struct ThemeTitleBar {
    Rect bounds{};
    std::string title;
    bool hilited = false;
    Rect closeBox{};
    Rect zoomBox{};
    Rect pressedBox{};

    bool operator==(const ThemeTitleBar&) const = default;
};

void DrawThemeTitleBar(const ThemeTitleBar& bar);
void DrawThemeGrowBox(const Rect& bounds);

} // namespace platform
