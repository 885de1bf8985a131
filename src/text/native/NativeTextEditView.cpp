// Where a native editor lies, how it is drawn, clicked and scrolled, and how its lines are justified.
#include "platform/graphics/Ports.h"
#include "platform/graphics/Text.h"
#include "platform/windows/Windows.h"
#include "text/native/NativeTextEditGuards.h"
#include "ui/events/StPortSetter.h"

namespace {

using platform::Box;

// A value outside the three named ones falls to the engine's default. _GetJustification holds the
// reverse table, so a new value has to be added to both.
int16_t ToEngineJustification(int32_t justification)
{
    switch (justification) {
    case kNativeJustLeft: return platform::kJustifyLeft;
    case kNativeJustRight: return platform::kJustifyRight;
    case kNativeJustCenter: return platform::kJustifyCenter;
    default: return platform::kJustifyDefault;
    }
}

} // namespace

void NativeTextEditMac::ApplyBackground()
{
    // No background at all is how transparency is told to the engine. Otherwise red sits in the
    // low byte of fBackColor, and times 257 spreads a byte over the full 16 bits: 255 gives 65535
    // and 128 gives 32896.
    if (fTransparent)
        fEngine->SetBackground(std::nullopt);
    else
        fEngine->SetBackground(platform::RGBColor{uint16_t((fBackColor & 0xFF) * 257),
                                                  uint16_t((fBackColor >> 8 & 0xFF) * 257),
                                                  uint16_t((fBackColor >> 16 & 0xFF) * 257)});
}

platform::Rect NativeTextEditMac::GetViewRect() const
{
    return platform::ToRect(fEngine->GetView());
}

void NativeTextEditMac::SetDestination(const Box& destination)
{
    // Only the engine's destination changes. fDestination keeps the earlier box, which
    // _SetJustification needs when the text stops being centred.
    fEngine->SetBoxes(fEngine->GetView(), destination);
    Invalidate();
}

// Both destinations shift and grow by as much as the view does. A view going from 0..100 to
// 10..150 gives dh 10 and grownH 40, so a destination of 0..300 becomes 10..350.
void NativeTextEditMac::Move(const platform::Rect& view)
{
    const Box old = fEngine->GetView();
    const Box next = platform::ToBox(view);
    const int32_t dh = next.left - old.left;
    const int32_t dv = next.top - old.top;
    const int32_t grownH = next.Width() - old.Width();
    const int32_t grownV = next.Height() - old.Height();
    const auto follow = [&](const Box& box) {
        return Box{box.left + dh, box.top + dv, box.right + dh + grownH, box.bottom + dv + grownV};
    };
    Invalidate();
    // The two destinations can differ after _RecalcAndSetDestRect, so each follows the view by
    // itself and neither is copied from the other.
    fDestination = follow(fDestination);
    fEngine->SetBoxes(next, follow(fEngine->GetDestination()));
    Invalidate();
}

void NativeTextEditMac::Update(platform::Port* port, int32_t dh, int32_t dv)
{
    // This branch comes before the visibility test, so an unfocused editor that draws itself
    // paints even when the engine is hidden.
    if (fDrawsItself && !fFocused) {
        platform::Rect view = GetViewRect();
        view = platform::MakeRect(view.left + dh, view.top + dv, view.right + dh, view.bottom + dv);
        Draw(port, view, nullptr);
        return;
    }
    if (!fEngineVisible)
        return;
    const StPortSetter setter(port);
    fEngine->Draw(dh, dv);
}

void NativeTextEditMac::DoMouse(const platform::EventRecord& event)
{
    if (!fWindow || !fSelectionEnabled)
        return;
    // GlobalToLocal is given no port, so the window's port must be current before the click is
    // converted.
    const StPortSetter setter(platform::GetWindowPort(fWindow));
    const bool extend = event.modifiers & platform::kShiftModifier;
    fEngine->TrackClick(platform::GlobalToLocal(event.where), extend);
}

void NativeTextEditMac::DoIdle()
{
    if (fFocused && fEngineVisible)
        fEngine->Idle();
}

// Justification

int32_t NativeTextEditMac::_GetJustification() const
{
    switch (fEngine->GetOptions().justification) {
    case platform::kJustifyLeft: return kNativeJustLeft;
    case platform::kJustifyRight: return kNativeJustRight;
    case platform::kJustifyCenter: return kNativeJustCenter;
    default: return kNativeJustDefault;
    }
}

int32_t NativeTextEditMac::GetJustification() const
{
    // fCentred wins over the engine's own answer. _GetJustification is the one that asks the
    // engine alone.
    return fCentred ? kNativeJustCenter : _GetJustification();
}

// fCentred changes only after _SetJustification has run. Asking for centre twice stops here, even
// with keepView.
void NativeTextEditMac::SetJustification(int32_t justification, bool keepView)
{
    if (fCentred && justification == kNativeJustCenter)
        return;
    _SetJustification(justification, keepView);
    fCentred = justification == kNativeJustCenter;
}

void NativeTextEditMac::_SetJustification(int32_t justification, bool keepView)
{
    const int32_t current = _GetJustification();
    if (!keepView && current == justification)
        return;
    const bool restoresView = !keepView && (sIsPanther || fWindow);
    // The first visible character and the selection are read now, because the new justification
    // moves the lines.
    const int32_t first = restoresView ? GetFirstVisibleCharOffset() : 0;
    int32_t start = 0;
    int32_t end = 0;
    if (restoresView)
        GetSelection(start, end);

    // A single line in a window is centred inside a destination fitted to its text. Leaving centre
    // puts the stored fDestination back.
    if (!fMultiLine && fWindow) {
        if (justification == kNativeJustCenter)
            _RecalcAndSetDestRect();
        else if (current == kNativeJustCenter)
            SetDestination(fDestination);
    }
    {
        const NativeReadOnlyMac lift(*this);
        fEngine->SetJustification(ToEngineJustification(justification));
    }
    if (restoresView) {
        if (justification == kNativeJustRight)
            fEngine->Scroll(1, 0);
        // ScrollToSelection works from the selection, so the old first character is selected for a
        // moment, scrolled back to the top, and then the real selection returns.
        fEngine->Select(first, first);
        ScrollToSelection(true, !fMultiLine, true);
        fEngine->Select(start, end);
    }
    Invalidate();
}

// Text that fits is centred in the view's width, and wider text gets a destination as wide as
// itself. With a view of 10..110, text 140 wide gives a right edge of 150, and text 60 wide leaves
// it at 110.
void NativeTextEditMac::_RecalcAndSetDestRect()
{
    const Box view = fEngine->GetView();
    const int32_t width = fEngine->GetTextBounds().Width();
    const int32_t right = width > view.Width() ? view.left + width : view.right;
    SetDestination({view.left, view.top, right, view.top + fEngine->GetDestination().Height()});
}

// Geometry

Box NativeTextEditMac::PointOf(int32_t offset) const
{
    return fEngine->GetCaretBox(offset);
}

int32_t NativeTextEditMac::GetCharOffsetFromPos(int32_t x, int32_t y) const
{
    const Box view = fEngine->GetView();
    // x and y count from the view's corner. The 64-bit sums keep a huge value from wrapping back
    // into the view; the right and bottom edges count as outside.
    const int64_t h = int64_t{view.left} + x;
    const int64_t v = int64_t{view.top} + y;
    if (h < view.left || h >= view.right || v < view.top || v >= view.bottom)
        return -1;
    return fEngine->PointToOffset(int32_t(h), int32_t(v));
}

// The answer is not clipped: a character scrolled off to the left or above gives negative values.
void NativeTextEditMac::GetPosFromCharOffset(int32_t offset, int32_t& x, int32_t& y) const
{
    const Box point = PointOf(offset);
    x = point.left - fEngine->GetView().left;
    y = point.top - fEngine->GetView().top;
}

int32_t NativeTextEditMac::GetLineCount() const
{
    return fEngine->GetLineCount();
}

void NativeTextEditMac::GetLineMetrics(int32_t line, int32_t& width, int32_t& height) const
{
    const platform::LayoutLine metrics = fEngine->GetLine(std::clamp(line, 0, fEngine->GetLineCount() - 1));
    constexpr int64_t kOne = 1 << 16;
    // Sizes are scaled by 65536, so 12 becomes 786432. From 32768 on the product passes 32 bits
    // and is capped at INT32_MAX.
    width = static_cast<int32_t>(std::min<int64_t>(int64_t{metrics.width} * kOne, INT32_MAX));
    height = static_cast<int32_t>(std::min<int64_t>(int64_t{metrics.height} * kOne, INT32_MAX));
}

// Scrolls by the distance from the view's corner to the chosen end of the selection, which brings
// that end to the corner on the permitted axes even if it was in sight already.
void NativeTextEditMac::ScrollToSelection(bool useEnd, bool horizontal, bool vertical)
{
    const bool wasNoRedraw = fNoRedraw;
    int32_t dh = 0;
    int32_t dv = 0;
    {
        const NativeNoRedrawMac redraw(*this, false);
        int32_t start, end;
        GetSelection(start, end);
        const Box point = PointOf(useEnd ? end : start);
        dv = point.top - fEngine->GetView().top;
        dh = point.left - fEngine->GetView().left;
    }
    if (dh == 0 && dv == 0)
        return;
    // While drawing is off the scroll must not show either.
    const bool quiet = wasNoRedraw && fWindow;
    const bool shows = fEngineVisible;
    // The old visibility is put back afterwards, not simply true, so an engine that was hidden
    // stays hidden.
    if (quiet)
        fEngineVisible = false;
    fEngine->Scroll(horizontal ? dh : 0, vertical ? dv : 0);
    fEngineVisible = shows;
}

int32_t NativeTextEditMac::GetFirstVisibleCharOffset() const
{
    const Box view = fEngine->GetView();
    return fEngine->PointToOffset(view.left, view.top);
}

void NativeTextEditMac::GetTextBoxSize(int32_t& width, int32_t& height, const VText* text)
{
    // A given text is measured starting from the view's rectangle, which _DrawTextBox adjusts.
    // Null means the editor's own text, measured by the engine.
    if (text) {
        platform::Rect box = GetViewRect();
        _DrawTextBox(box, text, false);
        width = box.Width();
        height = box.Height();
        return;
    }
    const Box bounds = fEngine->GetTextBounds();
    width = bounds.Width();
    height = bounds.Height();
}
