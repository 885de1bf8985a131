// Opening the desktop, and turning its events into the platform's.
#include "platform/desktop/Desktop.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/desktop/DesktopKeys.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SdlLibrary.h"
#include "platform/desktop/X11Selection.h"
#include "platform/events/InputState.h"
#include "platform/intl/Encodings.h"
#include "platform/time/Clock.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

// Last, for the window system's headers, whose names would clash with those above.
#include <SDL_syswm.h>

namespace platform {
namespace {

constexpr int kLeastWidth = 480;
constexpr int kLeastHeight = 320;

// Looks only at what has been pumped already and leaves the event in the queue, so that a caller
// can decide whether to take it. `DropEvent` uses the same range of types, and so removes the very
// event seen here.
bool PeekEvent(SDL_Event& event)
{
    return sdl::Sdl().PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}

void DropEvent()
{
    SDL_Event event;
    sdl::Sdl().PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Posts one event per UTF-16 unit. Only the first carries the key: a character beyond U+FFFF makes
// two units, so it gives one event with `key` and a second with `kUnlistedKey`. Empty text posts
// nothing.
void PostText(const char* text, EventKind what, VirtualKey key)
{
    for (char16_t unit : UTF8ToUTF16(text))
        PostEvent(what, MakeKeyMessage(std::exchange(key, kUnlistedKey), unit));
}

/// The connection of SDL's windows to the X server; null on another window system.
void* XDisplayOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL compares this version with its own before it fills in the rest, so it has to be set
    // first.
    SDL_VERSION(&info.version);
    return sdl::Sdl().GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.display
                                                                                        : nullptr;
}

// Tells the characters that SDL delivers as text from those, such as Return or Tab, that come only
// as a key.
bool TypesText(char16_t character)
{
    return character >= u' ' && character != kForwardDeleteCharacter;
}

// Joins the window, the input and the clipboard of one open desktop. The platform reaches it
// through the two interfaces that it registers itself under, so it must stay at one address while
// it is registered.
class Desktop final : public LiveInput, public DesktopClipboard {
public:
    Desktop(SDL_Window* window, const std::string& title)
        : fWindow(window, title)
        , fWindowsDisplay(XDisplayOf(window))
    {
        // Registered only when the members are built, since a call through either interface uses
        // them.
        SetLiveInput(this);
        SetDesktopClipboard(this);
    }

    ~Desktop() override
    {
        // Withdrawn before the members go, so that neither interface leads to a desktop half
        // destroyed.
        SetLiveInput(nullptr);
        SetDesktopClipboard(nullptr);
    }

    // A move is fed apart from what follows it, so that a loop sees the mouse arrive before the button changes.
    void Pump(uint32_t milliseconds) override
    {
        SDL_Event event;
        sdl::Sdl().PumpEvents();
        // Waits only when nothing is queued. The null event makes SDL leave what arrives in the
        // queue for the loop below.
        if (milliseconds > 0 && !PeekEvent(event))
            sdl::Sdl().WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
        bool moved = false;
        // Once a move has been fed, only further moves are taken. With move, move, press in the
        // queue, the first call feeds both moves and leaves the press, which the next call posts.
        // Events that are no moves and post nothing, such as an exposure, don't end the loop.
        while (PeekEvent(event) && (!moved || event.type == SDL_MOUSEMOTION)) {
            DropEvent();
            moved = event.type == SDL_MOUSEMOTION;
            if (Feed(event))
                break;
        }
    }

    void Present() override { fWindow.Present(); }

    // Fetching the text is a round trip to its owner, so it is done only when it may have changed. Where the server
    // tells of every new owner, that is when another program takes the clipboard; SDL only tells when it loses it.
    const std::string& GetText() override
    {
        if (fSelection) {
            // When the first test holds, the second isn't evaluated and the flag stays set; the
            // next line clears it, or the same change would be fetched twice.
            if (fSelection->OthersChanged() || std::exchange(fClipboardStale, false)) {
                fClipboardStale = false;
                // `Read` answers nothing while this process owns the clipboard; the text kept by
                // `SetText` is then the current one. With no owner it answers an empty text, which
                // does replace the old one.
                if (std::optional<std::string> text = fSelection->Read())
                    fClipboardText = std::move(*text);
            }
            return fClipboardText;
        }
        if (std::exchange(fClipboardStale, false)) {
            // SDL allocates this text, so it goes back through SDL's own `free`.
            const std::unique_ptr<char, decltype(sdl::Video::free)> text(sdl::Sdl().GetClipboardText(),
                                                                         sdl::Sdl().free);
            fClipboardText = text ? text.get() : "";
        }
        return fClipboardText;
    }

    void SetText(const std::string& text) override
    {
        // This comes before `TookOwnership`, which asks the server for the present owner and
        // remembers that window as ours. The text is kept here too, so that the next `GetText`
        // needn't fetch what was just set.
        sdl::Sdl().SetClipboardText(text.c_str());
        fClipboardText = text;
        fClipboardStale = false;
        if (fSelection)
            fSelection->TookOwnership(fWindowsDisplay);
    }

private:
    /// Answers whether an event was posted.
    bool Feed(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_MOUSEMOTION: FeedMouseMove(MakePoint(event.motion.x, event.motion.y)); return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return FeedMouseButton(event.button);
        case SDL_MOUSEWHEEL: return FeedWheel(event.wheel);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return FeedKey(event.key);
        // Reached by text that `FeedKey` hasn't taken together with its key, so no key is known
        // for it.
        case SDL_TEXTINPUT: PostText(event.text.text, kKeyDownEvent, kUnlistedKey); return true;
        case SDL_WINDOWEVENT: return FeedWindowEvent(event.window);
        case SDL_CLIPBOARDUPDATE: fClipboardStale = true; return false;
        case SDL_QUIT: PostEvent(kCloseDesktopEvent, 0); return true;
        default: return false;
        }
    }

    // The platform's mouse has one button; the right one is that button with the Control key.
    bool FeedMouseButton(const SDL_MouseButtonEvent& event)
    {
        const bool down = event.state == SDL_PRESSED;
        const bool known = event.button == SDL_BUTTON_LEFT || event.button == SDL_BUTTON_RIGHT;
        // One button counts at a time. While the left is held, a press of the right is ignored,
        // and so is its release, as it isn't the held one. Other buttons never become held, so
        // their releases drop out the same way.
        if (down ? !known || fHeldButton != 0 : event.button != fHeldButton)
            return false;
        fHeldButton = down ? event.button : uint8_t{0};
        FeedMouseMove(MakePoint(event.x, event.y));
        // Control has to be down before the button's change is fed, for the release as well as the
        // press. Afterwards it stays down only while the right button is held, so a right drag
        // keeps it throughout. `FeedModifiers` leaves this key alone.
        FeedKeyState(kControlKey, event.button == SDL_BUTTON_RIGHT);
        FeedButton(down);
        FeedKeyState(kControlKey, fHeldButton == SDL_BUTTON_RIGHT);
        return true;
    }

    static bool FeedWheel(const SDL_MouseWheelEvent& event)
    {
        // Vertical movement wins when both are present. A sideways turn is posted as a vertical
        // one with Shift down and the sign turned: x = 2 posts -2. Shift then returns to its state
        // from before.
        if (event.y != 0) {
            PostEvent(kWheelEvent, event.y);
        } else if (event.x != 0) {
            const bool shifted = IsKeyDown(kShiftKey);
            FeedKeyState(kShiftKey, true);
            PostEvent(kWheelEvent, -event.x);
            FeedKeyState(kShiftKey, shifted);
        }
        return event.x != 0 || event.y != 0;
    }

    // The text of a key comes as an event of its own, right behind the key's. A text key without one is a
    // shortcut or a dead key.
    static bool FeedKey(const SDL_KeyboardEvent& event)
    {
        // Done first, because `KeyTranslate` below works from the modifiers in the key map.
        FeedModifiers(event.keysym.mod);
        const bool down = event.state == SDL_PRESSED;
        const EventKind what = !down ? kKeyUpEvent : event.repeat ? kAutoKeyEvent : kKeyDownEvent;
        const VirtualKey key = ToVirtualKey(event.keysym);
        if (key != kUnlistedKey)
            FeedKeyState(key, down);

        // Takes the text along with its key, so that typing "a" posts one event with both key and
        // character instead of two. A held key passes `kAutoKeyEvent` on the same way.
        if (SDL_Event next; down && PeekEvent(next) && next.type == SDL_TEXTINPUT) {
            DropEvent();
            PostText(next.text.text, what, key);
            return true;
        }
        const EventModifiers modifiers = GetCurrentKeyModifiers();
        const char16_t character = KeyTranslate(key, modifiers);
        const bool shortcut = modifiers & (kCommandModifier | kOptionModifier);
        // A press that should have typed something but brought no text is taken for a dead key and
        // not posted; the composed text arrives later by itself. Ctrl+C passes as a shortcut,
        // Return because its character is no text, and the release of a listed key in any case.
        if (key == kUnlistedKey || (down && TypesText(character) && !shortcut))
            return false;
        PostEvent(what, MakeKeyMessage(key, character));
        return true;
    }

    bool FeedWindowEvent(const SDL_WindowEvent& event)
    {
        if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_EXPOSED) {
            fWindow.Refresh();
        } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            // While another program had the focus, the clipboard may have changed and modifiers
            // may have been pressed or released without an event here.
            fClipboardStale = true;
            FeedModifiers(sdl::Sdl().GetModState());
        }
        return false;
    }

    DesktopWindow fWindow;
    void* fWindowsDisplay = nullptr;
    // The SDL button being held, or 0 for none; SDL numbers its buttons from 1.
    uint8_t fHeldButton = 0;
    std::string fClipboardText;
    // Starts true, so that the first look fetches what was on the clipboard before the desktop
    // opened.
    bool fClipboardStale = true;
    // Null on other drivers, or when X11 can't be reached; `GetText` then goes through SDL.
    std::unique_ptr<X11Selection> fSelection =
        std::string_view(sdl::Sdl().GetCurrentVideoDriver()) == "x11" ? X11Selection::Open() : nullptr;
};

// Owned here, and null while no desktop is open.
Desktop* gDesktop = nullptr;

/// Without a display SDL would complain aloud, and then fall back on a driver that shows nothing.
bool HasDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool ConnectToDisplay()
{
    if (sdl::Sdl().Init(SDL_INIT_VIDEO) != 0)
        return false;
    // Initialization can succeed on a driver without a visible window, so its name decides.
    const std::string_view driver = sdl::Sdl().GetCurrentVideoDriver();
    return driver != "offscreen" && driver != "dummy";
}

SDL_Window* OpenWindow(const std::string& title, int width, int height)
{
    if (SDL_Rect room; sdl::Sdl().GetDisplayUsableBounds(0, &room) == 0) {
        width = std::min(width, room.w);
        height = std::min(height, room.h);
    }
    SDL_Window* window = sdl::Sdl().CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                                 height, SDL_WINDOW_RESIZABLE);
    // The least size never exceeds the size asked for above: on a display 400 wide the minimum is
    // 400, not 480.
    if (window)
        sdl::Sdl().SetWindowMinimumSize(window, std::min(width, kLeastWidth), std::min(height, kLeastHeight));
    return window;
}

} // namespace

bool OpenDesktop(const std::string& title, int32_t width, int32_t height, std::string& failure)
{
    CloseDesktop();
    if (!HasDisplay()) {
        failure = "there is no display";
        return false;
    }
    std::string missing;
    // Every use of `sdl::Sdl()` below depends on this success, as it dereferences what `LoadVideo`
    // answers.
    if (!sdl::LoadVideo(&missing)) {
        failure = "cannot open a window: " + missing;
        return false;
    }
    // The hints precede `Init`, since SDL reads some of them only while it starts.
    sdl::Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl::Sdl().SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl::Sdl().SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    sdl::Sdl().SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    sdl::Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool hasDisplay = ConnectToDisplay();
    SDL_Window* window = hasDisplay ? OpenWindow(title, width, height) : nullptr;
    if (!window) {
        // The error is copied before `Quit`, which may discard it.
        failure = hasDisplay ? std::string("cannot open a window: ") + sdl::Sdl().GetError() : "there is no display";
        sdl::Sdl().Quit();
        return false;
    }
    UseVirtualClock(false);
    // `FeedKey` relies on text events: without them plain letters would be taken for dead keys and
    // dropped.
    sdl::Sdl().StartTextInput();
    gDesktop = new Desktop(window, title);
    return true;
}

void CloseDesktop()
{
    if (!gDesktop)
        return;
    // The desktop goes first, as its window and cursor must be released while SDL is still
    // running.
    delete std::exchange(gDesktop, nullptr);
    sdl::Sdl().Quit();
}

} // namespace platform
