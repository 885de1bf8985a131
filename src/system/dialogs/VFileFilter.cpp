/*
 * Decides whether a file belongs to one entry of a dialog's format popup. The overload for a file
 * reference fetches the Mac type and name and passes them to the other one, which accepts the file
 * as soon as one kind does. KindAccepts compares Mac types, and looks at the extension when the
 * file has no type or the dialog maps that kind by extension.
 */
#include "system/dialogs/VFileFilter.h"

#include "platform/files/Files.h"
#include "system/dialogs/VFileDialogFilter.h"
#include "system/services/VSystem.h"

namespace {

bool KindAccepts(OSType kind, const VString& name, OSType type, bool byExtension)
{
    if (kind == kAnyFileKind)
        return true;
    const OSType macKind = gSystem->GetMacKindFromVirtualKind(kind);
    if (!byExtension)
        return type == macKind;
    // Many kinds share the type 'TEXT', so for them only the extension tells.
    if (type == macKind && (macKind != kTextFileKind || kind == kTextFileKind))
        return true;
    // Either the extension's own code equals the kind's, or the map leads from the extension to
    // this kind. A name without a usable extension gives 0 and matches nothing.
    const OSType extension = VSystem::GetWinKindFromExtension(name);
    return extension != 0
           && (extension == gSystem->GetWinKindFromVirtualKind(kind)
               || kind == gSystem->GetVirtualKindFromExtension(name));
}

} // namespace

bool VFileFilter::MAC_FilterFile(const VString& name, OSType type, const VFileDialogFilter* dialog) const
{
    return fKinds.empty() || std::ranges::any_of(fKinds, [&](const Kind& entry) {
               const bool byExtension = type == 0 || (dialog && dialog->IsKindForMappedExtension(entry.kind));
               return KindAccepts(entry.kind, name, type, byExtension);
           });
}

bool VFileFilter::MAC_FilterFile(const platform::FSRef& file, const VFileDialogFilter* dialog) const
{
    platform::CatalogInfo info;
    // A file whose details can't be read is shown rather than hidden.
    if (platform::FSGetCatalogInfo(file, info) != platform::noErr)
        return true;
    if (fKinds.empty())
        return fIdentifiers.empty();
    return MAC_FilterFile(VText(platform::GetItemName(file)), info.finder.type, dialog);
}

void VFileFilter::AddFileKind(OSType kind, OSType creator)
{
    if (gSystem->IsValidFileKind(kind))
        fKinds.push_back({kind, creator});
    // Stands outside the check above, so an unknown kind can be reported without being matched.
    if (fDefaultKind == 0)
        fDefaultKind = kind;
}

const VString* VFileFilter::GetNthUTIKind(int32_t position) const
{
    return position >= 1 && position <= GetUTIKindsCount() ? &fIdentifiers[position - 1] : nullptr;
}
