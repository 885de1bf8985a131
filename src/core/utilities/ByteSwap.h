// Reversing the bytes of numbers in place, converting reals to and from their 10-byte form, and hexadecimal digits.
#pragma once

#include <cstdint>

void ByteSwapWord(int16_t* value);
void ByteSwapLong(int32_t* value);
void ByteSwapLong8(int64_t* value);
void ByteSwapReal8(double* value);

/// A count below 1 does nothing, here and below.
void ByteSwapWordArray(int16_t* values, int32_t count);
void ByteSwapLongArray(int32_t* values, int32_t count);
void ByteSwapReal8Array(double* values, int32_t count);

/// The 10-byte form is big-endian.
void Real8toReal10(const double* real, void* extended);
void Real10toReal8(const void* extended, double* real);
void Real8toReal10Array(const double* reals, void* extended, int32_t count);
void Real10toReal8Array(const void* extended, double* reals, int32_t count);

/// 0 to 15, or -1 for a character that is no hexadecimal digit.
int HexToByte(char digit);
