/*
 * Reads and writes one fork through a POSIX descriptor, at a mark kept here instead of the
 * kernel's file position. Open decides whether writing is allowed, and the other operations check
 * that state before they touch the disk. A missing resource fork opened for reading has no
 * descriptor and behaves as an empty one. A table shared by all forks can make chosen operations
 * fail on purpose.
 */
#include "platform/files/Fork.h"

#include "platform/files/Posix.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

struct PlannedFailure {
    OSErr error = noErr;
    int successes = 0;
};

// Indexed by FileOperation, so a new operation needs a larger array. The default entry has no
// error and lets everything through.
std::array<PlannedFailure, 4> gPlannedFailures;

OSErr PlannedError(FileOperation operation)
{
    PlannedFailure& plan = gPlannedFailures[static_cast<size_t>(operation)];
    // With an error of -34 and 2 successes, two calls pass and the third and later ones give -34
    // until the plan is changed.
    if (plan.successes == 0)
        return plan.error;
    --plan.successes;
    return noErr;
}

/// Only another writer refuses; a disk without locks doesn't.
bool ClaimForWriting(int descriptor, ForkPermission permission)
{
    // flock belongs to the opened file, not the process, so two forks of one process exclude each
    // other too. Shared writers coexist but keep out an exclusive one.
    const int lock = permission == ForkPermission::kSharedReadWrite ? LOCK_SH : LOCK_EX;
    return flock(descriptor, lock | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

} // namespace

OSErr Fork::Open(const FSRef& file, bool resourceFork, ForkPermission permission)
{
    if (fOpen)
        return permErr;
    const bool writing = permission != ForkPermission::kRead;
    struct stat status;
    if (stat(file.NativePath().c_str(), &status) != 0)
        return posix::LastError();
    if (!S_ISREG(status.st_mode))
        return notAFileErr;
    // The file's own mode decides, for its resource fork as well.
    if (writing && posix::IsLocked(status.st_mode))
        return fLckdErr;

    const std::string path = resourceFork ? ResourceForkPath(file) : file.NativePath();
    const int access = writing ? O_RDWR : O_RDONLY;
    // A link in the side file's place is not followed, and only writing creates the side file.
    const int sideFile = resourceFork ? O_NOFOLLOW | (writing ? O_CREAT : 0) : 0;
    const int descriptor = open(path.c_str(), access | sideFile | O_CLOEXEC, status.st_mode & 0666);
    const bool emptyResourceFork = resourceFork && !writing && errno == ENOENT;
    if (descriptor < 0 && !emptyResourceFork)
        return posix::LastError();
    if (writing && !ClaimForWriting(descriptor, permission)) {
        close(descriptor);
        return permErr;
    }
    fDescriptor = descriptor;
    fMark = 0;
    fOpen = true;
    fWritable = writing;
    return noErr;
}

OSErr Fork::Close()
{
    fOpen = fWritable = false;
    if (fDescriptor < 0)
        return noErr;
    // The descriptor is given up before the result is known, so a second Close, as from the
    // destructor, does nothing. A planned failure is reported only after the real close.
    const OSErr error = posix::Check(close(std::exchange(fDescriptor, -1)));
    return error ? error : PlannedError(FileOperation::kClose);
}

OSErr Fork::Read(void* bytes, uint32_t& count)
{
    const uint32_t wanted = std::exchange(count, 0);
    if (!fOpen)
        return fnOpnErr;
    // At mark 6 of a 10-byte fork, a request for 8 gets 4, then 0: count is 4, the mark 10 and the
    // result eofErr.
    while (count < wanted) {
        const ssize_t got =
            fDescriptor < 0 ? 0 : pread(fDescriptor, static_cast<char*>(bytes) + count, wanted - count, fMark);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0 ? eofErr : posix::LastError();
        count += static_cast<uint32_t>(got);
        fMark += got;
    }
    return noErr;
}

OSErr Fork::Write(const void* bytes, uint32_t count)
{
    if (!fWritable)
        return fnOpnErr;
    if (const OSErr error = PlannedError(FileOperation::kWrite))
        return error;
    for (uint32_t done = 0; done < count;) {
        // One call may write less than asked. After a failure the mark stands behind the bytes
        // that did get written.
        const ssize_t put = pwrite(fDescriptor, static_cast<const char*>(bytes) + done, count - done, fMark);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return put == 0 ? dskFulErr : posix::LastError();
        done += static_cast<uint32_t>(put);
        fMark += put;
    }
    return noErr;
}

OSErr Fork::SetPosition(int64_t position)
{
    int64_t size = 0;
    if (const OSErr error = GetSize(size))
        return error;
    // In a fork of 100 bytes, 120 goes to 100 and -5 goes to 0, both with eofErr.
    fMark = std::clamp<int64_t>(position, 0, size);
    return fMark == position ? noErr : eofErr;
}

OSErr Fork::GetSize(int64_t& size) const
{
    if (!fOpen)
        return fnOpnErr;
    // Zeroed so that a fork without a descriptor has size 0.
    struct stat status = {};
    if (fDescriptor >= 0 && fstat(fDescriptor, &status) != 0)
        return posix::LastError();
    size = status.st_size;
    return noErr;
}

OSErr Fork::SetSize(int64_t size)
{
    if (!fWritable)
        return fnOpnErr;
    if (const OSErr error = PlannedError(FileOperation::kSetSize))
        return error;
    if (ftruncate(fDescriptor, size) != 0)
        return posix::LastError();
    // Shortening pulls the mark back to the new end; growing leaves it.
    fMark = std::min(fMark, size);
    return noErr;
}

OSErr Fork::Flush()
{
    if (!fWritable)
        return fOpen ? noErr : fnOpnErr;
    const OSErr error = PlannedError(FileOperation::kFlush);
    return error ? error : posix::Check(fdatasync(fDescriptor));
}

void FailFileOperation(FileOperation operation, OSErr error, int successes)
{
    gPlannedFailures[static_cast<size_t>(operation)] = {error, successes};
}

void ClearFileFailures()
{
    gPlannedFailures = {};
}

} // namespace platform
