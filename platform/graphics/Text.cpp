/*
 * Measures, breaks and draws text in the style held by the current port's state, so that style
 * must stay the same between measuring a text and drawing it. Byte strings become UTF-16 first and
 * then take the same path as the others. Boxed text is broken into lines, each placed by its
 * measured width; those lines and the text drawn at the pen both end in DrawRun, which hands them
 * to the port's output. Lines are offsets into the text, not copies of it.
 */
#include "platform/graphics/Text.h"

#include "platform/base/Saturate.h"
#include "platform/graphics/output/Port.h"
#include "platform/graphics/text/Font.h"
#include "platform/graphics/text/LineBreaking.h"
#include "platform/intl/Encodings.h"

namespace platform {

namespace {

// As a wrap width this leaves returns as the only breaks.
constexpr int32_t kNoWrapping = INT32_MAX;
constexpr char16_t kEllipsis = u'\u2026';

Font& CurrentFont()
{
    return Font::Get(CurrentState().textStyle);
}

// Does nothing on a port without an output. The pen is left to the caller.
void DrawRun(std::u16string_view text, Point origin)
{
    Port& port = *GetGWorld();
    const PortState& state = port.State();
    if (Output* output = port.Target(); output && !text.empty())
        output->Text({text, state.textStyle, origin, state.smoothText}, state.MakeInk(state.textMode), port.Reach());
}

void BreakParagraph(std::u16string_view paragraph, size_t start, int32_t width, std::vector<TextLine>& lines)
{
    Font& font = CurrentFont();
    // The body runs once even for an empty paragraph, so two returns in a row give an empty line.
    // The loop ends only because FirstLineLength takes at least one character from a paragraph
    // that has any.
    do {
        const size_t length = FirstLineLength(paragraph, width, [&](size_t i) { return font.Advance(paragraph[i]); });
        std::u16string_view line = paragraph.substr(0, length);
        paragraph.remove_prefix(length);
        // Only a line that was broken loses its trailing spaces; the last one keeps them, and they
        // count in its width. A line of nothing but spaces becomes empty, as npos + 1 is 0.
        if (!paragraph.empty())
            line = line.substr(0, line.find_last_not_of(u' ') + 1);
        lines.push_back({start, line.size(), font.Width(line)});
        // Moves on by the untrimmed length, so the dropped spaces don't shift later offsets.
        start += length;
    } while (!paragraph.empty());
}

int64_t LineStart(const Rect& box, int32_t width, int16_t justification)
{
    // Negative when the line is wider than the box: 130 in a box of 100 starts 15 left of it if
    // centred, 30 if flush right.
    const int64_t spare = int64_t(box.Width()) - width;
    return box.left + (justification == kJustifyCenter ? spare / 2 : justification == kJustifyRight ? spare : 0);
}

void DrawLines(std::u16string_view text, const Rect& box, int16_t justification, int32_t wrapWidth)
{
    const FontInfo info = GetFontInfo();
    const int32_t bottom = GetGWorld()->Reach().Bounds().bottom;
    int32_t top = box.top;
    for (const TextLine& line : BreakLines(text, wrapWidth)) {
        // Tops only grow, so no later line can be seen either. The bottom of the box isn't looked
        // at: a caller that wants text cut there must clip.
        if (top >= bottom)
            break;
        DrawRun(text.substr(line.start, line.length),
                MakePoint(LineStart(box, line.width, justification), top + info.ascent));
        top += info.LineHeight();
    }
}

} // namespace

void TextFont(int16_t number)
{
    CurrentState().textStyle.font = number;
}

void TextSize(int16_t size)
{
    CurrentState().textStyle.size = size;
}

void TextFace(uint8_t face)
{
    CurrentState().textStyle.face = face;
}

TextStyle GetTextStyle()
{
    return CurrentState().textStyle;
}

void SetTextStyle(const TextStyle& style)
{
    CurrentState().textStyle = style;
}

void TextMode(int16_t mode)
{
    CurrentState().textMode = mode;
}

void SetTextSmoothing(bool smooth)
{
    CurrentState().smoothText = smooth;
}

FontInfo GetFontInfo()
{
    return CurrentFont().Info();
}

FontInfo GetFontInfo(const TextStyle& style)
{
    return Font::Get(style).Info();
}

int32_t TextWidth(std::string_view text)
{
    return CurrentFont().Width(MacRomanToUTF16(text));
}

int32_t TextWidth(std::u16string_view text)
{
    return CurrentFont().Width(text);
}

int32_t TextWidth(std::u16string_view text, const TextStyle& style)
{
    return Font::Get(style).Width(text);
}

void DrawText(std::string_view text)
{
    DrawText(MacRomanToUTF16(text));
}

void DrawText(std::u16string_view text)
{
    Point& pen = CurrentState().pen.location;
    DrawRun(text, pen);
    // The pen moves even when nothing was drawn, and stops at the largest coordinate instead of
    // wrapping round.
    pen.h = ClampCoordinate(int64_t(pen.h) + TextWidth(text));
}

std::vector<TextLine> BreakLines(std::string_view text, int32_t width)
{
    // The converted string dies here, which is harmless as lines hold no views. Their offsets fit
    // the bytes because each Mac Roman character is one UTF-16 unit.
    return BreakLines(MacRomanToUTF16(text), width);
}

std::vector<TextLine> BreakLines(std::u16string_view text, int32_t width)
{
    std::vector<TextLine> lines;
    // `<=` gives the line after a last return: for "a\r", start becomes 2, equal to the size, and
    // an empty line is added. Empty text gets its one line in the same way.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(u'\r', start), text.size());
        BreakParagraph(text.substr(start, end - start), start, width, lines);
        start = end + 1;
    }
    return lines;
}

void TETextBox(std::string_view text, const Rect& box, int16_t justification, TextBoxBackground background)
{
    const ClipScope clip(box);
    if (background == TextBoxBackground::Erased)
        EraseRect(box);
    if (GetGWorld()->Target())
        DrawLines(MacRomanToUTF16(text), box, justification, box.Width());
}

TextDimensions GetThemeTextDimensions(std::u16string_view text, int32_t wrapWidth)
{
    const FontInfo info = GetFontInfo();
    const auto lines = BreakLines(text, wrapWidth > 0 ? wrapWidth : kNoWrapping);
    // The maximum needs at least one line, which BreakLines gives even for empty text.
    return {std::ranges::max(lines, {}, &TextLine::width).width,
            Saturate<int32_t>(int64_t(lines.size()) * info.LineHeight()), info.ascent};
}

std::u16string TruncateThemeText(std::u16string_view text, int32_t width)
{
    Font& font = CurrentFont();
    if (text.empty() || font.Width(text) <= width)
        return std::u16string(text);
    int64_t used = font.Advance(kEllipsis);
    size_t length = 0;
    // With a width of 50, an ellipsis of 10 and letters of 12, the sum runs 22, 34, 46, 58, so
    // three letters stay. If not even one fits, the ellipsis is returned alone, though it may be
    // wider than `width`.
    while (length < text.size() && (used += font.Advance(text[length])) <= width)
        ++length;
    text = text.substr(0, length);
    return std::u16string(text.substr(0, text.find_last_not_of(u' ') + 1)) + kEllipsis;
}

void DrawThemeTextBox(std::u16string_view text, const Rect& box, int16_t justification, bool wrap)
{
    DrawLines(text, box, justification, wrap ? box.Width() : kNoWrapping);
}

} // namespace platform
