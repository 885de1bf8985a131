// The desktop's output: the window that shows the screen, its title and its cursor. For this folder only.
#pragma once

#include "platform/windows/Cursors.h"

#include "platform/desktop/SdlLibrary.h"

#include <memory>
#include <string>

namespace platform {

class DesktopWindow {
public:
    /// Takes the window over.
    DesktopWindow(SDL_Window* window, std::string title);

    /// Shows what has changed since the last time.
    void Present();
    /// Gives the screen the window's size, or does at a later `Present` when memory can't hold it now; the next
    /// `Present` shows all of it.
    void Refresh();

private:
    void PresentPixels();
    void PresentTitle();
    void PresentCursor();

    std::unique_ptr<SDL_Window, decltype(sdl::Video::DestroyWindow)> fWindow;
    std::unique_ptr<SDL_Cursor, decltype(sdl::Video::FreeCursor)> fCursor{nullptr, sdl::Sdl().FreeCursor};
    Cursor fCursorShown;
    std::string fDefaultTitle;
    bool fExposed = true;
    bool fResizePending = false;
};

} // namespace platform
