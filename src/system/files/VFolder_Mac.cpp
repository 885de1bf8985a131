/*
 * Points a folder object at a place on disk, either a standard folder or a classic volume, folder
 * number and name, and creates it on request. A successful lookup or creation ends in BecomeValid
 * with the reference the platform returned; platform errors leave through MapFileError.
 */
#include "system/files/VFolder_Mac.h"

#include "core/strings/ByteTexts.h"
#include "platform/files/Files.h"
#include "platform/intl/Encodings.h"
#include "system/files/VFolder.h"

VError VFolder_Mac::Init(eFolderKind kind)
{
    if (kind != kDocumentsFolder && kind != kTemporaryFolder)
        return kNoError;
    Forget();
    platform::FSRef ref;
    // Only the temporary folder is created when absent; a missing documents folder is reported as
    // an error.
    const platform::OSErr error = kind == kDocumentsFolder
                                      ? platform::FSFindFolder(platform::StandardFolder::kDocuments, false, ref)
                                      : platform::FSFindFolder(platform::StandardFolder::kTemporaryItems, true, ref);
    if (error == platform::noErr)
        BecomeValid(ref);
    return MapFileError(error);
}

VError VFolder_Mac::Init(int16_t volume, int32_t folderID, const uint8_t* name)
{
    constexpr size_t kMaxNameLength = 31;
    // A length byte of 40 still yields only the first 31 bytes, and a null name becomes an empty
    // one.
    const std::string_view bytes = name ? PStringView(name).substr(0, kMaxNameLength) : "";
    return Init(platform::FSSpec{volume, folderID, platform::MacRomanToUTF16(bytes)});
}

VError VFolder_Mac::_Create()
{
    if (fValid)
        return kNoError;
    // Creation needs the parent folder and the name kept in fRemembered; without them there is
    // nothing to create from.
    if (!fRemembered)
        return kErrNotFound;
    platform::FSRef ref;
    const VError error = MapFileError(platform::FSCreateDirectoryUnicode(fRemembered->folder, fRemembered->name, ref));
    if (error == kNoError)
        BecomeValid(ref);
    return error;
}

VPath* VFolder_Mac::_GetOwner() const
{
    return fOwner;
}
