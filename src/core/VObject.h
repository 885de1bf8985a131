// The two roots of the toolbox: VObject for everything, IRefCountable for what several owners share.
#pragma once

#include "core/VError.h"
#include "core/memory/VHandle.h"
#include "platform/base/FourCC.h"

class VStream;

/// Objects live on the general heap. A class with a stored form overrides the two stream hooks; `tag` is 0 for the
/// payload alone, or a kind whose meaning the class decides.
class VObject {
public:
    virtual ~VObject() = default;

    /// Both answer kErrNotImplemented for a class without a stored form.
    virtual VError ReadFromStream(VStream* stream, OSType tag = 0);
    virtual VError WriteToStream(VStream* stream, OSType tag = 0) const;

    /// The handle stays the caller's. kErrEndOfData when it holds less than the class reads.
    virtual VError ReadFromHandle(VHandle handle, OSType tag = 0);
    /// A null `*handle` receives a new handle, which the caller owns. An existing one is overwritten from its start
    /// and never shortened.
    virtual VError WriteToHandle(VHandle* handle, OSType tag = 0) const;
    /// kErrEndOfData when the block holds less than the class reads.
    virtual VError ReadFromPtr(const void* block, int32_t size, OSType tag = 0);

    /// Describes the object in `text`, for a debugger.
    virtual VError _DebugDump(char* text, int32_t& length);
};

/// Starts with one reference, its creator's. A shared toolbox object derives from VObject first, then from this.
class IRefCountable {
public:
    void Retain() const { ++fRefCount; }
    /// Deletes the object with its last reference.
    void Release() const;
    int32_t GetRefCount() const { return fRefCount; }

protected:
    IRefCountable() = default;
    /// The count belongs to the object, not to its content: it is never copied.
    IRefCountable(const IRefCountable&) {}
    IRefCountable& operator=(const IRefCountable&) { return *this; }
    virtual ~IRefCountable() = default;

private:
    mutable int32_t fRefCount = 1;
};
