#include "area/tbAreaCommandContext.h"

tbAreaCommandContext::tbAreaCommandContext(tbPackage* package, AreaRef area)
    : fView(package->GetTabulon(area))
{
    if (!fView)
        throw TBLanguageErrorKind::kBadArea;
    fView->ThrowError(TBLanguageErrorKind::kNone);
    fView->CheckTabulon();
    fView->SetLanguageCall(true);
    fArea = GetPlugIn().GetAreaRef();
}

tbAreaCommandContext::~tbAreaCommandContext()
{
    // A method of the host may have closed the area meanwhile, or asked for its deletion.
    auto* area = static_cast<tbPlugIn*>(VHostArea::FindArea(fArea));
    if (!area)
        return;
    area->SetLanguageCall(false);
    if (area->IsRetired() && !area->IsLanguageCall())
        DisposeFrame(area);
}

void tbAreaCommandContext::ShowChange() const
{
    GetPlugIn().UpdateInterface(RedrawMode::kLater);
    fView->SetDirty(true);
}
