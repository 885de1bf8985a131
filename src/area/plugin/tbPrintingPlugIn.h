// A spreadsheet on a form that the host prints. It prints a private off-screen area, a band of rows at a time.
#pragma once

#include "host/areas/VPrintingPlugIn.h"

class tbPlugIn;

class tbPrintingPlugIn final : public VPrintingPlugIn {
public:
    tbPrintingPlugIn(int32_t selector, AreaParams* params);
    ~tbPrintingPlugIn() override;

    tbPlugIn* GetPlugIn() const { return fArea.get(); }
    std::unique_ptr<VPlugInDocMgr> DoCreateDocMgr() const override;

    bool IsPrintHeightVariable() const override { return true; }
    int32_t GetRemainingPrintHeight(bool firstCall) override;
    /// Prints the rows that fit whole, which may be none.
    void DoPrintBand(VPainter* painter, int32_t height) override;

private:
    int32_t fLastPrintedRow = 0;
    std::unique_ptr<tbPlugIn> fArea;
};
