/*
 * Holds a scroll bar's value, maximum and view size, derives the thumb from them, paints the parts
 * and follows the mouse. ResetSize must run after a change of size, look, maximum or view size,
 * because painting and tracking use the thumb length, travel and arrow placement it caches. A
 * click goes from DoLeftMouse to TrackThumb or TrackSteps, which work out a distance and pass it
 * to ApplyStep. That sends a command and leaves the value alone; SetScroll is where the value
 * changes, so tracking reads it afresh for each step.
 */
#include "ui/scrolling/VScrollBar.h"

#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "platform/theme/ThemeScrollBar.h"
#include "system/services/VSystem.h"
#include "ui/events/VClic.h"
#include "ui/scrolling/VViewScroller.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int32_t kOutOfSight = -1000;
constexpr int32_t kFirstLength = 100;
/// How far the mouse may stray sideways before the thumb stops following it.
constexpr int32_t kThumbSlack = 32;
constexpr uint32_t kTicksBeforeRepeat = 10;

} // namespace

VScrollBar::VScrollBar(VViewScroller* parent, bool horizontal, bool barStyle)
    : VFrame(parent)
    , fHorizontal(horizontal)
    , fBarStyle(barStyle)
{
    // The bar stays out of sight until it is given a position. Of the two equal lengths below,
    // only the one along the bar counts; SetSize replaces the other.
    VFrame::SetPos(kOutOfSight, kOutOfSight, RedrawMode::kInvalidate);
    VScrollBar::SetSize(kFirstLength, kFirstLength, RedrawMode::kInvalidate);
}

void VScrollBar::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    // The size across the bar is ignored: with a thickness of 16, a horizontal bar asked to be 300
    // by 50 becomes 300 by 16. The frame is resized without a redraw, so that nothing is painted
    // before ResetSize has updated the thumb.
    const int32_t thickness = GetLookHandler()->GetStdBehaviour(fBarStyle ? StdBehaviour::kScrollBarThickness
                                                                          : StdBehaviour::kScrollBarWidth);
    VFrame::SetSize(fHorizontal ? width : thickness, fHorizontal ? thickness : height, RedrawMode::kNone);
    ResetSize();
    Redraw(mode);
}

void VScrollBar::SetLook(StdLook look)
{
    VFrame::SetLook(look);
    // Another look may have another thickness, so the current size goes through SetSize again.
    SetSize(fWidth, fHeight, RedrawMode::kInvalidate);
}

void VScrollBar::SetMax(int64_t maximum, RedrawMode mode)
{
    if (maximum == fMaximum)
        return;
    fMaximum = std::max<int64_t>(maximum, 0);
    ResetSize();
    Redraw(mode);
}

void VScrollBar::SetRange(int32_t viewSize, RedrawMode mode)
{
    if (std::exchange(fViewSize, viewSize) == viewSize)
        return;
    ResetSize();
    Redraw(mode);
}

void VScrollBar::SetScroll(int64_t value, RedrawMode mode)
{
    fValue = std::clamp<int64_t>(value, 0, fMaximum);
    Redraw(mode);
}

void VScrollBar::SetEnabled(bool enabled, RedrawMode mode)
{
    if (std::exchange(fEnabled, enabled) != enabled)
        Redraw(mode);
}

void VScrollBar::SetLocked(bool locked)
{
    if (std::exchange(fLocked, locked) != locked)
        Redraw(RedrawMode::kInvalidate);
}

void VScrollBar::DoForeGround(bool inFront)
{
    fInFront = inFront;
    // A locked bar is painted as disabled whether it is in front or not, so it needs no redraw.
    if (!fLocked)
        Redraw(RedrawMode::kInvalidate);
}

void VScrollBar::ResetSize()
{
    VLookHandler& look = *GetLookHandler();
    // For a length of 200 and a thickness of 16 the track is 200 - 32 + 2 = 170. With a view size
    // of 300 and a maximum of 700, a proportional thumb is 170 * 300 / 1000 = 51 long, unless the
    // look's minimum is larger, and its travel is 119.
    const int32_t track = Length() - 2 * Thickness() + 2;
    fThumbLength = look.GetStdBehaviour(StdBehaviour::kMinimumThumbSize);
    if (fViewSize > 0 && look.GetStdBehaviour(StdBehaviour::kProportionalThumb) == 1)
        fThumbLength = std::max(fThumbLength, Saturate<int32_t>(int64_t{track} * fViewSize / (fViewSize + fMaximum)));
    // Can be zero or negative on a short bar; _IsBigEnough then keeps clicks from being tracked.
    fTravel = track - fThumbLength;
    fArrowsTogether = look.GetStdBehaviour(StdBehaviour::kScrollArrowsTogether);
}

VScrollBar::Span VScrollBar::GetThumbSpan() const
{
    if (!IsActive())
        return fArrowsTogether ? Span{0, Length() - 2 * Thickness()} : Span{Thickness(), Length() - Thickness()};
    // Halfway, at 350 of 700 with a travel of 119, this gives 59, and with an arrow of 16 at each
    // end the thumb starts at 59 + 15 = 74. The value is capped here because SetMax can lower the
    // maximum without touching it.
    const auto along = Saturate<int32_t>(fMaximum > 0 ? int64_t{fTravel} * std::min(fValue, fMaximum) / fMaximum : 0);
    const int32_t start = fArrowsTogether ? along : along + Thickness() - 1;
    return {start, start + fThumbLength};
}

void VScrollBar::GetThumbCoords(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom) const
{
    const Span thumb = GetThumbSpan();
    left = Saturate<int16_t>(fHorizontal ? thumb.fStart : 0);
    top = Saturate<int16_t>(fHorizontal ? 0 : thumb.fStart);
    right = Saturate<int16_t>(fHorizontal ? thumb.fEnd : fWidth);
    bottom = Saturate<int16_t>(fHorizontal ? fHeight : thumb.fEnd);
}

bool VScrollBar::_IsBigEnough() const
{
    // The thumb's track reaches a pixel into each arrow.
    return Length() >= fThumbLength + 2 * Thickness() - 2 && fTravel > 0;
}

VScrollBar::Span VScrollBar::GetPartSpan(ScrollPart part) const
{
    const Span thumb = GetThumbSpan();
    const int32_t lastArrow = Length() - Thickness();
    // Arrows placed together share one pixel: with a length of 200 and a thickness of 16 they
    // cover 169 to 185 and 184 to 200.
    const int32_t firstArrow = fArrowsTogether ? lastArrow - Thickness() + 1 : 0;
    switch (part) {
    case ScrollPart::kUpArrow: return {firstArrow, firstArrow + Thickness()};
    case ScrollPart::kDownArrow: return {lastArrow, Length()};
    // A page part can be empty or even reversed. With the value at 0 and separate arrows of 16, it
    // runs from 16 to 15, and PaintPart skips it.
    case ScrollPart::kPageUp: return {fArrowsTogether ? 0 : Thickness(), thumb.fStart};
    case ScrollPart::kPageDown: return {thumb.fEnd, fArrowsTogether ? firstArrow : lastArrow};
    case ScrollPart::kThumb: return !IsActive() && fArrowsTogether ? Span{0, firstArrow} : thumb;
    default: return {0, Length()};
    }
}

ScrollBarPaintData VScrollBar::ForTheme() const
{
    // Dividing all three alike keeps the thumb where it is.
    const int64_t divisor = std::max<int64_t>(1, (fMaximum + fViewSize) / INT32_MAX + 1);
    // The divisor is 1 as long as the maximum and the view size add up to less than INT32_MAX. A
    // sum of 5,000,000,000 gives 2 + 1 = 3, which brings every number back into 32 bits.
    return {0, static_cast<int32_t>(fMaximum / divisor), static_cast<int32_t>(fValue / divisor),
            static_cast<int32_t>(fViewSize / divisor), fPressedPart};
}

PaintMethod VScrollBar::GetPaintMethod(ScrollPart part) const
{
    using enum PaintMethod;
    const PaintMethod track = fHorizontal ? kHorizontalTrack : kVerticalTrack;
    switch (part) {
    case ScrollPart::kUpArrow: return fHorizontal ? kLeftArrow : kUpArrow;
    case ScrollPart::kDownArrow: return fHorizontal ? kRightArrow : kDownArrow;
    case ScrollPart::kThumb: return !IsActive() ? track : fHorizontal ? kHorizontalThumb : kVerticalThumb;
    case ScrollPart::kFrame: return kScrollCorner;
    case ScrollPart::kWholeBar: return kScrollBar;
    default: return track;
    }
}

void VScrollBar::PaintPart(VPainter* painter, ScrollPart part)
{
    const bool isWhole = part == ScrollPart::kWholeBar;
    // The whole bar counts as pressed when any part is, in front or not; a single part shows it
    // only while the bar is in front.
    const bool isPressed = isWhole ? fPressedPart != ScrollPart::kNone : fInFront && part == fPressedPart;
    const PaintStatus status = !IsActive() ? PaintStatus::kDisabled
                               : isPressed ? PaintStatus::kPressed
                                           : PaintStatus::kNormal;
    const auto [start, end] = GetPartSpan(part);
    if (end <= start)
        return;
    const VRect rect = fHorizontal ? VRect(start, 0, end - start, fHeight) : VRect(0, start, fWidth, end - start);
    ScrollBarPaintData data = ForTheme();
    StandardPaint(painter, GetPaintMethod(part), status, &rect, isWhole ? &data : nullptr);
}

void VScrollBar::DoPaint(VPainter* painter)
{
    using enum ScrollPart;
    if (painter->GetLookHandler()->GetStdBehaviour(StdBehaviour::kPaintsWholeScrollBars))
        return PaintPart(painter, kWholeBar);
    // On an inactive bar the thumb part covers the track and is painted as track, so the page
    // parts have nothing to add.
    if (IsActive()) {
        PaintPart(painter, kPageUp);
        PaintPart(painter, kPageDown);
    }
    for (const ScrollPart part : {kThumb, kUpArrow, kDownArrow, kFrame})
        PaintPart(painter, part);
}

ScrollPart VScrollBar::GetScrollPart(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x > fWidth || y > fHeight)
        return ScrollPart::kNone;
    const platform::Rect bounds = platform::MakeRect(0, 0, fWidth, fHeight);
    const platform::Point point = platform::MakePoint(x, y);
    // Hits are decided by the theme's own geometry and not by GetPartSpan. The arrows are tested
    // first, then the track with the scaled values that painting uses too.
    platform::ControlPart part = platform::HitTestThemeScrollBarArrows(bounds, fHorizontal, point);
    if (part == platform::kControlNoPart) {
        const bool proportional = platform::GetThemeScrollBarThumbStyle() == platform::kThemeThumbProportional;
        const ScrollBarPaintData values = ForTheme();
        part =
            platform::HitTestThemeTrack({platform::GetThemeScrollBarTrackRect(bounds, fHorizontal), 0, values.fMaximum,
                                         values.fValue, proportional ? values.fViewSize : 0, fHorizontal},
                                        point);
    }
    switch (part) {
    case platform::kControlUpButtonPart: return ScrollPart::kUpArrow;
    case platform::kControlDownButtonPart: return ScrollPart::kDownArrow;
    case platform::kControlPageUpPart: return ScrollPart::kPageUp;
    case platform::kControlPageDownPart: return ScrollPart::kPageDown;
    case platform::kControlIndicatorPart: return ScrollPart::kThumb;
    default: return ScrollPart::kNone;
    }
}

VViewScroller& VScrollBar::Scroller() const
{
    return static_cast<VViewScroller&>(*fParent);
}

bool VScrollBar::DoLeftMouse(VClic& clic)
{
    // A bar that is inactive or too short still reports the click as handled, but does nothing
    // with it.
    const ScrollPart part = IsActive() && _IsBigEnough() ? GetScrollPart(clic.GetX(), clic.GetY()) : ScrollPart::kNone;
    if (part == ScrollPart::kNone)
        return true;
    // A step tells the host, whose method may take the bar away with its pane; then nothing of it is touched again.
    const std::weak_ptr<void> life = WatchLife();
    FrameScroll scroll(*this);
    if (part == ScrollPart::kThumb)
        TrackThumb(fHorizontal ? clic.GetX() : clic.GetY(), life);
    else
        TrackSteps(part, life);
    scroll.End();
    if (life.expired())
        return true;
    fPressedPart = ScrollPart::kNone;
    Redraw(RedrawMode::kNow);
    return true;
}

void VScrollBar::TrackThumb(int32_t start, const std::weak_ptr<void>& life)
{
    const int64_t startValue = fValue;
    // The mouse is held to the track: 15 to 185 for a length of 200 and separate arrows of 16, or
    // 0 to 169 when they are together.
    const int32_t lowest = fArrowsTogether ? 0 : Thickness() - 1;
    const int32_t highest = Length() - (fArrowsTogether ? 2 : 1) * Thickness() + 1;
    int32_t last = start;
    ShowPressed(ScrollPart::kThumb);
    do {
        int32_t across, along;
        fHorizontal ? GetMousePosition(along, across) : GetMousePosition(across, along);
        along = std::clamp(along, lowest, highest);
        // `continue` jumps to the loop's condition, so the button and the bar's life are still
        // checked. Straying too far sideways leaves the thumb where it is; it doesn't return to
        // its start.
        if (along == last || across < -kThumbSlack || across > Thickness() + kThumbSlack)
            continue;
        // The target is worked out from where the drag began, so rounding doesn't add up over many
        // moves. From 350, with a maximum of 700 and a travel of 119, a mouse 17 further along
        // means 450; if the value is already 420, the step is 30. The lower limit of 1 prevents a
        // division by zero if the travel shrinks during the drag.
        const int64_t step = startValue - fValue + fMaximum * (along - start) / std::max(fTravel, 1);
        // A view that snaps to its rows may have got ahead of the mouse; it must not jump back.
        if (along > last ? step < 0 : step > 0)
            continue;
        last = along;
        ApplyStep(step);
    } while (!life.expired() && VSystem::GetMouseButton(true));
}

void VScrollBar::TrackSteps(ScrollPart part, const std::weak_ptr<void>& life)
{
    const uint32_t start = VSystem::GetCurrentTicks();
    bool isFirst = true;
    do {
        // The first step comes at once and the next not before the delay has passed. `start` is
        // not renewed, so from then on every pass may step. The unsigned difference stays right
        // when the tick count wraps.
        if (!std::exchange(isFirst, false) && VSystem::GetCurrentTicks() - start < kTicksBeforeRepeat)
            continue;
        const bool isIn = IsMouseIn(part);
        // Leaving the part lifts its pressed look and pauses the scrolling; coming back resumes
        // both.
        ShowPressed(isIn ? part : ScrollPart::kNone);
        if (isIn)
            ApplyStep(GetStep(part));
    } while (!life.expired() && VSystem::GetMouseButton(true));
}

bool VScrollBar::IsMouseIn(ScrollPart part)
{
    int32_t x, y;
    GetMousePosition(x, y);
    const ScrollPart under = GetScrollPart(x, y);
    // Paging normally stops once the thumb arrives under the mouse.
    if (under != ScrollPart::kThumb || !fArrowsTogether)
        return under == part;
    const int32_t along = fHorizontal ? x : y;
    // With the arrows together, paging goes on over the thumb near the track's ends, so that the
    // last stretch can be reached. For a length of 200, a thickness of 16 and a thumb of 51, that
    // is below 67 for page up and above 117 for page down.
    return (part == ScrollPart::kPageUp && along < Thickness() + fThumbLength)
           || (part == ScrollPart::kPageDown && along > Length() - 2 * Thickness() - fThumbLength);
}

int32_t VScrollBar::GetStep(ScrollPart part) const
{
    VScrolledView* view = Scroller().GetUserFrame(false);
    if (!view)
        return 0;
    const bool backwards = part == ScrollPart::kUpArrow || part == ScrollPart::kPageUp;
    const bool isPage = part == ScrollPart::kPageUp || part == ScrollPart::kPageDown;
    // The view is told the direction, so it can answer with a different distance each way; the
    // sign is added below.
    const int32_t size = isPage ? (fHorizontal ? view->GetPageWidth(backwards) : view->GetPageHeight(backwards))
                                : (fHorizontal ? view->GetScrollWidth(backwards) : view->GetScrollHeight(backwards));
    return backwards ? -size : size;
}

void VScrollBar::ShowPressed(ScrollPart part)
{
    // Redraws only on a change, because the tracking loop calls this on every pass while the
    // button is down.
    if (std::exchange(fPressedPart, part) != part)
        Scroller().RedrawChild(this);
}

void VScrollBar::ApplyStep(int64_t step)
{
    // Cuts the step at the ends: at 690 of 700 a step of 50 sends 10, and at 700 the amount is 0
    // and no command goes out.
    if (const int64_t amount = std::clamp<int64_t>(fValue + step, 0, fMaximum) - fValue)
        DoCommand(this, fHorizontal ? kMsgScrollH : kMsgScrollV, amount);
}
