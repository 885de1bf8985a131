// The process that serves the floating tool bars of one dock view.
#pragma once

#include "host/tasks/VTask.h"

class VDockView;

class VFloaterTask : public VTask {
public:
    explicit VFloaterTask(VDockView* dock);
};
