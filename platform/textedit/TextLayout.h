// A styled text broken into lines. Coordinates start at the top left of the text.
#pragma once

#include "platform/textedit/StyledText.h"

namespace platform {

struct LayoutOptions {
    int32_t width = 0;
    bool wrap = true;
    int16_t justification = kJustifyDefault;
    char16_t echo = 0;      ///< Unless 0, shown for every character.
    int32_t lineHeight = 0; ///< Unless 0, the height of every line, which then has `ascent`.
    int32_t ascent = 0;

    bool operator==(const LayoutOptions&) const = default;
};

struct LayoutLine {
    int32_t start;
    int32_t end; ///< The last offset at which the caret is on this line.
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    int32_t ascent;
};

class TextLayout {
public:
    /// An empty last line has the metrics of `typingStyle`.
    TextLayout(const StyledText& text, const CharStyle& typingStyle, const LayoutOptions& options);

    /// At least one, and one more after a last return.
    std::span<const LayoutLine> GetLines() const { return fLines; }
    std::u16string_view GetShownText() const { return fShown; }
    Box GetBounds() const;

    int32_t LineOfOffset(int32_t offset) const;
    /// The nearest line.
    int32_t LineAt(int32_t y) const;
    /// Where the line's characters end, with its return or its hanging spaces.
    int32_t GetLineLimit(int32_t line) const;
    int32_t XOfOffset(int32_t line, int32_t offset) const;
    /// The nearest offset.
    int32_t OffsetAt(int32_t line, int32_t x) const;

private:
    void Measure(const StyledText& text);
    void BreakParagraph(TextRange paragraph, const LayoutOptions& options);
    static void SetLineMetrics(LayoutLine& line, TextRange characters, const StyledText& text,
                               const CharStyle& typingStyle);

    std::u16string fShown;
    std::vector<int64_t> fWidthBefore; ///< For each offset, the width of all characters before it.
    std::vector<LayoutLine> fLines;
};

} // namespace platform
