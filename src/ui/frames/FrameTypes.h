// The small numbers that frames pass to each other.
#pragma once

#include <cstdint>

enum class RedrawMode : int16_t {
    kNone = 0,
    kInvalidate = 1, ///< Repaint at the window's next update.
    kNow = 2,        ///< Repaint at once; invalidates while the painter is lent out.
    kLater = 3,      ///< Leave it to the root, which collects such requests.
};

enum class KeyResult : int16_t {
    kHandled = 0,
    kNotHandled = 1,
    kLeaveForward = 2,  ///< A Tab that leaves the focus manager.
    kLeaveBackward = 3, ///< A Shift-Tab that does.
};

/// 0 to 4 are the system's cursors; other ids name 'CURS' resources.
using CursorID = int32_t;
constexpr CursorID kCursorBusy = -2;
constexpr CursorID kCursorUnchanged = -1;
constexpr CursorID kCursorArrow = 0;
constexpr CursorID kCursorIBeam = 1;
constexpr CursorID kCursorCross = 2;
constexpr CursorID kCursorPlus = 3;
constexpr CursorID kCursorWatch = 4;

/// Its values are in "ui/drag/DragTypes.h".
enum class DropHiliteAction : int16_t;
