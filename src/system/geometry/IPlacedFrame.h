// All that geometry and painters know of a frame: where it is, how large, and how far it is scrolled.
#pragma once

#include <cstdint>

struct FramePlacement {
    int32_t fX = 0; ///< In the parent.
    int32_t fY = 0;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    int32_t fWindowX = 0;
    int32_t fWindowY = 0;
    int32_t fScrollX = 0; ///< The virtual position of a scrolled view; 0 for any other frame.
    int32_t fScrollY = 0;
};

/// Implemented by VFrame.
class IPlacedFrame {
public:
    virtual FramePlacement GetPlacement() const = 0;

protected:
    ~IPlacedFrame() = default;
};
