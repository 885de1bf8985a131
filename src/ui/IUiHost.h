// What the interface toolkit asks of the host. VEngine implements it.
#pragma once

#include <cstdint>

class IPlacedFrame;
class VPoint;
class VString;

namespace platform {
struct EventRecord;
struct Window;
} // namespace platform

class IUiHost {
public:
    virtual void CreateTip(const VString& text, const IPlacedFrame& frame, const VPoint* point) = 0;
    virtual void SetNextWindowLevel(int32_t level) = 0;
    virtual void SetWindowFocusable(platform::Window* window, bool focusable) = 0;

protected:
    ~IUiHost() = default;
};

/// Set by the host bridge for as long as it lives.
inline IUiHost* gUiHost = nullptr;
