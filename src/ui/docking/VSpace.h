// A gap between the items of a bar, with or without a separator.
#pragma once

#include "ui/frames/VFrame.h"

class VSpace : public VFrame {
public:
    static constexpr OSType kKind = FourCC("XSPC");
    static constexpr int32_t kSize = 8;

    VSpace(VView* parent, bool separator);

    OSType GetKind() const override { return kKind; }
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void DoPaint(VPainter* painter) override;

private:
    bool fSeparator;
};
