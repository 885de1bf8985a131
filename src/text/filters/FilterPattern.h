// An entry-filter pattern in the host's syntax, taken apart.
//
//     &9  &a  &A  &@  &"0-9;x"   what the following positions allow ("~" stands for "&")
//     !*                         their placeholder
//     #                          an editable position; any other character is a fixed one
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VCharRange {
    char16_t fFirst;
    char16_t fLast;
};

/// A run of positions, both ends included: fixed characters, or editable ones of one class.
struct VInputFilterElement {
    int32_t fFirst = 0;
    int32_t fLast = 0;
    bool fStatic = false;
    char16_t fPlaceholder = u'_'; ///< 0 for none.
    std::vector<VCharRange> fAllowed;

    bool IsStatic() const { return fStatic; }
    char16_t GetReplaceChar() const { return fPlaceholder; }
    bool Allows(char16_t character) const;
};

struct FilterPattern {
    /// A pattern without positions has one element that covers every position, and no mask.
    static FilterPattern Parse(std::u16string_view text);

    /// In order and without gaps, from position 0.
    std::vector<VInputFilterElement> fElements;
    /// The fixed character or the placeholder of each position.
    std::u16string fMask;
};
