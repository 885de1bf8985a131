// An area's place in its window, its painter, its deferred redraws, and the host's update events.
#include "host/areas/VPlugIn.h"

#include "graphics/painters/VOffscreenPainter.h"
#include "graphics/painters/VScreenPainter.h"
#include "host/areas/AreaEventRecords.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "ui/windows/VWindow.h"

#include <algorithm>
#include <new>

namespace {

/// Off screen, a painter only measures.
constexpr int32_t kOffscreenPainterSize = 16;

} // namespace

void VPlugIn::SetPos(int32_t x, int32_t y, RedrawMode mode)
{
    if (x == fWindowX && y == fWindowY)
        return;
    fX = fWindowX = x;
    fY = fWindowY = y;
    UpdateCoords(false);
    Redraw(mode);
}

void VPlugIn::DoPaint(VPainter* painter)
{
    StandardPaint(painter, PaintMethod::kPanel, PaintStatus::kNormal);
}

void VPlugIn::DoPaintChildren(VPainter* painter)
{
    if (IsMinimized())
        DoPaintMinimized(painter);
    else
        VDockView::DoPaintChildren(painter);
}

void VPlugIn::GetVisibleRegion(VRegion& region) const
{
    region = fVisibleRect;
}

bool VPlugIn::LooksActive() const
{
    return fWindow && fWindow->LooksActive();
}

VPainter* VPlugIn::GetPainter()
{
    if (fPainterInUse)
        return nullptr;
    // Full screen gives the area another window.
    platform::Port* port = fWindow ? platform::GetWindowPort(GetParentMacHwnd()) : nullptr;
    if (fPainter && (!fWindow || fPainter->GetMainPort() == port))
        fPainter->StandardSettings();
    else if (fWindow)
        fPainter = std::make_unique<VScreenPainter>(port);
    else
        fPainter = std::make_unique<VOffscreenPainter>(kOffscreenPainterSize, kOffscreenPainterSize);

    fPainterInUse = true;
    fPainter->SetLook(fLook);
    fPainter->AddOffset(fX, fY);
    return fPainter.get();
}

void VPlugIn::ReleasePainter()
{
    if (!std::exchange(fPainterInUse, false))
        return;
    fPainter->ForgetOffscreen();
    if (fLayoutTable <= 0 && !IsFullScreen())
        fPainter->Reset();
    else
        fPainter.reset();
}

uint32_t VPlugIn::SetWhenToPaintDelay(uint32_t ticks)
{
    return std::exchange(fPaintDelay, ticks);
}

void VPlugIn::SetDeadline()
{
    fDeadline = std::max(VSystem::GetCurrentTicks() + fPaintDelay, 1u);
}

void VPlugIn::RedrawLater(const VFrame& frame)
{
    RedrawLater(frame.GetRectInWindow());
}

void VPlugIn::RedrawLater(const VRect& rect)
{
    // However many cells change, the region stays within what can be seen.
    VRect shown = rect;
    shown.Intersect(GetRectInWindow());
    if (fWindow && !shown.IsEmpty())
        fPendingRedraw.Add(shown);
    SetDeadline();
}

void VPlugIn::RunDeferredUpdate()
{
    if (fDeadline == 0 || VSystem::GetCurrentTicks() < fDeadline)
        return;
    // What waits here only shows what was done. Without the memory for it now, it waits for the next idle time, and
    // nothing is told.
    try {
        if (fFocused)
            HandleEditCommands(RedrawMode::kInvalidate);
        if (fRepaintWanted) {
            const VRect whole = GetRectInWindow();
            VWindow::SetValidRect(GetParentMacHwnd(), &whole, false);
            fRepaintWanted = false;
        }
        if (!fPendingRedraw.IsEmpty()) {
            VWindow::SetValidRegion(GetParentMacHwnd(), &fPendingRedraw, false);
            fPendingRedraw.SetEmpty();
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    fDeadline = 0;
}

/// An area that fills its window reaches a pixel beyond it, which hides its own border.
VRect VPlugIn::GetHostRect(const AreaParams& params, bool fullScreen) const
{
    const int32_t border = fullScreen || (OwnsWindow() && !GetStatusBar()) ? 1 : 0;
    VRect rect = ToVRect(*params.areaRect);
    rect.SetSize(rect.GetWidth() + border, rect.GetHeight() + border);
    return rect;
}

void VPlugIn::MoveToHostRect(const VRect& rect)
{
    SetCoords(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight(), RedrawMode::kInvalidate);
    UpdateFullScreenMode();
}

void VPlugIn::HandleMove(const AreaParams& params)
{
    const VRect rect = GetHostRect(params, false);
    if (rect == GetRectInWindow())
        return;
    if (!IsFullScreen())
        fWindow->UpdateCoords(false);
    MoveToHostRect(rect);
}

void VPlugIn::PaintUpdate(const AreaParams& params)
{
    platform::Port* hostPort = platform::GetGWorld();
    if (!IsFullScreen())
        fWindow->UpdateCoords(false);
    if (const VRect rect = GetHostRect(params, IsFullScreen()); rect != GetRectInWindow()) {
        MoveToHostRect(rect);
        VWindow::SetValidRect(GetParentMacHwnd(), nullptr, true);
        platform::SetGWorld(hostPort);
        fPendingRedraw.SetEmpty();
    }

    try {
        if (VPainter* painter = IsFullScreen() || OwnsWindow() ? GetPainter() : nullptr) {
            PaintThrough(*painter, true);
            ReleasePainter();
            return;
        }
        VScreenPainter painter(hostPort);
        painter.AddOffset(fX, fY);
        PaintThrough(painter, false);
    } catch (const std::bad_alloc&) {
        // The host has taken the update as done, so what wasn't painted would stay as it is until something else
        // changed there. Nothing of the user's was refused: the repaint is only asked for again.
        WantRepaint();
    } catch (...) {
        WantRepaint();
        throw;
    }
}

void VPlugIn::WantRepaint()
{
    fRepaintWanted = true;
    SetDeadline();
    ReleasePainter();
}

void VPlugIn::PaintThrough(VPainter& painter, bool buffered)
{
    platform::Region pixels = platform::GetPortClipRegion(painter.GetMainPort());
    const VRegion clip(&pixels, false);
    painter.SaveClip();
    painter.ClipVRegionDirect(clip);
    fPendingRedraw.Substract(clip);
    if (buffered)
        painter.BeginOffscreen(this);

    painter.SetLook(fLook);
    DoPaintChildren(&painter);
    if (IsFullScreen() || OwnsWindow())
        DoCommand(this, kMsgDrawGrowIcon, wire::ToParam(&painter));

    if (buffered)
        painter.EndOffscreen();
    painter.RestoreClip();
}
