// The order of characters, and their case. A marked letter sorts right after its base letter.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// -1, 0 or 1.
int32_t CompareCharacters(char16_t first, char16_t second, bool caseCounts, bool accentsCount);

/// The same for two Mac Roman texts, character by character.
int32_t RelString(std::string_view first, std::string_view second, bool caseCounts, bool accentsCount);

char16_t UpperCaseOf(char16_t unit);
char16_t LowerCaseOf(char16_t unit);
bool IsLetter(char16_t unit);

} // namespace platform
