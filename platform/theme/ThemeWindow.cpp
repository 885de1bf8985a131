/*
 * Draws the title bar and the grow box of a window from the rectangles passed in. The bar is
 * painted from back to front: background, bottom hairline, pressed highlight, box signs and then
 * the title, so each layer stays visible on the one before it. Bars lower than 24 pixels get
 * smaller signs, margins and type.
 */
#include "platform/theme/ThemeWindow.h"

#include "platform/graphics/Drawing.h"
#include "platform/theme/Theme.h"
#include "platform/theme/ThemeParts.h"

namespace platform {

using namespace theme;

void DrawThemeTitleBar(const ThemeTitleBar& bar)
{
    constexpr int32_t kLowestFullBar = 24;
    const bool small = bar.bounds.Height() < kLowestFullBar;
    const double reach = small ? 3 : 4;
    const RGBColor signColor = bar.hilited ? kSecondaryText : kDisabledText;

    FillRect(bar.bounds, bar.hilited ? MakeColor(0xE9ECF0) : kBackground);
    FillRect(BottomOf(bar.bounds), kHairline);
    // Comes before the signs, which would otherwise be covered.
    if (!EmptyRect(bar.pressedBox))
        FillShape(Shape::RoundRect(ToFloatRect(bar.pressedBox).Inset(3, 3), kCornerRadius), kBorder);
    if (!EmptyRect(bar.closeBox))
        DrawCross(Middle(bar.closeBox), reach, 1.3, signColor);
    if (!EmptyRect(bar.zoomBox)) {
        const auto [x, y] = Middle(bar.zoomBox);
        // A negative inset grows the square from a single point: reach 4 gives 4.5 to each side, 9
        // pixels in all.
        const FloatRect square = FloatRect{x, y, x, y}.Inset(-reach - 0.5, -reach - 0.5);
        FillShape(Shape::RoundRectFrame(square, 2, 1.2), signColor);
    }

    Rect label = Inset(bar.bounds, small ? 8 : 12, 0);
    // An absent box has width 0 and takes no room from the title.
    label.right = ClampCoordinate(label.right - bar.closeBox.Width() - bar.zoomBox.Width());
    DrawThemeLabel(bar.title, small ? kThemeLabelFont : kThemeWindowTitleFont, bar.hilited ? kText : kDisabledText,
                   label);
}

void DrawThemeGrowBox(const Rect& bounds)
{
    constexpr int32_t kDots = 3, kPitch = 3, kMargin = 5;
    for (int32_t row = 0; row < kDots; ++row) {
        // The condition leaves rows of 3, 2 and 1 dots from the bottom up, a triangle in the lower
        // right corner.
        for (int32_t column = 0; column + row < kDots; ++column) {
            const int32_t x = bounds.right - kMargin - column * kPitch, y = bounds.bottom - kMargin - row * kPitch;
            FillRect(MakeRect(x, y, x + 2, y + 2), kBorder);
        }
    }
}

} // namespace platform
