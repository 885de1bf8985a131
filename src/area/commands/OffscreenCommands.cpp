// The commands that make and delete areas without a window.

#include "area/tbPackage.h"
#include "area/tbPlugIn.h"

int32_t tbPackage::tbNewOffscreenArea()
{
    auto area = std::make_unique<tbPlugIn>(kSpreadsheetSelector);
    area->DoInitOffscreen();
    return area.release()->GetAreaRef();
}

void tbPackage::tbDeleteOffscreenArea(AreaRef area)
{
    // The area that a band prints is the band's to delete.
    tbPlugIn* plugIn = GetPlugIn(area);
    if (!plugIn || !plugIn->IsOffscreen() || plugIn->GetAreaRef() != area)
        throw TBLanguageErrorKind::kBadArea;
    if (plugIn->IsLanguageCall())
        plugIn->Retire();
    else
        DisposeFrame(plugIn);
}
