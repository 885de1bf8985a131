// The window of a floating tool bar. It runs in the floaters task, and hands its commands to the docked bar.
#pragma once

#include "ui/windows/VWindow.h"

class VToolBar;

class VToolBarWindow : public VWindow {
public:
    explicit VToolBarWindow(VToolBar* bar);

    /// Whether the command must run in the process that owns the bar.
    static bool IsTaskCommand(int32_t command);

    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    bool DoMouseChildren(VClic& clic) override;

private:
    VToolBar* fBar;
};
