// One area on the screen, in any window of the host. Each operation sends its event, with the window's port current
// and clipped to the area, and reads the reply. On a closed area they do nothing.
#pragma once

#include "platform/events/Events.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Windows.h"
#include "workbench/areas/AreaLink.h"
#include "workbench/events/HostWindow.h"

namespace workbench {

constexpr int16_t kFirstPage = 1;

enum class KeyReply { kHandled, kNotHandled, kLeavesForward, kLeavesBackward };

/// Events are the platform's, with `where` local to the window.
class Area final : public AreaLink {
public:
    Area(AreaDriver& driver, platform::WindowRef window, AreaSpec spec);
    /// Closes the area unconditionally.
    ~Area();

    /// Has the plug-in make the area and load its document, and sets its variable. False when it makes none.
    bool Open();
    /// False when the area refuses, or is asked from within one of its own events.
    bool Close(Closing how);

    platform::WindowRef GetWindow() const { return fWindow; }
    void SetBounds(const platform::Rect& bounds);
    /// An area of another page is hidden: it isn't painted, and gets neither time nor drops.
    void ShowPage(int16_t page);
    int16_t GetShownPage() const { return fShownPage; }
    bool IsShown() const { return IsOpen() && (fSpec.page == 0 || fSpec.page == fShownPage); }

    /// Paints what lies in the clip of the window's port.
    void Paint();
    /// For each null event. With `pointedAt` the area also learns where the mouse is, and sets the cursor.
    void Idle(const platform::EventRecord& event, bool pointedAt);
    /// A press, a release or a turn of the wheel.
    void Mouse(const platform::EventRecord& event);
    /// A key that the area leaves alone may still be the shortcut of a command of the host's Edit menu.
    KeyReply Key(const platform::EventRecord& event);
    /// One of `wire::kAreaUndo` to `wire::kAreaRedo`.
    void EditCommand(wire::AreaEventCode command);

    bool AcceptsFocus();
    /// False when the area doesn't take the focus.
    bool Activate();
    /// False when the area holds on to the focus. `withWindow`: it is the window that ceases to be the active one.
    bool Deactivate(bool withWindow = false);
    /// Has the area store what is being typed; it stays the active one. False when it can't.
    bool FinishInput();
    /// Called when the area asks for the focus. Whoever sets it gives the focus with `Activate`.
    std::function<void()> onFocusRequest;

    /// An area that is linked to a field reads its document from the current record, or writes it there.
    void LoadRecord();
    void SaveRecord();
    /// Lets the area repaint what language commands have changed.
    void Synchronize();

    /// Any event. Answers the record as the area left it.
    wire::AreaEvent Send(const wire::AreaEvent& event);

private:
    wire::AreaEvent Send(wire::AreaEventCode code, intptr_t message = 0, intptr_t when = 0);
    wire::AreaEvent SendWithin(const platform::Region& clip, const wire::AreaEvent& event);
    void SetVariable(wire::AreaRef value);

    platform::WindowRef fWindow;
    int16_t fShownPage = kFirstPage;
    /// The one that the area set last. It doesn't set it again after the host has shown another.
    std::optional<platform::Cursor> fCursor;
};

} // namespace workbench
