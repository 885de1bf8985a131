// Telling, without making a string, that a text reads as nothing but a text.
#pragma once

#include <string_view>

/// True only for a text of ASCII characters, no zero among them, that `VString::ConvertToBestKind` keeps as a text:
/// one that starts as no number, date or time can, and is neither of the words for true and false. False tells
/// nothing.
bool IsSurelyPlainText(std::string_view ascii);
