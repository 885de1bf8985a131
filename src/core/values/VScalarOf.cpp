/*
 * Converts, compares and streams the one number behind each scalar view. Data comes in through the
 * From methods, which convert it to the kind's own type and mostly end in Store, so that number
 * and null flag change together. It goes out through the getters, or through ToValue, which calls
 * the target's From method for this kind. The choices by kind are made at compile time, and the
 * instantiations at the end produce the code for the six kinds. Except in the stream hooks, the
 * storage pointer is used without a test and must be set.
 */
#include "core/values/VScalarOf.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VBigLong.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "platform/base/Saturate.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

/// A boolean is the only kind that is kept in a byte.
template <class T>
constexpr bool kIsBoolean = std::is_same_v<T, uint8_t>;

// Reals are saturated before they are narrowed, because casting a real that is out of range is
// undefined. A word goes through 32 bits: 70000.0 becomes 70000 and then 4464, its low 16 bits,
// while 1e10 saturates to INT32_MAX and ends as -1. NaN has no place in the range, so it is mapped
// first: by its sign to either end for 64 bits, to INT32_MIN otherwise.
template <class To, class From>
To Convert(From value)
{
    // Tests the value instead of casting it: a cast to a byte would turn 256 into 0, which is
    // false.
    if constexpr (kIsBoolean<To>)
        return value != 0;
    else if constexpr (std::is_integral_v<From> || std::is_floating_point_v<To>)
        return static_cast<To>(value);
    else if constexpr (sizeof(To) == sizeof(int64_t))
        return std::isnan(value) ? (std::signbit(value) ? INT64_MIN : INT64_MAX) : Saturate<int64_t>(value);
    else
        return static_cast<To>(std::isnan(value) ? INT32_MIN : Saturate<int32_t>(value));
}

// Compares instead of subtracting, since a difference could overflow. The result is exactly -1, 0
// or 1.
template <class T>
int32_t Order(T first, T second)
{
    return first == second ? 0 : first > second ? 1 : -1;
}

/// A boolean is stored as a word.
template <class T>
constexpr int32_t kPayloadSize = std::max(sizeof(T), sizeof(int16_t));

// Must read the same width that PutPayload writes for the type, or everything after it in the
// stream shifts. A boolean takes any word but 0 as 1.
template <class T>
T GetPayload(VStream& stream)
{
    if constexpr (std::is_floating_point_v<T>)
        return stream.GetReal();
    else if constexpr (sizeof(T) == sizeof(int64_t))
        return stream.GetLong8();
    else if constexpr (sizeof(T) == sizeof(int32_t))
        return stream.GetLong();
    else
        return Convert<T>(stream.GetWord());
}

template <class T>
VError PutPayload(VStream& stream, T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return stream.PutReal(value);
    else if constexpr (sizeof(T) == sizeof(int64_t))
        return stream.PutLong8(value);
    else if constexpr (sizeof(T) == sizeof(int32_t))
        return stream.PutLong(value);
    else
        return stream.PutWord(value);
}

} // namespace

// The common end of most From methods. Code that writes to the storage directly has to take care
// of the null flag itself.
template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::Store(T value)
{
    *fStorage = value;
    SetNull(false);
}

/// Reads another value with this kind's getter.
template <class T, ValueKind kKind>
T VScalarOf<T, kKind>::ValueOf(const VValue& source)
{
    // The source's own getter does the conversion, so the source's rules apply: an hour of 3600
    // seconds gives a boolean false here, although FromHour(3600) gives true.
    if constexpr (kKind == kValueBoolean)
        return source.GetBoolean();
    else if constexpr (kKind == kValueWord)
        return source.GetWord();
    else if constexpr (kKind == kValueLong)
        return source.GetLong();
    else if constexpr (kKind == kValueLong8)
        return source.GetLong8();
    else if constexpr (kKind == kValueHour)
        return source.GetHour();
    else
        return source.GetReal();
}

// The result owns its storage, so it can outlive the storage behind this view.
template <class T, ValueKind kKind>
std::unique_ptr<VValue> VScalarOf<T, kKind>::Clone() const
{
    if constexpr (kKind == kValueBoolean)
        return std::make_unique<VBoolean>(*fStorage);
    else if constexpr (kKind == kValueWord)
        return std::make_unique<VWord>(*fStorage);
    else if constexpr (kKind == kValueLong)
        return std::make_unique<VLong>(*fStorage);
    else if constexpr (kKind == kValueLong8)
        return std::make_unique<VLong8>(*fStorage);
    else if constexpr (kKind == kValueHour)
        return std::make_unique<VHour>(*fStorage);
    else
        return std::make_unique<VReal>(*fStorage);
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::Clear()
{
    Store(0);
}

template <class T, ValueKind kKind>
bool VScalarOf<T, kKind>::GetBoolean(int32_t) const
{
    return kKind != kValueHour && *fStorage != 0;
}

template <class T, ValueKind kKind>
int16_t VScalarOf<T, kKind>::GetWord(int32_t) const
{
    return Convert<int16_t>(*fStorage);
}

template <class T, ValueKind kKind>
int32_t VScalarOf<T, kKind>::GetLong(int32_t) const
{
    return Convert<int32_t>(*fStorage);
}

template <class T, ValueKind kKind>
int64_t VScalarOf<T, kKind>::GetLong8(int32_t) const
{
    return Convert<int64_t>(*fStorage);
}

template <class T, ValueKind kKind>
int32_t VScalarOf<T, kKind>::GetHour(int32_t) const
{
    return Convert<int32_t>(*fStorage);
}

template <class T, ValueKind kKind>
double VScalarOf<T, kKind>::GetReal(int32_t) const
{
    return Convert<double>(*fStorage);
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::ToValue(VValue& target, int32_t) const
{
    if constexpr (kKind == kValueBoolean)
        target.FromBoolean(*fStorage);
    else if constexpr (kKind == kValueWord)
        target.FromWord(*fStorage);
    else if constexpr (kKind == kValueLong)
        target.FromLong(*fStorage);
    else if constexpr (kKind == kValueLong8)
        target.FromLong8(*fStorage);
    else if constexpr (kKind == kValueHour)
        target.FromHour(*fStorage);
    else
        target.FromReal(*fStorage);
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::ToBigLong(VBigLongInMem& target, int32_t) const
{
    // A boolean or an hour is handed over as a plain number, not through the target's FromBoolean
    // or FromHour.
    if constexpr (kKind == kValueBoolean || kKind == kValueHour)
        target.FromLong(*fStorage);
    else
        ToValue(target);
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::ToString(VString& text, const VString* format, int32_t) const
{
    if constexpr (kKind == kValueHour) {
        // The format text is read as a number that selects the hour format; no format means 0.
        text.FromHour(*fStorage, static_cast<HourFormat>(format ? format->GetLong() : 0));
    } else {
        // The string is itself a value, so ToValue writes the plain text first. The display format
        // then works on that text, not on the number.
        ToValue(text);
        if (format && kKind == kValueBoolean)
            text.ApplyStringFormat(*format);
        else if (format)
            text.ApplyNumericFormat(*format);
    }
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::FromBoolean(bool value, int32_t)
{
    // An hour keeps both its seconds and its null flag.
    if (kKind != kValueHour)
        Store(value);
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::FromWord(int16_t value, int32_t)
{
    Store(Convert<T>(value));
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::FromLong(int32_t value, int32_t)
{
    Store(Convert<T>(value));
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::FromLong8(int64_t value, int32_t)
{
    Store(Convert<T>(value));
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::FromHour(int32_t seconds, int32_t)
{
    Store(Convert<T>(seconds));
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::FromReal(double value, int32_t)
{
    Store(Convert<T>(value));
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::FromBigLong(const VBigLongInMem& source, int32_t)
{
    // A null source goes no further than the flag. Kinds that can hold more than 32 bits use their
    // own getter; the others take the long and convert it, so a word keeps its low 16 bits.
    if (source.IsNull())
        SetNull();
    else if constexpr (kKind == kValueLong8 || kKind == kValueReal)
        Store(ValueOf(source));
    else
        Store(Convert<T>(source.GetLong()));
}

template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::FromString(const VString& text, int32_t)
{
    if (text.IsNull())
        SetNull();
    else if constexpr (kKind == kValueHour)
        FromReal(text.GetReal());
    else
        Store(ValueOf(text));
}

// Unlike FromString, this takes over the number even from a null source, then copies the flag.
template <class T, ValueKind kKind>
void VScalarOf<T, kKind>::FromValue(const VValue& source, int32_t)
{
    *fStorage = ValueOf(source);
    SetNull(source.IsNull());
}

// The other value is brought to this kind before the comparison, so a long of 1 equals a real of
// 1.5. A word compares as a long instead: narrowed, 70000 would count as 4464.
template <class T, ValueKind kKind>
int32_t VScalarOf<T, kKind>::CompareTo(const VValue& other, bool, int32_t) const
{
    if constexpr (kKind == kValueWord)
        return Order<int32_t>(*fStorage, other.GetLong());
    else
        return Order(*fStorage, ValueOf(other));
}

// Copies bytes, so the source needs no alignment and may overlap the storage. The returned address
// is just past the number, where a caller can go on reading.
template <class T, ValueKind kKind>
const void* VScalarOf<T, kKind>::LoadFromPtr(const void* source, bool)
{
    std::memmove(fStorage, source, sizeof(T));
    SetNull(false);
    return static_cast<const char*>(source) + sizeof(T);
}

template <class T, ValueKind kKind>
void* VScalarOf<T, kKind>::WriteToPtr(void* target, bool) const
{
    std::memmove(target, fStorage, sizeof(T));
    return static_cast<char*>(target) + sizeof(T);
}

template <class T, ValueKind kKind>
VError VScalarOf<T, kKind>::ReadFromStream(VStream* stream, OSType)
{
    // Without storage the payload is skipped, so that the next read starts in the right place. The
    // null flag isn't touched either way.
    if (fStorage)
        *fStorage = GetPayload<T>(*stream);
    else if (stream->ExpectBytes(kPayloadSize<T>))
        stream->SetPosByOffset(kPayloadSize<T>);
    return stream->GetLastError();
}

// The kind comes before the payload. A view without storage writes 0 in full width, which keeps
// the layout the same for the reader.
template <class T, ValueKind kKind>
VError VScalarOf<T, kKind>::WriteToStream(VStream* stream, OSType tag) const
{
    WriteKind(stream, tag);
    return PutPayload<T>(*stream, fStorage ? *fStorage : 0);
}

// The member bodies are visible only here, so a new kind needs a line here and its extern
// counterpart in the header, or its users won't link.
template class VScalarOf<uint8_t, kValueBoolean>;
template class VScalarOf<int16_t, kValueWord>;
template class VScalarOf<int32_t, kValueLong>;
template class VScalarOf<int64_t, kValueLong8>;
template class VScalarOf<double, kValueReal>;
template class VScalarOf<int32_t, kValueHour>;
