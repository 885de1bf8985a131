/*
 * Makes a square gap of fixed size that paints a groove if it is a separator and nothing
 * otherwise.
 */
#include "ui/docking/VSpace.h"

VSpace::VSpace(VView* parent, bool separator)
    : VFrame(parent)
    , fSeparator(separator)
{
    fWidth = fHeight = kSize;
}

VFrame* VSpace::Clone(VView* parent, VPainter* painter)
{
    return CopiedFrame(new VSpace(parent, fSeparator), parent, this, painter);
}

void VSpace::DoPaint(VPainter* painter)
{
    if (fSeparator)
        StandardPaint(painter, PaintMethod::kGroove, PaintStatus::kNormal);
}
