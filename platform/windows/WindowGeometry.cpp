// Where windows and their parts are. A window's port has the size of its content, but at least one pixel.
#include "platform/windows/Compositor.h"
#include "platform/windows/Screen.h"
#include "platform/windows/WindowStack.h"

namespace platform {
namespace {

constexpr int32_t kTitleBarHeight = 27;
constexpr int32_t kFloatingTitleBarHeight = 19;
constexpr int32_t kGrowBoxSize = 15;
constexpr int32_t kZoomMargin = 4;
/// How much of a window stays on a screen that shrinks.
constexpr int32_t kReach = 60;

int32_t TitleBarHeight(const Window& window)
{
    if (!window.HasFrame())
        return 0;
    switch (window.windowClass) {
    case WindowClass::kDocument:
    case WindowClass::kMovableAlert:
    case WindowClass::kMovableModal: return kTitleBarHeight;
    case WindowClass::kFloating: return kFloatingTitleBarHeight;
    default: return 0;
    }
}

/// Local; empty when the window has none.
Rect GrowBoxBounds(const Window& window)
{
    // The box lies inside the content, at its bottom right, so it covers pixels that the window's
    // own drawing may also use.
    if (!window.HasFrame() || !(window.attributes & kWindowResizable))
        return {};
    const int32_t right = window.content.Width(), bottom = window.content.Height();
    return MakeRect(right - kGrowBoxSize, bottom - kGrowBoxSize, right, bottom);
}

// Expects a global point within the window's structure. The order of the tests matters: the grow
// box is part of the content and must be tried before it, and the title boxes before the rest of
// the frame, which drags.
WindowPart PartAt(const Window& window, Point where)
{
    if (window.isMenuBar)
        return kInMenuBar;
    if (PtInRect(MakePoint(where.h - window.content.left, where.v - window.content.top), GrowBoxBounds(window)))
        return kInGrow;
    // Without a title bar there is nothing to drag by, so even the one-pixel edge counts as
    // content.
    if (PtInRect(where, window.content) || TitleBarHeight(window) == 0)
        return kInContent;
    if (PtInRect(where, TitleBoxBounds(window, kInGoAway)))
        return kInGoAway;
    if (PtInRect(where, TitleBoxBounds(window, kInZoomOut)))
        return window.unzoomedContent ? kInZoomIn : kInZoomOut;
    return kInDrag;
}

/// False, and nothing changes, when there is no memory for the pixels of a new size.
bool SetContent(Window& window, int32_t left, int32_t top, int32_t width, int32_t height)
{
    width = std::clamp<int32_t>(width, 0, INT16_MAX);
    height = std::clamp<int32_t>(height, 0, INT16_MAX);
    // The size is limited first, so that the right and bottom edges still fit 16 bits: a width of
    // 800 allows a left of at most 32767 - 800 = 31967.
    left = std::clamp<int32_t>(left, INT16_MIN, INT16_MAX - width);
    top = std::clamp<int32_t>(top, INT16_MIN, INT16_MAX - height);

    const Rect before = GetWindowPortBounds(&window);
    const Rect after = MakeRect(0, 0, width, height);
    // What will be invalid is had before anything changes, so that the window changes whole or not at all.
    Region invalid = window.invalid & Region(after);
    // Only what the window gains is newly invalid: going from 300 by 200 to 400 by 200 adds the
    // strip from 300 to 400. A hidden window needs none, as ShowWindow invalidates it whole.
    if (window.visible)
        invalid |= Region(after) - Region(before);
    // A mere move leaves the pixels alone and can't fail here. The port keeps at least one pixel
    // even when the content is empty.
    if (after != before && !UpdateGWorld(window.port.get(), MakeRect(0, 0, std::max(width, 1), std::max(height, 1))))
        return false;
    // Noted before and after the change, so that both the place it leaves and the place it takes
    // are composed again.
    NoteWindowChange(window);
    window.content = MakeRect(left, top, left + width, top + height);
    window.invalid = std::move(invalid);
    NoteWindowChange(window);
    return true;
}

// Also the validity check for its callers: null or a disposed window answers false before anything
// is read from it.
bool IsMovable(WindowRef window)
{
    return IsValidWindow(window) && !window->FillsScreen();
}

} // namespace

// The content with the title bar above it and the edge around both. A document window with content
// from 100, 100 to 300, 200 has a structure from 99, 72 to 301, 201.
Rect StructureBounds(const Window& window)
{
    Rect bounds = window.content;
    bounds.top = ClampCoordinate(bounds.top - TitleBarHeight(window));
    if (window.HasFrame())
        InsetRect(bounds, -kWindowEdge, -kWindowEdge);
    return bounds;
}

Rect TitleBarBounds(const Window& window)
{
    const Rect& content = window.content;
    return MakeRect(content.left, content.top - TitleBarHeight(window), content.right, content.top);
}

// Any part but `kInGoAway` means the zoom box. Boxes are squares as high as the bar, set from the
// right: with the bar's right at 500 and a height of 27, the close box takes 473 to 500 and the
// zoom box 446 to 473, or the close box's place if there is none.
Rect TitleBoxBounds(const Window& window, WindowPart box)
{
    const bool hasCloseBox = window.attributes & kWindowCloseBox;
    if (box == kInGoAway ? !hasCloseBox : !(window.attributes & kWindowFullZoom))
        return {};
    const Rect bar = TitleBarBounds(window);
    const int32_t right = bar.right - (box != kInGoAway && hasCloseBox ? bar.Height() : 0);
    return MakeRect(right - bar.Height(), bar.top, right, bar.bottom);
}

void FitWindowsToScreen()
{
    const Rect screen = GetScreenBounds();
    for (const auto& window : WindowsFrontToBack()) {
        if (window->FillsScreen()) {
            SetContent(*window, 0, 0, screen.Width(), screen.Height());
            // A window that fills the screen is redrawn whole, not just in the part it gains.
            InvalWindowRect(window.get(), screen);
        } else if (window->HasFrame()) {
            // Moves windows only left or up, and only those too far out: on a screen 800 wide, the
            // content's left is at most 740.
            MoveWindow(window.get(), std::min<int32_t>(window->content.left, screen.right - kReach),
                       std::min<int32_t>(window->content.top, screen.bottom - kReach));
        }
    }
}

WindowPart FindWindow(Point where, WindowRef* window)
{
    WindowRef found = nullptr;
    WindowPart part = kInDesk;
    for (const auto& candidate : WindowsFrontToBack()) {
        // The shadow is not part of the structure, so a point on it goes to whatever lies beneath.
        if (candidate->visible && PtInRect(where, StructureBounds(*candidate))) {
            part = PartAt(*candidate, where);
            // The menu bar is told by its part alone; the caller gets a null window for it.
            found = part == kInMenuBar ? nullptr : candidate.get();
            break;
        }
    }
    if (window)
        *window = found;
    return part;
}

Point GlobalToLocal(Point where)
{
    // When the current port belongs to no window, the bounds are empty at 0, 0 and the point comes
    // back unchanged. LocalToGlobal does the same.
    const Rect content = GetWindowContentBounds(GetWindowFromPort(GetGWorld()));
    return MakePoint(where.h - content.left, where.v - content.top);
}

Point LocalToGlobal(Point where)
{
    const Rect content = GetWindowContentBounds(GetWindowFromPort(GetGWorld()));
    return MakePoint(where.h + content.left, where.v + content.top);
}

Rect GetWindowContentBounds(WindowRef window)
{
    return IsValidWindow(window) ? window->content : Rect{};
}

Rect GetWindowStructureBounds(WindowRef window)
{
    return IsValidWindow(window) ? StructureBounds(*window) : Rect{};
}

Rect GetWindowPortBounds(WindowRef window)
{
    const Rect content = GetWindowContentBounds(window);
    return MakeRect(0, 0, content.Width(), content.Height());
}

Region GetWindowVisibleRegion(WindowRef window)
{
    // Windows in front are not taken out: each window draws whole into a port of its own, and only
    // composing covers it.
    return IsWindowVisible(window) ? Region(GetWindowPortBounds(window)) : Region();
}

void MoveWindow(WindowRef window, int32_t left, int32_t top)
{
    if (IsMovable(window))
        SetContent(*window, left, top, window->content.Width(), window->content.Height());
}

bool SizeWindow(WindowRef window, int32_t width, int32_t height)
{
    // False means only that memory was wanting. A window that can't be sized, or is no longer
    // there, answers true and nothing happens.
    return !IsMovable(window) || SetContent(*window, window->content.left, window->content.top, width, height);
}

void CenterWindow(WindowRef window)
{
    if (!IsMovable(window))
        return;
    const Rect screen = GetScreenBounds();
    // The least top for the content that leaves the title bar and the edge clear of the menu bar.
    const int32_t highest = GetMBarHeight() + TitleBarHeight(*window) + kWindowEdge;
    // Two fifths of the spare height go above the window: content 300 high on a screen of 800
    // starts at 500 * 2 / 5 = 200. A window wider than the screen starts at 0.
    MoveWindow(window, std::max((screen.Width() - window->content.Width()) / 2, 0),
               std::max((screen.Height() - window->content.Height()) * 2 / 5, highest));
}

void ZoomWindow(WindowRef window, WindowPart part)
{
    if (!IsMovable(window))
        return;
    Rect target = GetScreenBounds();
    // Stays empty when zooming in, which ends the zoomed state below.
    std::optional<Rect> unzoomed;
    if (part == kInZoomIn) {
        target = window->unzoomedContent.value_or(window->content);
    } else {
        // A window that is already zoomed keeps its first unzoomed place, so zooming out twice
        // doesn't lose it.
        unzoomed = window->unzoomedContent.value_or(window->content);
        InsetRect(target, kZoomMargin, kZoomMargin);
        // The target is for the content, so the top makes room for both bars. On 1280 by 800 with
        // a menu bar of 24, a document's content gets the top 4 + 24 + 27 = 55.
        target.top = ClampCoordinate(target.top + GetMBarHeight() + TitleBarHeight(*window));
    }
    // Without the memory for the new size, the window stays as it was, zoomed or not.
    if (!SetContent(*window, target.left, target.top, target.Width(), target.Height()))
        return;
    window->unzoomedContent = unzoomed;
    InvalWindowRect(window, GetWindowPortBounds(window));
}

void DrawGrowIcon(WindowRef window)
{
    if (!IsValidWindow(window) || EmptyRect(GrowBoxBounds(*window)))
        return;
    const PortScope scope(window->port.get());
    DrawThemeGrowBox(GrowBoxBounds(*window));
}

} // namespace platform
