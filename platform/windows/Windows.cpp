// The life, stacking and updates of windows. The stack is always in order of level.
#include "platform/events/SystemEvents.h"
#include "platform/windows/Compositor.h"
#include "platform/windows/Screen.h"
#include "platform/windows/WindowStack.h"

namespace platform {
namespace {

// Rises with each insertion and never falls, so a greater `selectedAt` means a more recent
// selection.
uint64_t gSelections = 0;

// Never destroyed, so that at exit no window's port outlives the list of ports.
std::vector<std::unique_ptr<Window>>& Stack()
{
    static auto* stack = new std::vector<std::unique_ptr<Window>>;
    return *stack;
}

// Compares addresses without following the pointer, so it can be asked about null or a window
// already disposed of.
auto PlaceOf(const Window* window)
{
    return std::ranges::find(Stack(), window, &std::unique_ptr<Window>::get);
}

template <typename Predicate>
Window* Frontmost(Predicate accepts)
{
    const auto found = std::ranges::find_if(Stack(), [&](const auto& window) { return accepts(*window); });
    return found == Stack().end() ? nullptr : found->get();
}

Window* FrontModalWindow()
{
    return Frontmost([](const Window& window) { return window.visible && window.level == WindowLevel::kModal; });
}

// Filling the screen outweighs the class. Alerts, movable or not, and the other classes not named
// here are modal.
WindowLevel NaturalLevel(const Window& window)
{
    if (window.FillsScreen())
        return WindowLevel::kBackdrop;
    switch (window.windowClass) {
    case WindowClass::kDocument:
    case WindowClass::kPlain: return WindowLevel::kDocument;
    case WindowClass::kFloating: return WindowLevel::kFloating;
    case WindowClass::kHelp: return WindowLevel::kHelp;
    case WindowClass::kMenu: return WindowLevel::kMenu;
    default: return WindowLevel::kModal;
    }
}

void InsertInFrontOfLevel(std::unique_ptr<Window> window)
{
    window->selectedAt = ++gSelections;
    // Levels fall from front to back. The window goes before the first one of its own or a lower
    // level: a floating window enters behind the menus and in front of the other floating ones.
    const auto place = std::ranges::find_if(Stack(), [&](const auto& other) { return other->level <= window->level; });
    Stack().insert(place, std::move(window));
}

} // namespace

const std::vector<std::unique_ptr<Window>>& WindowsFrontToBack()
{
    return Stack();
}

WindowRef CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect& content)
{
    auto window = std::make_unique<Window>();
    window->windowClass = windowClass;
    window->attributes = attributes;
    // The level depends on the class and the attributes, so both must be set by now.
    window->level = NaturalLevel(*window);
    window->content = window->FillsScreen() ? GetScreenBounds() : content;
    window->content.right = std::max(window->content.right, window->content.left);
    window->content.bottom = std::max(window->content.bottom, window->content.top);
    window->port.reset(
        NewGWorld(MakeRect(0, 0, std::max(window->content.Width(), 1), std::max(window->content.Height(), 1))));
    // Nothing has entered the stack yet, so a failure leaves no trace.
    if (!window->port)
        return nullptr;
    WindowRef made = window.get();
    InsertInFrontOfLevel(std::move(window));
    return made;
}

void DisposeWindow(WindowRef window)
{
    if (!IsValidWindow(window))
        return;
    // Hiding comes first, while the window's place is still known and can be marked for composing.
    // Erasing destroys the window and its port, after which the pointer is only good for
    // comparing.
    HideWindow(window);
    RemoveWindowEventHandlers(window);
    Stack().erase(PlaceOf(window));
}

bool IsValidWindow(WindowRef window)
{
    return PlaceOf(window) != Stack().end();
}

void ResetWindows()
{
    for (const auto& window : Stack())
        RemoveWindowEventHandlers(window.get());
    Stack().clear();
    // The stack is empty by now, so resetting the screen has no windows to fit.
    ResetScreen();
}

WindowClass GetWindowClass(WindowRef window)
{
    return IsValidWindow(window) ? window->windowClass : WindowClass::kDocument;
}

WindowAttributes GetWindowAttributes(WindowRef window)
{
    return IsValidWindow(window) ? window->attributes : kWindowNoAttributes;
}

WindowVariant GetWindowVariant(WindowRef window)
{
    // An invalid window reads as a document without attributes, and so ends as the fixed document
    // variant.
    switch (GetWindowClass(window)) {
    case WindowClass::kAlert: return kAlertVariant;
    case WindowClass::kMovableAlert:
    case WindowClass::kMovableModal: return kMovableDialogVariant;
    case WindowClass::kDocument:
    case WindowClass::kFloating: break;
    default: return kPlainVariant;
    }
    const WindowAttributes attributes = GetWindowAttributes(window);
    if (attributes & kWindowResizable)
        return attributes & kWindowFullZoom ? kGrowZoomDocumentVariant : kGrowDocumentVariant;
    return attributes & kWindowFullZoom ? kZoomDocumentVariant : kFixedDocumentVariant;
}

void SetWindowTitle(WindowRef window, std::string_view title)
{
    if (IsValidWindow(window))
        window->title = title;
}

std::string GetWindowTitle(WindowRef window)
{
    return IsValidWindow(window) ? window->title : std::string();
}

void SetWindowRefCon(WindowRef window, intptr_t value)
{
    if (IsValidWindow(window))
        window->refCon = value;
}

Port* GetWindowPort(WindowRef window)
{
    return IsValidWindow(window) ? window->port.get() : nullptr;
}

WindowRef GetWindowFromPort(const Port* port)
{
    return Frontmost([port](const Window& window) { return window.port.get() == port; });
}

void SetPortWindowPort(WindowRef window)
{
    if (IsValidWindow(window))
        SetGWorld(window->port.get());
}

void ShowWindow(WindowRef window)
{
    if (!IsValidWindow(window) || window->visible)
        return;
    WindowLevel level = NaturalLevel(*window);
    // A document or plain window shown while a modal one is up joins the modal level, or it would
    // open behind it. The level is worked out anew at each showing, so it falls back once no modal
    // window is visible.
    if (level == WindowLevel::kDocument && FrontModalWindow())
        level = WindowLevel::kModal;
    if (level != window->level || level == WindowLevel::kModal) {
        // The level must be set before SelectWindow, which inserts by it; a changed level without
        // a new place would break the order of the stack. Modal windows are always selected, so
        // the latest shown is in front.
        window->level = level;
        SelectWindow(window);
    }
    // Must come before the next two calls, which both ignore a hidden window.
    window->visible = true;
    InvalWindowRect(window, GetWindowPortBounds(window));
    NoteWindowChange(*window);
}

void HideWindow(WindowRef window)
{
    if (!IsWindowVisible(window))
        return;
    // Noted while still visible, or the place that it leaves would not be composed again.
    NoteWindowChange(*window);
    window->visible = false;
}

bool IsWindowVisible(WindowRef window)
{
    return IsValidWindow(window) && window->visible;
}

void SelectWindow(WindowRef window)
{
    if (!IsValidWindow(window))
        return;
    const auto place = PlaceOf(window);
    // The window is taken out of its slot before the slot is erased, so the object lives on and
    // pointers to it stay good. Inserting it again also renews its `selectedAt`.
    std::unique_ptr<Window> owned = std::move(*place);
    Stack().erase(place);
    InsertInFrontOfLevel(std::move(owned));
    NoteWindowChange(*window);
}

bool IsWindowHilited(WindowRef window)
{
    // Floating windows are highlighted whenever they show; of the others, only the active one is.
    return IsWindowVisible(window) && (window->level == WindowLevel::kFloating || window == ActiveWindow());
}

WindowRef FrontWindow()
{
    return Frontmost([](const Window& window) { return window.visible && window.level != WindowLevel::kMenu; });
}

// A visible modal window goes before all others. Otherwise the latest selection among visible
// documents and backdrops wins, whatever their order in the stack: a backdrop selected after a
// document is active although it stays behind it.
WindowRef ActiveWindow()
{
    if (Window* modal = FrontModalWindow())
        return modal;
    Window* latest = nullptr;
    for (const auto& window : Stack()) {
        const bool isDocument = window->visible && window->level <= WindowLevel::kDocument;
        if (isDocument && (!latest || window->selectedAt > latest->selectedAt))
            latest = window.get();
    }
    return latest;
}

WindowRef GetNextWindow(WindowRef window)
{
    auto place = PlaceOf(window);
    // The next one back, visible or not. The end is tested before stepping, so an unknown window
    // gives null.
    return place == Stack().end() || ++place == Stack().end() ? nullptr : place->get();
}

void InvalWindowRect(WindowRef window, const Rect& rect)
{
    InvalWindowRgn(window, Region(rect));
}

void InvalWindowRgn(WindowRef window, const Region& region)
{
    // A hidden window gathers nothing, since showing it invalidates it whole. Cutting to the
    // port's bounds keeps the region from holding parts that no drawing could reach.
    if (IsWindowVisible(window))
        window->invalid |= region & Region(GetWindowPortBounds(window));
}

void ValidWindowRect(WindowRef window, const Rect& rect)
{
    ValidWindowRgn(window, Region(rect));
}

void ValidWindowRgn(WindowRef window, const Region& region)
{
    if (IsValidWindow(window))
        window->invalid -= region;
}

Region GetWindowUpdateRegion(WindowRef window)
{
    return IsValidWindow(window) ? window->invalid : Region();
}

void BeginUpdate(WindowRef window)
{
    if (!IsValidWindow(window))
        return;
    // The port gets the region before it is emptied. Emptying it here, and not in EndUpdate, lets
    // whatever is invalidated during the drawing count for the next update.
    SetPortVisibleRegion(window->port.get(), &window->invalid);
    window->invalid = Region();
    window->updateOffered = false;
}

void EndUpdate(WindowRef window)
{
    if (IsValidWindow(window))
        SetPortVisibleRegion(window->port.get(), nullptr);
}

Window* NextWindowToUpdate()
{
    // Passing over windows that were already offered gives those behind them a turn. BeginUpdate
    // makes one window eligible again, and OfferUpdatesAgain all of them.
    return Frontmost([](const Window& window) {
        return window.visible && window.level != WindowLevel::kMenu && !window.updateOffered
               && !window.invalid.IsEmpty();
    });
}

void OfferUpdatesAgain()
{
    for (const auto& window : Stack())
        window->updateOffered = false;
}

} // namespace platform
