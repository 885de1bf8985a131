// The HTML text of one character and of one colour. Both functions answer a length-prefixed text in one shared
// buffer, which the next call overwrites.
#pragma once

#include <cstdint>
#include <string_view>

/// A named entity, the character itself, "<br>" for a return, or a numeric reference.
const uint8_t* GetUniCharHtmlName(char16_t character);

/// The same for the character that starts the units, which may take two of them: a pair of surrogates is one
/// reference to the character that they make, and a surrogate without its other half is the replacement character.
/// `taken` gets the number of units.
const uint8_t* GetHtmlNameAt(std::u16string_view units, size_t& taken);

/// The keyword of a 0x00BBGGRR colour, or "#RRGGBB". Only the latter is ever quoted.
const uint8_t* GetColorHtmlName(uint32_t color, bool quoted);
