// An edit frame as the target of a drag: it shows a caret where the text would go, refuses a drop into the dragged
// selection itself, and hands what is dropped to its owner's handler, which may put it in with `DropData`.
#include "core/strings/VString.h"
#include "platform/graphics/Drawing.h"
#include "system/geometry/VRect.h"
#include "text/native/VFrameTextEdit.h"
#include "ui/drag/VDragDropDragger.h"
#include "ui/events/StPortSetter.h"

namespace {

// Taken off the width for a vertical bar and off the height for a horizontal one.
constexpr int32_t kScrollBarWidth = 16;

} // namespace

// The dragger and the point play no part, so the answer is the same anywhere in the frame. The
// three conditions are read afresh at each call.
bool VFrameTextEdit::CanAcceptDrop(VDragDropDragger*, const VPoint&) const
{
    return fNative->GetProperty(kNativeDragDrop) != 0 && fNative->GetVisible() && fNative->GetEnable();
}

void VFrameTextEdit::DoHiliteDrop(VDragDropDragger* dragger, const VPoint& point, DropHiliteAction action,
                                  DragDropInfo& info)
{
    // The trigger rectangle is set in desktop coordinates, and only on kHilite with a dragger at
    // hand; the native editor below hears of every action, with or without one.
    if (action == DropHiliteAction::kHilite && dragger) {
        int32_t x, y;
        GetPosInDesktop(x, y);
        dragger->SetTriggerRect(VRect(x, y, fWidth, fHeight));
    }
    fNative->DoHiliteDrop(dragger, point, static_cast<int16_t>(action), info);
}

void VFrameTextEdit::DoDrop(VDragDropDragger* dragger, const VPoint& point, DragDropInfo& info)
{
    fNative->DoDrop(dragger, point, info);
}

int32_t VFrameTextEdit::myNativeTextEditDropCallBack(NativeTextEditMac* editor, const char* data, int32_t size,
                                                     NativeTypeText kind, const VPoint& point, bool sameFrame,
                                                     DragDropInfo& info, void* frame)
{
    auto* self = static_cast<VFrameTextEdit*>(frame);
    if (!self || size < 0)
        return 0;
    VFrameTextEditDropInfo drop;
    drop.fOffset = editor->GetCharOffsetFromPos(point.GetX(), point.GetY());
    // The two extra bytes end the copy with a zero in one-byte and in two-byte text alike: for a
    // size of 4, six bytes are allocated and bytes 4 and 5 are zero. `fSize` leaves them out.
    drop.fData = std::make_unique<char[]>(static_cast<size_t>(size) + 2);
    std::memcpy(drop.fData.get(), data, static_cast<size_t>(size));
    drop.fData[static_cast<size_t>(size)] = drop.fData[static_cast<size_t>(size) + 1] = '\0';
    drop.fSize = size;
    drop.fKind = kind;
    drop.fSameFrame = sameFrame;
    std::ranges::copy(info.fFlags, drop.fFlags);
    return self->fDropHandler ? self->fDropHandler(self, drop, self->fDropHandlerData) : 0;
}

void VFrameTextEdit::DropData(const VText& text, int32_t offset, bool move, bool, bool copy, bool)
{
    const int32_t length = fNative->GetTextLen(kNativeTextUnits);
    // The place counts in the text as it stands before anything is removed, so it is limited to
    // that length first and corrected for the removal afterwards.
    offset = std::clamp(offset, 0, length);
    if (move && !copy) {
        // Read before Clear, which takes the selection away; its length is needed twice more. With
        // a selection of 2 to 5 and a drop at 8, the place becomes 5 and the moved text ends up
        // selected from 5 to 8. A drop at 5 becomes 2, where the text was.
        int32_t start, end;
        GetSelection(start, end);
        // The selection goes first, so a place after it moves back by its length.
        if (offset >= end)
            offset -= end - start;
        fNative->Clear(false);
        Select(offset, offset);
        _SetText(text, true);
        Select(offset, offset + end - start);
    } else {
        Select(offset, offset);
        _SetText(text, true);
        Select(offset, offset + text.GetLength());
    }
    fChanged = true;
}

platform::GrafPtr VFrameTextEdit::BuildImageForDrag()
{
    int32_t x0, y0, firstX, firstY;
    fNative->GetPosFromCharOffset(0, x0, y0);
    fNative->GetPosFromCharOffset(fNative->GetFirstVisibleCharOffset(), firstX, firstY);
    // How far the text is scrolled, as the distance from the first visible character back to
    // character 0: zero at the top, and -40 in `dy` when character 0 lies 40 pixels higher.
    const int32_t dx = x0 - firstX;
    const int32_t dy = y0 - firstY;
    // A frame narrower than its scroll bar would give a negative width, 10 - 16 for instance; it
    // gives 0 instead.
    const int32_t width = std::max(fWidth - (fNative->GetProperty(kNativeVScrollBar) ? kScrollBarWidth : 0), 0);
    const int32_t height = std::max(fHeight - (fNative->GetProperty(kNativeHScrollBar) ? kScrollBarWidth : 0), 0);
    const platform::Rect bounds = platform::MakeRect(dx, dy, int64_t{dx} + width, int64_t{dy} + height);

    platform::GrafPtr world = platform::NewGWorld(bounds);
    if (!world)
        return nullptr;
    // FillRect and SetClip name no port, so the new world has to be the current one before they
    // are called.
    const StPortSetter setter(world);
    platform::FillRect(bounds, platform::kWhiteColor);

    int32_t start, end;
    GetSelection(start, end);
    int32_t lineWidth, lineHeight;
    fNative->GetLineMetrics(0, lineWidth, lineHeight);
    // The height comes as fixed point with 16 bits of fraction; the shift keeps the whole pixels,
    // so 0x000E8000 becomes 14. This one height serves for the cells of all lines.
    lineHeight >>= 16;
    std::vector<platform::Box> cells;
    for (int32_t i = start; i < end; ++i) {
        int32_t x, y, nextX, nextY;
        fNative->GetPosFromCharOffset(i, x, y);
        fNative->GetPosFromCharOffset(i + 1, nextX, nextY);
        const int32_t left = bounds.left + x;
        // The next character may begin a new line, further left than this one. With x = 90 and
        // nextX = 0 the cell then ends at 91, one pixel wide, and is not turned inside out.
        const int32_t right = bounds.left + std::max(nextX, x + 1);
        cells.push_back({left, bounds.top + y, right, bounds.top + y + lineHeight});
    }
    // Draw paints the editor's text and not just the selection, so the clip must be in place
    // first: only the cells of selected characters show on the white ground.
    platform::SetClip(platform::Region(bounds) & platform::Region::FromBoxes(cells));
    const platform::Rect drawn = platform::MakeRect(int64_t{bounds.left} + dx, int64_t{bounds.top} + dy,
                                                    int64_t{bounds.right} + dx, int64_t{bounds.bottom} + dy);
    fNative->Draw(world, drawn, nullptr);
    return world;
}
