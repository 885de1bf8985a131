// The numbers that a dock view and its bars share.
#pragma once

#include "platform/base/FourCC.h"

#include <cstdint>

/// Where a bar lives. A resource may hold another number; such a bar is in no zone.
enum class Docking : uint8_t { kFloating = 0, kLeft = 1, kTop = 2, kRight = 3, kBottom = 4, kUnknown = 255 };

constexpr bool IsHorizontal(Docking docking)
{
    return docking == Docking::kTop || docking == Docking::kBottom;
}

constexpr bool IsVertical(Docking docking)
{
    return docking == Docking::kLeft || docking == Docking::kRight;
}

struct BarPlace {
    Docking fDocking = Docking::kFloating;
    int32_t fX = 0;
    int32_t fY = 0;
};

constexpr OSType kDockResource = FourCC("XDOK");
constexpr OSType kToolBarResource = FourCC("XBAR");
constexpr OSType kMenuToolBarResource = FourCC("XMBA");

enum DockCommand : int32_t {
    kFullScreenCommand = 20,
    kHideToolBarCommand = 31,
    kDockToolBarCommand = 32,
    kCustomizeToolBarsCommand = 33,
    kMsgToolBarsChanged = -970, ///< The user has shown, hidden or docked a bar.
};
