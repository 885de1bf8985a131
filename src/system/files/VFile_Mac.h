// The back-end of a file: its one open fork, and its type and creator on disk.
#pragma once

#include "platform/files/Fork.h"
#include "system/files/VFileObject_Mac.h"

class VFile;

enum FileAccess : int32_t {
    kBestAccess = 0, ///< For VFile::Open only.
    kReadAccess = 1,
    kWriteAccess = 2,
    kReadWriteAccess = 3,
    kSharedAccess = 4,
};

enum ForkType : int32_t { kDataFork = 0, kResourceFork = 1, kBothForks = 2 };

/// Failures of the fork, of creation and of reading the kind are recorded in the error stack.
class VFile_Mac : public VFileObject_Mac {
public:
    explicit VFile_Mac(VFile* owner = nullptr)
        : fOwner(owner)
    {
    }

    void SetFileErrorStack(VFileErrorStack* errors) { fErrors = errors; }

    /// With the type, creator and stationery flag that the owner's kind asks for.
    VError _Create() override;
    VPath* _GetOwner() const override;
    VError CreateAsDataFile(bool open);
    VError Delete() { return _Delete(); }
    /// Moves this closed file to the place of `target`, in one step.
    VError Replace(VFile_Mac& target);
    /// A file without a type takes the kind of its extension, or 0.
    VError ReadKindAndCreator(OSType* kind, OSType* creator);
    /// The type that the file carries itself; 0 for one without, as files from other programs and on disks that keep
    /// no types are.
    OSType ReadOwnType() const;

    VError Open(FileAccess access, bool resourceFork);
    VError Close();
    VError Flush();
    VError GetData(void* bytes, uint32_t* count);
    VError PutData(const void* bytes, uint32_t count);
    /// Without `fromStart` the mark stays where it is.
    VError SetPos(int64_t position, bool fromStart = true);
    int64_t GetPos() const { return fFork.GetPosition(); }
    /// Of the open fork, whichever is asked for; -1 on failure.
    int64_t GetSize(ForkType fork) const;
    VError SetSize(int64_t size);

private:
    void Forget() override;
    VError Report(platform::OSErr error) const { return MapFileError(error, fErrors); }

    VFile* fOwner;
    platform::Fork fFork;
    VFileErrorStack* fErrors = nullptr;
};
