/*
 * Computes, draws and hit-tests scroll bars without keeping any state. A whole bar is split into
 * two arrows and a track; the track's rectangle then goes into a ThemeTrackDrawInfo, from which
 * the thumb is worked out afresh on each call. Lane hides the direction, so the arithmetic is
 * written once for both. Lengths and values are computed in 64 bits, because ranges may span all
 * of int32_t.
 */
#include "platform/theme/ThemeScrollBar.h"

#include "platform/graphics/Drawing.h"
#include "platform/theme/ThemeParts.h"

namespace platform {

using namespace theme;

namespace {

/// A rectangle seen along a bar's direction.
struct Lane {
    Rect bounds;
    bool horizontal;

    int32_t Length() const { return horizontal ? bounds.Width() : bounds.Height(); }
    int32_t Thickness() const { return horizontal ? bounds.Height() : bounds.Width(); }
    // Arrows are square until the bar gets too short for two of them: a bar 15 thick and 20 long
    // gets arrows of 10, which meet without overlapping.
    int32_t ArrowLength() const { return std::min(Thickness(), Length() / 2); }
    Rect FirstArrow() const { return Stretch(0, ArrowLength()); }
    Rect LastArrow() const { return Stretch(Length() - ArrowLength(), Length()); }

    // Offsets count from the left or top end; the rectangle spans the full thickness.
    Rect Stretch(int64_t from, int64_t to) const
    {
        return horizontal ? MakeRect(bounds.left + from, bounds.top, bounds.left + to, bounds.bottom)
                          : MakeRect(bounds.left, bounds.top + from, bounds.right, bounds.top + to);
    }
};

int64_t RangeOf(const ThemeTrackDrawInfo& track)
{
    // Widened before subtracting, since the difference of two 32-bit values may not fit in 32
    // bits.
    return int64_t{track.maximum} - track.minimum;
}

// The range must be above 0, or a view of 0 could divide by zero; callers go through Travel first,
// which checks it. A track 200 long and 15 thick with a view of 50 and a range of 150 gives 200 *
// 50 / 200 = 50. A view of 0 or less gives the minimum, 15.
int64_t ThumbLength(const ThemeTrackDrawInfo& track)
{
    const Lane lane{track.bounds, track.horizontal};
    const int64_t view = std::max(track.viewSize, 0);
    return std::max<int64_t>(lane.Length() * view / (view + RangeOf(track)), lane.Thickness());
}

/// How far the thumb can move; negative when there is none.
int64_t Travel(const ThemeTrackDrawInfo& track)
{
    if (RangeOf(track) <= 0 || track.enableState == kThemeTrackNothingToScroll)
        return -1;
    // This too is negative when the track is shorter than the smallest thumb: 10 - 15 = -5. A
    // result of 0 means a thumb that fills the track.
    return Lane{track.bounds, track.horizontal}.Length() - ThumbLength(track);
}

void DrawArrow(const Rect& bounds, Direction direction, bool enabled, bool pressed)
{
    // Keeps the chevron, whose size is fixed, inside the arrow of a very small bar.
    const ClipScope clip(bounds);
    FillRect(bounds, kBackground);
    if (pressed)
        DrawPlate(Inset(bounds, 1, 1), kSmallCornerRadius, kSurfacePressed, kSurfacePressed);
    DrawChevron(Middle(bounds), direction, 3, !enabled ? kHairline : pressed ? kText : kStrongBorder);
}

} // namespace

Rect GetThemeScrollBarTrackRect(const Rect& bar, bool horizontal)
{
    const Lane lane{bar, horizontal};
    // A bar 15 thick and 200 long has its track from 14 to 186.
    const int32_t start = std::max(lane.ArrowLength() - 1, 0);
    return lane.Stretch(start, lane.Length() - start);
}

Rect GetThemeTrackThumbRect(const ThemeTrackDrawInfo& track)
{
    const int64_t travel = Travel(track);
    if (travel < 0)
        return {};
    // A value outside the range puts the thumb at the nearer end. The clamp needs minimum <=
    // maximum, which a travel of 0 or more guarantees.
    const int64_t position = int64_t{std::clamp(track.value, track.minimum, track.maximum)} - track.minimum;
    // Multiplies before dividing to keep precision: travel 150, position 75 and range 150 start
    // the thumb at 75.
    const int64_t start = travel * position / RangeOf(track);
    return Lane{track.bounds, track.horizontal}.Stretch(start, start + ThumbLength(track));
}

int32_t GetThemeTrackValueAfterDrag(const ThemeTrackDrawInfo& track, int32_t pixels)
{
    const int64_t travel = Travel(track);
    // Also keeps a thumb that fills its track from dividing by zero below.
    if (travel <= 0)
        return track.value;
    // The pixels count from where the thumb stood at track.value. The quotient is cut towards
    // zero: with range 10 and travel 150, a drag of 14 pixels changes nothing and one of 15 adds
    // 1.
    const int64_t value = track.value + RangeOf(track) * ClampCoordinate(pixels) / travel;
    return static_cast<int32_t>(std::clamp<int64_t>(value, track.minimum, track.maximum));
}

Rect DrawThemeScrollBarArrows(const Rect& bar, ThemeTrackEnableState enableState, ThemeTrackPressState pressState,
                              bool horizontal)
{
    const Lane lane{bar, horizontal};
    const bool enabled = enableState == kThemeTrackActive;
    DrawArrow(lane.FirstArrow(), horizontal ? Direction::kLeft : Direction::kUp, enabled,
              pressState == kThemeUpArrowPressed);
    DrawArrow(lane.LastArrow(), horizontal ? Direction::kRight : Direction::kDown, enabled,
              pressState == kThemeDownArrowPressed);
    return GetThemeScrollBarTrackRect(bar, horizontal);
}

void DrawThemeTrack(const ThemeTrackDrawInfo& track)
{
    FillRect(track.bounds, kBackground);
    const bool pressed = track.pressState == kThemeThumbPressed;
    const RGBColor color = track.enableState != kThemeTrackActive ? kQuietSelection : pressed ? kStrongBorder : kBorder;
    // A pressed thumb is 2 pixels thicker: in a track 15 thick it grows from 7 to 9.
    const int32_t margin = pressed ? 3 : 4;
    const Rect thumb = GetThemeTrackThumbRect(track);
    const Rect pill = track.horizontal ? Inset(thumb, 1, margin) : Inset(thumb, margin, 1);
    DrawPlate(pill, std::min(pill.Width(), pill.Height()) / 2.0, color, color);
}

// The track overlaps each arrow by one pixel, so a point there hits both; the order in which the
// caller asks decides.
ControlPart HitTestThemeScrollBarArrows(const Rect& bar, bool horizontal, Point where)
{
    const Lane lane{bar, horizontal};
    if (PtInRect(where, lane.FirstArrow()))
        return kControlUpButtonPart;
    return PtInRect(where, lane.LastArrow()) ? kControlDownButtonPart : kControlNoPart;
}

ControlPart HitTestThemeTrack(const ThemeTrackDrawInfo& track, Point where)
{
    const Rect thumb = GetThemeTrackThumbRect(track);
    // Disabled and inactive tracks may still show a thumb, but they answer no part.
    if (track.enableState != kThemeTrackActive || EmptyRect(thumb) || !PtInRect(where, track.bounds))
        return kControlNoPart;
    if (PtInRect(where, thumb))
        return kControlIndicatorPart;
    // The point is in the track but not in the thumb, and the thumb spans the full thickness, so
    // only the coordinate along the bar can lie before it.
    return where.h < thumb.left || where.v < thumb.top ? kControlPageUpPart : kControlPageDownPart;
}

} // namespace platform
