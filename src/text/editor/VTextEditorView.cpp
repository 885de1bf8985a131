// The editor's layout, painting and focus. The engine's boxes are in window coordinates.
#include "graphics/painters/VPainter.h"
#include "platform/textedit/ClassicText.h"
#include "system/services/VTSMTEDoc.h"
#include "text/editor/VTextEditor.h"
#include "ui/events/StPortSetter.h"
#include "ui/scrolling/VViewScroller.h"

namespace {

// With a horizontal scroll bar this fixed width is used; the width of the text is not measured.
constexpr int32_t kWidthWithScrollBar = 32000;
constexpr int32_t kGreatestHeight = 32720;
constexpr int32_t kHeightOfTallerText = 32700;
/// How far from the view's top edge the line is sought that a scroll step passes.
constexpr int32_t kStepProbe = 5;

} // namespace

// The first box is the view, which stays with the frame; the second holds the text and moves
// against the scroll position. Both depend on the window position, size, margins and scrolling, so
// a change to one of these has to be followed by a call here.
void VTextEditor::PlaceText()
{
    const auto box = [this](int64_t left, int64_t top) {
        // The sums are made in 64 bits and clamped before they are narrowed, so a far scrolled
        // text cannot wrap round to the other side.
        const auto side = [](int64_t value) {
            return int32_t(std::clamp<int64_t>(value, -platform::Region::kLimit, platform::Region::kLimit));
        };
        // The right margin only has to hold the caret: a line breaks when it is as wide as the frame.
        return platform::Box{side(left + fHMargin), side(top + fVMargin), side(left + fWidth),
                             side(top + fHeight - fVMargin)};
    };
    // With fWindowY 100, a margin of 4 and the content scrolled by 40, the view starts at 104 and
    // the text at 64.
    fText->SetBoxes(box(fWindowX, fWindowY), box(int64_t{fWindowX} - GetContentX(), int64_t{fWindowY} - GetContentY()));
}

void VTextEditor::SetMargins(int16_t horizontal, int16_t vertical)
{
    if (horizontal == fHMargin && vertical == fVMargin)
        return;
    fHMargin = horizontal;
    fVMargin = vertical;
    PlaceText();
    // Measured after the boxes are set, because their width decides where lines break and so how
    // many there are.
    UpdateVSize(false);
}

void VTextEditor::AdjustLineHeight(int16_t height, int16_t ascent)
{
    fText->FixLineHeight(height, ascent);
    UpdateVSize(false);
}

// Ten lines of 12 with a margin of 3 give 126. The result is never less than the frame's height.
int32_t VTextEditor::MeasureHeight() const
{
    const int32_t lines = fText->CountLines();
    int32_t height = fText->GetHeight(1, lines) + 2 * fVMargin;
    // The replacement is lower than the limit: 32720 stays, but 32721 becomes 32700.
    if (height > kGreatestHeight)
        height = kHeightOfTallerText;
    // A return at the end opens an empty line that the line count does not include, so the last
    // line's height is added for it. The ten lines above would then give 138.
    if (fText->GetText().ends_with(u'\r'))
        height += fText->GetHeight(lines, lines);
    return std::max(height, fHeight);
}

// Only a view inside a scroller needs a virtual size. SetVirtualSize also places the boxes again,
// so callers need not.
void VTextEditor::UpdateVSize(bool redraw)
{
    const VViewScroller* scroller = GetScroller();
    if (!scroller)
        return;
    const int32_t width = scroller->IsHScrollBarShown() ? kWidthWithScrollBar : fWidth;
    const int32_t height = MeasureHeight();
    // A key that does not change the height ends here, without a resize or repaint.
    if (width == fVirtualWidth && height == fVirtualHeight)
        return;
    SetVirtualSize(width, height, true, RedrawMode::kLater);
    if (redraw && VFrame::IsVisible())
        Redraw(RedrawMode::kNow);
}

void VTextEditor::ShowSelection()
{
    const platform::TextRange selection = fText->GetSelection();
    // The end that moves is the one to keep in view. With the other, a long selection extended
    // upwards would make the view jump back to its fixed end.
    const auto [dh, dv] = fText->GetDistanceTo(fExtendsLeft || fExtendsUp ? selection.start : selection.end);
    if (dh == 0 && dv == 0)
        return;
    SetVirtualPos(GetContentX() + dh, GetContentY() + dv, true, RedrawMode::kLater);
}

void VTextEditor::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    if (width == fWidth && height == fHeight)
        return;
    VScrolledView::SetSize(width, height, mode);
    PlaceText();
    UpdateVSize(false);
}

// Here, as in the overrides around it, the base class goes first: PlaceText reads the values that
// it updates, and in the opposite order the engine would keep the old place.
void VTextEditor::UpdateCoords(bool parentIsScrolled)
{
    VScrolledView::UpdateCoords(parentIsScrolled);
    PlaceText();
}

void VTextEditor::SetVirtualPos(int64_t x, int64_t y, bool notify, RedrawMode mode)
{
    VScrolledView::SetVirtualPos(x, y, notify, mode);
    PlaceText();
}

void VTextEditor::SetVirtualSize(int64_t width, int64_t height, bool bind, RedrawMode mode)
{
    VScrolledView::SetVirtualSize(width, height, bind, mode);
    PlaceText();
}

void VTextEditor::DoScroll(int64_t dx, int64_t dy)
{
    VScrolledView::DoScroll(dx, dy);
    PlaceText();
}

// The step is the height of one particular line, since lines may differ. It is found by asking
// which character lies just inside or just above the view's top edge.
int32_t VTextEditor::GetScrollHeight(bool backwards)
{
    const platform::Box& view = fText->GetView();
    const int32_t offset = fText->PointToOffset(view.left, view.top + (backwards ? -kStepProbe : kStepProbe));
    // The first line that starts at or after the offset.
    int32_t number = fText->LineOfOffset(offset);
    // If a line starts at 40 and the next at 60, offset 45 leads to the one at 60.
    if (fText->GetLine(number).start < offset)
        ++number;
    // No line is left to measure, so the general step of the base class is used.
    if (number >= fText->CountLines())
        return VScrolledView::GetScrollHeight(backwards);
    return fText->GetHeight(number, number);
}

void VTextEditor::DoPaint(VPainter* painter)
{
    if (!VFrame::IsVisible())
        return;
    painter->SetEraseStdColor(StdColor::kContentBack);
    // The painter takes content coordinates, so the visible part begins at the scroll position. It
    // is erased before the text is drawn, or the text would be lost.
    painter->EraseVRect(GetContentX(), GetContentY(), fWidth, fHeight);

    int32_t bufferX, bufferY;
    painter->GetOffscreenOffset(bufferX, bufferY);
    const StPortSetter port(painter->GetPort());
    PlaceText();
    // The engine's boxes know nothing of the painter's buffer, so its offset is taken off here:
    // with an offset of 30, the engine is given -30.
    fText->Draw(-bufferX, -bufferY);
}

// The current document is shared by all editors. It is cleared only if it is still this one's,
// because another editor may have put in its own before this one is deactivated.
void VTextEditor::Activate(bool active)
{
    fText->SetActive(active);
    if (active)
        VTSMTEDoc::sCurrentTSMDoc = fInlineInput.get();
    else if (VTSMTEDoc::sCurrentTSMDoc == fInlineInput.get())
        VTSMTEDoc::sCurrentTSMDoc = nullptr;
}

void VTextEditor::DoTakeFocus()
{
    if (!VFrame::IsVisible())
        return;
    Activate(true);
    VScrolledView::DoTakeFocus();
}

void VTextEditor::DoLoseFocus(VFrame* next)
{
    if (!IsEditing())
        return;
    Activate(false);
    VScrolledView::DoLoseFocus(next);
}

// The selection is read before the editor is deactivated and set again before it is activated. A
// selection made in between is replaced by the kept one.
void VTextEditor::DoForeGroundChildren(bool inFront)
{
    if (!IsEditing())
        return;
    if (inFront)
        fText->Select(fKeptStart, fKeptEnd);
    else
        GetSelectionPos(fKeptStart, fKeptEnd);
    Activate(inFront);
}

void VTextEditor::DoIdleChildren(bool)
{
    if (!IsEditing())
        return;
    // The engine blinks the caret from Idle, and that has to show at once; other changes go back
    // to being invalidated.
    fTextRedraw = RedrawMode::kNow;
    fText->Idle();
    fTextRedraw = RedrawMode::kInvalidate;
}
