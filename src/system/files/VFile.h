// A file, existing or not, with its kind and creator and at most one open fork. Nothing fails at construction.
#pragma once

#include "system/files/VFile_Mac.h"
#include "system/files/VFolder.h"

class VFileStream;
class VFileTranslator;

class VFile : public VPath {
public:
    /// What GetSize answers for a file that doesn't exist.
    static constexpr uint32_t kNoSize = 0xFFFFFFFF;

    /// The kind is one of the file-kind map. With kind 0, the kind and the creator are read from the file.
    explicit VFile(const VString& path, OSType kind = 0, OSType creator = 0, int32_t reserved = 0);
    VFile(const VFolder& folder, const VString& name, OSType kind = 0, OSType creator = 0, int32_t reserved = 0);
    explicit VFile(const platform::FSRef& ref, OSType kind = 0, OSType creator = 0);
    /// Closes a fork that is still open, without flushing or translating.
    ~VFile() override;

    bool Exists() const override;
    void GetFullPath(VText& path) const override { path = fPath; }
    std::unique_ptr<VFolder> GetParent() const override { return fBackEnd.GetParent(); }
    bool IsAFolder() const override { return false; }
    bool MAC_GetFSSpec(platform::FSSpec* spec) const override { return fBackEnd.GetFSSpec(*spec); }
    void GetUnixPath(VText& path) const override { fBackEnd.GetUnixPath(path); }
    VError MakeWritableByAll() override { return fBackEnd.MakeWritableByAll(); }
    bool IsWritableByAll() override { return Exists() && fBackEnd.IsWritableByAnyone(); }
    /// Adds the bits to the file's mode.
    VError SetPermissions(uint16_t bits) { return fBackEnd.SetPermissions(bits, true); }

    OSType GetKind() const { return fKind; }
    OSType GetCreator() const { return fCreator; }
    bool IsTemplate() const;
    bool IsOpen() const { return fStatus >= kPathOpenRead; }
    bool IsOpenForWriting() const { return fStatus >= kPathOpenWrite; }

    /// kErrAlreadyOpen when this object is open or somebody else is writing the file.
    VError Open(FileAccess access, bool resourceFork = false);
    /// Flushes what was written, and closes the file whatever fails.
    VError Close(bool mustBeOpen = false);
    /// Leaves the new file open for reading and writing. To keep the old content safe, see CreateReplacement.
    VError Create(bool replace = false);
    VError Delete();

    // Saving safely: write the whole new content to a replacement, then let it take this file's place.

    /// A hidden file beside this one, of the same kind and creator, open for reading and writing. Whoever gives it
    /// up closes and deletes it. Null, with the reason in `error`, when it can't be made.
    std::unique_ptr<VFile> CreateReplacement(VError& error) const;
    /// Closes the replacement and moves it here in one step, whether or not this file exists; this file must be
    /// closed. On failure the old file is untouched and the replacement is deleted.
    VError ReplaceWith(VFile& replacement);

    // Unbuffered transfers. The count becomes the number read; fewer than asked is kErrEndOfData.

    virtual VError GetData(void* bytes, uint32_t* count);
    virtual VError PutData(const void* bytes, uint32_t count);
    virtual VError GetData(void* bytes, uint32_t& count, uint32_t position);
    virtual VError PutDataFix(const void* bytes, uint32_t count, uint32_t position);
    VError SetPos(uint32_t position);
    VError SetSize(uint32_t size);
    /// An open file answers for its open fork, with what its writer still holds.
    uint32_t GetSize(ForkType fork = kDataFork) const;

    /// Runs after the file, opened for writing, is closed. The previous translator is not deleted.
    void SetTranslator(VFileTranslator* translator, bool owned);
    /// kErrAlreadyOpen when another stream is the writer; null withdraws.
    VError SetWriter(VFileStream* writer);
    VFileStream* GetWriter() const { return fWriter; }

    VFileErrorStack& GetFileErrorStack() { return fErrors; }
    const VFile_Mac& GetBackEnd() const { return fBackEnd; }

private:
    void FinishConstruction();
    VError OpenFork(FileAccess access, bool resourceFork);
    VError FlushWriter();

    OSType fKind;
    OSType fCreator;
    VFileTranslator* fTranslator = nullptr;
    VFileStream* fWriter = nullptr;
    bool fOwnsTranslator = false;
    int32_t fReserved = 0;
    VFileErrorStack fErrors;
    mutable VFile_Mac fBackEnd{this};
};
