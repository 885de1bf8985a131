// A window of the host's own, to which the event loop brings its events.
#pragma once

#include "platform/events/Events.h"
#include "platform/windows/Windows.h"

namespace workbench {

class EventLoop;

enum class Closing { kAsk, kForce };

/// The loop moves, sizes and zooms the window. It calls the hooks with the window's port current and `where` local.
/// While an alert or a modal dialog is visible, the other windows get nothing but updates. The platform window's
/// reference constant is left to the plug-in.
class HostWindow {
public:
    /// The window starts hidden. Throws std::bad_alloc when the platform can't make it.
    HostWindow(EventLoop& loop, platform::WindowClass windowClass, platform::WindowAttributes attributes,
               const platform::Rect& content);
    virtual ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    /// Null once the window is closed.
    platform::WindowRef GetWindow() const { return fWindow; }
    bool IsOpen() const { return fWindow != nullptr; }
    bool IsModal() const;

    /// Shows the window in front of the others; a document becomes the active one.
    void Show();

    /// What the close box does, and the desktop's. False when the window stays.
    virtual bool Close(Closing how);

protected:
    /// Takes the window off the screen and out of the loop. The object may then outlive the loop.
    void Dispose();

    /// A press, a release or a turn of the wheel. The release goes to the window of the press.
    virtual void OnMouse(const platform::EventRecord&) {}
    /// A key goes down, repeats or comes up.
    virtual void OnKey(const platform::EventRecord&) {}
    /// A null event. `underMouse` says that no other window lies between the mouse and this one's content.
    virtual void OnIdle(const platform::EventRecord&, bool /*underMouse*/) {}
    /// Paints; the clip is what needs it.
    virtual void OnUpdate() {}
    /// Comes before the update that follows a change of size.
    virtual void OnResize() {}
    /// The window becomes, or ceases to be, the active document. A dialog over it changes nothing.
    virtual void OnActivate(bool /*active*/) {}
    /// The plug-in has asked the host to show its data anew.
    virtual void OnRefresh() {}

private:
    friend class EventLoop;

    EventLoop& fLoop;
    platform::WindowRef fWindow;
    platform::Rect fKnownBounds;
    bool fUpdating = false;
};

} // namespace workbench
