// The spreadsheet's area in a list form. It shows nothing.
#pragma once

#include "area/plugin/tbDocMgr.h"
#include "host/areas/VOutputPlugIn.h"

class tbOutputPlugIn final : public VOutputPlugIn {
public:
    tbOutputPlugIn(int32_t selector, AreaParams* params)
        : VOutputPlugIn(selector, params)
        , fSelector(selector)
    {
    }

    void DoPaint(VPainter*) override {}
    std::unique_ptr<VPlugInDocMgr> DoCreateDocMgr() const override { return std::make_unique<tbDocMgr>(fSelector); }

private:
    int32_t fSelector;
};
