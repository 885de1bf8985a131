// The desktop's clipboard as the X server holds it, watched and read on a connection of this folder's own. SDL hears
// of no owner but itself, and gives up on a text that comes in parts. For this folder only.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

class X11Selection {
public:
    /// Null without an X display, or when its libraries or the extension that tells of new owners are missing.
    static std::unique_ptr<X11Selection> Open();
    virtual ~X11Selection() = default;

    /// Whether another program has taken the clipboard since the last call; cheap, with no round trip to the server.
    virtual bool OthersChanged() = 0;
    /// Says that this process took the clipboard through its window, whose own connection to the server is
    /// `windowsDisplay` (null when unknown), so that the notice of it is passed over.
    virtual void TookOwnership(void* windowsDisplay) = 0;
    /// The owner's text in UTF-8: empty when there is no owner or it has no text, or it stops answering for a second.
    /// Nothing when the owner is this process, whose own text the caller knows.
    virtual std::optional<std::string> Read() = 0;
};

} // namespace platform
