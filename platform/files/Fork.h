// One open fork of a file. A fork has one writer at a time, even within a process, unless all writers share it.
#pragma once

#include "platform/files/Paths.h"

namespace platform {

enum class ForkPermission { kRead = 1, kWrite = 2, kReadWrite = 3, kSharedReadWrite = 4 };

class Fork {
public:
    Fork() = default;
    Fork(const Fork&) = delete;
    Fork& operator=(const Fork&) = delete;
    ~Fork() { Close(); }

    /// A file without any write bit is locked, for the superuser too. A missing resource fork is empty.
    OSErr Open(const FSRef& file, bool resourceFork, ForkPermission permission);
    /// The fork is closed even when this fails.
    OSErr Close();
    bool IsOpen() const { return fOpen; }

    /// Reads at the mark. `count` becomes the number read; fewer than asked is the end-of-file error.
    OSErr Read(void* bytes, uint32_t& count);
    OSErr Write(const void* bytes, uint32_t count);
    /// A mark beyond the end goes to the end and is the end-of-file error.
    OSErr SetPosition(int64_t position);
    int64_t GetPosition() const { return fMark; }
    OSErr GetSize(int64_t& size) const;
    /// Added bytes are zero.
    OSErr SetSize(int64_t size);
    /// Returns once what was written is on the disk.
    OSErr Flush();

private:
    int fDescriptor = -1; ///< Also -1 while a missing resource fork is read.
    int64_t fMark = 0;
    bool fOpen = false;
    bool fWritable = false;
};

enum class FileOperation { kWrite, kSetSize, kFlush, kClose };

/// For tests: after `successes` more operations of the kind, every further one fails with `error`.
void FailFileOperation(FileOperation operation, OSErr error, int successes = 0);
void ClearFileFailures();

} // namespace platform
