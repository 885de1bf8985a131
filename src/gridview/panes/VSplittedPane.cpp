/*
 * Ties one pane to the splitter that is its parent. The pane enters the splitter's list when it is
 * copied and leaves it when destroyed, passes scrolling, splitting and layout requests up, and
 * paints through the splitter's held painter during a scroll. Scroll locks live here as flags,
 * which are applied again whenever a scroll bar is shown or hidden.
 */
#include "gridview/panes/VSplittedPane.h"

#include "gridview/panes/VPaneSplitter.h"
#include "system/geometry/VRegion.h"
#include "ui/scrolling/VScrollBar.h"

#include <utility>

VSplittedPane::VSplittedPane(VPaneSplitter* splitter)
    : VViewSplitter(splitter, false, false, false, false)
{
}

VSplittedPane::~VSplittedPane()
{
    if (VPaneSplitter* splitter = GetSplitter())
        splitter->fPanes.Remove(this);
}

VPaneSplitter* VSplittedPane::GetSplitter() const
{
    // Null without a parent, and also once the parent's destructor has got past its VPaneSplitter
    // part, so a pane destroyed that late leaves the list alone.
    return dynamic_cast<VPaneSplitter*>(fParent);
}

bool VSplittedPane::IsActivePane() const
{
    const VPaneSplitter* splitter = GetSplitter();
    return splitter && splitter->IsActivePane(this);
}

void VSplittedPane::LockHScroll(bool lock)
{
    // A second lock must stop here: it would find the box already hidden, store false, and
    // unlocking would not bring the box back.
    if (std::exchange(fHLocked, lock) == lock)
        return;
    if (fHScrollBar)
        fHScrollBar->SetLocked(lock);
    if (lock)
        fHBoxBeforeLock = IsHSplitterVisible();
    if (fHBoxBeforeLock)
        ShowHSplitter(!lock, true);
}

void VSplittedPane::LockVScroll(bool lock)
{
    if (std::exchange(fVLocked, lock) == lock)
        return;
    if (fVScrollBar)
        fVScrollBar->SetLocked(lock);
    if (lock)
        fVBoxBeforeLock = IsVSplitterVisible();
    if (fVBoxBeforeLock)
        ShowVSplitter(!lock, true);
}

void VSplittedPane::ShowHScrollBar(bool show, bool redraw)
{
    VViewSplitter::ShowHScrollBar(show, redraw);
    if (fHScrollBar)
        fHScrollBar->SetLocked(fHLocked);
}

void VSplittedPane::ShowVScrollBar(bool show, bool redraw)
{
    VViewSplitter::ShowVScrollBar(show, redraw);
    if (fVScrollBar)
        fVScrollBar->SetLocked(fVLocked);
}

void VSplittedPane::RedrawChild(VFrame* child)
{
    VPaneSplitter* splitter = GetSplitter();
    // While the painter is held, drawing has to go into its buffer.
    if (splitter && splitter->fHeldPainter)
        splitter->PaintPanePart(*this, VRegion(VRect(*child)));
    else
        VViewSplitter::RedrawChild(child);
}

bool VSplittedPane::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (!fParent)
        return false;
    switch (command) {
    case kMsgScrollH:
    case kMsgScrollV:
    case kMsgScrollBoth:
    case kMsgBeginScroll:
    // The pane replaces the scroll bar as sender, whereas a new split keeps its own.
    case kMsgEndScroll: return fParent->DoCommand(this, command, parameter);
    case kMsgNewSplit: return fParent->DoCommand(sender, command, parameter);
    case kMsgLayOut:
        // Only the splitter's own order lays the pane out; other requests go up to it.
        if (sender != fParent)
            return fParent->DoCommand(this, command, parameter);
        ResetSize(RedrawMode::kInvalidate);
        return true;
    default: return VViewSplitter::DoCommand(sender, command, parameter);
    }
}

VFrame* VSplittedPane::Clone(VView* parent, VPainter* painter)
{
    auto* clone = new VSplittedPane(static_cast<VPaneSplitter*>(parent));
    return CopiedFrame(clone, parent, this, painter);
}

void VSplittedPane::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    if (VPaneSplitter* splitter = GetSplitter())
        splitter->fPanes.Add(this);
    VViewSplitter::Copy(parent, source, painter);
    if (const auto* other = dynamic_cast<const VSplittedPane*>(source)) {
        // The copy starts with its source's numbers. Splitting row 2 first renumbers the source to
        // 3, so the copy gets 3 and CopyPane lowers it to 2.
        fColumn = other->fColumn;
        fRow = other->fRow;
        fHLocked = other->fHLocked;
        fVLocked = other->fVLocked;
        fHBoxBeforeLock = other->fHBoxBeforeLock;
        fVBoxBeforeLock = other->fVBoxBeforeLock;
    }
}
