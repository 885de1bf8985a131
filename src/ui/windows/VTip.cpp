/*
 * Passes a tip's text, frame and optional point to the host.
 */
#include "ui/windows/VTip.h"

#include "ui/IUiHost.h"
#include "ui/frames/VFrame.h"

VTip* gTip = nullptr;

void VTip::Open(const VString& text, const VFrame& frame, const VPoint* point)
{
    gUiHost->CreateTip(text, frame, point);
}
