// The borderless window of an open drop-down. It never takes the keyboard from its owner.
#pragma once

#include "ui/windows/VWindow.h"

class VDropWindow : public VWindow {
public:
    explicit VDropWindow(VFrame* owner);

    /// Paints all that it holds, through a buffer.
    void PaintContents();

    void DoTakeFocus() override { DoForeGroundChildren(true); }
    void DoLoseFocus(VFrame*) override { DoForeGroundChildren(false); }
    /// Leaves the focus with the owner.
    void DoDispose() override;
};
