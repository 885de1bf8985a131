// The manager of relocatable blocks (handles) and fixed blocks (pointers), and the plain block operations.
#pragma once

#include "core/VError.h"
#include "core/memory/VHandle.h"

class VString;

/// An invalid handle is answered with null, 0, false or nothing, and leaves kErrInvalidHandle as the last error.
class VMemoryMgr {
public:
    /// A handle of the platform's own memory manager.
    using TrueHandle = char**;

    /// No block is larger; a request beyond it is refused with kErrMemoryFull.
    static constexpr uint32_t kMaxBlockSize = INT32_MAX;

    VMemoryMgr() = default;
    VMemoryMgr(const VMemoryMgr&) = delete;
    VMemoryMgr& operator=(const VMemoryMgr&) = delete;
    virtual ~VMemoryMgr() = default;

    /// All forms answer null when there is no memory.
    virtual VHandle NewHandle();
    virtual VHandle NewHandle(const void* bytes, int32_t length) = 0;
    virtual VHandle NewHandle(VHandle original) = 0;
    /// The content is undefined. With a granularity, the block keeps spare room up to the next multiple of it.
    virtual VHandle NewHandle(uint32_t size, uint16_t granularity = 0) = 0;
    /// Always null: handles are not made from strings.
    virtual VHandle NewHandle(const VString& text);
    virtual VHandle NewHandleClear(uint32_t size, uint16_t granularity = 0) = 0;
    virtual void DisposeHandle(VHandle handle) = 0;

    /// The content's address, fixed until the matching unlock. Null, and not locked, for a handle of size 0.
    virtual char* LockHandle(VHandle handle) = 0;
    virtual void UnlockHandle(VHandle handle) = 0;

    virtual uint32_t GetHandleSize(VHandle handle) = 0;
    /// False, and nothing changes, when the handle is locked or there is no memory.
    virtual bool SetHandleSize(VHandle handle, uint32_t size) = 0;
    /// The same; added bytes are zero.
    virtual bool SetHandleSizeClear(VHandle handle, uint32_t size) = 0;
    virtual bool IsLocked(VHandle handle) = 0;

    /// Ends the handle and gives the platform's block behind it to the caller, spare room included.
    virtual TrueHandle ForgetTrueHandle(VHandle handle, bool unused = false) = 0;
    /// A new handle that owns a block of the platform.
    virtual VHandle InsertTrueHandle(TrueHandle block, bool unused = false) = 0;

    /// A fixed block with a copy of the handle's content.
    virtual char* NewPtr(VHandle original) = 0;
    virtual char* NewPtr(int32_t size) = 0;
    virtual char* NewPtrClear(int32_t size) = 0;
    virtual void DisposePtr(void* block) = 0;
    virtual int32_t GetFreeMemory() = 0;

    /// Handles are not really shared: a further reference is a copy, and dropping one disposes of it.
    virtual VHandle IncrementHandleRefCount(VHandle handle);
    virtual void DecrementHandleRefCount(VHandle handle);
    virtual int32_t GetHandleRefCount(VHandle handle);

    VError GetLastError() const { return fLastError; }

    /// A count below 1 touches nothing.
    static void Fill(void* block, int32_t count, uint8_t value);
    static void Clear(void* block, int32_t count) { Fill(block, count, 0); }
    /// A negative count compares nothing and answers false.
    static bool EqualBlocks(const void* first, const void* second, int32_t count);

protected:
    VError fLastError = kNoError;
};

/// Lives from the toolbox's start-up to its shut-down.
extern VMemoryMgr* gMemory;

/// The source comes first; the two ranges may overlap.
void CopyBlock(const void* source, void* target, size_t count);

/// Keeps a handle of `gMemory` locked for a scope. An empty or invalid handle gives no data and size 0.
class VHandleLock {
public:
    explicit VHandleLock(VHandle handle)
        : fHandle(handle)
        , fData(gMemory->LockHandle(handle))
    {
    }
    VHandleLock(const VHandleLock&) = delete;
    VHandleLock& operator=(const VHandleLock&) = delete;
    ~VHandleLock()
    {
        if (fData)
            gMemory->UnlockHandle(fHandle);
    }

    char* GetData() const { return fData; }
    uint32_t GetSize() const { return fData ? gMemory->GetHandleSize(fHandle) : 0; }

private:
    VHandle fHandle;
    char* fData;
};
