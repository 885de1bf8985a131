#include "core/utilities/ByteSwap.h"

#include "platform/base/BigEndian.h"
#include "platform/math/Extended80.h"

namespace {

template <class T>
void SwapEach(T* values, int32_t count)
{
    for (int32_t index = 0; index < count; ++index)
        values[index] = ByteSwapped(values[index]);
}

} // namespace

void ByteSwapWord(int16_t* value)
{
    SwapEach(value, 1);
}

void ByteSwapLong(int32_t* value)
{
    SwapEach(value, 1);
}

void ByteSwapLong8(int64_t* value)
{
    SwapEach(value, 1);
}

void ByteSwapReal8(double* value)
{
    SwapEach(value, 1);
}

void ByteSwapWordArray(int16_t* values, int32_t count)
{
    SwapEach(values, count);
}

void ByteSwapLongArray(int32_t* values, int32_t count)
{
    SwapEach(values, count);
}

void ByteSwapReal8Array(double* values, int32_t count)
{
    SwapEach(values, count);
}

void Real8toReal10(const double* real, void* extended)
{
    platform::DoubleToExtended(*real, extended);
}

void Real10toReal8(const void* extended, double* real)
{
    *real = platform::ExtendedToDouble(extended);
}

void Real8toReal10Array(const double* reals, void* extended, int32_t count)
{
    for (int32_t index = 0; index < count; ++index)
        Real8toReal10(reals + index, static_cast<char*>(extended) + index * platform::kExtended80Size);
}

void Real10toReal8Array(const void* extended, double* reals, int32_t count)
{
    for (int32_t index = 0; index < count; ++index)
        Real10toReal8(static_cast<const char*>(extended) + index * platform::kExtended80Size, reals + index);
}

int HexToByte(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}
