// The package's preferences file, and the files that the areas of one kind share.
#include "host/package/VPackage.h"

#include "host/VEngine.h"
#include "host/package/ResourceDirectory.h"
#include "system/files/VFile.h"
#include "system/files/VFolder.h"
#include "system/resources/VMacResFile.h"

#include <algorithm>

namespace {

/// The path of an item of the host's preferences folder; empty when there is no such folder.
VText PathInPrefsFolder(const VString& name)
{
    VText path;
    if (const std::unique_ptr<VFolder> folder = gEngine->GetPrefsFolder())
        folder->GetFullPath(path);
    if (path.IsEmpty())
        return path;
    // A folder's full path may come without its closing separator; the name goes inside the folder, not beside it.
    if (path.GetChar(path.GetLength()) != u':')
        path += VText(":");
    path += name;
    return path;
}

std::unique_ptr<VResourceFile> OpenSharedFile(const VString& path)
{
    auto file = std::make_unique<VMacResFile>(path, true);
    // A file that didn't open is given up here, so callers need to test only for null.
    if (!file->IsValid())
        return nullptr;
    VFile(path).MakeWritableByAll();
    return file;
}

void AddResource(VResourceFile& file, OSType kind, int16_t id, const VString& name, const ResourceData& data)
{
    file.CreateResource(kind, id, &name, data.Bytes().data(), static_cast<int32_t>(data.Bytes().size()));
}

void CopyResources(VResourceFile& source, VResourceFile& target, const ResourceDirectory::Entry& entry)
{
    // When a whole kind is taken, the target first loses all it has of it, including resources
    // that the source no longer contains. With a range, only IDs present in the source are
    // replaced: for 128 to 130 and a source with 128, 130 and 200, the first two are copied and a
    // 129 in the target stays.
    if (entry.TakesAll())
        target.DeleteResources(entry.fKind);
    const int32_t count = source.CountResources(entry.fKind);
    for (int32_t index = 1; index <= count; ++index) {
        const int16_t id = source.GetResourceID(entry.fKind, index);
        if (!entry.Takes(id))
            continue;
        VText name;
        source.GetResourceName(name, entry.fKind, id);
        // The old resource goes first, so that the ID isn't in the file twice.
        target.DeleteResource(entry.fKind, id);
        AddResource(target, entry.fKind, id, name, ResourceData(source, entry.fKind, id));
    }
}

} // namespace

VResourceFile* VPackage::GetPrefsFile()
{
    if (!fPrefsFile)
        MakePrefsFile();
    return fPrefsFile.get();
}

void VPackage::MakePrefsFile()
{
    // A file that is already open is kept and only checked for an update. If opening fails, the
    // field stays null, which is what lets GetPrefsFile try again.
    if (!fPrefsFile) {
        VText name;
        name += fName;
        name += VText(" Prefs");
        if (const VText path = PathInPrefsFolder(name); !path.IsEmpty())
            fPrefsFile = OpenSharedFile(path);
    }
    if (fPrefsFile)
        UpdatePrefsFile();
}

void VPackage::UpdatePrefsFile()
{
    const ResourceData ours(*fResFile, fResFile->GetResource(kDirectoryResource, fName));
    // A plug-in without a directory under its name has nothing to copy, and the file stays as it
    // is.
    if (!ours)
        return;
    const ResourceDirectory directory(ours.Reader());
    // Only a higher version of ours leads to copying: stored 2 and ours 3 updates the file, while
    // stored 3 and ours 3 or 2 leaves it alone, along with any changes made in it since.
    if (const ResourceData stored(*fPrefsFile, fPrefsFile->GetResource(kDirectoryResource, fName));
        stored && ResourceDirectory(stored.Reader()).fVersion >= directory.fVersion)
        return;

    fPrefsFile->DeleteResource(kDirectoryResource, fName);
    AddResource(*fPrefsFile, kDirectoryResource, kNoResourceID, fName, ours);
    for (const ResourceDirectory::Entry& entry : directory.fEntries)
        CopyResources(*fResFile, *fPrefsFile, entry);
}

std::unique_ptr<VResourceFile> VPackage::MakePlugInPrefsFile(const VString& kindName)
{
    VText path = PathInPrefsFolder(kindName);
    if (path.IsEmpty())
        return nullptr;
    VFolder folder(path);
    // Rights are widened only on a folder made here; one that already existed keeps its own. The
    // second test of Exists then catches a failed creation.
    if (!folder.Exists() && folder.Create() == kNoError)
        folder.MakeWritableByAll();
    if (!folder.Exists())
        return nullptr;

    VText structureName;
    gEngine->GetStructureName(structureName);
    folder.GetFullPath(path);
    path += structureName;
    return OpenSharedFile(path);
}

VResourceFile* VPackage::OpenPlugInPrefsFile(int16_t key, const VString& kindName)
{
    // Only the key is compared. `kindName` matters just for the first user, whose call makes the
    // file.
    const auto shared = std::ranges::find(fPlugInPrefsFiles, key, &SharedPrefsFile::fKey);
    if (shared != fPlugInPrefsFiles.end()) {
        ++shared->fUsers;
        return shared->fFile.get();
    }
    std::unique_ptr<VResourceFile> file = MakePlugInPrefsFile(kindName);
    if (!file)
        return nullptr;
    // The entries may move as the vector grows, but each file stays where it is behind its
    // unique_ptr, so pointers already handed out remain valid.
    fPlugInPrefsFiles.push_back({key, 1, std::move(file)});
    return fPlugInPrefsFiles.back().fFile.get();
}

void VPackage::ClosePlugInPrefsFile(VResourceFile* file)
{
    const auto shared = std::ranges::find(fPlugInPrefsFiles, file, [](const auto& entry) { return entry.fFile.get(); });
    // An unknown or null pointer matches no entry and is ignored. The last user's close erases the
    // entry and destroys the file with it, so each open needs exactly one close.
    if (shared != fPlugInPrefsFiles.end() && --shared->fUsers == 0)
        fPlugInPrefsFiles.erase(shared);
}
