// The borderless window of an open drop-down. It never takes the keyboard from its owner.
#pragma once

#include "ui/windows/VWindow.h"

class VDropWindow : public VWindow {
public:
    explicit VDropWindow(VFrame* owner);

    /// Paints what is invalid, through a buffer.
    void Update();

    /// The manager is only borrowed: closing the window must not take the focus from it.
    void SetFocusManager(VFocusMgr* manager) override { fOwnersManager = manager; }
    VFocusMgr* GetFocusManager() const override { return fOwnersManager; }
    void DoTakeFocus() override { DoForeGroundChildren(true); }
    void DoLoseFocus(VFrame*) override { DoForeGroundChildren(false); }
    /// Leaves the focus with the owner.
    void DoDispose() override;

private:
    VFocusMgr* fOwnersManager = nullptr;
};
