// Windows. Each has a port that keeps its pixels, with 0, 0 at the top left of its content.
// Rectangles and points are global unless a comment says local. Titles are UTF-8.
#pragma once

#include "platform/base/FourCC.h"
#include "platform/graphics/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Port;
class Region;
struct Window;
using WindowRef = Window*;

/// From the bottom of the stack upward: documents, floaters, alerts and modal dialogs, help windows, menus.
/// A document, alert or dialog that is shown while an alert or dialog is up goes in front of that.
enum class WindowClass {
    kDocument,
    kFloating,
    kAlert,        ///< No title bar.
    kMovableAlert, ///< A title bar, like `kMovableModal`.
    kMovableModal,
    kPlain, ///< A document without a title bar.
    kHelp,  ///< Tips and drop lists: a thin edge, and never the active window.
    kMenu,  ///< The platform's own; gets no update events.
};

using WindowAttributes = uint32_t;

inline constexpr WindowAttributes kWindowNoAttributes = 0;
inline constexpr WindowAttributes kWindowCloseBox = 1 << 0;
inline constexpr WindowAttributes kWindowFullZoom = 1 << 1;
inline constexpr WindowAttributes kWindowCollapseBox = 1 << 2; ///< Kept, but no box is shown: there is nowhere to go.
inline constexpr WindowAttributes kWindowResizable = 1 << 3;
/// The content is the whole screen, without a frame, behind the other documents. It can't be moved or
/// sized, and the desktop window bears its title. When the screen's size changes the window follows
/// and is all invalid: compare its size at each update event.
inline constexpr WindowAttributes kWindowFillsScreen = 1 << 4;

/// The kinds of frame, as `GetWindowVariant` gives them.
enum WindowVariant : int16_t {
    kGrowDocumentVariant = 0,
    kAlertVariant = 1,
    kPlainVariant = 2,
    kFixedDocumentVariant = 4,
    kMovableDialogVariant = 5,
    kGrowZoomDocumentVariant = 8,
    kZoomDocumentVariant = 12,
};

enum WindowPart : int16_t {
    kInDesk = 0,
    kInMenuBar = 1,
    kInContent = 3,
    kInDrag = 4,
    kInGrow = 5,
    kInGoAway = 6,
    kInZoomIn = 7, ///< The zoom box of a zoomed window.
    kInZoomOut = 8,
};

// Life and properties. Every operation ignores a null or disposed window, and then answers null, zero or empty.

/// A hidden window without a title, in front of the others of its level.
WindowRef CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect& content);
/// Frees the window and its port; if that port was current, the default port becomes so.
void DisposeWindow(WindowRef window);
bool IsValidWindow(WindowRef window);
/// Disposes of every window and gives the screen its first size again.
void ResetWindows();

WindowClass GetWindowClass(WindowRef window);
WindowAttributes GetWindowAttributes(WindowRef window);
WindowVariant GetWindowVariant(WindowRef window);
void SetWindowTitle(WindowRef window, std::string_view title);
std::string GetWindowTitle(WindowRef window);
/// A value that the window keeps for its maker; 0 at first.
void SetWindowRefCon(WindowRef window, intptr_t value);
/// Bytes that a window keeps under a creator and a tag for whoever made them.
void SetWindowProperty(WindowRef window, OSType creator, OSType tag, std::string_view bytes);
/// Nothing when the window has none of that creator and tag.
std::optional<std::string> GetWindowProperty(WindowRef window, OSType creator, OSType tag);

Port* GetWindowPort(WindowRef window);
/// Null for a port that is no window's.
WindowRef GetWindowFromPort(const Port* port);
void SetPortWindowPort(WindowRef window);
/// Both are about the current port; one that is no window's has global coordinates.
Point GlobalToLocal(Point where);
Point LocalToGlobal(Point where);

// Stacking.

/// Showing a window makes all of it invalid.
void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
bool IsWindowVisible(WindowRef window);
/// Brings the window in front of the others of its level.
void SelectWindow(WindowRef window);
/// True for the active window and for visible floaters.
bool IsWindowHilited(WindowRef window);
/// The frontmost visible window, menus apart.
WindowRef FrontWindow();
/// The frontmost alert or dialog, or else the visible document that was last made or selected.
WindowRef ActiveWindow();
/// The next window behind, visible or not.
WindowRef GetNextWindow(WindowRef window);
/// What lies under a point. `window` may be null; it receives null for the desk and the menu bar.
WindowPart FindWindow(Point where, WindowRef* window);

// Geometry.

Rect GetWindowContentBounds(WindowRef window);
/// The content with its title bar and edges.
Rect GetWindowStructureBounds(WindowRef window);
/// The content, local.
Rect GetWindowPortBounds(WindowRef window);
/// Local. A window keeps its pixels under others, so this is all of its content, or nothing while it is hidden.
Region GetWindowVisibleRegion(WindowRef window);
/// Places the top left of the content.
void MoveWindow(WindowRef window, int32_t left, int32_t top);
/// The pixels that remain are kept; what is new is invalid. False, and the window keeps its size, when there is no
/// memory for the new one.
bool SizeWindow(WindowRef window, int32_t width, int32_t height);
/// Centres the window on the screen, a little above the middle.
void CenterWindow(WindowRef window);
/// `kInZoomOut` fills the screen; `kInZoomIn` goes back.
void ZoomWindow(WindowRef window, WindowPart part);

// Updates; all local. A visible window with an invalid part yields update events until `BeginUpdate`.

void InvalWindowRect(WindowRef window, const Rect& rect);
void InvalWindowRgn(WindowRef window, const Region& region);
void ValidWindowRect(WindowRef window, const Rect& rect);
void ValidWindowRgn(WindowRef window, const Region& region);
Region GetWindowUpdateRegion(WindowRef window);
/// Makes the window valid, and until `EndUpdate` limits drawing in its port to what was invalid.
void BeginUpdate(WindowRef window);
void EndUpdate(WindowRef window);

// Tracking. Each follows the mouse from `start` until the button is released.

/// Moves the window, keeping the mouse within `limits` (the screen when null).
void DragWindow(WindowRef window, Point start, const Rect* limits = nullptr);
/// Shows an outline and answers the new size (h the width, v the height), or nothing when it is the same.
/// The limits' left and top are the least width and height, right and bottom the greatest.
std::optional<Point> GrowWindow(WindowRef window, Point start, const Rect& limits);
/// Whether the release came in the close box.
bool TrackGoAway(WindowRef window, Point start);
/// Whether the release came in the zoom box.
bool TrackBox(WindowRef window, Point start, WindowPart part);

/// Draws the grip in the bottom right corner of a resizable window's port.
void DrawGrowIcon(WindowRef window);

} // namespace platform
