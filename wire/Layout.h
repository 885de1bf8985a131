// What every record shared with the host is built from.
//
// Records are in native byte order, and a field that can carry an address is pointer-sized. On a 32-bit
// target they pack to the host's own offsets, which each header asserts; elsewhere they align naturally.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if UINTPTR_MAX == UINT32_MAX
#define WIRE_RECORDS_BEGIN _Pragma("pack(push, 2)")
#define WIRE_RECORDS_END _Pragma("pack(pop)")
#define WIRE_OFFSET(Record, member, offset) static_assert(offsetof(Record, member) == (offset))
#define WIRE_SIZE(Record, size) static_assert(sizeof(Record) == (size))
#else
#define WIRE_RECORDS_BEGIN
#define WIRE_RECORDS_END
#define WIRE_OFFSET(Record, member, offset) static_assert(offsetof(Record, member) >= (offset))
#define WIRE_SIZE(Record, size) static_assert(sizeof(Record) >= (size))
#endif

namespace wire {

/// Names an area to the host and to the language. Never 0, never reused.
using AreaRef = int32_t;

/// A length byte, then up to `Capacity` Mac Roman characters.
template <size_t Capacity>
struct CountedString {
    static_assert(Capacity <= UINT8_MAX);
    static constexpr size_t kCapacity = Capacity;

    uint8_t length;
    char chars[Capacity];

    /// Takes as many characters as fit.
    constexpr void Assign(const char* text, size_t count)
    {
        length = static_cast<uint8_t>(count < Capacity ? count : Capacity);
        for (size_t i = 0; i < length; ++i)
            chars[i] = text[i];
    }

    /// The same from a string or a string view.
    template <class Text>
    constexpr void Assign(const Text& text)
    {
        Assign(text.data(), text.size());
    }

    /// The characters as a string or a string view; a wrong length byte never leads outside the record.
    template <class Text>
    constexpr Text As() const
    {
        return Text(chars, length < Capacity ? length : Capacity);
    }

    /// The address of the length byte.
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
};

using String255 = CountedString<255>;

/// An address, of data or of a procedure, as a parameter.
template <class T>
intptr_t ToParam(T* address)
{
    return reinterpret_cast<intptr_t>(address);
}

/// The address that a parameter carries; as `ToPointer<void>`, a number for the `handle` field.
template <class T>
T* ToPointer(intptr_t param)
{
    return reinterpret_cast<T*>(param);
}

} // namespace wire
