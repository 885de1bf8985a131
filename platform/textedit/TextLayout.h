// A styled text broken into lines. Coordinates start at the top left of the text.
//
// A layout keeps its lines and, for long lines, the width of the text before every few characters; it measures the
// rest again when asked. So it costs a little for each line, not for each character, and it reads the text where the
// engine keeps it: it lasts only as long as the text is unchanged.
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
    /// An empty last line has the metrics of `typingStyle`. The text must outlive the layout, unchanged.
    TextLayout(const StyledText& text, const CharStyle& typingStyle, const LayoutOptions& options);

    /// At least one, and one more after a last return.
    int32_t GetLineCount() const { return static_cast<int32_t>(fLines.size()); }
    LayoutLine GetLine(int32_t line) const;
    /// The characters as they are drawn: a secret's are all its echo character.
    std::u16string GetShownText(TextRange range) const;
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
    class Advances;
    class Widths;

    /// Breaks the paragraph into lines; the widths are measured on from where the last paragraph ended.
    void BreakParagraph(std::u16string_view shown, TextRange paragraph, const LayoutOptions& options, Widths& widths);
    /// Gives each line its top, and its height and ascent from its fonts.
    void PlaceLines(const CharStyle& typingStyle);

    /// The width of the characters from `start` to `end`, as shown; negative when `end` comes first.
    int64_t Width(int32_t start, int32_t end) const;
    int64_t WidthBefore(int32_t offset) const;
    int32_t AdvanceOf(int32_t offset) const;

    /// What a line keeps of its own; the rest follows from its neighbours and the options.
    struct Line {
        int32_t start;
        int32_t top;
        int32_t width;
    };
    /// The height and ascent of the lines from `firstLine` to the next such entry.
    struct Metrics {
        int32_t firstLine;
        int32_t height;
        int32_t ascent;
    };

    const StyledText& fText;
    char16_t fEcho;
    LayoutOptions fOptions;
    std::vector<int64_t> fWidthsAtSteps; ///< The width of the text before every kStep-th offset.
    std::vector<Line> fLines;
    std::vector<Metrics> fMetrics;
};

} // namespace platform
