// An indicator whose title is grey unless Caps Lock, or Num Lock, is on.
#pragma once

#include "ui/controls/VControl.h"

class VKeyListener : public VControl {
public:
    /// The record's command id names the key.
    static constexpr int32_t kCapsLock = -900;
    static constexpr int32_t kNumLock = -899;

    VKeyListener(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);

    VFrame* Clone(VView* parent, VPainter* painter) override;
    void DoPaint(VPainter* painter) override;
    void DoIdleChildren(bool flag) override;

private:
    bool IsKeyLocked() const;

    int32_t fKey = 0;
    bool fPaintedLocked = false;
};
