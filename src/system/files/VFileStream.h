// The buffered stream over one fork of a file. It uses a file that is open as it is, and otherwise opens and closes
// it. Writing overwrites from the start: the fork shrinks only through SetSize.
#pragma once

#include "core/streams/VStream.h"

#include <string_view>

class VFile;

class VFileStream : public VStream {
public:
    /// The file stays the caller's and must outlive the stream.
    explicit VFileStream(VFile* file, bool resourceFork = false);
    /// Bytes that were not written out are dropped: call CloseWriting first.
    ~VFileStream() override;

    /// kErrTooLarge for a fork of more than 2 GB, which the stream's positions can't reach.
    VError OpenReading() override;
    VError OpenWriting() override;
    VError CloseReading() override;
    /// Answers the first failure since the stream was opened.
    VError CloseWriting(bool truncate = true) override;
    VError PutData(const void* bytes, uint32_t count) override;
    VError GetData(void* bytes, uint32_t* count) override;
    int32_t GetSize() override { return static_cast<int32_t>(fSize); }
    int32_t GetPos() override;
    VError SetSize(uint32_t size) override;
    VError SetPos(uint32_t position) override;
    VError SetPosByOffset(int32_t offset) override { return SetPos(fPosition + static_cast<uint32_t>(offset)); }
    int32_t FindByte(char value) override;
    int32_t FindWord(int16_t value) override;
    int32_t FindLong(int32_t value) override;

    /// Lasts until the next close. 0 means the default before an open, and no buffer after it.
    VError SetBufferSize(uint32_t size);
    /// Hands the buffered bytes to the file.
    VError FlushOut();

private:
    bool OpenFile(bool writing);
    void Start(bool writing);
    VError Finish();
    void AllocateBuffer(bool limitToSize);
    void ReleaseBuffer();
    bool BufferSpans(uint32_t position, uint32_t count, uint32_t length) const;
    void ReadBehindWriter(void* bytes, uint32_t& count);
    void ReadDirectly(void* bytes, uint32_t& count);
    void Refill(uint32_t& count);
    void WriteDirectly(const void* bytes, uint32_t count, uint32_t position);
    int32_t Find(std::string_view pattern);

    bool fOpenedFile = false;
    bool fOpen = false;
    bool fWriting = false;
    bool fResourceFork;
    VFile* fFile;
    uint32_t fPosition = 0;
    uint32_t fSize = 0;
    uint32_t fBufferStart = 0;
    uint32_t fBufferFill = 0; ///< The valid bytes when reading; those not yet in the file when writing.
    uint32_t fBufferSize = 0;
    char* fBuffer = nullptr;
};
