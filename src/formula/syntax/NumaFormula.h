// The earlier product's formulas, which are short byte strings in postfix order.
#pragma once

#include <cstdint>
#include <span>
#include <string>

/// The native text of the formula at that cell; empty when the bytes are unreadable. They start with their length
/// byte, and may go on past the formula.
std::u16string ConvertNumaFormula(std::span<const uint8_t> bytes, bool swapped, int32_t column, int32_t row);
