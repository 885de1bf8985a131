/*
 * Keeps a file's state in fStatus and passes the disk work to fBackEnd. Exists asks the disk while
 * the status is unknown; opening, closing, creating and deleting then move it on, and the access
 * checks compare it by order. To save without risk to the old content, call CreateReplacement,
 * write to the file it returns, and hand that to ReplaceWith. A stream set as writer may hold
 * bytes not yet in the file, so reading and seeking flush it first.
 */
#include "system/files/VFile.h"

#include "platform/files/Files.h"
#include "system/files/VFileStream.h"
#include "system/files/VFileTranslator.h"
#include "system/services/VSystem.h"

namespace {

constexpr uint16_t kOwnerReadWrite = 0600;

} // namespace

VFile::VFile(const VString& path, OSType kind, OSType creator, int32_t reserved)
    : VPath(path)
    , fKind(kind)
    , fCreator(creator)
    , fReserved(reserved)
{
    fBackEnd.Init(path);
    FinishConstruction();
}

VFile::VFile(const VFolder& folder, const VString& name, OSType kind, OSType creator, int32_t reserved)
    : VPath(folder, name)
    , fKind(kind)
    , fCreator(creator)
    , fReserved(reserved)
{
    fBackEnd.Init(folder, name);
    FinishConstruction();
}

VFile::VFile(const platform::FSRef& ref, OSType kind, OSType creator)
    : fKind(kind)
    , fCreator(creator)
{
    fBackEnd.Init(ref);
    fBackEnd.GetHFSPath(fPath);
    FinishConstruction();
}

VFile::~VFile()
{
    if (fOwnsTranslator)
        delete fTranslator;
}

// The error stack is attached before the kind is read, as that is the first call that may need it.
void VFile::FinishConstruction()
{
    fBackEnd.SetFileErrorStack(&fErrors);
    if (fKind == 0)
        fBackEnd.ReadKindAndCreator(&fKind, &fCreator);
}

bool VFile::Exists() const
{
    // The answer is cached: a file removed by someone else still counts as existing until the
    // status becomes unknown again.
    if (bool isFolder = false; fStatus == kPathUnknown)
        fStatus = !fBackEnd.CheckIfExists(&isFolder) ? kPathMissing : isFolder ? kPathOfOtherNature : kPathClosed;
    return fStatus >= kPathClosed;
}

bool VFile::IsTemplate() const
{
    return gSystem->IsTemplateFileKind(fKind);
}

VError VFile::OpenFork(FileAccess access, bool resourceFork)
{
    const VError error = fBackEnd.Open(access, resourceFork);
    // The open states must follow kPathClosed in the order of the FileAccess values, because the
    // access is added as a number.
    if (error == kNoError)
        fStatus = static_cast<PathStatus>(int32_t{kPathClosed} + access);
    return error;
}

VError VFile::Open(FileAccess access, bool resourceFork)
{
    if (IsOpen())
        return kErrAlreadyOpen;
    if (!Exists())
        return kErrNotFound;
    if (access != kBestAccess)
        return OpenFork(access, resourceFork);
    // Goes from the widest use to the narrowest and keeps the first that works. The separate
    // errors are dropped in favour of kErrCannotOpen.
    for (const FileAccess attempt : {kSharedAccess, kReadWriteAccess, kWriteAccess, kReadAccess}) {
        if (OpenFork(attempt, resourceFork) == kNoError)
            return kNoError;
    }
    return kErrCannotOpen;
}

VError VFile::Close(bool mustBeOpen)
{
    if (!IsOpen())
        return mustBeOpen ? kErrNotOpen : kNoError;
    // Taken before the status changes, since IsOpenForWriting reads it. The translator below needs
    // the answer once the file is closed.
    const bool written = IsOpenForWriting();
    const VError flushError = written ? fBackEnd.Flush() : kNoError;
    const VError closeError = fBackEnd.Close();
    fStatus = kPathClosed;
    // A failed flush is reported ahead of a failed close, as it means lost data. Either one keeps
    // the translator from running on incomplete content.
    if (flushError || closeError)
        return flushError ? flushError : kErrCannotClose;
    return written && fTranslator && !fTranslator->DoTranslation() ? kErrTranslationFailed : kNoError;
}

VError VFile::Create(bool replace)
{
    if (IsOpen() || (Exists() && !replace))
        return kErrAlreadyExists;
    if (Exists() && Delete() != kNoError)
        return kErrCannotDelete;
    const VError error = fBackEnd.CreateAsDataFile(true);
    fStatus = error ? kPathUnknown : kPathOpenReadWrite;
    return error;
}

VError VFile::Delete()
{
    if (IsOpen())
        return kErrAlreadyOpen;
    if (!Exists())
        return kErrNotFound;
    // Set before the attempt, so that Exists asks the disk again whether the deletion works or
    // fails.
    fStatus = kPathUnknown;
    return fBackEnd._Delete();
}

// The scratch file's place is derived from this file's, which need not exist yet. Where it does,
// its mode is carried over with owner access added, so a read-only 0444 gives 0644 and the content
// can still be written.
std::unique_ptr<VFile> VFile::CreateReplacement(VError& error) const
{
    const auto place = fBackEnd.GetPlace();
    if (!place) {
        error = kErrNotFound;
        return nullptr;
    }
    // A save that was cut short, by a crash or a kill, left its scratch file behind; the next save takes it away.
    platform::RemoveStaleScratch(*place);
    const platform::FSRef scratch = platform::GetScratchPlace(*place);
    auto replacement = std::make_unique<VFile>(scratch, fKind, fCreator);
    try {
        error = replacement->Create(false);
        if (error)
            return nullptr;
        // The new content must never be open to more readers than the old.
        if (uint16_t mode = 0; fBackEnd.GetPermissions(mode) == kNoError)
            replacement->fBackEnd.SetPermissions(mode | kOwnerReadWrite, false);
    } catch (...) {
        // Without the memory to finish, the scratch file, which nobody else names, goes again.
        replacement.reset();
        platform::FSDeleteObject(scratch);
        throw;
    }
    return replacement;
}

// Closing comes first because it flushes: a full disk shows up here, while the old file is still
// in place. Close marks the replacement closed even when it fails, so the Delete below isn't
// refused.
VError VFile::ReplaceWith(VFile& replacement)
{
    VError error = replacement.Close();
    if (error == kNoError)
        error = IsOpen() ? kErrAlreadyOpen : replacement.fBackEnd.Replace(fBackEnd);
    if (error) {
        replacement.fBackEnd.SetPermissions(kOwnerReadWrite, true);
        replacement.Delete();
        return error;
    }
    // The replacement's file has moved here, so that object must look again, while this one now
    // names an existing, closed file.
    replacement.fStatus = kPathUnknown;
    fStatus = kPathClosed;
    // The new content is already in place at this point; a failed translation doesn't bring the
    // old file back.
    return fTranslator && !fTranslator->DoTranslation() ? kErrTranslationFailed : kNoError;
}

/// Lets a reader see what the writing stream still holds. The mark stays where it is.
VError VFile::FlushWriter()
{
    if (!IsOpen())
        return kErrNotOpen;
    if (!fWriter)
        return kNoError;
    // Flushing writes through the same back end and can move its mark, so the position is saved
    // and restored.
    const int64_t mark = fBackEnd.GetPos();
    fWriter->FlushOut();
    return fBackEnd.SetPos(mark);
}

VError VFile::GetData(void* bytes, uint32_t* count)
{
    FlushWriter();
    return fBackEnd.GetData(bytes, count);
}

VError VFile::PutData(const void* bytes, uint32_t count)
{
    return IsOpenForWriting() ? fBackEnd.PutData(bytes, count) : kErrNoWriteAccess;
}

VError VFile::GetData(void* bytes, uint32_t& count, uint32_t position)
{
    if (const VError error = SetPos(position)) {
        // Keeps the caller from taking the number it asked for as the number read.
        count = 0;
        return error;
    }
    return GetData(bytes, &count);
}

// Seeks in the back end rather than through SetPos, so it doesn't flush the writer. The mark moves
// even when PutData then refuses for lack of write access.
VError VFile::PutDataFix(const void* bytes, uint32_t count, uint32_t position)
{
    const VError error = fBackEnd.SetPos(position);
    return error ? error : PutData(bytes, count);
}

VError VFile::SetPos(uint32_t position)
{
    const VError error = FlushWriter();
    return error ? error : fBackEnd.SetPos(position);
}

VError VFile::SetSize(uint32_t size)
{
    return IsOpenForWriting() ? fBackEnd.SetSize(size) : kErrNoWriteAccess;
}

uint32_t VFile::GetSize(ForkType fork) const
{
    if (!Exists())
        return kNoSize;
    // With a writer set, the stream gives the size and the fork asked for is ignored.
    return static_cast<uint32_t>(fWriter ? fWriter->GetSize() : fBackEnd.GetSize(fork));
}

void VFile::SetTranslator(VFileTranslator* translator, bool owned)
{
    fTranslator = translator;
    fOwnsTranslator = owned;
}

VError VFile::SetWriter(VFileStream* writer)
{
    // Setting the same stream again is fine. A different one has to wait until the first is
    // withdrawn with null, or two buffers would compete for one file.
    if (writer && fWriter && writer != fWriter)
        return kErrAlreadyOpen;
    fWriter = writer;
    return kNoError;
}
