/*
 * Works on two's complement numbers kept as little-endian bytes. GetBits widens them to 128 bits,
 * the operation runs on unsigned values, where overflow is defined, and Set cuts the result back
 * to the width. Operators pass their result through Make, which gives it bytes of its own, so the
 * operands stay unchanged. Only RoL1 changes both of its numbers.
 */
#include "core/values/VBigLong.h"

#include "core/strings/VString.h"

#include <cmath>
#include <cstring>

VBigLongInMem::Bits VBigLongInMem::GetBits() const
{
    // Starting from all ones keeps a negative number negative: the single byte 0xFE becomes -2,
    // not 254. At 16 bytes the shifts push this filling out entirely.
    Bits bits = fBytes[fWidth - 1] & 0x80 ? ~Bits{} : Bits{};
    for (int32_t index = fWidth - 1; index >= 0; --index)
        bits = bits << 8 | fBytes[index];
    return bits;
}

void VBigLongInMem::Set(Bits bits)
{
    // Bits beyond the width are dropped: 300 stored in one byte becomes 44.
    for (int32_t index = 0; index < fWidth; ++index, bits >>= 8)
        fBytes[index] = static_cast<uint8_t>(bits);
}

VBigLong VBigLongInMem::Make(Bits bits, int32_t width)
{
    VBigLong result(0, width);
    result.Set(bits);
    return result;
}

std::unique_ptr<VValue> VBigLongInMem::Clone() const
{
    auto clone = std::make_unique<VBigLong>(0, fWidth);
    clone->FromBigLong(*this);
    return clone;
}

void VBigLongInMem::Clear()
{
    Set(0);
    SetNull(false);
}

void VBigLongInMem::ToString(VString& text, const VString* format, int32_t) const
{
    std::string digits;
    // Digits come out last one first, so the sign goes on at the end and the whole is reversed:
    // -42 is built as "24-". The test for empty digits gives zero its one "0".
    for (Bits rest = GetMagnitude(); rest != 0 || digits.empty(); rest /= 10)
        digits += static_cast<char>('0' + rest % 10);
    if (Get() < 0)
        digits += '-';
    std::reverse(digits.begin(), digits.end());
    text.FromCString(digits.c_str());
    if (format)
        text.ApplyNumericFormat(*format);
}

void VBigLongInMem::FromReal(double value, int32_t)
{
    constexpr double kModulus = 0x1p128;
    // Converting a double of 2^128 or more to Bits would be undefined, hence the remainder first.
    const auto magnitude = static_cast<Bits>(std::isfinite(value) ? std::fmod(std::fabs(value), kModulus) : 0);
    Set(value < 0 ? -magnitude : magnitude);
    SetNull(false);
}

void VBigLongInMem::FromBigLong(const VBigLongInMem& source, int32_t)
{
    SetNull(source.IsNull());
    // A null source leaves the old bytes in place under the null flag.
    if (!IsNull())
        source.ToBigLong(*this);
}

void VBigLongInMem::FromString(const VString& text, int32_t)
{
    SetNull(text.IsNull());
    if (IsNull())
        return;
    Bits magnitude = 0;
    bool isNegative = false;
    // "12-3" reads as -123, and text without digits as 0.
    for (const char16_t character : text.ToUTF16()) {
        if (character == u'-')
            isNegative = true;
        else if (character >= u'0' && character <= u'9')
            magnitude = magnitude * 10 + (character - u'0');
    }
    Set(isNegative ? -magnitude : magnitude);
}

int32_t VBigLongInMem::CompareTo(const VValue& other, bool, int32_t) const
{
    VLong16 converted;
    other.ToBigLong(converted);
    return (*this > converted) - (*this < converted);
}

const void* VBigLongInMem::LoadFromPtr(const void* source, bool)
{
    std::memmove(fBytes, source, fWidth);
    return static_cast<const uint8_t*>(source) + fWidth;
}

void* VBigLongInMem::WriteToPtr(void* target, bool) const
{
    std::memmove(target, fBytes, fWidth);
    return static_cast<uint8_t*>(target) + fWidth;
}

VBigLong VBigLongInMem::operator+(const VBigLongInMem& other) const
{
    return Make(GetBits() + other.GetBits(), std::max(fWidth, other.fWidth));
}

VBigLong VBigLongInMem::operator-(const VBigLongInMem& other) const
{
    return Make(GetBits() - other.GetBits(), std::max(fWidth, other.fWidth));
}

VBigLong VBigLongInMem::operator*(const VBigLongInMem& other) const
{
    // The inner Make wraps and GetBits then extends the sign: one-byte 100 times two-byte 2 is
    // 200, which wraps to -56 and stays -56 in two bytes.
    return Make(Make(GetBits() * other.GetBits(), fWidth).GetBits(), std::max(fWidth, other.fWidth));
}

VBigLong VBigLongInMem::operator/(const VBigLongInMem& other) const
{
    const Bits quotient = other.GetBoolean() ? GetMagnitude() / other.GetMagnitude() : ~Bits{};
    return Make((Get() < 0) != (other.Get() < 0) ? -quotient : quotient, std::max(fWidth, other.fWidth));
}

VBigLong VBigLongInMem::operator-() const
{
    return Make(-GetBits(), fWidth);
}

void VBigLongInMem::RoL1(VBigLongInMem& low)
{
    // The top bit of `low` must be read before the shift drops it.
    const bool carry = low.Get() < 0;
    low.Set(low.GetBits() << 1);
    Set(GetBits() << 1 | carry);
}
