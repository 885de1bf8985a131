// Latin letters and their marks: putting them together and taking them apart.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The text with every Latin letter and the combining marks after it joined, where one character stands for them.
std::u16string Compose(std::u16string_view text);

/// A Latin letter without its marks; any other character as it is.
char16_t BaseLetter(char16_t unit);

} // namespace platform
