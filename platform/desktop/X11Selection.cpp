#include "platform/desktop/X11Selection.h"

#include "platform/intl/Encodings.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <climits>
#include <dlfcn.h>
#include <poll.h>
#include <utility>

namespace platform {
namespace {

#define ZIVU_X11_FUNCTIONS(X)                                                                                          \
    X(XCloseDisplay)                                                                                                   \
    X(XConnectionNumber)                                                                                               \
    X(XConvertSelection)                                                                                               \
    X(XCreateWindow)                                                                                                   \
    X(XDefaultRootWindow)                                                                                              \
    X(XDeleteProperty)                                                                                                 \
    X(XDestroyWindow)                                                                                                  \
    X(XFlush)                                                                                                          \
    X(XFree)                                                                                                           \
    X(XGetSelectionOwner)                                                                                              \
    X(XGetWindowProperty)                                                                                              \
    X(XInternAtom)                                                                                                     \
    X(XNextEvent)                                                                                                      \
    X(XOpenDisplay)                                                                                                    \
    X(XPending)                                                                                                        \
    X(XSync)

#define ZIVU_XFIXES_FUNCTIONS(X)                                                                                       \
    X(XFixesQueryExtension)                                                                                            \
    X(XFixesSelectSelectionInput)

#define ZIVU_X11_MEMBER(name) decltype(&::name) name = nullptr;

struct Functions {
    ZIVU_X11_FUNCTIONS(ZIVU_X11_MEMBER)
    ZIVU_XFIXES_FUNCTIONS(ZIVU_X11_MEMBER)
};

#undef ZIVU_X11_MEMBER

/// Loaded on first need, as SDL is, and kept; null when a library or a function is missing.
const Functions* LoadFunctions()
{
    static const Functions* const functions = []() -> const Functions* {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* fixes = x11 ? dlopen("libXfixes.so.3", RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (!fixes)
            return nullptr;
        static Functions found;
        bool complete = true;
#define ZIVU_X11_FIND(library, name)                                                                                   \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, #name));                                        \
    complete = complete && found.name;
#define ZIVU_X11_FIND_X11(name) ZIVU_X11_FIND(x11, name)
#define ZIVU_X11_FIND_FIXES(name) ZIVU_X11_FIND(fixes, name)
        ZIVU_X11_FUNCTIONS(ZIVU_X11_FIND_X11)
        ZIVU_XFIXES_FUNCTIONS(ZIVU_X11_FIND_FIXES)
#undef ZIVU_X11_FIND_FIXES
#undef ZIVU_X11_FIND_X11
#undef ZIVU_X11_FIND
        return complete ? &found : nullptr;
    }();
    return functions;
}

/// How long an owner may keep us waiting for each part of its text.
constexpr std::chrono::milliseconds kPatience{1000};

class Connection final : public X11Selection {
public:
    Connection(const Functions& x, Display* display, int fixesEvents)
        : fX(x)
        , fDisplay(display)
        , fFixesEvents(fixesEvents)
    {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        fWindow = fX.XCreateWindow(fDisplay, fX.XDefaultRootWindow(fDisplay), 0, 0, 1, 1, 0, 0, InputOnly, nullptr,
                                   CWEventMask, &attributes);
        fClipboard = fX.XInternAtom(fDisplay, "CLIPBOARD", False);
        fUTF8 = fX.XInternAtom(fDisplay, "UTF8_STRING", False);
        fIncrements = fX.XInternAtom(fDisplay, "INCR", False);
        fProperty = fX.XInternAtom(fDisplay, "ZIVU_SELECTION", False);
        fX.XFixesSelectSelectionInput(fDisplay, fWindow, fClipboard,
                                      XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                          | XFixesSelectionClientCloseNotifyMask);
        fX.XFlush(fDisplay);
    }

    ~Connection() override
    {
        fX.XDestroyWindow(fDisplay, fWindow);
        fX.XCloseDisplay(fDisplay);
    }

    bool OthersChanged() override
    {
        while (fX.XPending(fDisplay) > 0)
            Take(Next());
        return std::exchange(fChanged, false);
    }

    // The window's connection may still hold its request, and the server answers another connection in any order:
    // once the server has answered the window's, the owner is the window that took it. Else the text would be asked
    // of this process's own window, which can't answer while this waits.
    void TookOwnership(void* windowsDisplay) override
    {
        if (windowsDisplay)
            fX.XSync(static_cast<Display*>(windowsDisplay), False);
        OthersChanged();
        fOwnWindow = fX.XGetSelectionOwner(fDisplay, fClipboard);
    }

    std::optional<std::string> Read() override
    {
        const Window owner = fX.XGetSelectionOwner(fDisplay, fClipboard);
        if (owner == None)
            return std::string();
        if (owner == fOwnWindow)
            return std::nullopt;
        for (const Atom kind : {fUTF8, Atom{XA_STRING}}) {
            if (std::optional<std::string> text = ReadAs(kind))
                return kind == fUTF8 ? std::move(*text) : LatinToUTF8(*text);
        }
        return std::string();
    }

private:
    /// Frees what Xlib returned.
    struct Freed {
        const Functions& x;
        unsigned char* data = nullptr;
        ~Freed()
        {
            if (data)
                x.XFree(data);
        }
    };

    XEvent Next()
    {
        XEvent event;
        fX.XNextEvent(fDisplay, &event);
        return event;
    }

    /// Notes a change of owner; answers whether the event was something else. A notice that comes late, of an owner
    /// before this process, only makes the next look ask the server, which knows.
    bool Take(const XEvent& event)
    {
        if (event.type != fFixesEvents + XFixesSelectionNotify)
            return true;
        const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        const bool ours =
            notice.subtype == XFixesSetSelectionOwnerNotify && notice.owner != None && notice.owner == fOwnWindow;
        fChanged = fChanged || !ours;
        return false;
    }

    /// The next event that `wanted` accepts, within the owner's patience.
    template <class Wanted>
    std::optional<XEvent> Await(Wanted wanted)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            while (fX.XPending(fDisplay) > 0) {
                const XEvent event = Next();
                if (Take(event) && wanted(event))
                    return event;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd server{fX.XConnectionNumber(fDisplay), POLLIN, 0};
            poll(&server, 1, static_cast<int>(left.count()));
        }
    }

    /// Takes the property off the window and adds its bytes to `text`; its type, or None when it isn't there.
    Atom TakeProperty(std::string& text, Atom kind)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        Freed bytes{fX};
        if (fX.XGetWindowProperty(fDisplay, fWindow, fProperty, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format,
                                  &count, &left, &bytes.data)
            != Success)
            return None;
        if (type == kind && format == 8 && bytes.data)
            text.append(reinterpret_cast<const char*>(bytes.data), count);
        return type;
    }

    /// The owner's text in that kind; nothing when the owner has none, so that another kind may be asked for.
    std::optional<std::string> ReadAs(Atom kind)
    {
        fX.XDeleteProperty(fDisplay, fWindow, fProperty);
        fX.XConvertSelection(fDisplay, fClipboard, kind, fProperty, fWindow, CurrentTime);
        fX.XFlush(fDisplay);
        const std::optional<XEvent> answer = Await([this](const XEvent& event) {
            return event.type == SelectionNotify && event.xselection.requestor == fWindow;
        });
        if (!answer)
            return std::string();
        if (answer->xselection.property == None)
            return std::nullopt;
        std::string text;
        const Atom type = TakeProperty(text, kind);
        if (type != fIncrements)
            return type == kind ? std::optional<std::string>(std::move(text)) : std::nullopt;

        // The owner sends its text in parts, each once we have taken the one before; an empty part ends it. The
        // property is gone by now, which tells the owner to begin.
        text.clear();
        for (;;) {
            const std::optional<XEvent> part = Await([this](const XEvent& event) {
                return event.type == PropertyNotify && event.xproperty.window == fWindow
                       && event.xproperty.atom == fProperty && event.xproperty.state == PropertyNewValue;
            });
            if (!part)
                return std::string();
            const size_t before = text.size();
            if (TakeProperty(text, kind) != kind)
                return std::string();
            if (text.size() == before)
                return text;
        }
    }

    static std::string LatinToUTF8(const std::string& text)
    {
        return UTF16ToUTF8(std::u16string(text.begin(), text.end()));
    }

    const Functions& fX;
    Display* fDisplay;
    int fFixesEvents;
    Window fWindow = None;
    Window fOwnWindow = None;
    Atom fClipboard = None;
    Atom fUTF8 = None;
    Atom fIncrements = None;
    Atom fProperty = None;
    bool fChanged = false;
};

} // namespace

std::unique_ptr<X11Selection> X11Selection::Open()
{
    const Functions* x = LoadFunctions();
    Display* display = x ? x->XOpenDisplay(nullptr) : nullptr;
    if (!display)
        return nullptr;
    int events = 0;
    int errors = 0;
    if (!x->XFixesQueryExtension(display, &events, &errors)) {
        x->XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<Connection>(*x, display, events);
}

} // namespace platform
