// The shorter texts of a number in the standard format, for a cell that can't show all its digits. A number is
// rounded to fewer decimals, down to its integer part, or written with an exponent and fewer digits; it is never cut.
#pragma once

#include "core/strings/VString.h"

#include <vector>

struct ShorterNumber {
    VText text;
    /// The digits that the text keeps of the number, leading zeros and the exponent left out.
    int32_t significant = 0;
};

/// Every shorter form of the number, those that keep the most digits first and, among as many, the forms without an
/// exponent first. Empty for a number that has no other form, such as 0.
std::vector<ShorterNumber> ListShorterNumbers(double number);
