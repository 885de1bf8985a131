#include "ui/docking/VSpace.h"

VSpace::VSpace(VView* parent, bool separator)
    : VFrame(parent)
    , fSeparator(separator)
{
    fWidth = fHeight = kSize;
}

VFrame* VSpace::Clone(VView* parent, VPainter* painter)
{
    auto* clone = new VSpace(parent, fSeparator);
    clone->Copy(parent, this, painter);
    return clone;
}

void VSpace::DoPaint(VPainter* painter)
{
    if (fSeparator)
        StandardPaint(painter, PaintMethod::kGroove, PaintStatus::kNormal);
}
