// Whatever is stored is big-endian, and is read and written field by field through these.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// The number with its bytes in reverse order.
template <class T>
constexpr T ByteSwapped(T value)
{
    if constexpr (sizeof(T) == 2)
        return std::bit_cast<T>(__builtin_bswap16(std::bit_cast<uint16_t>(value)));
    else if constexpr (sizeof(T) == 4)
        return std::bit_cast<T>(__builtin_bswap32(std::bit_cast<uint32_t>(value)));
    else if constexpr (sizeof(T) == 8)
        return std::bit_cast<T>(__builtin_bswap64(std::bit_cast<uint64_t>(value)));
    else
        return value;
}

/// Reads an integer or a real at any alignment.
template <class T>
T LoadBig(const void* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return std::endian::native == std::endian::big ? value : ByteSwapped(value);
}

template <class T>
void StoreBig(void* bytes, std::type_identity_t<T> value)
{
    const T stored = std::endian::native == std::endian::big ? value : ByteSwapped(value);
    std::memcpy(bytes, &stored, sizeof stored);
}

/// Reads untrusted bytes. Past the end it gives zeros and empty runs, and stays failed.
class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* bytes, size_t size)
        : fBytes(static_cast<const uint8_t*>(bytes), size)
    {
    }
    explicit ByteReader(std::span<const uint8_t> bytes)
        : fBytes(bytes)
    {
    }

    bool Failed() const { return fFailed; }
    size_t Position() const { return fPosition; }
    size_t Remaining() const { return fBytes.size() - fPosition; }

    template <class T>
    T Read()
    {
        const auto bytes = Bytes(sizeof(T));
        return bytes.empty() ? T{} : LoadBig<T>(bytes.data());
    }
    uint8_t U8() { return Read<uint8_t>(); }
    int16_t I16() { return Read<int16_t>(); }
    uint16_t U16() { return Read<uint16_t>(); }
    int32_t I32() { return Read<int32_t>(); }
    uint32_t U32() { return Read<uint32_t>(); }

    std::span<const uint8_t> Bytes(size_t count)
    {
        if (fFailed || count > Remaining()) {
            fFailed = true;
            fPosition = fBytes.size();
            return {};
        }
        fPosition += count;
        return fBytes.subspan(fPosition - count, count);
    }
    std::string_view Text(size_t count)
    {
        const auto bytes = Bytes(count);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

    /// A length byte and that many characters.
    std::string_view PString() { return Text(U8()); }

    /// The same in a field of `width` bytes, which bounds the length.
    std::string_view PString(size_t width)
    {
        const std::string_view field = Text(width);
        return field.empty() ? field : field.substr(1, uint8_t(field[0]));
    }

    void Skip(size_t count) { Bytes(count); }
    void Seek(size_t position)
    {
        fPosition = 0;
        Skip(position);
    }

private:
    std::span<const uint8_t> fBytes;
    size_t fPosition = 0;
    bool fFailed = false;
};

/// Builds stored bytes.
class ByteWriter {
public:
    size_t Size() const { return fBytes.size(); }
    const std::vector<uint8_t>& Data() const { return fBytes; }
    std::vector<uint8_t> Take() { return std::move(fBytes); }

    template <class T>
    ByteWriter& Write(std::type_identity_t<T> value)
    {
        Zeros(sizeof(T));
        Patch<T>(Size() - sizeof(T), value);
        return *this;
    }
    ByteWriter& U8(uint8_t value) { return Write<uint8_t>(value); }
    ByteWriter& I16(int16_t value) { return Write<int16_t>(value); }
    ByteWriter& U16(uint16_t value) { return Write<uint16_t>(value); }
    ByteWriter& I32(int32_t value) { return Write<int32_t>(value); }
    ByteWriter& U32(uint32_t value) { return Write<uint32_t>(value); }

    ByteWriter& Bytes(std::span<const uint8_t> bytes)
    {
        fBytes.insert(fBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteWriter& Text(std::string_view text)
    {
        return Bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    }
    ByteWriter& Zeros(size_t count)
    {
        fBytes.resize(Size() + count);
        return *this;
    }

    /// A length byte and at most 255 characters.
    ByteWriter& PString(std::string_view text)
    {
        text = text.substr(0, 255);
        return U8(uint8_t(text.size())).Text(text);
    }

    /// The same, cut or padded with zeros to a field of `width` bytes.
    ByteWriter& PString(std::string_view text, size_t width)
    {
        const size_t end = Size() + width;
        return PString(text.substr(0, width - 1)).Zeros(end - Size());
    }

    /// Overwrites a field that was written before.
    template <class T>
    void Patch(size_t position, std::type_identity_t<T> value)
    {
        StoreBig<T>(fBytes.data() + position, value);
    }

private:
    std::vector<uint8_t> fBytes;
};
