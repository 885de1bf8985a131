#include "platform/textedit/TextLayout.h"

#include "platform/graphics/text/Font.h"
#include "platform/graphics/text/LineBreaking.h"

namespace platform {

namespace {

/// Leaves room to add a position in a port.
int32_t Bounded(int64_t distance)
{
    return static_cast<int32_t>(std::min<int64_t>(distance, Region::kLimit / 2));
}

int32_t Indent(int32_t lineWidth, const LayoutOptions& options)
{
    const int32_t spare = std::max(options.width - lineWidth, 0);
    return options.justification == kJustifyCenter ? spare / 2 : options.justification == kJustifyRight ? spare : 0;
}

} // namespace

TextLayout::TextLayout(const StyledText& text, const CharStyle& typingStyle, const LayoutOptions& options)
    : fShown(options.echo ? std::u16string(text.GetLength(), options.echo) : text.GetText())
{
    Measure(text);
    for (size_t start = 0; start <= fShown.size();) {
        const size_t end = std::min(fShown.find(u'\r', start), fShown.size());
        BreakParagraph({int32_t(start), int32_t(end)}, options);
        start = end + 1;
    }

    int64_t top = 0;
    for (int32_t index = 0; LayoutLine & line : fLines) {
        const TextRange characters{line.start, GetLineLimit(index++)};
        if (options.lineHeight <= 0)
            SetLineMetrics(line, characters, text, typingStyle);
        line.top = Bounded(top);
        top += line.height;
    }
}

void TextLayout::Measure(const StyledText& text)
{
    fWidthBefore.resize(fShown.size() + 1);
    text.ForEachRun({0, text.GetLength()}, [this](TextRange piece, const CharStyle& style) {
        Font& font = Font::Get(style.ToTextStyle());
        for (int32_t i = piece.start; i < piece.end; ++i)
            fWidthBefore[i + 1] = fWidthBefore[i] + font.Advance(fShown[i]);
    });
}

void TextLayout::BreakParagraph(TextRange paragraph, const LayoutOptions& options)
{
    int32_t start = paragraph.start;
    do {
        const std::u16string_view rest = GetShownText().substr(start, paragraph.end - start);
        const auto advanceAt = [&](size_t i) { return int32_t(fWidthBefore[start + i + 1] - fWidthBefore[start + i]); };
        const size_t length = options.wrap ? FirstLineLength(rest, options.width, advanceAt) : rest.size();
        const bool wrapped = length < rest.size();
        const size_t inked = wrapped ? rest.find_last_not_of(u' ', length - 1) + 1 : length;
        const int32_t width = Bounded(fWidthBefore[start + inked] - fWidthBefore[start]);
        const int32_t next = start + int32_t(length);
        fLines.push_back(
            {start, wrapped ? next - 1 : next, Indent(width, options), 0, width, options.lineHeight, options.ascent});
        start = next;
    } while (start < paragraph.end);
}

void TextLayout::SetLineMetrics(LayoutLine& line, TextRange characters, const StyledText& text,
                                const CharStyle& typingStyle)
{
    int32_t ascent = 0;
    int32_t depth = 0;
    const auto makeRoom = [&](TextRange, const CharStyle& style) {
        const FontInfo info = GetFontInfo(style.ToTextStyle());
        ascent = std::max<int32_t>(ascent, info.ascent);
        depth = std::max(depth, info.descent + info.leading);
    };
    if (characters.IsEmpty())
        makeRoom(characters, typingStyle);
    text.ForEachRun(characters, makeRoom);
    line.ascent = ascent;
    line.height = ascent + depth;
}

Box TextLayout::GetBounds() const
{
    Box bounds{fLines[0].left, 0, 0, fLines.back().top + fLines.back().height};
    for (const LayoutLine& line : fLines) {
        bounds.left = std::min(bounds.left, line.left);
        bounds.right = std::max(bounds.right, line.left + line.width);
    }
    return bounds;
}

int32_t TextLayout::LineOfOffset(int32_t offset) const
{
    return std::max(int32_t(std::ranges::upper_bound(fLines, offset, {}, &LayoutLine::start) - fLines.begin()) - 1, 0);
}

int32_t TextLayout::LineAt(int32_t y) const
{
    return std::max(int32_t(std::ranges::upper_bound(fLines, y, {}, &LayoutLine::top) - fLines.begin()) - 1, 0);
}

int32_t TextLayout::GetLineLimit(int32_t line) const
{
    return size_t(line) + 1 < fLines.size() ? fLines[line + 1].start : int32_t(fShown.size());
}

int32_t TextLayout::XOfOffset(int32_t line, int32_t offset) const
{
    return fLines[line].left + Bounded(fWidthBefore[offset] - fWidthBefore[fLines[line].start]);
}

int32_t TextLayout::OffsetAt(int32_t line, int32_t x) const
{
    const int64_t target = fWidthBefore[fLines[line].start] + x - fLines[line].left;
    const auto first = fWidthBefore.begin() + fLines[line].start;
    const auto last = fWidthBefore.begin() + fLines[line].end;
    auto nearest = std::lower_bound(first, last, target);
    if (nearest != first && target - nearest[-1] < *nearest - target)
        --nearest;
    // Characters without width stay with the one before them.
    while (nearest != last && nearest[1] == *nearest)
        ++nearest;
    return int32_t(nearest - fWidthBefore.begin());
}

} // namespace platform
