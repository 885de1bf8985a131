// The entry bar's control and the drag of its bottom edge. Its height is always the line count times the line height,
// plus 6 for the frame.
#include "sheetview/entrybar/tbInputControl.h"

#include "core/strings/VString.h"
#include "graphics/painters/VPainter.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "ui/docking/VDockView.h"
#include "ui/docking/VToolBar.h"
#include "ui/scrolling/VViewScroller.h"

namespace {

constexpr CursorID kResizeCursor = 9009;
constexpr int16_t kFrameSpace = 6;

int32_t HeightFor(int16_t lines, int16_t lineHeight)
{
    // Three lines of 16 give 3 * 16 + 6 = 54.
    return lines * lineHeight + kFrameSpace;
}

} // namespace

// The editor is built inside the scroller, which works because fScroller is declared before
// fEditor in the class. Swapping the two fields would hand the editor an unset pointer.
tbInputControl::tbInputControl(VView* parent, VPainter* painter, int32_t command)
    : VControl(parent, command)
    , fScroller(new VViewScroller(this, false, false))
    , fEditor(new tbInputEditor(fScroller, true))
{
    if (painter) {
        painter->SaveFont();
        painter->SetStdFont(StdFont::kText);
        fLineHeight = painter->GetFontHeight();
        // The editor writes in the font that it was measured with.
        VText font;
        painter->GetFont(font);
        fEditor->SetFont(font, false);
        fEditor->SetFontSize(painter->GetFontSize(), false, true);
        // Setting the font must not count as an edit by the user.
        fEditor->SetChanged(false);
        painter->RestoreFont();
    } else {
        fLineHeight = 16;
    }
    fScroller->SetUserFrame(fEditor, true);
    // Needs the line height, so it comes after both branches above.
    VControl::SetSize(fWidth, HeightFor(fLineCount, fLineHeight), RedrawMode::kNone);
    PlaceEditor();
}

tbTabulon* tbInputControl::GetTabulon() const
{
    return fEditor->GetTabulon();
}

void tbInputControl::SetTabulon(tbTabulon* view)
{
    fEditor->SetTabulon(view);
}

void tbInputControl::PlaceEditor()
{
    // Leaves 2 on each side for the frame. A control narrower than 4 gives a width of 0, not a
    // negative one.
    fScroller->SetCoords(2, 2, std::max(fWidth - 4, 0), std::max(fHeight - 4, 0), RedrawMode::kInvalidate);
}

void tbInputControl::SetLineCount(int16_t count)
{
    // A count of 0 becomes 1, and 12 becomes 8.
    fLineCount = std::clamp<int16_t>(count, 1, kMostLines);
    SetSize(fWidth, HeightFor(fLineCount, fLineHeight), RedrawMode::kInvalidate);
}

void tbInputControl::SetPos(int32_t x, int32_t y, RedrawMode mode)
{
    // The bar reaches to the parent's right edge less 6: in a parent 500 wide, x = 40 gives a
    // width of 454. It is sized without drawing, as the move below takes the caller's redraw mode.
    if (fParent)
        SetSize(fParent->GetWidth() - x - kFrameSpace, fHeight, RedrawMode::kNone);
    VControl::SetPos(x, y, mode);
}

// The height asked for is ignored. With 2 lines of 16, a request for 100 still gives 38, so only
// SetLineCount changes the height.
void tbInputControl::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    VControl::SetSize(width, HeightFor(fLineCount, fLineHeight), mode);
    (void)height;
    PlaceEditor();
}

void tbInputControl::DoPaint(VPainter* painter)
{
    // A bar without a command is usable as long as the current cell is open to input.
    const bool usable = IsEnabled() && (GetVCommand() || GetCommand() == 0) && !fEditor->IsLocked();
    StandardPaint(painter, PaintMethod::kEditField, usable ? PaintStatus::kNormal : PaintStatus::kDisabled);
    VControl::DoPaint(painter);
}

CursorID tbInputControl::FindCursor(const VPoint& point) const
{
    return IsOnSizer(point.GetY()) ? kResizeCursor : kCursorArrow;
}

bool tbInputControl::DoLeftMouse(VClic& clic)
{
    // Only the bottom 2 units start a drag, the same strip where FindCursor shows the resize
    // cursor. In a bar 22 high that is from y = 20 on.
    if (!IsOnSizer(clic.GetY()))
        return VControl::DoLeftMouse(clic);
    tbInputSizer sizer(*this, clic);
    sizer.Run();
    // The sizer only keeps a count of its own during the drag. The control changes here, once,
    // after the drag has ended.
    if (sizer.GetLineCount() != fLineCount) {
        SetLineCount(sizer.GetLineCount());
        // The bar and the dock make room for the new height too.
        if (auto* bar = dynamic_cast<VToolBar*>(fParent)) {
            bar->PlaceChildren();
            if (auto* dock = dynamic_cast<VDockView*>(bar->GetParent()))
                dock->DockToolbars();
        }
    }
    return true;
}

void tbInputControl::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VControl::Copy(parent, source, painter);
    if (const auto* original = dynamic_cast<const tbInputControl*>(source)) {
        SetLineCount(original->fLineCount);
        // This also registers the copy's editor with the view as its input editor.
        SetTabulon(original->GetTabulon());
    }
}

VFrame* tbInputControl::Clone(VView* parent, VPainter* painter)
{
    return CopyInto(new tbInputControl(parent, painter, GetCommand()), painter);
}

void tbInputControl::MakeValue()
{
    // A string value that is already there is kept.
    if (GetCommandValue() && GetCommandValue()->GetValueKind() == kValueString)
        return;
    RequireValueKind(kValueString);
}

// ---- The sizer

tbInputSizer::tbInputSizer(tbInputControl& control, const VClic& clic)
    : VDragger(&control, clic)
    , fLineHeight(control.GetLineHeight())
    , fLineCount(control.GetLineCount())
    , fGuideWidth(control.GetWidth())
    , fCurrentY(clic.GetY())
{
    SetDragWorld(DragWorld::kWindow);
}

void tbInputSizer::DoMove(VFrame*, VFrame*, int32_t, int32_t dy, DragDropInfo&)
{
    fCurrentY += dy;
    // The count changes half a line past each line boundary. With lines of 16, y = 39 gives 31 /
    // 16 + 1 = 2 and y = 40 gives 32 / 16 + 1 = 3. The divisor is at least 1, so a line height of
    // 0 can't divide by zero.
    const int32_t lines = (fCurrentY - fGuideTop - fLineHeight / 2) / std::max<int16_t>(fLineHeight, 1) + 1;
    const auto count = static_cast<int16_t>(std::clamp<int32_t>(lines, 1, tbInputControl::kMostLines));
    if (count == fLineCount)
        return;
    // The old guide must be drawn over while fLineCount still holds the old count, or it would
    // stay on the screen.
    DoPaint(true);
    fLineCount = count;
    DoPaint(false);
}

/// Drawn in xor, so that drawing it again takes it away.
void tbInputSizer::DoPaint(bool)
{
    if (!fPainter)
        return;
    const TransferMode old = fPainter->SetDrawingTransferMode(TransferMode::kXor);
    fPainter->SetLineStdColor(StdColor::kBlack);
    fPainter->SetLineStdPattern(PatternStyle::kGray);
    fPainter->SetLineWidth(3);
    // For 2 lines of 16 this is 36, which is 2 above the bottom edge of a bar of that height.
    const int32_t y = fGuideTop + fLineCount * fLineHeight + 4;
    fPainter->DrawVLine(fGuideLeft, y, fGuideLeft + fGuideWidth, y);
    fPainter->SetDrawingTransferMode(old);
    fPainter->SetLineStdPattern(PatternStyle::kSolid);
    fPainter->SetLineWidth(1);
}
