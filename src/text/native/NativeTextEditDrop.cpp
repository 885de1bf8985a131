// The drop caret of a native editor, its scrolling near the edges while a drag waits there, and the drop itself,
// which goes to the owner's callback with the offset under the mouse.
#include "core/intl/VIntlMgr.h"
#include "core/memory/VMemoryMgr.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/graphics/Drawing.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "text/native/NativeTextEditGuards.h"
#include "ui/drag/VDragDropDragger.h"
#include "ui/events/StPortSetter.h"
#include "ui/windows/VCursor.h"

namespace {

/// How near an edge the mouse makes the view scroll, in pixels.
constexpr int32_t kScrollMargin = 10;
// The wait between two scroll steps, counted in ticks, starts here and loses one tick per step
// down to the least: 5, 4, 3, 2, 2 and so on.
constexpr uint32_t kFirstScrollDelay = 5;
constexpr uint32_t kLeastScrollDelay = 2;
constexpr CursorID kCopyArrowCursor = platform::kCopyArrowCursor;

// A drag without a creator never counts as the same frame, so a null creator and a null target do
// not match each other.
bool IsSameFrame(const VDragDropDragger* dragger)
{
    VPoint ignored;
    return dragger && dragger->GetCreator() && dragger->GetCreator() == dragger->GetTarget(ignored);
}

} // namespace

// Only the previous function is returned. A caller that wants to put it back later must keep the
// data pointer that went with it.
NativeTextEditMac::DropCallBack NativeTextEditMac::SetDropCallBack(DropCallBack callBack, void* data)
{
    const DropCallBack previous = fDropCallBack;
    fDropCallBack = callBack;
    fDropCallBackData = data;
    return previous;
}

// Stays in its loop while the mouse waits in a scroll margin with the button down, and returns
// after one pass when there is nothing to scroll.
void NativeTextEditMac::DoHiliteDrop(VDragDropDragger* dragger, const VPoint& point, int16_t action, DragDropInfo& info)
{
    VPoint p = point;
    int32_t mouseX, mouseY;
    VSystem::GetMousePosition(mouseX, mouseY);
    const bool hScrollable = fHScrollBar || fHAutoScroll;
    const bool vScrollable = fVScrollBar || fVAutoScroll;
    const platform::Box view = fEngine->GetView();
    const int32_t width = view.Width();
    const int32_t height = view.Height();
    const int32_t textWidth = fEngine->GetTextBounds().Width();

    if (gCursor) {
        const bool copies = !IsSameFrame(dragger) || VSystem::GetAltKey();
        gCursor->SetCursor(action == 1 || !copies ? kCursorArrow : kCopyArrowCursor);
    }

    uint32_t delay = kFirstScrollDelay;
    for (;;) {
        int32_t dh = 0;
        int32_t dv = 0;
        if (hScrollable || vScrollable) {
            int32_t x0, y0;
            GetPosFromCharOffset(0, x0, y0);
            if (hScrollable) {
                // The step grows with the depth in the margin, and further once the mouse is
                // outside. In a view 200 wide, x = 3 gives -7 and x = 195 gives 5.
                if (p.GetX() < kScrollMargin)
                    dh = p.GetX() - kScrollMargin;
                else if (p.GetX() > width - kScrollMargin)
                    dh = p.GetX() - width + kScrollMargin;
            }
            if (vScrollable) {
                if (p.GetY() < kScrollMargin)
                    dv = p.GetY() - kScrollMargin;
                else if (p.GetY() > height - kScrollMargin)
                    dv = p.GetY() - height + kScrollMargin;
            }
            // Gives up a horizontal step that would put the view's right edge past the text. With
            // x0 = -100, width 200 and a step of 10 the edge would reach 310, too far for a text
            // 305 wide. The sum is 64-bit so that it cannot overflow.
            if (int64_t{dh} + width - x0 > textWidth)
                dh = 0;
            if (dh != 0 || dv != 0) {
                // Redraw is switched on for the scroll and the wait, and the former state comes
                // back when this block ends.
                const NativeNoRedrawMac redraw(*this, false);
                // The caret is inverted pixels, so it must be taken off before the scroll moves
                // them and drawn anew afterwards, or a stray line would travel with the text.
                _ChangeDropPos(dragger, p, 1, info);
                fEngine->Scroll(dh, dv);
                _ChangeDropPos(dragger, p, 0, info);
                const uint32_t start = VSystem::GetCurrentTicks();
                // The unsigned difference stays right when the tick counter wraps. Letting go of
                // the button ends the wait early.
                while (VSystem::GetCurrentTicks() - start < delay && VSystem::GetLeftButton(true)) {}
                delay = std::max(delay - 1, kLeastScrollDelay);
                int32_t x, y;
                VSystem::GetMousePosition(x, y);
                // Only the mouse's travel since the last reading is applied, so the origin of the
                // system's mouse position does not matter.
                p.SetPosByOffset(x - mouseX, y - mouseY);
                mouseX = x;
                mouseY = y;
            }
        }
        _ChangeDropPos(dragger, p, action, info);
        if ((dh == 0 && dv == 0) || !VSystem::GetLeftButton(true))
            return;
    }
}

// Relies on the caller for the port and the XOR pen. The same call made twice with the same offset
// and height removes the line again.
void NativeTextEditMac::DrawDropCaret(int32_t offset, int32_t lineHeight) const
{
    const platform::Box point = PointOf(offset);
    platform::MoveTo(point.left, point.top + 1);
    platform::LineTo(point.left, point.top + lineHeight);
}

// Action 1 removes the caret, action 0 starts afresh, and other values move it. An offset of -1
// means no caret.
void NativeTextEditMac::_ChangeDropPos(VDragDropDragger*, const VPoint& point, int16_t action, DragDropInfo&)
{
    const int32_t lineHeight = fEngine->GetLine(0).height;
    // Forgets the shown caret without erasing it, which is why the scroll step sends action 1
    // first.
    if (action == 0)
        fShownDropOffset = fCandidateDropOffset = -1;
    if (action != 1)
        fCandidateDropOffset = GetCharOffsetFromPos(point.GetX(), point.GetY());
    if (!fWindow)
        return;

    const StPortSetter setter(platform::GetWindowPort(fWindow));
    const platform::PortStateScope state;
    platform::PenNormal();
    platform::PenMode(platform::kPatXor);
    platform::RGBForeColor(platform::kBlackColor);
    if (action == 1) {
        if (fShownDropOffset != -1)
            DrawDropCaret(fShownDropOffset, lineHeight);
        fShownDropOffset = fCandidateDropOffset = -1;
        return;
    }
    // Drawing again at the same offset would erase the caret instead of leaving it.
    if (fShownDropOffset == fCandidateDropOffset)
        return;
    int32_t start, end;
    GetSelection(start, end);
    // No caret appears within the selection. At its two ends the mouse must lie strictly outside:
    // with the start at x = 50, 49 keeps the caret and 50 hides it. For an empty selection the
    // first branch decides.
    if (fCandidateDropOffset >= start && fCandidateDropOffset <= end) {
        int32_t x, y;
        if (fCandidateDropOffset == start) {
            GetPosFromCharOffset(start, x, y);
            if (!(x > point.GetX()))
                fCandidateDropOffset = -1;
        } else if (fCandidateDropOffset == end) {
            GetPosFromCharOffset(end, x, y);
            if (!(point.GetX() > x))
                fCandidateDropOffset = -1;
        } else {
            fCandidateDropOffset = -1;
        }
    }
    // The selection test may have changed the candidate to -1, so the comparison is needed once
    // more.
    if (fShownDropOffset == fCandidateDropOffset)
        return;
    if (fCandidateDropOffset != -1)
        DrawDropCaret(fCandidateDropOffset, lineHeight);
    if (fShownDropOffset != -1)
        DrawDropCaret(fShownDropOffset, lineHeight);
    fShownDropOffset = fCandidateDropOffset;
}

// Refuses to drop dragged text onto its own selection. A drag from another frame is not tested at
// all.
bool NativeTextEditMac::AcceptsDropAt(const VPoint& point, bool sameFrame, const DragDropInfo& info) const
{
    if (!sameFrame)
        return true;
    const int32_t offset = GetCharOffsetFromPos(point.GetX(), point.GetY());
    int32_t start, end;
    GetSelection(start, end);
    int32_t x, y;
    if (offset == start) {
        GetPosFromCharOffset(start, x, y);
        return x >= point.GetX();
    }
    if (offset == end) {
        int32_t endX, nextX;
        GetPosFromCharOffset(end, endX, y);
        GetPosFromCharOffset(end + 1, nextX, y);
        // Without a following character at a different x there is no position to compare with, so
        // the flag from the drag decides.
        if (end >= fEngine->GetLength() || endX == nextX)
            return info.fFlags[1];
        return point.GetX() >= nextX;
    }
    return !(start < offset && offset < end);
}

// Without a callback the engine inserts the text itself. With one, the data is only handed over,
// and changing the text is left to the callback.
void NativeTextEditMac::DoDrop(VDragDropDragger* dragger, const VPoint& point, DragDropInfo& info)
{
    if (!fDropCallBack && dragger) {
        // The engine's own receiving: the text goes in where it is dropped.
        VDragScrap& scrap = *dragger->GetScrap();
        const int32_t offset = GetCharOffsetFromPos(point.GetX(), point.GetY());
        std::u16string text;
        if (const VHandle handle = scrap.GetData(platform::kScrapFlavorUnicode)) {
            // Halving the size ignores an odd last byte: 5 bytes give 2 units.
            text.resize(static_cast<size_t>(gMemory->GetHandleSize(handle)) / 2);
            std::memcpy(text.data(), gMemory->LockHandle(handle), text.size() * 2);
            gMemory->UnlockHandle(handle);
            gMemory->DisposeHandle(handle);
        } else if (const VHandle bytes = scrap.GetData(platform::kScrapFlavorText)) {
            const auto* data = reinterpret_cast<const uint8_t*>(gMemory->LockHandle(bytes));
            for (int32_t i = 0, size = gMemory->GetHandleSize(bytes); i < size; ++i)
                text += VIntlMgr::GetDefault().Mac2Uni(data[i]);
            gMemory->UnlockHandle(bytes);
            gMemory->DisposeHandle(bytes);
        }
        // The range is empty, so the drop inserts and overwrites nothing.
        if (offset != -1 && !text.empty() && !GetReadOnly())
            fEngine->Replace({offset, offset}, text);
    } else if (fDropCallBack && dragger) {
        const bool sameFrame = IsSameFrame(dragger);
        if (AcceptsDropAt(point, sameFrame, info)) {
            VDragScrap& scrap = *dragger->GetScrap();
            NativeTypeText kind = kNativeTextBytes;
            OSType flavor = platform::kScrapFlavorUnicode;
            if (!scrap.IsKindAvailable(flavor)) {
                kind = kNativeTextUnits;
                flavor = platform::kScrapFlavorText;
            }
            if (scrap.IsKindAvailable(flavor)) {
                const VHandle handle = scrap.GetData(flavor);
                const int32_t size = handle ? gMemory->GetHandleSize(handle) : 0;
                if (handle) {
                    // The two extra zero bytes end the data for a reader of 8-bit or 16-bit
                    // characters, and the size passed on leaves them out. The buffer lives only
                    // until the callback returns, so the callback must copy what it keeps.
                    std::vector<char> bytes(static_cast<size_t>(size) + 2, '\0');
                    std::memcpy(bytes.data(), gMemory->LockHandle(handle), static_cast<size_t>(size));
                    fDropCallBack(this, bytes.data(), size, kind, point, sameFrame, info, fDropCallBackData);
                    gMemory->UnlockHandle(handle);
                    gMemory->DisposeHandle(handle);
                }
            }
        }
    }
    // Reached on every normal path, even for a refused drop or a null dragger. Nothing is drawn
    // here.
    fShownDropOffset = fCandidateDropOffset = -1;
}
