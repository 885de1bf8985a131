// Shows its command's value as static text, in columns that tabs part.
#pragma once

#include "ui/controls/VControl.h"

class VTextBox : public VControl {
public:
    VTextBox(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);

    VFrame* Clone(VView* parent, VPainter* painter) override;
    void DoPaint(VPainter* painter) override;

private:
    int16_t fColumnWidth = 0;
};
