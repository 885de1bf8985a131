// An area's stored interface: a resource file in one handle, with copies of the resources that its commands, shortcuts
// and bars are built from. The user's arrangement is written into those copies, and the whole kept as one resource.
#include "core/memory/VMemoryMgr.h"
#include "core/utilities/ShortcutList.h"
#include "host/VEngine.h"
#include "host/areas/VPlugIn.h"
#include "host/areas/VPlugInDocMgr.h"
#include "host/package/ResourceDirectory.h"
#include "host/package/VPackage.h"
#include "system/resources/VMemResFile.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/docking/VStatusBar.h"

#include <cstring>
#include <utility>

namespace {

constexpr OSType kInterfaceResource = FourCC("DOCK");
constexpr OSType kVersionResource = FourCC("XDVE");
constexpr int16_t kVersionID = 0;

/// What is copied for an area that has no directory.
constexpr OSType kInterfaceKinds[] = {
    FourCC("XBAR"), FourCC("XBUT"), FourCC("XCAT"), FourCC("XCCH"), FourCC("XCHK"), FourCC("XCOM"),
    FourCC("XDOK"), FourCC("XDRP"), FourCC("XEDT"), FourCC("XIC#"), FourCC("XICO"), FourCC("XKEY"),
    FourCC("XKLI"), FourCC("XLCH"), FourCC("XMBA"), FourCC("XMBU"), FourCC("XMNU"), FourCC("XPRO"),
    FourCC("XRAD"), FourCC("XTH#"), FourCC("XTHM"), FourCC("XTXT"), FourCC("STR#"),
};

/// Where a stored interface may lie. The file may be null.
struct Place {
    VResourceFile* fFile;
    OSType fKind;
    const VString& fName;
};

VHandle Fetch(const Place& place)
{
    const ResHandle resource = place.fFile ? place.fFile->GetResource(place.fKind, place.fName) : nullptr;
    return resource ? place.fFile->DetachResHandle(resource) : nullptr;
}

void StoreAnew(const Place& place, VHandle blob)
{
    if (!place.fFile)
        return;
    const VHandleLock bytes(blob);
    place.fFile->DeleteResource(place.fKind, place.fName);
    place.fFile->CreateResource(place.fKind, kNoResourceID, &place.fName, bytes.GetData(),
                                static_cast<int32_t>(bytes.GetSize()));
    place.fFile->Save();
}

/// False when there is no such resource, or it can't take the blob's size.
bool StoreOver(const Place& place, VHandle blob)
{
    VResourceFile& file = *place.fFile;
    const ResHandle resource = file.GetResource(place.fKind, place.fName);
    if (!resource)
        return false;
    const VHandleLock bytes(blob);
    const bool fits = file.SetResHandleSize(resource, static_cast<int32_t>(bytes.GetSize()));
    if (fits) {
        std::memcpy(file.LockResHandle(resource), bytes.GetData(), bytes.GetSize());
        file.UnlockResHandle(resource);
        file.SaveResource(resource);
        file.Save();
    }
    file.ReleaseResource(resource);
    return fits;
}

bool IsOfCurrentVersion(VHandle blob, int16_t resID)
{
    VMemResFile file(blob, false);
    const ResourceData version(file, kVersionResource, kVersionID);
    const ResourceData directory(*gPackage->GetResFile(), kDirectoryResource, resID);
    return version && directory && version.Reader().I32() == directory.Reader().I32();
}

/// Only the first that is found counts, even when it is out of date.
VHandle FindCurrent(std::initializer_list<Place> places, int16_t resID)
{
    for (const Place& place : places) {
        const VHandle blob = Fetch(place);
        if (!blob)
            continue;
        if (IsOfCurrentVersion(blob, resID))
            return blob;
        gMemory->DisposeHandle(blob);
        break;
    }
    return nullptr;
}

void CopyResources(VResourceFile& source, const ResourceDirectory::Entry& entry, VResourceFile& target)
{
    VText name;
    for (int32_t index = source.CountResources(entry.fKind); index > 0; --index) {
        const int16_t id = source.GetResourceID(entry.fKind, index);
        if (!entry.Takes(id) || target.ResourceExists(entry.fKind, id))
            continue;
        source.GetResourceName(name, entry.fKind, id);
        const ResourceData data(source, entry.fKind, id);
        target.CreateResource(entry.fKind, id, &name, data.Bytes().data(), static_cast<int32_t>(data.Bytes().size()));
    }
}

/// Fills the dock's list, which follows its menu bar, status bar and count, with the bars in their present order.
bool SaveBarOrder(VResourceFile& file, int16_t resID, const std::vector<VToolBar*>& bars)
{
    const ResHandle dock = file.GetResource(kDockResource, resID);
    if (!dock)
        return false;
    const auto size = static_cast<size_t>(file.GetResHandleSize(dock));
    char* bytes = file.LockResHandle(dock);
    ByteReader header(bytes, size);
    const int16_t menuBarID = header.I16();
    header.Skip(sizeof(int16_t));
    int32_t slots = header.I16();

    size_t offset = 3 * sizeof(int16_t);
    for (const VToolBar* bar : bars) {
        if (bar->GetResID() == menuBarID || slots <= 0 || offset + sizeof(int16_t) > size)
            continue;
        StoreBig<int16_t>(bytes + offset, bar->GetResID());
        offset += sizeof(int16_t);
        --slots;
    }
    file.UnlockResHandle(dock);
    file.SaveResource(dock);
    file.ReleaseResource(dock);
    return true;
}

} // namespace

VHandle VPlugIn::MakeDefaultSettings(VResourceFile* source, const VString& name, int16_t resID)
{
    if (const VHandle ready = Fetch({source, kInterfaceResource, name}))
        return ready;
    const VHandle blob = gMemory->NewHandle();
    if (!blob)
        return nullptr;

    VMemResFile file(blob, true);
    const ResourceDirectory directory(ResourceData(*source, kDirectoryResource, resID).Reader());
    for (auto entry = directory.fEntries.rbegin(); entry != directory.fEntries.rend(); ++entry)
        CopyResources(*source, *entry, file);
    if (directory.fEntries.empty()) {
        for (const OSType kind : kInterfaceKinds)
            CopyResources(*source, {kind, kNoResourceID, kNoResourceID}, file);
    }
    char version[sizeof(int32_t)];
    StoreBig<int32_t>(version, directory.fVersion);
    file.CreateResource(kVersionResource, kVersionID, nullptr, version, sizeof version);
    file.Save();
    return blob;
}

OSType VPlugIn::GetInterfaceKind()
{
    if (fDialog)
        return kInterfaceResource;
    return GetDocMgr() ? GetDocMgr()->GetSignature() : 0;
}

VHandle VPlugIn::LoadInterface(const VString& interfaceName)
{
    const auto resID = static_cast<int16_t>(GetID());
    const OSType kind = GetInterfaceKind();
    VResourceFile* packageFile = gPackage->GetPrefsFile();
    VResourceFile* designFile = gEngine->GetDesignResFile();
    const VString& name = interfaceName.IsEmpty() ? fName : interfaceName;
    const Place home = fDialog ? Place{packageFile, kind, interfaceName} : Place{fPrefsFile, kind, fName};

    VHandle blob = fDialog ? FindCurrent({home}, resID)
                           : FindCurrent({{fPrefsFile, kind, name},
                                          home,
                                          {designFile, kind, name},
                                          {designFile, kind, fName},
                                          {packageFile, kind, fName}},
                                         resID);
    if (blob)
        return blob;
    blob = MakeDefaultSettings(gPackage->GetResFile(), home.fName, resID);
    if (blob)
        StoreAnew(home, blob);
    return blob;
}

void VPlugIn::BuildInterface(const VString& interfaceName)
{
    const VHandle blob = LoadInterface(interfaceName);
    if (!blob)
        return;
    if (const VHandle previous = std::exchange(fInterfaceData, blob))
        gMemory->DisposeHandle(previous);
    {
        const auto resID = static_cast<int16_t>(GetID());
        VMemResFile file(blob, false);
        fCommands.MakeCommands(&file, resID);
        BuildShortcutList(fShortcuts, &file, resID);
        if (const StPainter painter(*this); painter)
            MakeFloaters(painter, &file, resID);
    }
    if (GetMenuBar() && IsInExternalWindow())
        GetMenuBar()->EnableFullScreen(false);
    Redraw(RedrawMode::kInvalidate);
}

void VPlugIn::SaveInterface(const VString& interfaceName)
{
    if (!fInterfaceData || fOffscreen)
        return;
    {
        VMemResFile file(fInterfaceData, false);
        const std::vector<VToolBar*> bars = GetToolBars();
        if (!SaveBarOrder(file, static_cast<int16_t>(GetID()), bars))
            return;
        for (VToolBar* bar : bars)
            bar->SaveSettings(&file);
        if (GetStatusBar())
            GetStatusBar()->SaveSettings(&file);
    }
    const Place place{fPrefsFile ? fPrefsFile : gPackage->GetPrefsFile(), GetInterfaceKind(),
                      !fDialog && interfaceName.IsEmpty() ? fName : interfaceName};
    if (place.fFile && !StoreOver(place, fInterfaceData))
        StoreAnew(place, fInterfaceData);
}
