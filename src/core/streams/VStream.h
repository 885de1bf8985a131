// The one channel through which data is stored and exchanged: typed transfers over a few byte primitives.
// Use: open, transfer without testing, test GetLastError() once, close.
#pragma once

#include "core/VObject.h"
#include "core/streams/VFileErrorStack.h"

#include <memory>

class VValue;

/// A processor, and with it a form of data.
enum CpuKind : int16_t {
    kCpuUnchanged = -3, ///< For SetCpuKind only, like the next two.
    kCpuSwapped = -2,   ///< kCpuIntel.
    kCpuNative = -1,    ///< kCpuPowerPC, the form in which everything is stored by default.
    kCpu68K = 0,        ///< Big-endian, reals of 10 bytes.
    kCpuPowerPC = 1,    ///< Big-endian.
    kCpuIntel = 2,      ///< Little-endian.
};

/// Asked before each transfer of the stream that it watches.
class VStreamWatcher : public VObject {
public:
    /// True cancels the transfer and leaves kErrCancelled in the stream.
    virtual bool CancelsTransfer(uint32_t byteCount) = 0;
};

/// Numbers are native in memory, and stored big-endian unless the stream IsSwapped().
/// The error code is sticky: after a failure nothing moves and reads answer 0, until the stream is reopened or, for
/// kErrEndOfData, repositioned.
class VStream : public VObject {
public:
    VStream() = default;
    VStream(const VStream&) = delete;
    VStream& operator=(const VStream&) = delete;

    // The primitives, supplied by each kind of stream.

    /// Both start at position 0 and clear the error code.
    virtual VError OpenReading() = 0;
    virtual VError OpenWriting() = 0;
    /// Both leave kErrNotOpen as the error code. `truncate` cuts the storage to the end of the data.
    virtual VError CloseReading() = 0;
    virtual VError CloseWriting(bool truncate = true) = 0;
    virtual VError PutData(const void* bytes, uint32_t count) = 0;
    /// Reads up to `*count` bytes; `*count` becomes the number read.
    virtual VError GetData(void* bytes, uint32_t* count) = 0;
    virtual int32_t GetSize() = 0;
    /// -1 when the stream is closed or unusable.
    virtual int32_t GetPos() = 0;
    virtual VError SetSize(uint32_t size) = 0;
    /// Clears kErrEndOfData.
    virtual VError SetPos(uint32_t position) = 0;
    /// SetPos of the position plus the offset.
    virtual VError SetPosByOffset(int32_t offset);
    /// 1 + the offset of the first big-endian match at or after the position, or 0. The position stays.
    virtual int32_t FindByte(char value) = 0;
    virtual int32_t FindWord(int16_t value) = 0;
    virtual int32_t FindLong(int32_t value) = 0;

    // Single numbers.

    uint8_t GetByte();
    VError GetByte(char& value);
    int16_t GetWord();
    int32_t GetLong();
    uint32_t GetULong();
    int64_t GetLong8();
    /// Takes 10 bytes when the source kind is kCpu68K.
    double GetReal();

    VError PutByte(uint8_t value);
    VError PutWord(int16_t value);
    VError PutLong(int32_t value);
    VError PutLong8(int64_t value);
    /// Stores 10 bytes when the target kind is kCpu68K.
    VError PutReal(double value);
    VStream& operator<<(int16_t value);
    VStream& operator<<(double value);

    // Arrays. After a read `*count` is the number of whole items read. A negative or absurd count fails like data
    // that is missing (kErrEndOfData) or doesn't fit (kErrCannotGrow).

    VError GetBytes(void* bytes, int32_t* count);
    VError GetWords(int16_t* words, int32_t* count);
    VError GetWords(uint16_t* words, int32_t* count);
    VError GetWords(char16_t* words, int32_t* count);
    VError GetLongs(int32_t* longs, int32_t* count);
    VError GetReals(double* reals, int32_t* count);

    VError PutBytes(const void* bytes, int32_t count);
    VError PutWords(const int16_t* words, int32_t count);
    VError PutWords(const uint16_t* words, int32_t count);
    VError PutWords(const char16_t* words, int32_t count);
    VError PutLongs(const int32_t* longs, int32_t count);
    VError PutReals(const double* reals, int32_t count);

    /// Two upper-case hexadecimal digits for each byte.
    VError PutHexBytes(const void* bytes, int32_t count);
    /// The characters without their terminator. The watcher is not asked.
    VError PutCString(const char* text);

    // Values.

    /// With `withKind`, GetValue() can read it back. A value without a stream form answers kErrNotImplemented,
    /// which the stream doesn't keep.
    VError PutValue(const VValue& value, bool withKind = false);
    /// Reads a payload that was written without its kind. Throws std::bad_alloc when memory can't hold it.
    VError GetValue(VValue& value);
    /// Reads a kind and its payload. Null for a kind that can't be read this way, arrays among them. A value whose
    /// payload was damaged is still answered: test GetLastError(). Throws std::bad_alloc when memory can't hold it.
    std::unique_ptr<VValue> GetValue();

    // State.

    void SetCpuKind(CpuKind source, CpuKind target);
    void GetCpuKind(CpuKind& source, CpuKind& target) const;
    /// True when the data is little-endian: exactly one of the two kinds is kCpuIntel.
    bool IsSwapped() const { return (fSourceKind == kCpuIntel) != (fTargetKind == kCpuIntel); }

    VError GetLastError() const { return fError; }
    /// For a reader that finds damage: stops the stream with `error`, unless it has failed already. Answers the
    /// stream's code.
    VError Fail(VError error);
    /// How many bytes lie between the position and the end of the data.
    int32_t GetBytesLeft();
    /// Tests a stored length before anything is allocated for it: fails with kErrEndOfData, and answers false, unless
    /// that many bytes are left.
    bool ExpectBytes(int64_t count);

    VFileErrorStack& GetFileErrorStack() { return fFileErrors; }
    /// The watcher stays the caller's; null for none.
    void SetWatcher(VStreamWatcher* watcher) { fWatcher = watcher; }

protected:
    /// False when the code asks for a new open.
    bool IsUsable() const { return fError < kErrNotOpen; }

    VError fError = kErrNotOpen;
    VFileErrorStack fFileErrors;

private:
    bool MayTransfer(int64_t byteCount, VError refusal);
    void ReadItems(void* items, int32_t* count, uint32_t width);
    template <class T>
    T GetNumber();
    template <class T>
    VError PutNumber(T value);
    template <class T>
    VError GetNumbers(T* numbers, int32_t* count);
    template <class T>
    VError PutNumbers(const T* numbers, int32_t count);
    VError GetExtendedReals(double* reals, int32_t* count);
    VError PutExtendedReals(const double* reals, int32_t count);
    VError CombinedWith(VError valueResult) const;
    VError ThrowIfShort(VError valueResult) const;

    CpuKind fSourceKind = kCpuPowerPC;
    CpuKind fTargetKind = kCpuPowerPC;
    VStreamWatcher* fWatcher = nullptr;
};
