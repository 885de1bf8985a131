#include "workbench/events/HostWindow.h"

#include "workbench/events/EventLoop.h"

#include <new>
#include <utility>

namespace workbench {

using namespace platform;

HostWindow::HostWindow(EventLoop& loop, WindowClass windowClass, WindowAttributes attributes, const Rect& content)
    : fLoop(loop)
    , fWindow(CreateNewWindow(windowClass, attributes, content))
    , fKnownBounds(GetWindowPortBounds(fWindow))
{
    // A window that the platform has no memory for fails whole: one that stood in the loop without a platform window
    // would never leave it.
    if (!fWindow)
        throw std::bad_alloc();
    try {
        fLoop.Add(*this);
    } catch (...) {
        DisposeWindow(fWindow);
        throw;
    }
}

HostWindow::~HostWindow()
{
    Dispose();
}

bool HostWindow::IsModal() const
{
    const WindowClass windowClass = GetWindowClass(fWindow);
    return windowClass == WindowClass::kAlert || windowClass == WindowClass::kMovableAlert
           || windowClass == WindowClass::kMovableModal;
}

void HostWindow::Show()
{
    if (!IsOpen())
        return;
    ShowWindow(fWindow);
    fLoop.Select(*this);
}

bool HostWindow::Close(Closing)
{
    Dispose();
    return true;
}

void HostWindow::Dispose()
{
    if (!IsOpen())
        return;
    DisposeWindow(std::exchange(fWindow, nullptr));
    fLoop.Remove(*this);
}

} // namespace workbench
