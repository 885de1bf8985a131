// One mouse event. Its position is moved into each frame's coordinates as it travels down the tree.
#pragma once

#include "platform/events/Events.h"
#include "system/geometry/VPoint.h"

class VClic : public VPoint {
public:
    /// The mouse and the keys as they are now, in global coordinates.
    VClic();
    VClic(const platform::EventRecord& event, platform::Window* window) { FromEvent(event, window); }

    /// In the coordinates of the window, or of the one under the mouse when it is null.
    void FromEvent(const platform::EventRecord& event, platform::Window* window);
    /// Counts the click: 1 for a single one, 2 for a double one, 0 for a release.
    int16_t Register();

    const platform::EventRecord& GetEvent() const { return fEvent; }
    bool IsFromEvent() const { return fFromEvent; }
    uint32_t GetTicks() const { return fTicks; }
    /// Where the click was before it travelled.
    int32_t GetInitialX() const { return fInitialX; }
    int32_t GetInitialY() const { return fInitialY; }
    int16_t GetClicCount() const { return fCount; }
    bool IsADoubleClic() const { return fCount >= 2; }
    int16_t GetWheelDelta() const { return fWheelDelta; }
    bool IsUp() const { return fUp; }
    /// The contextual click.
    bool IsRight() const { return fRight; }
    bool IsLeft() const { return !fRight; }
    /// The command modifier.
    bool GetCtrlKey() const { return fCtrl; }
    bool GetAltKey() const { return fAlt; }
    bool GetShiftKey() const { return fShift; }

    void SetTicks(uint32_t ticks) { fTicks = ticks; }
    void SetClicCount(int16_t count) { fCount = count; }
    void SetWheelDelta(int16_t delta) { fWheelDelta = delta; }
    void SetUp(bool up) { fUp = up; }
    void SetDown(bool down) { fUp = !down; }
    void SetLeft(bool left) { fRight = !left; }
    void SetRight(bool right) { fRight = right; }
    void SetCtrlKey(bool down) { fCtrl = down; }
    void SetAltKey(bool down) { fAlt = down; }
    void SetShiftKey(bool down) { fShift = down; }

private:
    void SetStart(int32_t x, int32_t y, platform::EventModifiers modifiers);

    platform::EventRecord fEvent;
    bool fFromEvent = false;
    uint32_t fTicks = 0;
    int32_t fInitialX = 0;
    int32_t fInitialY = 0;
    int16_t fCount = 0;
    int16_t fWheelDelta = 0;
    bool fUp = false;
    bool fRight = false;
    bool fCtrl = false;
    bool fAlt = false;
    bool fShift = false;
};
