// An area in a list form, drawn once for each record.
#pragma once

#include "host/areas/VRecordPlugIn.h"

class VOutputPlugIn : public VRecordPlugIn {
public:
    VOutputPlugIn(int32_t selector, AreaParams* params);
    ~VOutputPlugIn() override;

    void DoEngineMessage(AreaParams* params);

    /// A grid of coordinates, for a kind of area that has no painting of its own.
    void DoPaint(VPainter* painter) override;
};
