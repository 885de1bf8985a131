/*
 * Carries out file operations as platform calls, on the item's reference or on its one open fork.
 * Creating and replacing move the object between a remembered place and a valid reference, while
 * reading, writing and positioning need a successful Open first and otherwise answer kErrNotOpen.
 * Report turns platform codes into the program's own and passes them the owner's error stack.
 */
#include "system/files/VFile_Mac.h"

#include "platform/files/Files.h"
#include "system/files/VFile.h"
#include "system/services/VSystem.h"

void VFile_Mac::Forget()
{
    // The fork belongs to the item being dropped, so it is closed before the reference goes.
    fFork.Close();
    VFileObject_Mac::Forget();
}

VPath* VFile_Mac::_GetOwner() const
{
    return fOwner;
}

VError VFile_Mac::_Create()
{
    // An existing file counts as success and is left untouched.
    if (fValid)
        return kNoError;
    if (!fRemembered || !fOwner)
        return Report(platform::fnfErr);
    const OSType type = gSystem->GetMacKindFromVirtualKind(fOwner->GetKind());
    // A kind without a Mac counterpart is itself written as the type.
    const platform::FinderInfo info{type ? type : fOwner->GetKind(), fOwner->GetCreator(), fOwner->IsTemplate()};
    platform::FSRef ref;
    const VError error = Report(platform::FSCreateFileUnicode(fRemembered->folder, fRemembered->name, info, ref));
    if (error == kNoError)
        BecomeValid(ref);
    return error;
}

VError VFile_Mac::CreateAsDataFile(bool open)
{
    const VError error = _Create();
    return error == kNoError && open ? Open(kReadWriteAccess, false) : error;
}

VError VFile_Mac::Replace(VFile_Mac& target)
{
    auto place = target.GetPlace();
    if (!fValid || !place)
        return kErrNotFound;
    // Once the content has moved, nothing may fail: the file would hold it while the save said it had failed.
    std::optional<Place> left = PlaceOfRef();
    if (const VError error = target.Report(platform::FSReplaceObject(fRef, *place)))
        return error;
    // The two objects swap roles: this one is now missing but remembers its old folder and name,
    // and `target` holds the existing file.
    BecomeMissing(std::move(left));
    target.BecomeValid(std::move(*place));
    return kNoError;
}

VError VFile_Mac::ReadKindAndCreator(OSType* kind, OSType* creator)
{
    *kind = *creator = 0;
    platform::CatalogInfo info;
    // A missing file is answered directly, without a record in the error stack. Both results are
    // already 0 by then.
    if (const VError error = fValid ? Report(platform::FSGetCatalogInfo(fRef, info)) : kErrNotFound)
        return error;
    const VText name(platform::GetItemName(fRef));
    *kind = info.finder.type ? gSystem->GetVirtualKindFromMacKind(info.finder.type, info.finder.isStationery, &name)
                             : gSystem->GetVirtualKindFromExtension(name);
    *creator = info.finder.creator;
    return kNoError;
}

OSType VFile_Mac::ReadOwnType() const
{
    platform::CatalogInfo info;
    // Bypasses Report, so a failure here leaves no record and reads as no type.
    return fValid && platform::FSGetCatalogInfo(fRef, info) == platform::noErr ? info.finder.type : 0;
}

VError VFile_Mac::Open(FileAccess access, bool resourceFork)
{
    if (!fValid)
        return kErrNotFound;
    if (fFork.IsOpen())
        return kErrAlreadyOpen;
    // kBestAccess is refused here. The other values are cast as they are, so they must keep the
    // numbers of platform::ForkPermission.
    if (access < kReadAccess || access > kSharedAccess)
        return kErrNotImplemented;
    return Report(fFork.Open(fRef, resourceFork, static_cast<platform::ForkPermission>(access)));
}

VError VFile_Mac::Close()
{
    return fFork.IsOpen() ? Report(fFork.Close()) : kErrNotOpen;
}

VError VFile_Mac::Flush()
{
    return fFork.IsOpen() ? Report(fFork.Flush()) : kErrNotOpen;
}

VError VFile_Mac::GetData(void* bytes, uint32_t* count)
{
    if (fFork.IsOpen())
        return Report(fFork.Read(bytes, *count));
    *count = 0;
    return kErrNotOpen;
}

VError VFile_Mac::PutData(const void* bytes, uint32_t count)
{
    return fFork.IsOpen() ? Report(fFork.Write(bytes, count)) : kErrNotOpen;
}

VError VFile_Mac::SetPos(int64_t position, bool fromStart)
{
    return fFork.IsOpen() ? Report(fFork.SetPosition(fromStart ? position : GetPos())) : kErrNotOpen;
}

int64_t VFile_Mac::GetSize(ForkType fork) const
{
    if (int64_t size = 0; fFork.IsOpen())
        return Report(fFork.GetSize(size)) == kNoError ? size : -1;
    platform::CatalogInfo info;
    if (!fValid || platform::FSGetCatalogInfo(fRef, info) != platform::noErr)
        return -1;
    // Each term drops out when only the other fork is wanted: 300 data and 50 resource bytes give
    // 300, 50 or, for kBothForks, 350.
    return (fork == kResourceFork ? 0 : info.dataSize) + (fork == kDataFork ? 0 : info.resourceSize);
}

VError VFile_Mac::SetSize(int64_t size)
{
    return fFork.IsOpen() ? Report(fFork.SetSize(size)) : kErrNotOpen;
}
