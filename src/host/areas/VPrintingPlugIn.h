// An area on a printed form. It tells the host how much height it still needs, and prints a band at a time.
#pragma once

#include "host/areas/VRecordPlugIn.h"

class VPrintingPlugIn : public VRecordPlugIn {
public:
    VPrintingPlugIn(int32_t selector, AreaParams* params);
    ~VPrintingPlugIn() override;

    void DoEngineMessage(AreaParams* params);

    virtual bool IsPrintHeightVariable() const = 0;
    /// `firstCall` marks the first question of a run of bands, which starts from the top.
    virtual int32_t GetRemainingPrintHeight(bool firstCall) = 0;
    /// The painter's origin is the band's top left.
    virtual void DoPrintBand(VPainter* painter, int32_t height) = 0;

private:
    bool fFirstBand = true;
};
