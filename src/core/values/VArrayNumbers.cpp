/*
 * Implements one template for the arrays of words, longs, hours and reals, with the differences
 * between them chosen at compile time by kind. Values come in through Convert or a typed setter
 * and end in Set, which stores and then re-sorts if need be; they go out through Get, which gives
 * 0 for a missing element. Bulk replacement and appending skip Set: ReplaceTail copies the whole
 * block and sorts once.
 */
#include "core/values/VArrayNumbers.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VBigLong.h"
#include "platform/base/Saturate.h"

#include <cmath>
#include <new>
#include <numeric>

namespace {

// NaN has no integer value and is handled before the clamp; it becomes INT32_MIN. A value such as
// 3e9 becomes 2147483647.
int32_t Truncate(double value)
{
    return std::isnan(value) ? INT32_MIN : Saturate<int32_t>(value);
}

} // namespace

template <class T, ValueKind kKind>
T VArrayNumberOf<T, kKind>::Convert(const VValue& value)
{
    // The source is asked for this array's own kind. CompareTo and Find use this too, so a long
    // array compares with what GetLong returns, not with the source's full value.
    if constexpr (kKind == kValueWord)
        return value.GetWord();
    else if constexpr (kKind == kValueLong)
        return value.GetLong();
    else if constexpr (kKind == kValueHour)
        return value.GetHour();
    else
        return value.GetReal();
}

template <class T, ValueKind kKind>
T VArrayNumberOf<T, kKind>::Get(int32_t index) const
{
    const T* element = ElementAs<T>(index);
    return element ? *element : 0;
}

template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::Set(T value, int32_t index)
{
    // A missing element neither stores nor sorts. After the sort the value may stand at another
    // position than `index`.
    if (T* element = ElementAs<T>(index)) {
        *element = value;
        SortIfAutomatic();
    }
}

template <class T, ValueKind kKind>
int32_t VArrayNumberOf<T, kKind>::GetLong(int32_t index) const
{
    // Words, longs and hours pass through double and back without loss, since a double holds every
    // 32-bit integer exactly.
    return Truncate(Get(index));
}

template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::ToBigLong(VBigLongInMem& target, int32_t index) const
{
    if constexpr (kKind == kValueReal)
        target.FromReal(Get(index));
    else
        target.FromLong(Get(index));
}

template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::ToString(VString& text, const VString* format, int32_t index) const
{
    // A missing element gives an empty text; going on would write Get's 0 instead.
    if (!ElementAs<T>(index)) {
        text.Clear();
        return;
    }
    // The text receives the number through its own typed setter, and the format is then applied to
    // that text. Hours take a string format, the other kinds a numeric one.
    ToValue(text, index);
    if (format && kKind == kValueHour)
        text.ApplyStringFormat(*format);
    else if (format)
        text.ApplyNumericFormat(*format);
}

template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::ToValue(VValue& target, int32_t index) const
{
    if constexpr (kKind == kValueWord)
        target.FromWord(Get(index));
    else if constexpr (kKind == kValueLong)
        target.FromLong(Get(index));
    else if constexpr (kKind == kValueHour)
        target.FromHour(Get(index));
    else
        target.FromReal(Get(index));
}

template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::FromReal(double value, int32_t index)
{
    // Integer arrays go by way of 32 bits. In a word array 70000.9 becomes 70000 and is stored as
    // 4464, while 3e9 saturates to 2147483647, whose low 16 bits are stored as -1.
    if constexpr (kKind == kValueReal)
        Set(value, index);
    else
        FromLong(Truncate(value), index);
}

template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::FromBigLong(const VBigLongInMem& source, int32_t index)
{
    FromValue(source, index);
}

template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::FromString(const VString& text, int32_t index)
{
    FromValue(text, index);
}

// A NaN makes the element the smaller here, and the greater when sorting.
template <class T, ValueKind kKind>
int32_t VArrayNumberOf<T, kKind>::CompareTo(const VValue& other, bool, int32_t index) const
{
    const auto order = Get(index) <=> Convert(other);
    return order == 0 ? 0 : order > 0 ? 1 : -1;
}

template <class T, ValueKind kKind>
int32_t VArrayNumberOf<T, kKind>::CompareElements(const void* first, const void* second) const
{
    // The two addresses point at raw elements in the storage, as Sort passes them, so no index is
    // checked here.
    const auto order = *static_cast<const T*>(first) <=> *static_cast<const T*>(second);
    return order == 0 ? 0 : order < 0 ? -1 : 1;
}

template <class T, ValueKind kKind>
int32_t VArrayNumberOf<T, kKind>::Find(T value, int32_t start, bool forward, CompareMethod method) const
{
    const auto order = [&](int32_t position) { return Get(position) <=> value; };
    // A forward search goes to Search. A backward one goes to Scan, whose direction flag is true
    // for words, so they still run forward.
    return forward ? Search(start, true, method, order) : Scan(start, kKind == kValueWord, method, order);
}

template <class T, ValueKind kKind>
int32_t VArrayNumberOf<T, kKind>::Find(const VValue& value, int32_t start, bool forward, CompareMethod method) const
{
    return Find(Convert(value), start, forward, method);
}

template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::ReadElements(VStream& stream)
{
    // The stream calls take the count by address. Hours share the form of longs, and this choice
    // by kind must match the one in WriteElements. Errors stay in the stream, where ReadFromStream
    // picks them up.
    int32_t count = GetCount();
    if constexpr (kKind == kValueWord)
        stream.GetWords(Items().data(), &count);
    else if constexpr (kKind == kValueReal)
        stream.GetReals(Items().data(), &count);
    else
        stream.GetLongs(Items().data(), &count);
}

template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::WriteElements(VStream& stream) const
{
    if constexpr (kKind == kValueWord)
        stream.PutWords(Items().data(), GetCount());
    else if constexpr (kKind == kValueReal)
        stream.PutReals(Items().data(), GetCount());
    else
        stream.PutLongs(Items().data(), GetCount());
}

// `values` must lie outside this array's storage, because SetCount can move it before the copy.
// Callers pass 0 or the present count as `kept`.
template <class T, ValueKind kKind>
void VArrayNumberOf<T, kKind>::ReplaceTail(int32_t kept, const T* values, int32_t count)
{
    if (count < 0)
        return;
    // Tested by subtraction, since kept + count itself could overflow.
    if (count > INT32_MAX - kept)
        throw std::bad_alloc();
    SetCount(kept + count, true);
    // SetCount leaves the count alone when the storage is locked and too small; copying then would
    // run past its end.
    if (GetCount() != kept + count)
        return;
    std::copy_n(values, count, Items().begin() + kept);
    SortIfAutomatic();
}

// The header declares these four instantiations extern, so another element type needs a line both
// here and there.
template class VArrayNumberOf<int16_t, kValueWord>;
template class VArrayNumberOf<int32_t, kValueLong>;
template class VArrayNumberOf<int32_t, kValueHour>;
template class VArrayNumberOf<double, kValueReal>;

std::unique_ptr<VValue> VArrayWord::Clone() const
{
    return std::make_unique<VArrayWord>(*this);
}

std::unique_ptr<VValue> VArrayLong::Clone() const
{
    return std::make_unique<VArrayLong>(*this);
}

std::unique_ptr<VValue> VArrayHour::Clone() const
{
    return std::make_unique<VArrayHour>(*this);
}

std::unique_ptr<VValue> VArrayReal::Clone() const
{
    return std::make_unique<VArrayReal>(*this);
}

double VArrayReal::GetVariance(std::span<const double> reals)
{
    // Avoids dividing zero by zero, which would give NaN.
    if (reals.empty())
        return 0;
    const auto count = static_cast<double>(reals.size());
    // The 0.0 makes the sum a double. For 1, 2, 3, 4 the mean is 2.5, the squares add up to 5 and
    // the result is 1.25.
    const double mean = std::accumulate(reals.begin(), reals.end(), 0.0) / count;
    double squares = 0;
    for (const double real : reals)
        squares += (real - mean) * (real - mean);
    return squares / count;
}
