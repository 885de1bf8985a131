// The theme's frames, tabs, lists, alert signs and menus.
#include "platform/theme/ThemeControls.h"

#include "platform/graphics/Drawing.h"
#include "platform/theme/ThemeParts.h"

namespace platform {

using namespace theme;

namespace {

// Must be at least the 1-pixel border of DrawPlate plus one row of fill: the outer pixel shows the
// border colour and the inner one the fill colour.
constexpr int32_t kEditFrameWidth = 2;
constexpr int32_t kTabPadding = 14;
constexpr int32_t kGroupTitleIndent = 10;
constexpr int32_t kGroupTitleGap = 4;

// Only the inactive state greys the text; a pressed item keeps the normal colour.
RGBColor TextColorFor(ThemeDrawState state)
{
    return state == kThemeStateInactive ? kDisabledText : kText;
}

void FillMiddleRow(const Rect& bounds, const RGBColor& color)
{
    // With an odd height this is the exact middle; with an even one it is the upper of the two
    // middle rows. A height of 5 gives top + 2, a height of 4 gives top + 1.
    const int32_t y = bounds.top + (bounds.Height() - 1) / 2;
    FillRect(MakeRect(bounds.left, y, bounds.right, y + 1), color);
}

// Notes and questions share the accent colour through the default case.
RGBColor AlertColor(ThemeAlertIcon icon)
{
    switch (icon) {
    case ThemeAlertIcon::kCaution: return MakeColor(0xE39A16);
    case ThemeAlertIcon::kStop: return MakeColor(0xD6453D);
    default: return kAccent;
    }
}

} // namespace

void DrawThemeBackground(const Rect& bounds, ThemeBrush brush)
{
    FillRect(bounds, GetThemeBrushAsColor(brush));
}

void DrawThemeEditTextFrame(const Rect& inside, ThemeDrawState state, bool focused)
{
    // A negative inset grows the rectangle, so the frame lies outside the one passed in and the
    // caller must leave two pixels free around it.
    const Rect outside = Inset(inside, -kEditFrameWidth, -kEditFrameWidth);
    // DrawPlate fills its whole shape, so the clip cuts the inside out and keeps text already
    // drawn there.
    const ClipScope clip(Region(outside) - Region(inside));
    // The plate leaves the outermost corner pixels alone, so they are erased here first.
    FillRect(outside, kBackground);
    if (state == kThemeStateInactive)
        DrawPlate(outside, kSmallCornerRadius, kSurface, kHairline);
    else
        DrawPlate(outside, kSmallCornerRadius, focused ? kAccentDisabled : kSurface, focused ? kAccent : kBorder);
}

void DrawThemeSeparator(const Rect& bounds, ThemeDrawState state)
{
    const RGBColor color = state == kThemeStateInactive ? kQuietSelection : kHairline;
    // A square counts as horizontal.
    if (bounds.Width() >= bounds.Height()) {
        FillMiddleRow(bounds, color);
        return;
    }
    const int32_t x = bounds.left + (bounds.Width() - 1) / 2;
    FillRect(MakeRect(x, bounds.top, x + 1, bounds.bottom), color);
}

void DrawThemeGroupBox(const Rect& bounds, std::string_view title, ThemeDrawState state)
{
    const ThemeTextSize size = GetThemeTextDimensions(title, kThemeSmallEmphasizedFont);
    Rect outline = bounds;
    // Lowers the top edge to half the title's height, so the line meets the middle of the text: a
    // title 15 pixels high moves it down by 7. Without a title the outline keeps the full bounds.
    if (!title.empty())
        outline.top = ClampCoordinate(bounds.top + size.height / 2);
    {
        // This gives 5 / 2 + 1 = 3 pixels. On the corner's diagonal the inner edge of the border
        // lies 5 - 4 * 0.71, about 2.2 pixels, from both sides, so a rim of 3 holds the whole
        // curve while the controls inside the box stay untouched. The block ends the clip before
        // the title is drawn, since the title reaches above the rim.
        const auto corner = static_cast<int32_t>(kCornerRadius) / 2 + 1;
        const ClipScope rim(Region(outline) - Region(Inset(outline, corner, corner)));
        DrawPlate(outline, kCornerRadius, kBackground, kHairline);
    }
    if (title.empty())
        return;
    const int32_t left = bounds.left + kGroupTitleIndent;
    // A long title is cut off at the same indent from the right edge as it has on the left.
    const Rect label = MakeRect(left, bounds.top, std::min(left + size.width, bounds.right - kGroupTitleIndent),
                                bounds.top + size.height);
    // Interrupts the outline behind the title and 4 pixels to each side of it, so it must come
    // after the plate and before the label.
    FillRect(Inset(label, -kGroupTitleGap, 0), kBackground);
    DrawThemeLabel(title, kThemeSmallEmphasizedFont, state == kThemeStateInactive ? kDisabledText : kSecondaryText,
                   label);
}

void DrawThemeTabBar(const Rect& bounds)
{
    FillRect(bounds, kBackground);
    FillRect(BottomOf(bounds), kHairline);
}

void DrawThemeTab(const Rect& bounds, std::string_view title, bool selected, ThemeDrawState state)
{
    // Erases what an earlier state left in this tab and restores its piece of the bottom hairline.
    DrawThemeTabBar(bounds);
    const bool enabled = state != kThemeStateInactive;
    // The inset of 3 rows keeps the pressed plate clear of the 2-row underline below it.
    if (state == kThemeStatePressed)
        DrawPlate(Inset(bounds, 2, 3), kCornerRadius, kQuietSelection, kQuietSelection);
    // Covers the hairline. In a tab of the width from GetThemeTabWidth, the line reaches 7 pixels
    // beyond the title on each side.
    if (selected)
        FillRect(Inset(BottomOf(bounds, 2), kTabPadding / 2, 0), enabled ? kAccent : kAccentDisabled);
    const RGBColor color = selected ? kAccentPressed : kSecondaryText;
    DrawThemeLabel(title, kThemeSystemFont, enabled ? color : kDisabledText, Inset(bounds, 2, 0), kThemeCentered);
}

// Measures in the font that DrawThemeTab uses, so the two must change together. A title 40 pixels
// wide gives 40 + 2 * 14 = 68.
int32_t GetThemeTabWidth(std::string_view title)
{
    return GetThemeTextDimensions(title, kThemeSystemFont).width + 2 * kTabPadding;
}

// The text must be drawn in the answered colour: white is readable on the accent fill but would
// vanish on the white of an unselected row.
RGBColor DrawThemeListRow(const Rect& bounds, bool selected, bool focused, ThemeDrawState state)
{
    // A selected row in a list without focus, or in an inactive one, falls back to the quiet grey
    // with ordinary or disabled text.
    const bool accented = selected && focused && state != kThemeStateInactive;
    FillRect(bounds, accented ? kAccent : selected ? kQuietSelection : kSurface);
    return accented ? kWhiteColor : TextColorFor(state);
}

void DrawThemeAlertIcon(const Rect& bounds, ThemeAlertIcon icon)
{
    const int32_t side = std::min(bounds.Width(), bounds.Height());
    // Centres the sign along the longer side: bounds of 48 by 32 lose 8 pixels at the left and
    // right.
    const Rect disc = Inset(bounds, (bounds.Width() - side) / 2, (bounds.Height() - side) / 2);
    DrawPlate(disc, side / 2.0, AlertColor(icon), AlertColor(icon));

    const FloatPoint center = Middle(disc);
    // The signs are laid out for a disc of 32 pixels and scale with it; at 16 pixels a unit is
    // 0.5. Offsets count from the centre, with y growing downwards.
    const double unit = side / 32.0;
    const auto at = [&](double x, double y) { return FloatPoint{center.x + x * unit, center.y + y * unit}; };
    // Draws a stroke 3 units thick and a dot 2 units in radius on the centre line. The dot's place
    // tells the signs apart: above the stroke for a note, below it for a caution or a question.
    const auto drawSign = [&](const std::vector<FloatPoint>& stroke, double dotY) {
        FillShape(Shape::Stroke(stroke, 3 * unit), kWhiteColor);
        DrawDot(at(0, dotY), 2 * unit, kWhiteColor);
    };
    switch (icon) {
    case ThemeAlertIcon::kNote: drawSign({at(0, -1), at(0, 7.5)}, -7); break;
    case ThemeAlertIcon::kCaution: drawSign({at(0, -7.5), at(0, 1.5)}, 7); break;
    case ThemeAlertIcon::kStop: DrawCross(center, 5.5 * unit, 3 * unit, kWhiteColor); break;
    case ThemeAlertIcon::kQuestion:
        // The points trace the hook from its left end over the top and down to the centre line,
        // where it stops at 2 and leaves a gap before the dot at 7.5.
        drawSign({at(-4.3, -4.5), at(-3.2, -7), at(-1.2, -8.1), at(1.2, -8.1), at(3.3, -7), at(4.3, -4.7),
                  at(3.5, -2.4), at(0.8, -0.2), at(0, 2)},
                 7.5);
        break;
    }
}

void DrawThemeMenuBackground(const Rect& bounds)
{
    FillRect(bounds, kSurface);
}

void DrawThemeMenuItem(const Rect& item, ThemeMenuState state, ThemeMenuItemType type)
{
    // Erasing first lets an item lose its highlight when it is drawn again unselected.
    DrawThemeMenuBackground(item);
    const bool selected = state == kThemeMenuSelected;
    if (selected)
        FillShape(Shape::RoundRect(ToFloatRect(item).Inset(1, 0), kSmallCornerRadius), kAccent);
    if (type == kThemeMenuItemHierarchical) {
        const RGBColor color = state == kThemeMenuDisabled ? kDisabledText : kSecondaryText;
        // White replaces the grey on a selected item, where the arrow lies on the accent fill.
        DrawChevron({item.right - 10.0, Middle(item).y}, Direction::kRight, 3.5, selected ? kWhiteColor : color);
    }
}

void DrawThemeMenuSeparator(const Rect& item)
{
    DrawThemeMenuBackground(item);
    // The line stops 6 pixels short of both edges.
    FillMiddleRow(Inset(item, 6, 0), kHairline);
}

void DrawThemeMenuBarBackground(const Rect& bounds)
{
    FillRect(bounds, kBackground);
}

void DrawThemeMenuTitle(const Rect& title, ThemeMenuState state)
{
    // Removes the tint of an earlier selected state, as an unselected title draws nothing more.
    DrawThemeMenuBarBackground(title);
    if (state == kThemeMenuSelected)
        DrawPlate(title, kSmallCornerRadius, kAccentTint, kAccentTint);
}

} // namespace platform
