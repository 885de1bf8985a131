/*
 * Moves typed numbers between memory and the byte primitives that a derived stream supplies. A
 * transfer of numbers or byte arrays first passes MayTransfer, which stops it for a pending error,
 * an impossible size or a cancelling watcher. Numbers to be written are converted in a copy, so
 * the caller's data stays as it was; numbers read are converted after they arrive. The outcome
 * goes into fError, which blocks the transfers that follow. SetCpuKind governs byte order and the
 * size of a real, so call it before the data concerned.
 */
#include "core/streams/VStream.h"

#include "core/memory/VAutoDispose.h"
#include "core/memory/VMemoryMgr.h"
#include "platform/base/BigEndian.h"
#include "platform/math/Extended80.h"

#include <algorithm>
#include <bit>
#include <cstring>

using platform::kExtended80Size;

namespace {

/// Turns a number in memory into its stored form, and back.
template <class T>
T InOtherForm(T value, bool isLittleEndianData)
{
    // The same step converts both ways, since swapping twice restores the value. On a
    // little-endian machine, big-endian data is swapped and little-endian data is not.
    return isLittleEndianData == (std::endian::native == std::endian::little) ? value : ByteSwapped(value);
}

/// Room for the stored form of an array, so that the caller's data stays untouched. Null without memory.
class Scratch {
public:
    // Up to 1024 bytes, for example 128 doubles of 8 bytes, need no allocation. The cast holds
    // because callers pass sizes that MayTransfer has limited to INT32_MAX.
    explicit Scratch(int64_t size)
        : fIsSmall(size <= int64_t{sizeof fSmall})
        , fLarge(fIsSmall ? nullptr : gMemory->NewPtr(static_cast<int32_t>(size)))
    {
    }

    char* Get() { return fIsSmall ? fSmall : fLarge.Get(); }

private:
    char fSmall[1024];
    // Must stay declared before fLarge, whose initialiser reads it.
    bool fIsSmall;
    VAutoDispose fLarge;
};

CpuKind Resolved(CpuKind wanted, CpuKind current)
{
    switch (wanted) {
    case kCpuNative: return kCpuPowerPC;
    case kCpuSwapped: return kCpuIntel;
    case kCpuUnchanged: return current;
    default: return wanted;
    }
}

} // namespace

void VStream::SetCpuKind(CpuKind source, CpuKind target)
{
    fSourceKind = Resolved(source, fSourceKind);
    fTargetKind = Resolved(target, fTargetKind);
}

void VStream::GetCpuKind(CpuKind& source, CpuKind& target) const
{
    source = fSourceKind;
    target = fTargetKind;
}

VError VStream::SetPosByOffset(int32_t offset)
{
    // Unsigned sums let a negative offset wrap to the right place: 10 and -4 give 6. A move before
    // the start gives a huge position instead, which an open VPtrStream answers with
    // kErrEndOfData.
    return SetPos(static_cast<uint32_t>(GetPos()) + static_cast<uint32_t>(offset));
}

VError VStream::Fail(VError error)
{
    if (fError == kNoError)
        fError = error;
    return fError;
}

int32_t VStream::GetBytesLeft()
{
    const int32_t position = GetPos();
    return position < 0 ? 0 : std::max(GetSize() - position, 0);
}

bool VStream::ExpectBytes(int64_t count)
{
    if (fError == kNoError && (count < 0 || count > GetBytesLeft()))
        fError = kErrEndOfData;
    return fError == kNoError;
}

/// The gate of every typed transfer. `refusal` is the code for a count that no stream can move.
bool VStream::MayTransfer(int64_t byteCount, VError refusal)
{
    if (fError != kNoError)
        return false;
    // The range is tested before the watcher is asked, so the cast to 32 bits loses nothing.
    if (byteCount < 0 || byteCount > INT32_MAX)
        fError = refusal;
    else if (fWatcher && fWatcher->CancelsTransfer(static_cast<uint32_t>(byteCount)))
        fError = kErrCancelled;
    return fError == kNoError;
}

/// Reads stored items unconverted, once MayTransfer has agreed.
void VStream::ReadItems(void* items, int32_t* count, uint32_t width)
{
    uint32_t byteCount = *count * width;
    // At the end of the data, whole items still count: 10 bytes left for three longs give 2,
    // though a memory stream has then moved past all 10. After other errors the count is 0.
    fError = GetData(items, &byteCount);
    *count = fError == kNoError || fError == kErrEndOfData ? static_cast<int32_t>(byteCount / width) : 0;
}

template <class T>
T VStream::GetNumber()
{
    if (!MayTransfer(sizeof(T), kErrEndOfData))
        return 0;
    T value = 0;
    uint32_t count = sizeof value;
    fError = GetData(&value, &count);
    // The bytes of a number cut short are dropped and 0 is answered, so only the error code tells
    // a failure from a stored 0.
    return fError == kNoError ? InOtherForm(value, IsSwapped()) : 0;
}

template <class T>
VError VStream::PutNumber(T value)
{
    const T stored = InOtherForm(value, IsSwapped());
    return PutBytes(&stored, sizeof stored);
}

template <class T>
VError VStream::GetNumbers(T* numbers, int32_t* count)
{
    if (fError != kNoError)
        return fError;
    if (MayTransfer(*count * int64_t{sizeof(T)}, kErrEndOfData))
        ReadItems(numbers, count, sizeof(T));
    else
        *count = 0;
    // Runs after an end of data too, so that the items that did arrive are converted; a refused
    // transfer has set the count to 0.
    for (int32_t i = 0; i < *count; ++i)
        numbers[i] = InOtherForm(numbers[i], IsSwapped());
    return fError;
}

template <class T>
VError VStream::PutNumbers(const T* numbers, int32_t count)
{
    // Computed in 64 bits, so that 600,000,000 longs give 2,400,000,000 bytes, which MayTransfer
    // refuses, and not an overflowed product.
    const int64_t byteCount = count * int64_t{sizeof(T)};
    if (!MayTransfer(byteCount, kErrCannotGrow))
        return fError;
    // Numbers that are stored as they lie in memory need no copy.
    if (InOtherForm(T{1}, IsSwapped()) == T{1})
        return fError = PutData(numbers, static_cast<uint32_t>(byteCount));
    Scratch scratch(byteCount);
    char* stored = scratch.Get();
    if (!stored)
        return Fail(kErrMemoryFull);
    for (int32_t i = 0; i < count; ++i) {
        const T number = InOtherForm(numbers[i], IsSwapped());
        std::memcpy(stored + i * sizeof(T), &number, sizeof(T));
    }
    return fError = PutData(stored, static_cast<uint32_t>(byteCount));
}

VError VStream::GetExtendedReals(double* reals, int32_t* count)
{
    if (fError != kNoError)
        return fError;
    const int64_t byteCount = *count * int64_t{kExtended80Size};
    // A refused count asks for 0 bytes, which the small buffer covers, so the null test below
    // reacts to a failed allocation alone.
    Scratch scratch(MayTransfer(byteCount, kErrEndOfData) ? byteCount : 0);
    if (!scratch.Get())
        Fail(kErrMemoryFull);
    if (fError == kNoError)
        ReadItems(scratch.Get(), count, kExtended80Size);
    else
        *count = 0;
    for (int32_t i = 0; i < *count; ++i) {
        const double real = platform::ExtendedToDouble(scratch.Get() + i * kExtended80Size);
        // The swap acts on the 8-byte double after the conversion, not on the 10 stored bytes;
        // PutExtendedReals mirrors this by swapping before it converts.
        reals[i] = IsSwapped() ? ByteSwapped(real) : real;
    }
    return fError;
}

VError VStream::PutExtendedReals(const double* reals, int32_t count)
{
    const int64_t byteCount = count * int64_t{kExtended80Size};
    if (!MayTransfer(byteCount, kErrCannotGrow))
        return fError;
    Scratch scratch(byteCount);
    if (!scratch.Get())
        return Fail(kErrMemoryFull);
    for (int32_t i = 0; i < count; ++i)
        platform::DoubleToExtended(IsSwapped() ? ByteSwapped(reals[i]) : reals[i], scratch.Get() + i * kExtended80Size);
    return fError = PutData(scratch.Get(), static_cast<uint32_t>(byteCount));
}

uint8_t VStream::GetByte()
{
    return GetNumber<uint8_t>();
}

VError VStream::GetByte(char& value)
{
    value = GetNumber<char>();
    return fError;
}

int16_t VStream::GetWord()
{
    return GetNumber<int16_t>();
}

int32_t VStream::GetLong()
{
    return GetNumber<int32_t>();
}

uint32_t VStream::GetULong()
{
    return GetNumber<uint32_t>();
}

int64_t VStream::GetLong8()
{
    return GetNumber<int64_t>();
}

double VStream::GetReal()
{
    if (fSourceKind != kCpu68K)
        return GetNumber<double>();
    // Stays 0 when fewer than 10 bytes arrive, because GetExtendedReals then converts no item.
    double real = 0;
    int32_t count = 1;
    GetExtendedReals(&real, &count);
    return real;
}

VError VStream::PutByte(uint8_t value)
{
    return PutNumber(value);
}

VError VStream::PutWord(int16_t value)
{
    return PutNumber(value);
}

VError VStream::PutLong(int32_t value)
{
    return PutNumber(value);
}

VError VStream::PutLong8(int64_t value)
{
    return PutNumber(value);
}

VError VStream::PutReal(double value)
{
    return fTargetKind == kCpu68K ? PutExtendedReals(&value, 1) : PutNumber(value);
}

VStream& VStream::operator<<(int16_t value)
{
    PutWord(value);
    return *this;
}

VStream& VStream::operator<<(double value)
{
    PutReal(value);
    return *this;
}

VError VStream::GetBytes(void* bytes, int32_t* count)
{
    if (MayTransfer(*count, kErrEndOfData))
        ReadItems(bytes, count, 1);
    else
        *count = 0;
    return fError;
}

VError VStream::GetWords(int16_t* words, int32_t* count)
{
    return GetNumbers(words, count);
}

VError VStream::GetWords(uint16_t* words, int32_t* count)
{
    return GetNumbers(words, count);
}

VError VStream::GetWords(char16_t* words, int32_t* count)
{
    return GetNumbers(words, count);
}

VError VStream::GetLongs(int32_t* longs, int32_t* count)
{
    return GetNumbers(longs, count);
}

VError VStream::GetReals(double* reals, int32_t* count)
{
    return fSourceKind == kCpu68K ? GetExtendedReals(reals, count) : GetNumbers(reals, count);
}

VError VStream::PutBytes(const void* bytes, int32_t count)
{
    // A negative count is refused here, before PutData would take it as a huge unsigned one.
    if (MayTransfer(count, kErrCannotGrow))
        fError = PutData(bytes, count);
    return fError;
}

VError VStream::PutWords(const int16_t* words, int32_t count)
{
    return PutNumbers(words, count);
}

VError VStream::PutWords(const uint16_t* words, int32_t count)
{
    return PutNumbers(words, count);
}

VError VStream::PutWords(const char16_t* words, int32_t count)
{
    return PutNumbers(words, count);
}

VError VStream::PutLongs(const int32_t* longs, int32_t count)
{
    return PutNumbers(longs, count);
}

VError VStream::PutReals(const double* reals, int32_t count)
{
    return fTargetKind == kCpu68K ? PutExtendedReals(reals, count) : PutNumbers(reals, count);
}

VError VStream::PutHexBytes(const void* bytes, int32_t count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Asks the watcher once for the whole text, two characters a byte; the loop then stops at the
    // first pair that fails.
    if (!MayTransfer(2 * int64_t{count}, kErrCannotGrow))
        return fError;
    for (int32_t i = 0; i < count && fError == kNoError; ++i) {
        // Unsigned, so that the shift yields an index from 0 to 15: 0xA7 gives 10 and 7, written
        // as A7.
        const uint8_t byte = static_cast<const uint8_t*>(bytes)[i];
        const char digits[] = {kDigits[byte >> 4], kDigits[byte & 0xF]};
        fError = PutData(digits, sizeof digits);
    }
    return fError;
}

VError VStream::PutCString(const char* text)
{
    // Goes straight to PutData without MayTransfer, so PutData itself has to refuse while an error
    // is pending, as VHandleStream's does.
    return PutData(text, static_cast<uint32_t>(std::strlen(text)));
}
