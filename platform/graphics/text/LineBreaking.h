// Where a line ends: the one rule of text boxes and of the text engine.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// How many characters of a paragraph go on its first line: at least one, unless it is empty.
/// `advanceAt` gives the width of the character at an index.
template <class AdvanceAt>
size_t FirstLineLength(std::u16string_view paragraph, int32_t width, AdvanceAt advanceAt)
{
    int64_t used = 0;
    size_t lastBreak = 0;
    for (size_t i = 0; i < paragraph.size(); ++i) {
        const char16_t character = paragraph[i];
        const int32_t advance = advanceAt(i);
        used += advance;
        // Spaces may hang over the edge.
        if (used > width && advance > 0 && character != u' ' && i > 0)
            return lastBreak > 0 ? lastBreak : i;
        const bool followsWord = i > 0 && paragraph[i - 1] != u' ';
        if (character == u' ' || character == u'\t' || (character == u'-' && followsWord))
            lastBreak = i + 1;
    }
    return paragraph.size();
}

} // namespace platform
