/*
 * Keeps a folder's path text together with the back-end that reaches the disk. Construction and
 * SetPath set both and close the text with a colon. Exists looks at the disk on demand and caches
 * the answer in fStatus, which Create then relies on and updates.
 */
#include "system/files/VFolder.h"

VFolder::VFolder()
{
    EndPathWithColon();
}

VFolder::VFolder(const char* path, CharSet set)
    : VPath(path, set)
{
    SetPath(fPath);
}

VFolder::VFolder(const VString& path)
{
    SetPath(path);
}

VFolder::VFolder(const platform::FSRef& ref)
{
    fBackEnd.Init(ref);
    fBackEnd.GetHFSPath(fPath);
    EndPathWithColon();
}

VFolder::VFolder(int16_t volume, int32_t folderID, const uint8_t* name)
{
    if (volume == 0 && folderID == 0 && name) {
        fPath.FromMacPString(name);
        fBackEnd.Init(fPath);
    } else {
        fBackEnd.Init(volume, folderID, name);
        fBackEnd.GetHFSPath(fPath);
    }
    EndPathWithColon();
}

VFolder::VFolder(const VFolder& other)
    : VPath(other)
{
    fBackEnd.Init(other.fBackEnd);
}

void VFolder::EndPathWithColon()
{
    if (!fPath.View().ends_with(u':'))
        fPath += u':';
}

void VFolder::SetPath(const VString& path)
{
    fBackEnd.Init(path);
    fPath = path;
    fStatus = kPathUnknown;
    EndPathWithColon();
}

bool VFolder::Exists() const
{
    // The disk is asked only while the status is unknown; SetPath makes it unknown again.
    if (bool isFolder = false; fStatus == kPathUnknown)
        fStatus = !fBackEnd.CheckIfExists(&isFolder) ? kPathMissing : isFolder ? kPathClosed : kPathOfOtherNature;
    return fStatus >= kPathClosed;
}

VError VFolder::Create(bool replace)
{
    if (ExistsButIsBad() || (Exists() && !replace))
        return kErrAlreadyExists;
    if (Exists()) {
        if (const VError error = fBackEnd._Delete())
            return error;
        // Set before creating, so that a failed _Create leaves the folder known as missing.
        fStatus = kPathMissing;
    }
    const VError error = fBackEnd._Create();
    if (error == kNoError)
        fStatus = kPathClosed;
    return error;
}
