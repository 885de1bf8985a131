#include "ui/controls/VDropWindow.h"

#include "graphics/painters/VPainter.h"
#include "platform/windows/Windows.h"

VDropWindow::VDropWindow(VFrame* owner)
    : VWindow(owner, WindowStyle::kDropDown, false, false, false)
{
    SetClickGuard(false);
}

void VDropWindow::Update()
{
    platform::Window* window = GetParentMacHwnd();
    if (platform::GetWindowUpdateRegion(window).IsEmpty())
        return;
    platform::BeginUpdate(window);
    if (const StPainter painter{*this}) {
        painter->ClipFrame(*this);
        painter->BeginOffscreen(this);
        DoPaintChildren(painter);
        painter->EndOffscreen();
    }
    platform::EndUpdate(window);
}

void VDropWindow::DoDispose()
{
    VView::DoDispose();
    if (fFrameOwner && !fFrameOwner->IsFocused())
        fFrameOwner->DoTakeFocus();
}
