/*
 * Copies the composed screen into an SDL window and keeps the window's title and cursor in step. A
 * refresh fits the screen to the window and marks the whole picture as due; the next presentation
 * then copies all of it, and later ones only what has changed. A resize that found no memory is
 * tried again before the next picture is composed.
 */
#include "platform/desktop/DesktopWindow.h"

#include "platform/base/BigEndian.h"
#include "platform/windows/Compositor.h"
#include "platform/windows/Screen.h"
#include "platform/windows/WindowStack.h"

#include <new>

namespace platform {
namespace {

// The caller owns the cursor, which is null when SDL can't make it. Ids without a system
// counterpart are drawn from their own bitmaps.
SDL_Cursor* MakeCursor(const Cursor& cursor)
{
    switch (cursor.id) {
    case kArrowCursor: return sdl::Sdl().CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    case kIBeamCursor: return sdl::Sdl().CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    case kCrossCursor:
    case kPlusCursor: return sdl::Sdl().CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    case kWatchCursor: return sdl::Sdl().CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    default: break;
    }
    // SDL reads the leftmost pixel from the highest bit of the first byte, so the rows are written
    // high byte first.
    ByteWriter data, mask;
    for (size_t row = 0; row < kCursorSide; ++row) {
        data.U16(cursor.data[row]);
        mask.U16(cursor.mask[row]);
    }
    return sdl::Sdl().CreateCursor(data.Data().data(), mask.Data().data(), kCursorSide, kCursorSide, cursor.hotSpot.h,
                                   cursor.hotSpot.v);
}

} // namespace

DesktopWindow::DesktopWindow(SDL_Window* window, std::string title)
    : fWindow(window, sdl::Sdl().DestroyWindow)
    , fDefaultTitle(std::move(title))
{
    Refresh();
}

void DesktopWindow::Present()
{
    if (fResizePending)
        Refresh();
    PresentPixels();
    PresentTitle();
    PresentCursor();
}

void DesktopWindow::Refresh()
{
    int width = 0, height = 0;
    sdl::Sdl().GetWindowSize(fWindow.get(), &width, &height);
    fResizePending = false;
    try {
        SetScreenSize(width, height);
    } catch (const std::bad_alloc&) {
        // The screen keeps its size, and follows the window at a later presentation.
        fResizePending = true;
    }
    fExposed = true;
}

void DesktopWindow::PresentPixels()
{
    const PixMap image = GetGWorldPixMap(ComposeScreen());
    // Without memory for the screen's picture nothing is shown, and what changed waits for the next time.
    if (!image.baseAddr)
        return;
    // Taken even when the whole picture is due, so that the same changes aren't shown again next
    // time.
    const Rect changes = TakeScreenChanges();
    Rect area = std::exchange(fExposed, false) ? image.bounds : changes;
    SDL_Surface* surface = EmptyRect(area) ? nullptr : sdl::Sdl().GetWindowSurface(fWindow.get());
    if (!surface)
        return;
    // The screen can be larger than the surface while a resize is pending; clipping keeps the copy
    // inside both.
    area = SectRect(area, MakeRect(0, 0, surface->w, surface->h));
    // `pixelSize` is in bits. With 32 bits and rows of 2560 bytes, top 2 and left 10 start at 2 *
    // 2560 + 10 * 32 / 8 = 5160.
    const uint8_t* from = image.baseAddr + area.top * image.rowBytes + area.left * image.pixelSize / 8;
    uint8_t* to =
        static_cast<uint8_t*>(surface->pixels) + area.top * surface->pitch + area.left * surface->format->BytesPerPixel;
    sdl::Sdl().ConvertPixels(area.Width(), area.Height(), SDL_PIXELFORMAT_RGB888, from, image.rowBytes,
                             surface->format->format, to, surface->pitch);
    const SDL_Rect shown{area.left, area.top, area.Width(), area.Height()};
    sdl::Sdl().UpdateWindowSurfaceRects(fWindow.get(), &shown, 1);
}

void DesktopWindow::PresentTitle()
{
    const auto& windows = WindowsFrontToBack();
    // The frontmost window that fills the screen names the desktop; if its title is empty, the
    // default is used rather than the title of a window behind it.
    const auto main = std::ranges::find_if(windows, [](const auto& window) { return window->FillsScreen(); });
    const std::string& title = main == windows.end() || (*main)->title.empty() ? fDefaultTitle : (*main)->title;
    // Compared by content, so that a presentation without a new title doesn't trouble the window
    // system.
    if (title != sdl::Sdl().GetWindowTitle(fWindow.get()))
        sdl::Sdl().SetWindowTitle(fWindow.get(), title.c_str());
}

void DesktopWindow::PresentCursor()
{
    if (GetCurrentCursor() == fCursorShown)
        return;
    // Noted before the cursor is made: if that fails, the former one stays until another is
    // chosen.
    fCursorShown = GetCurrentCursor();
    if (SDL_Cursor* cursor = MakeCursor(fCursorShown)) {
        // The new cursor is set before `reset` frees the old one, which is thus no longer in use.
        sdl::Sdl().SetCursor(cursor);
        fCursor.reset(cursor);
    }
}

} // namespace platform
