// A host BLOB read in place: locked while the stream lives, and never copied.
#pragma once

#include "core/streams/VPtrStream.h"
#include "platform/memory/Handles.h"

class LockedBlob {
public:
    /// The handle is not null.
    explicit LockedBlob(platform::Handle blob)
        : fBlob(Lock(blob))
        , fStream(*fBlob, platform::GetHandleSize(fBlob))
    {
    }
    LockedBlob(const LockedBlob&) = delete;
    LockedBlob& operator=(const LockedBlob&) = delete;
    ~LockedBlob() { platform::HUnlock(fBlob); }

    VPtrStream& GetStream() { return fStream; }

private:
    static platform::Handle Lock(platform::Handle blob)
    {
        platform::HLock(blob);
        return blob;
    }

    platform::Handle fBlob;
    VPtrStream fStream;
};
