// The HTML text of one character and of one colour. Both functions answer a length-prefixed text in one shared
// buffer, which the next call overwrites.
#pragma once

#include <cstdint>

/// A named entity, the character itself, "<br>" for a return, or a numeric reference.
const uint8_t* GetUniCharHtmlName(char16_t character);

/// The keyword of a 0x00BBGGRR colour, or "#RRGGBB". Only the latter is ever quoted.
const uint8_t* GetColorHtmlName(uint32_t color, bool quoted);
