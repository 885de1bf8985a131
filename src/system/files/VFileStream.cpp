/*
 * Moves bytes between a caller and one fork of a VFile through a single buffer, which holds
 * read-ahead for a reader and pending output for a writer. Opening borrows or opens the file,
 * takes its size and allocates the buffer; Finish undoes this for both kinds of close. A failure
 * stays in fError and stops later transfers, though a reader can leave the end of data through
 * SetPos. A writer registers itself with the VFile, so that readers of the same object flush it
 * and bypass their own buffers.
 */
#include "system/files/VFileStream.h"

#include "core/memory/VMemoryMgr.h"
#include "platform/base/BigEndian.h"
#include "system/files/VFile.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr uint32_t kDefaultBufferSize = 0x10000;
constexpr uint32_t kSearchWindowSize = 0x10000;
constexpr uint32_t kSmallSearchWindowSize = 1024;

// Lays the value out with its high byte first, so that 0x0102 is searched for as the bytes 01 02
// whatever the processor's own order.
template <class T>
std::string StoredBytes(T value)
{
    std::string bytes(sizeof value, 0);
    StoreBig<T>(bytes.data(), value);
    return bytes;
}

} // namespace

VFileStream::VFileStream(VFile* file, bool resourceFork)
    : fResourceFork(resourceFork)
    , fFile(file)
{
}

VFileStream::~VFileStream()
{
    if (fOpen)
        Finish();
}

bool VFileStream::OpenFile(bool writing)
{
    // A file that is already open is used with the access it has. fOpenedFile then stays false,
    // which is how Finish knows to leave it open.
    if (fFile->IsOpen())
        return true;
    fError = fFile->Open(writing ? kWriteAccess : kReadAccess, fResourceFork);
    fOpenedFile = fError == kNoError;
    return fOpenedFile;
}

void VFileStream::Start(bool writing)
{
    fError = kNoError;
    fOpen = true;
    fWriting = writing;
    fPosition = 0;
    fSize = fFile->GetSize();
    // A size that SetBufferSize stored before the open is kept; only 0 takes the default.
    if (fBufferSize == 0)
        fBufferSize = kDefaultBufferSize;
    AllocateBuffer(!writing);
}

VError VFileStream::OpenReading()
{
    if (fOpen)
        return kErrAlreadyOpen;
    if (!fFile)
        return kErrNotFound;
    if (!OpenFile(false))
        return kErrCannotOpen;
    // Positions read as signed 32-bit numbers: a larger file would read as empty, or as only its first bytes.
    if (fFile->GetBackEnd().GetSize(fResourceFork ? kResourceFork : kDataFork) > INT32_MAX) {
        // Closes only what this call opened; a file that was open before stays open.
        if (std::exchange(fOpenedFile, false))
            fFile->Close(true);
        return kErrTooLarge;
    }
    Start(false);
    return fError;
}

VError VFileStream::OpenWriting()
{
    if (fOpen || (fFile && fFile->GetWriter()))
        return kErrAlreadyOpen;
    if (!fFile || !OpenFile(true))
        return kErrCannotOpen;
    // A file that was open before may have been opened for reading only.
    if (!fFile->IsOpenForWriting())
        return kErrNoWriteAccess;
    Start(true);
    fFile->SetWriter(this);
    return fError;
}

/// Closes the stream, and the file if the stream opened it; answers the file's code.
VError VFileStream::Finish()
{
    if (fWriting)
        fFile->SetWriter(nullptr);
    ReleaseBuffer();
    fOpen = fWriting = false;
    // Later transfers meet this code in their first check and stop there.
    fError = kErrNotOpen;
    return std::exchange(fOpenedFile, false) ? fFile->Close(true) : kNoError;
}

VError VFileStream::CloseReading()
{
    if (!fOpen)
        return fError;
    if (fWriting)
        return kErrCannotRead;
    // Must be read before Finish overwrites fError. When the stream opened the file, only the
    // result of closing counts; for a borrowed file, which Finish doesn't close, the reading error
    // is answered.
    const VError pending = fOpenedFile ? kNoError : fError;
    const VError closeError = Finish();
    return pending ? pending : closeError;
}

VError VFileStream::CloseWriting(bool truncate)
{
    if (!fOpen)
        return fError;
    if (!fWriting)
        return kErrCannotWrite;
    // The three steps run even if an earlier one fails, so the file is released in any case, and
    // the earliest failure is answered. fSize starts as the old size, so 100 bytes written over a
    // fork of 300 leave 300 even with `truncate`.
    const VError writeError = FlushOut();
    const VError sizeError = truncate ? fFile->SetSize(fSize) : kNoError;
    const VError closeError = Finish();
    return writeError ? writeError : sizeError ? sizeError : closeError;
}

void VFileStream::AllocateBuffer(bool limitToSize)
{
    if (fBufferSize == 0)
        return;
    // A reader needs no more than the whole fork: 10 bytes for a fork of 10. When memory is short
    // the size is halved until a block is granted.
    fBufferSize = std::min(fBufferSize, limitToSize ? fSize : VMemoryMgr::kMaxBlockSize);
    while (fBufferSize > 0 && !(fBuffer = gMemory->NewPtr(static_cast<int32_t>(fBufferSize))))
        fBufferSize /= 2;
    if (!fBuffer && fSize != 0)
        fError = kErrMemoryFull;
}

void VFileStream::ReleaseBuffer()
{
    if (fBuffer)
        gMemory->DisposePtr(std::exchange(fBuffer, nullptr));
    fBufferStart = fBufferFill = fBufferSize = 0;
}

VError VFileStream::SetBufferSize(uint32_t size)
{
    // Pending bytes must go out first, because ReleaseBuffer forgets them.
    FlushOut();
    ReleaseBuffer();
    fBufferSize = size;
    if (fOpen)
        AllocateBuffer(!fWriting);
    return fError;
}

/// Whether the bytes lie within the first `length` bytes of the buffer.
bool VFileStream::BufferSpans(uint32_t position, uint32_t count, uint32_t length) const
{
    // The sum is made in 64 bits: an offset of 10 plus a count of 0xFFFFFFFF would wrap to 9 in 32
    // bits and seem to fit. Readers pass the fill as `length`, writers the capacity.
    return position >= fBufferStart && uint64_t{position - fBufferStart} + count <= length;
}

VError VFileStream::GetData(void* bytes, uint32_t* count)
{
    if (fError)
        return fError;
    if (fWriting)
        return kErrCannotRead;
    // With a writer on the file, the buffered bytes may be out of date.
    if (fFile->GetWriter()) {
        ReadBehindWriter(bytes, *count);
    } else if (*count > fBufferSize) {
        ReadDirectly(bytes, *count);
    } else if (*count > 0) {
        // A request that is only partly buffered isn't pieced together: the buffer is filled anew
        // from the position.
        if (!BufferSpans(fPosition, *count, fBufferFill))
            Refill(*count);
        std::copy_n(fBuffer + (fPosition - fBufferStart), *count, static_cast<char*>(bytes));
        fPosition += *count;
    }
    return fError;
}

void VFileStream::ReadBehindWriter(void* bytes, uint32_t& count)
{
    // Dropped so that old bytes aren't served once the writer has gone. The size is taken after
    // the flush, since pending bytes may have lengthened the file.
    fBufferFill = 0;
    fFile->GetWriter()->FlushOut();
    fSize = fFile->GetSize();
    fError = fFile->SetSize(fSize);
    if (fError)
        count = 0;
    else
        ReadDirectly(bytes, count);
}

void VFileStream::ReadDirectly(void* bytes, uint32_t& count)
{
    fError = fFile->GetData(bytes, count, fPosition);
    if (fError == kNoError)
        fPosition += count;
}

/// Fills the buffer from the position on, and lowers `count` to what it then holds.
void VFileStream::Refill(uint32_t& count)
{
    fBufferStart = fPosition;
    fBufferFill = fBufferSize;
    const VError error = fFile->GetData(fBuffer, fBufferFill, fPosition);
    if (error != kNoError && error != kErrEndOfData)
        fBufferFill = 0;
    // A short fill is an error only if it can't satisfy the request. Reading 200 bytes twice from
    // a fork of 300 fills 300 first, without error; the second fill gets 100, lowers `count` to
    // 100 and sets kErrEndOfData.
    if (fBufferFill < count) {
        count = fBufferFill;
        fError = error;
    }
}

VError VFileStream::PutData(const void* bytes, uint32_t count)
{
    if (fError)
        return fError;
    if (!fWriting)
        return kErrCannotWrite;
    // Keeps the end of the write from wrapping round in 32 bits.
    if (count > UINT32_MAX - fPosition)
        return fError = kErrTooLarge;
    // SetSize may have left the position beyond the end.
    if (fPosition > fSize && SetPos(fPosition))
        return fError;
    // Pending bytes form one unbroken run, so a write that starts before it or passes the buffer's
    // capacity sends it out first.
    if (!BufferSpans(fPosition, count, fBufferSize) && FlushOut())
        return fError;

    if (fBufferFill == 0)
        fBufferStart = fPosition;
    // After a flush the buffer starts at the position, so only a write larger than the whole
    // buffer goes straight to the file.
    if (BufferSpans(fPosition, count, fBufferSize)) {
        std::copy_n(static_cast<const char*>(bytes), count, fBuffer + (fPosition - fBufferStart));
        // A write after a step back may end inside the run: with 100 bytes pending, 20 bytes at
        // offset 10 leave the fill at 100.
        fBufferFill = std::max(fBufferFill, fPosition - fBufferStart + count);
    } else {
        WriteDirectly(bytes, count, fPosition);
        if (fError)
            return fError;
    }
    fPosition += count;
    fSize = std::max(fSize, fPosition);
    return kNoError;
}

void VFileStream::WriteDirectly(const void* bytes, uint32_t count, uint32_t position)
{
    const VError error = fFile->PutDataFix(bytes, count, position);
    if (error == kNoError)
        return;
    fError = error;
    // The stream takes a copy of the file's newest error record into its own list.
    const VFileErrorStack& errors = fFile->GetFileErrorStack();
    if (const VFileError* newest = errors.GetFileError(errors.GetCount()))
        fFileErrors.Add(*newest);
}

VError VFileStream::FlushOut()
{
    if (fError <= kNoError && fWriting && fBufferFill > 0) {
        WriteDirectly(fBuffer, fBufferFill, fBufferStart);
        // The buffer is emptied even if the write failed, so the same bytes aren't sent twice.
        fBufferStart = fPosition;
        fBufferFill = 0;
    }
    return fError;
}

int32_t VFileStream::GetPos()
{
    return fOpen && (fError == kNoError || fError == kErrEndOfData) ? static_cast<int32_t>(fPosition) : -1;
}

VError VFileStream::SetPos(uint32_t position)
{
    // Only a reader's end of data is forgiven; for a writer every code means lost bytes.
    if (!fOpen || (fError != kNoError && (fWriting || fError != kErrEndOfData)))
        return fError;
    fPosition = position;
    // A reader's position moves even beyond the end. In a fork of 300, 300 is accepted and 301
    // gives kErrEndOfData, which a later move back clears.
    if (!fWriting)
        return fError = position > fSize ? kErrEndOfData : kNoError;
    // A position past the pending run would leave a gap of undefined bytes in the buffer.
    if (position > fBufferStart + fBufferFill && FlushOut())
        return fError;
    if (position > fSize) {
        fError = fFile->SetSize(position);
        if (fError == kNoError)
            fSize = position;
    }
    return fError;
}

VError VFileStream::SetSize(uint32_t size)
{
    if (fError)
        return fError;
    if (!fWriting)
        return kErrCannotWrite;
    fSize = size;
    // Cuts pending bytes beyond the new end, which a later flush would otherwise write back. With
    // 100 pending from 50 on, a size of 80 keeps 30 and a size of 40 keeps none.
    fBufferFill = size > fBufferStart ? std::min(fBufferFill, size - fBufferStart) : 0;
    return fError = fFile->SetSize(size);
}

int32_t VFileStream::FindByte(char value)
{
    return Find({&value, 1});
}

int32_t VFileStream::FindWord(int16_t value)
{
    return Find(StoredBytes(value));
}

int32_t VFileStream::FindLong(int32_t value)
{
    return Find(StoredBytes(value));
}

// Answers the match's offset from the start of the fork plus 1, so that 0 can mean no match. The
// stream's position isn't moved.
int32_t VFileStream::Find(std::string_view pattern)
{
    if (fError || fWriting)
        return 0;
    const auto width = static_cast<uint32_t>(pattern.size());
    // Past the buffer, the search reads windows of its own: large ones when there is memory for them, since a search
    // through a file of gigabytes that holds no match reads all of it.
    char small[kSmallSearchWindowSize];
    const std::unique_ptr<char[]> large(new (std::nothrow) char[kSearchWindowSize]);
    char* const scratch = large ? large.get() : small;
    const uint32_t windowSize = large ? kSearchWindowSize : kSmallSearchWindowSize;
    for (uint32_t start = fPosition; uint64_t{start} + width <= fSize;) {
        std::string_view window;
        if (BufferSpans(start, width, fBufferFill)) {
            window = std::string_view(fBuffer, fBufferFill).substr(start - fBufferStart, fSize - start);
        } else {
            uint32_t count = std::min(windowSize, fSize - start);
            const VError error = fFile->GetData(scratch, count, start);
            if ((error != kNoError && error != kErrEndOfData) || count < width)
                return 0;
            window = {scratch, count};
        }
        if (const size_t found = window.find(pattern); found != window.npos)
            return static_cast<int32_t>(start + found + 1);
        // Consecutive windows overlap by one byte less than the pattern, so a match across the
        // edge is found: 4 bytes in a window of 65536 advance the start by 65533.
        start += static_cast<uint32_t>(window.size()) - width + 1;
    }
    return 0;
}
