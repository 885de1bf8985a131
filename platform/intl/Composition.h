// Latin letters and their marks: putting them together and taking them apart.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The text with every Latin letter and the combining marks after it joined, where one character stands for them.
std::u16string Compose(std::u16string_view text);

/// The letter with the mark on it, or 0 when no one character stands for the two.
char16_t JoinMark(char16_t letter, char16_t mark);

/// A Latin letter without its marks; any other character as it is.
char16_t BaseLetter(char16_t unit);

} // namespace platform
