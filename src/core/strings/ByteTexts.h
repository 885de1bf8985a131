// Zero-terminated (C) and length-prefixed (P) texts outside any string. The source comes first.
#pragma once

#include <cstdint>
#include <string_view>

/// The most that a length byte can count.
constexpr int32_t kMaxPStringLength = 255;

/// The characters of a length-prefixed text.
inline std::string_view PStringView(const uint8_t* text)
{
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

int32_t CStringLength(const uint8_t* text);
int32_t UniCStringLength(const char16_t* text);
void CStringCopy(const char* source, char* target);

/// Each copies at most `targetSize - 1` characters, and touches nothing when the size is below 1.
void PStringCopy(const uint8_t* source, uint8_t* target, int32_t targetSize);
void PString2CString(const uint8_t* source, char* target, int32_t targetSize);
void CString2PString(const char* source, uint8_t* target, int32_t targetSize);
