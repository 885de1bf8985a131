// Telling, without making a string, that a text reads as nothing but a text.
#pragma once

#include <string>
#include <string_view>

/// The system's words for true and false, as `VString::ConvertToBestKind` compares texts with them; fetched once for
/// a run of many texts, during which they stay the same.
class BooleanWords {
public:
    BooleanWords();

    std::u16string_view Get(bool value) const { return fWords[value ? 1 : 0]; }
    /// Whether a text of that many characters, up to its first zero, may compare equal with the word: one of another
    /// length can't, unless the word holds a zero or ends in the wildcard.
    bool MayEqual(bool value, size_t length) const
    {
        const size_t index = value ? 1 : 0;
        return fAnyLength[index] || fWords[index].size() == length;
    }

private:
    std::u16string fWords[2];
    bool fAnyLength[2] = {};
};

/// True only for a text of ASCII characters, no zero among them, that `VString::ConvertToBestKind` keeps as a text:
/// one that starts as no number, date or time can, and is neither of the words for true and false. False tells
/// nothing.
bool IsSurelyPlainText(std::string_view ascii, const BooleanWords& words);
