// The theme's palette, and the few shapes from which it builds everything. For this folder only.
#pragma once

#include "platform/graphics/Shape.h"

namespace platform::theme {

inline constexpr RGBColor kAccent = MakeColor(0x2B6CDE);
inline constexpr RGBColor kAccentPressed = MakeColor(0x1D4FA8);
inline constexpr RGBColor kAccentDisabled = MakeColor(0xB4C8EC);
inline constexpr RGBColor kAccentTint = MakeColor(0xD9E6FB);

inline constexpr RGBColor kBackground = MakeColor(0xF5F6F8);
inline constexpr RGBColor kSurface = kWhiteColor;
inline constexpr RGBColor kSurfacePressed = MakeColor(0xDCE0E6);
inline constexpr RGBColor kSurfaceDisabled = MakeColor(0xEFF1F4);
inline constexpr RGBColor kQuietSelection = MakeColor(0xE1E5EB);

inline constexpr RGBColor kHairline = MakeColor(0xDCE0E6);
inline constexpr RGBColor kBorder = MakeColor(0xC4CAD3);
inline constexpr RGBColor kStrongBorder = MakeColor(0x9AA3B0);

inline constexpr RGBColor kText = MakeColor(0x1E242C);
inline constexpr RGBColor kSecondaryText = MakeColor(0x5B6572);
inline constexpr RGBColor kDisabledText = MakeColor(0xA2AAB5);

inline constexpr double kCornerRadius = 5;
inline constexpr double kSmallCornerRadius = 3.5;

/// A rounded rectangle with a border. Its smoothed corners are laid on the dialog background rather
/// than on what was there, so drawing it again never thickens them.
void DrawPlate(const Rect& bounds, double radius, const RGBColor& fill, const RGBColor& border, double thickness = 1);

enum class Direction { kUp, kDown, kLeft, kRight };

/// `reach` is half the distance between its ends.
void DrawChevron(FloatPoint center, Direction direction, double reach, const RGBColor& color);
/// `reach` is half its width.
void DrawCheckMark(FloatPoint center, double reach, const RGBColor& color);
void DrawCross(FloatPoint center, double reach, double thickness, const RGBColor& color);
void DrawDot(FloatPoint center, double radius, const RGBColor& color);

constexpr FloatPoint Middle(const Rect& rect)
{
    return {(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0};
}

constexpr Rect Inset(Rect rect, int32_t dh, int32_t dv)
{
    InsetRect(rect, dh, dv);
    return rect;
}

/// The lowest rows of a rectangle.
constexpr Rect BottomOf(const Rect& rect, int32_t rows = 1)
{
    return MakeRect(rect.left, rect.bottom - rows, rect.right, rect.bottom);
}

} // namespace platform::theme
