// What the interface toolkit asks of the host. VEngine implements it.
#pragma once

#include <cstdint>
#include <memory>

class IPlacedFrame;
class VArrayBoolean;
class VArrayString;
class VDockView;
class VPoint;
class VString;
class VTask_Root;

namespace platform {
struct EventRecord;
struct Window;
} // namespace platform

class IUiHost {
public:
    virtual void CreateTip(const VString& text, const IPlacedFrame& frame, const VPoint* point) = 0;
    virtual void SetNextWindowLevel(int32_t level) = 0;
    virtual void SetWindowFocusable(platform::Window* window, bool focusable) = 0;
    /// Bracket an event loop of the toolkit's own.
    virtual void WNEDeTrap() = 0;
    virtual void WNEReTrap() = 0;

    // For tool bars

    virtual int32_t CurrentTaskID() = 0;
    virtual void GiveHand(int32_t count = 0) = 0;
    virtual void GetToolbarInfo(bool& visible, int16_t& height) = 0;
    /// A running task for the dock view's floating windows; null when the host makes no process.
    virtual std::unique_ptr<VTask_Root> RunFloaterTask(VDockView& dock) = 0;
    /// Lets the user tick the bars to be shown. False when the dialog is cancelled.
    virtual bool RunToolbarsDialog(VDockView& dock, VArrayBoolean& shown, VArrayString& names) = 0;

protected:
    ~IUiHost() = default;
};

/// Set by the host bridge for as long as it lives.
inline IUiHost* gUiHost = nullptr;
