// The theme's buttons, check boxes and radio buttons.
#include "platform/graphics/Drawing.h"
#include "platform/theme/ThemeControls.h"
#include "platform/theme/ThemeParts.h"

namespace platform {

using namespace theme;

namespace {

constexpr int32_t kMarkSize = 16;
// A mark of this size is also told from the larger one by its size alone, which decides the gap
// before the label.
constexpr int32_t kSmallMarkSize = 13;
constexpr int32_t kPopupArrowWidth = 20;
constexpr int32_t kSortArrowWidth = 16;

// Equal fill and border mark a solid body, for which DrawBody shows the focus in another way.
struct Colors {
    RGBColor fill;
    RGBColor border;
};

template <typename T>
T ByState(ThemeDrawState state, T inactive, T active, T pressed)
{
    // Any state other than inactive and pressed counts as active.
    return state == kThemeStateInactive ? inactive : state == kThemeStatePressed ? pressed : active;
}

Colors PlainColors(ThemeDrawState state, const RGBColor& border = kBorder)
{
    // The caller's border is used only in the active state; the other two have their own.
    return ByState<Colors>(state, {kSurfaceDisabled, kHairline}, {kSurface, border}, {kSurfacePressed, kStrongBorder});
}

Colors AccentColors(ThemeDrawState state)
{
    const RGBColor color = ByState(state, kAccentDisabled, kAccent, kAccentPressed);
    return {color, color};
}

RGBColor SignColor(ThemeDrawState state)
{
    return ByState(state, kDisabledText, kSecondaryText, kText);
}

bool IsDefault(ThemeButtonKind kind, const ThemeButtonDrawInfo& info)
{
    // The adornment counts on push buttons only. The body and the title both ask here, so a white
    // title always lies on an accent fill.
    return kind == kThemePushButton && (info.adornment & kThemeAdornmentDefault);
}

/// The focus shows as a heavier border: in the accent, or on the accent as a light ring inside it.
void DrawBody(const Rect& bounds, double radius, const Colors& colors, const ThemeButtonDrawInfo& info)
{
    // An inactive button never shows the focus.
    const bool focused = (info.adornment & kThemeAdornmentFocus) && info.state != kThemeStateInactive;
    const bool solid = colors.fill == colors.border;
    if (focused && !solid) {
        DrawPlate(bounds, radius, colors.fill, kAccent, 2);
        return;
    }
    DrawPlate(bounds, radius, colors.fill, colors.border);
    // The ring lies one pixel inside the edge, and its radius is one smaller so that its corners
    // run parallel to the outer ones.
    if (focused)
        FillShape(Shape::RoundRectFrame(ToFloatRect(bounds).Inset(1, 1), radius - 1, 1), kAccentTint);
}

Rect DrawPushButton(const Rect& bounds, const ThemeButtonDrawInfo& info)
{
    DrawBody(bounds, kCornerRadius,
             IsDefault(kThemePushButton, info) ? AccentColors(info.state) : PlainColors(info.state), info);
    return Inset(bounds, 4, 0);
}

Rect DrawTile(const Rect& bounds, ThemeDrawState state)
{
    const RGBColor edge = ByState(state, kHairline, kBorder, kAccentDisabled);
    // The fill comes first because the edges are drawn over it. Only the bottom and right sides
    // get an edge, so tiles set side by side have a single line between them.
    FillRect(bounds, ByState(state, kSurfaceDisabled, kBackground, kAccentTint));
    FillRect(BottomOf(bounds), edge);
    FillRect(MakeRect(bounds.right - 1, bounds.top, bounds.right, bounds.bottom), edge);
    return Inset(bounds, 2, 0);
}

// A tool that is switched on stays pressed in, so pressed is a tint of the accent here.
Rect DrawBevelButton(const Rect& bounds, const ThemeButtonDrawInfo& info)
{
    // A tile is given the state alone, so its look does not depend on the value or the focus.
    if (info.adornment & kThemeAdornmentTiled)
        return DrawTile(bounds, info.state);
    Colors colors = PlainColors(info.state);
    if (info.state == kThemeStateInactive) {
        // Without activity, on and mixed look the same.
        if (info.value != kThemeButtonOff)
            colors.fill = kQuietSelection;
    } else if (info.state == kThemeStatePressed || info.value == kThemeButtonOn) {
        // On and pressed share the tint; only a button that is both gets the full accent as its
        // border. This case comes before mixed, so a mixed button looks like any other while it is
        // pressed.
        colors = {kAccentTint,
                  info.value == kThemeButtonOn && info.state == kThemeStatePressed ? kAccent : kAccentDisabled};
    } else if (info.value == kThemeButtonMixed) {
        colors.fill = kQuietSelection;
    }
    DrawBody(bounds, kSmallCornerRadius, colors, info);
    return Inset(bounds, 2, 0);
}

Rect DrawPopupButton(const Rect& bounds, const ThemeButtonDrawInfo& info)
{
    DrawBody(bounds, kCornerRadius, PlainColors(info.state), info);
    // Keeps the arrow's area within a button narrower than 20. In one 100 wide the arrow has 80 to
    // 100 and the label 8 to 80.
    const int32_t arrowLeft = std::max<int32_t>(bounds.left, bounds.right - kPopupArrowWidth);
    const Rect arrow = MakeRect(arrowLeft, bounds.top, bounds.right, bounds.bottom);
    DrawChevron(Middle(arrow), Direction::kDown, 3.5, SignColor(info.state));
    return MakeRect(bounds.left + 8, bounds.top, arrowLeft, bounds.bottom);
}

Rect DrawMark(const Rect& bounds, int32_t size, bool round, const ThemeButtonDrawInfo& info)
{
    // Must come before the size is reduced below, as the comparison needs the size asked for. The
    // large mark gets 22 - 16 = 6, so its label starts at the theme's check box width; the small
    // one gets 5.
    const int32_t gap = size == kMarkSize ? GetThemeMetric(kThemeMetricCheckBoxWidth) - kMarkSize : 5;
    size = std::min({size, bounds.Width(), bounds.Height()});
    // With no room for a mark nothing is drawn, and the label gets the whole bounds.
    if (size <= 0)
        return bounds;
    const int32_t top = bounds.top + (bounds.Height() - size) / 2;
    const Rect mark = MakeRect(bounds.left, top, bounds.left + size, top + size);
    // Mixed counts as set here, so it has the accent body too.
    const bool set = info.value != kThemeButtonOff;
    DrawBody(mark, round ? size / 2.0 : kSmallCornerRadius,
             set ? AccentColors(info.state) : PlainColors(info.state, kStrongBorder), info);

    const FloatPoint center = Middle(mark);
    const double reach = size * 0.23;
    // Mixed is tested before the shape, so a radio button shows the bar as well. In a mark of 16
    // the reach is 3.68 and the bar about 7.4 long.
    if (info.value == kThemeButtonMixed)
        FillShape(Shape::Stroke({{center.x - reach, center.y}, {center.x + reach, center.y}}, 2), kWhiteColor);
    else if (set && round)
        DrawDot(center, size * 0.2, kWhiteColor);
    else if (set)
        DrawCheckMark(center, reach, kWhiteColor);
    return MakeRect(mark.right + gap, bounds.top, bounds.right, bounds.bottom);
}

Rect DrawDisclosure(const Rect& bounds, const ThemeButtonDrawInfo& info)
{
    DrawChevron(Middle(bounds), info.value == kThemeButtonOff ? Direction::kRight : Direction::kDown, 3.5,
                SignColor(info.state));
    // An empty area at the right edge: the triangle leaves no width for a title.
    return MakeRect(bounds.right, bounds.top, bounds.right, bounds.bottom);
}

Rect DrawListHeader(const Rect& bounds, const ThemeButtonDrawInfo& info)
{
    const bool selected = info.value != kThemeButtonOff;
    FillRect(bounds, ByState(info.state, kSurfaceDisabled, selected ? kAccentTint : kBackground, kSurfacePressed));
    FillRect(BottomOf(bounds), kBorder);
    const bool besideSelection = info.adornment & kThemeAdornmentRightNeighborSelected;
    // Ends one pixel above the bottom so that the border drawn before stays unbroken. The line
    // belongs to the column on its left, which therefore has to know whether its right neighbour
    // is selected.
    FillRect(MakeRect(bounds.right - 1, bounds.top, bounds.right, bounds.bottom - 1),
             selected || besideSelection ? kAccentDisabled : kHairline);

    Rect label = Inset(bounds, 6, 0);
    // A column of 32 or less shows no arrow and leaves the room to its label. In one 100 wide the
    // label runs from 6 to 84 and the arrow is centred at 91.
    if (selected && bounds.Width() > 2 * kSortArrowWidth) {
        label.right = ClampCoordinate(bounds.right - kSortArrowWidth);
        DrawChevron({bounds.right - kSortArrowWidth / 2.0 - 1, Middle(bounds).y},
                    info.adornment & kThemeAdornmentSortUp ? Direction::kUp : Direction::kDown, 3,
                    SignColor(info.state));
    }
    return label;
}

} // namespace

Rect DrawThemeButton(const Rect& bounds, ThemeButtonKind kind, const ThemeButtonDrawInfo& info)
{
    // Keeps every part within the bounds, such as a chevron larger than a tiny button. Each case
    // returns the area left for the label.
    const ClipScope clip(bounds);
    switch (kind) {
    case kThemeCheckBox: return DrawMark(bounds, kMarkSize, false, info);
    case kThemeSmallCheckBox: return DrawMark(bounds, kSmallMarkSize, false, info);
    case kThemeRadioButton: return DrawMark(bounds, kMarkSize, true, info);
    case kThemeSmallRadioButton: return DrawMark(bounds, kSmallMarkSize, true, info);
    case kThemeBevelButton:
    case kThemeSmallBevelButton: return DrawBevelButton(bounds, info);
    case kThemePopupButton: return DrawPopupButton(bounds, info);
    case kThemeDisclosureTriangle: return DrawDisclosure(bounds, info);
    case kThemeListHeaderButton: return DrawListHeader(bounds, info);
    default: return DrawPushButton(bounds, info);
    }
}

void DrawThemeTitledButton(const Rect& bounds, ThemeButtonKind kind, const ThemeButtonDrawInfo& info,
                           std::string_view title)
{
    // The background goes first, since rounded bodies and marks do not cover the whole bounds, and
    // the title last, over the body.
    DrawThemeBackground(bounds);
    const Rect label = DrawThemeButton(bounds, kind, info);
    const bool small = kind == kThemeSmallBevelButton || kind == kThemeSmallCheckBox || kind == kThemeSmallRadioButton
                       || kind == kThemeListHeaderButton;
    const bool centered = kind == kThemePushButton || kind == kThemeBevelButton || kind == kThemeSmallBevelButton;
    // A default button keeps its white title when inactive, because its body is then still a shade
    // meant for the accent.
    const RGBColor color = IsDefault(kind, info) ? kWhiteColor : ByState(info.state, kDisabledText, kText, kText);
    DrawThemeLabel(title, small ? kThemeSmallSystemFont : kThemePushButtonFont, color, label,
                   centered ? kThemeCentered : kThemeFlushLeft);
}

} // namespace platform
