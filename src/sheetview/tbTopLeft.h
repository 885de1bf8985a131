// The corner between the column headers and the row headers. A click selects the whole sheet, a double click fits
// every row and column to its content; both are offered to the host first.
#pragma once

#include "ui/frames/VFrame.h"

class tbTabulon;

class tbTopLeft final : public VFrame {
public:
    explicit tbTopLeft(tbTabulon& view);

    bool DoLeftMouse(VClic& clic) override;
    bool DoRightMouse(VClic& clic) override;
    void DoPaint(VPainter* painter) override;

private:
    void FitEverything();

    tbTabulon& fView;
};
