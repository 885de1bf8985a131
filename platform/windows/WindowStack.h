// What a window holds, and the stack of all windows. For the platform's own sources.
#pragma once

#include "platform/base/FourCC.h"
#include "platform/graphics/Ports.h"
#include "platform/theme/ThemeWindow.h"
#include "platform/windows/Windows.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

enum class WindowLevel { kBackdrop, kDocument, kFloating, kModal, kHelp, kMenu };

inline constexpr int32_t kWindowEdge = 1;

struct Window {
    WindowClass windowClass = WindowClass::kDocument;
    WindowAttributes attributes = kWindowNoAttributes;
    WindowLevel level = WindowLevel::kDocument;
    std::string title;
    intptr_t refCon = 0;
    Rect content{};
    std::optional<Rect> unzoomedContent; ///< Set while the window is zoomed.
    bool visible = false;
    bool isMenuBar = false;
    uint64_t selectedAt = 0;
    WindowPart pressedBox = kInDesk;

    OwnedPort port;
    Region invalid;
    bool updateOffered = false;

    /// By creator and tag.
    std::map<std::pair<OSType, OSType>, std::string> properties;

    OwnedPort titleBar;
    ThemeTitleBar titleBarShown; ///< What `titleBar` holds.

    bool FillsScreen() const { return attributes & kWindowFillsScreen; }
    bool HasFrame() const { return !FillsScreen() && !isMenuBar; }
};

const std::vector<std::unique_ptr<Window>>& WindowsFrontToBack();

Rect StructureBounds(const Window& window);
/// Between the top edge and the content; empty for a window without one.
Rect TitleBarBounds(const Window& window);
/// The close box or the zoom box; empty when the window has none.
Rect TitleBoxBounds(const Window& window, WindowPart box);
/// Fits the windows to a screen of a new size.
void FitWindowsToScreen();

/// The frontmost visible window with an invalid part whose update has not been offered, or null.
Window* NextWindowToUpdate();
void OfferUpdatesAgain();

constexpr Point CenterOf(const Rect& rect)
{
    return MakePoint(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
}

} // namespace platform
