// A stream over a handle of `gMemory`, which stays locked from open to close.
#pragma once

#include "core/streams/VMemoryStream.h"

/// The destructor neither closes the stream nor disposes of the handle.
class VHandleStream : public VMemoryStream {
public:
    /// Uses `*handle`; when that is null it receives a new empty handle, which the caller owns. Without a variable
    /// the new handle is reached through GetHandle().
    explicit VHandleStream(VHandle* handle = nullptr);

    VHandle GetHandle() const { return fHandle; }

    /// kErrCannotLock for an empty handle.
    VError OpenReading() override;
    /// Writing overwrites an existing content from its start and never shortens it.
    VError OpenWriting() override;
    /// Both answer the code that was pending.
    VError CloseReading() override;
    VError CloseWriting(bool truncate = true) override;
    /// A gap left by SetPos beyond the end is filled with zeros.
    VError PutData(const void* bytes, uint32_t count) override;
    VError GetData(void* bytes, uint32_t* count) override;
    VError SetSize(uint32_t size) override;

private:
    void Start(bool forWriting);
    VError Close();
    void Lock();
    void Unlock();
    bool Resize(uint64_t capacity);

    VHandle fHandle;
    char* fContent = nullptr; ///< Not null while this stream holds a lock.
    bool fIsWriting = false;
};
