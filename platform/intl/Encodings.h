// Whole-text conversions between UTF-8, UTF-16, Mac Roman and Windows Latin-1.
// Byte texts of every set travel as std::string. A character that the target lacks becomes '?'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

char16_t MacRomanToUnicode(uint8_t byte);
std::optional<uint8_t> UnicodeToMacRoman(char16_t unit);

/// The five bytes that code page 1252 leaves unassigned stand for the control characters of the same number.
char16_t WindowsLatinToUnicode(uint8_t byte);
std::optional<uint8_t> UnicodeToWindowsLatin(char16_t unit);

std::u16string MacRomanToUTF16(std::string_view text);
std::string UTF16ToMacRoman(std::u16string_view text);

/// Malformed sequences and lone surrogates become U+FFFD.
std::u16string UTF8ToUTF16(std::string_view text);
std::string UTF16ToUTF8(std::u16string_view text);

std::string MacRomanToUTF8(std::string_view text);
/// Letters followed by combining marks are composed first.
std::string UTF8ToMacRoman(std::string_view text);

} // namespace platform
