// Measuring and drawing text in the current port's font. Byte strings are Mac Roman; the others UTF-16.
// Advances are whole pixels that add up, and are the same on pixels, in pictures and on paper.
#pragma once

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Ports.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextStyle {
    int16_t font = kSystemFont;
    int16_t size = 0; ///< In points, which are pixels; 0 or less is 12.
    uint8_t face = kFacePlain;

    bool operator==(const TextStyle&) const = default;
};

struct FontInfo {
    int16_t ascent;
    int16_t descent;
    int16_t widMax;
    int16_t leading;

    constexpr int32_t LineHeight() const { return ascent + descent + leading; }
};

// Justification. Any other number is flush left.
inline constexpr int16_t kJustifyDefault = 0;
inline constexpr int16_t kJustifyCenter = 1;
inline constexpr int16_t kJustifyRight = -1;
inline constexpr int16_t kJustifyLeft = -2;

void TextFont(int16_t number);
void TextSize(int16_t size);
void TextFace(uint8_t face);
TextStyle GetTextStyle();
void SetTextStyle(const TextStyle& style);
/// `kSrcOr` at first. `kSrcCopy` also paints the background of the run; `kSrcXor` inverts, without smoothing.
void TextMode(int16_t mode);
/// On at first. Turn it off on a port whose pixels will be copied by colour key.
void SetTextSmoothing(bool smooth);

FontInfo GetFontInfo();
FontInfo GetFontInfo(const TextStyle& style);

/// A tab is as wide as a space; other control characters have no width and draw nothing.
int32_t TextWidth(std::string_view text);
int32_t TextWidth(std::u16string_view text);
int32_t TextWidth(std::u16string_view text, const TextStyle& style);

/// Draws with the baseline at the pen, in the foreground colour, and moves the pen on by the width.
void DrawText(std::string_view text);
void DrawText(std::u16string_view text);

/// A line of wrapped text, in characters, without its return and the spaces at which it was broken.
struct TextLine {
    size_t start;
    size_t length;
    int32_t width;
};

/// Breaks at returns, and after spaces or hyphens to fit `width`; a word that is too wide is cut.
/// There is always at least one line, and one more after a last return.
std::vector<TextLine> BreakLines(std::string_view text, int32_t width);
std::vector<TextLine> BreakLines(std::u16string_view text, int32_t width);

enum class TextBoxBackground { Erased, Transparent };

/// Draws wrapped text from the top of a box, clipped to it. The pen stays where it was.
void TETextBox(std::string_view text, const Rect& box, int16_t justification,
               TextBoxBackground background = TextBoxBackground::Erased);

struct TextDimensions {
    int32_t width;
    int32_t height;
    int32_t baseline; ///< Of the first line, from the top.
};

/// The size of text broken at returns and, if `wrapWidth` is positive, wrapped.
TextDimensions GetThemeTextDimensions(std::u16string_view text, int32_t wrapWidth = 0);
/// The text itself if it fits; otherwise as much of its start as fits with an ellipsis.
std::u16string TruncateThemeText(std::u16string_view text, int32_t width);
/// Draws from the top of the box, with neither erasing nor clipping. The pen stays where it was.
void DrawThemeTextBox(std::u16string_view text, const Rect& box, int16_t justification, bool wrap = false);

} // namespace platform
