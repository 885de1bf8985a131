// Numbers as text. All texts are Mac Roman, with the system's separators.
//
// A pattern has up to three sections, for positive, negative and zero, separated by ";". In a section, each of
// `# 0 ^ *` stands for a digit; where the number has none, they show nothing, a zero, a space and a star. A thousands
// separator among them groups the digits, "%" multiplies by 100, and any other character, or a text in double
// quotes, stands for itself. A number is never cut to fit.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace workbench {

/// The longest text of a real, which is also the longest that the host's reply holds.
constexpr size_t kRealTextLength = 80;
using RealText = std::array<char, kRealTextLength>;

/// At most 15 significant digits and no trailing zeros; an exponent only beyond 80 characters.
std::string FormatReal(double value);
/// The same, written into `text` when it is not a constant.
std::string_view FormatReal(double value, RealText& text);

/// Lays the number that `plainText` spells into a pattern, rounding half away from zero.
/// A text without digits is returned as it is.
std::string ApplyNumericPattern(std::string_view plainText, std::string_view pattern);

/// Each "#" of the pattern takes the text's next character, and the last one all that are left.
std::string ApplyStringPattern(std::string_view text, std::string_view pattern);

/// The number in a text, passing over other characters; 0 when there is none.
double ParseReal(std::string_view text);

} // namespace workbench
