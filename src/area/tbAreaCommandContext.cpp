#include "area/tbAreaCommandContext.h"

#include <new>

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
    fView->SetDirty(true);
    // The change is made: menus and tool bars that can't be brought up to date for want of memory wait for the next
    // change, and the command doesn't fail for them.
    try {
        GetPlugIn().UpdateInterface(RedrawMode::kLater);
    } catch (const std::bad_alloc&) {
    }
}
