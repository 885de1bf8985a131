// SDL2 and SDL2_image, loaded on first need rather than linked: a process that opens no window and decodes no picture
// file loads neither of them, nor the display, sound and image libraries that they bring along. For this layer only.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>

// As SDL_syswm.h declares them; that header brings the window system's own along, which only the desktop needs.
struct SDL_SysWMinfo;
extern "C" SDL_bool SDLCALL SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info);

namespace platform::sdl {

#define ZIVU_SDL_VIDEO_FUNCTIONS(X)                                                                                    \
    X(ConvertPixels)                                                                                                   \
    X(CreateCursor)                                                                                                    \
    X(CreateSystemCursor)                                                                                              \
    X(CreateWindow)                                                                                                    \
    X(DestroyWindow)                                                                                                   \
    X(FreeCursor)                                                                                                      \
    X(GetClipboardText)                                                                                                \
    X(GetCurrentVideoDriver)                                                                                           \
    X(GetDisplayUsableBounds)                                                                                          \
    X(GetError)                                                                                                        \
    X(GetModState)                                                                                                     \
    X(GetWindowSize)                                                                                                   \
    X(GetWindowSurface)                                                                                                \
    X(GetWindowTitle)                                                                                                  \
    X(GetWindowWMInfo)                                                                                                 \
    X(Init)                                                                                                            \
    X(PeepEvents)                                                                                                      \
    X(PumpEvents)                                                                                                      \
    X(Quit)                                                                                                            \
    X(SetClipboardText)                                                                                                \
    X(SetCursor)                                                                                                       \
    X(SetHint)                                                                                                         \
    X(SetWindowMinimumSize)                                                                                            \
    X(SetWindowTitle)                                                                                                  \
    X(StartTextInput)                                                                                                  \
    X(UpdateWindowSurfaceRects)                                                                                        \
    X(WaitEventTimeout)                                                                                                \
    X(free)

#define ZIVU_SDL_IMAGE_FUNCTIONS(X)                                                                                    \
    X(ConvertSurfaceFormat)                                                                                            \
    X(FreeSurface)                                                                                                     \
    X(RWFromConstMem)

#define ZIVU_SDL_MEMBER(name) decltype(&::SDL_##name) name;

/// What the desktop calls.
struct Video {
    ZIVU_SDL_VIDEO_FUNCTIONS(ZIVU_SDL_MEMBER)
};

/// What decoding a picture file calls.
struct Images {
    ZIVU_SDL_IMAGE_FUNCTIONS(ZIVU_SDL_MEMBER)
    decltype(&::IMG_Load_RW) Load_RW;
};

#undef ZIVU_SDL_MEMBER

/// Loaded on the first call that finds them, and kept; null when the library or one of its functions is missing, and
/// then `failure` says why. A load that failed is tried again at the next call, as memory may have been wanting. The
/// decoders are loaded only with room for them, and throw std::bad_alloc without it.
const Video* LoadVideo(std::string* failure = nullptr);
const Images* LoadImages();

/// Only once LoadVideo has answered a library.
inline const Video& Sdl()
{
    return *LoadVideo();
}

} // namespace platform::sdl
