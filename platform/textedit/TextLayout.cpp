#include "platform/textedit/TextLayout.h"

#include "platform/graphics/text/Font.h"
#include "platform/graphics/text/LineBreaking.h"

namespace platform {

namespace {

/// How many characters lie between two widths that a layout keeps.
constexpr int32_t kStep = 64;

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

/// The advances of the characters as shown, read forwards from an offset. Only one may be read at a time: a font
/// lasts only until the next is asked for.
class Advances {
public:
    Advances(const StyledText& text, char16_t echo, int32_t from)
        : fCharacters(text.GetText())
        , fEcho(echo)
        , fRuns(text.RunsFrom(from))
    {
    }

    /// Offsets never go back, and stay within the text.
    int32_t At(int32_t offset)
    {
        while (offset >= fRuns.front().end) {
            fRuns = fRuns.subspan(1);
            fFont = nullptr;
        }
        if (!fFont)
            fFont = &Font::Get(fRuns.front().style.ToTextStyle());
        return fFont->Advance(fEcho ? fEcho : fCharacters[offset]);
    }

    int64_t Sum(int32_t start, int32_t end)
    {
        int64_t width = 0;
        for (int32_t i = start; i < end; ++i)
            width += At(i);
        return width;
    }

private:
    std::u16string_view fCharacters;
    char16_t fEcho;
    std::span<const StyledText::Run> fRuns;
    Font* fFont = nullptr;
};

} // namespace

TextLayout::TextLayout(const StyledText& text, const CharStyle& typingStyle, const LayoutOptions& options)
    : fText(text)
    , fEcho(options.echo)
    , fOptions(options)
{
    fWidthsAtSteps.reserve(size_t(text.GetLength() / kStep) + 1);
    fWidthsAtSteps.push_back(0);
    // A secret is one paragraph of echo characters, whatever it holds.
    const std::u16string echoes = fEcho ? std::u16string(text.GetLength(), fEcho) : std::u16string();
    const std::u16string_view shown = fEcho ? std::u16string_view(echoes) : std::u16string_view(text.GetText());
    for (size_t start = 0; start <= shown.size();) {
        const size_t end = std::min(shown.find(u'\r', start), shown.size());
        BreakParagraph(shown, {int32_t(start), int32_t(end)}, options);
        if (end < shown.size())
            Count(AdvanceOf(int32_t(end)));
        start = end + 1;
    }
    fLineAdvances = {};

    int64_t top = 0;
    for (int32_t index = 0; Line & line : fLines) {
        auto [height, ascent] = std::pair(options.lineHeight, options.ascent);
        if (options.lineHeight <= 0)
            std::tie(height, ascent) = MeasureLine({line.start, GetLineLimit(index)}, text, typingStyle);
        if (fMetrics.empty() || fMetrics.back().height != height || fMetrics.back().ascent != ascent)
            fMetrics.push_back({index, height, ascent});
        line.top = Bounded(top);
        top += height;
        ++index;
    }
}

LayoutLine TextLayout::GetLine(int32_t index) const
{
    const Line& line = fLines[index];
    const Metrics& metrics = *(std::ranges::upper_bound(fMetrics, index, {}, &Metrics::firstLine) - 1);
    const int32_t end = index + 1 < GetLineCount() ? fLines[index + 1].start - 1 : fText.GetLength();
    return {line.start, end, Indent(line.width, fOptions), line.top, line.width, metrics.height, metrics.ascent};
}

void TextLayout::Count(int32_t advance)
{
    fCounted += advance;
    if (++fCountedCharacters % kStep == 0)
        fWidthsAtSteps.push_back(fCounted);
}

int64_t TextLayout::WidthBefore(int32_t offset) const
{
    const int32_t step = offset / kStep;
    return fWidthsAtSteps[step] + Advances(fText, fEcho, step * kStep).Sum(step * kStep, offset);
}

int64_t TextLayout::Width(int32_t start, int32_t end) const
{
    if (end < start)
        return -Width(end, start);
    if (end - start <= 2 * kStep)
        return Advances(fText, fEcho, start).Sum(start, end);
    return WidthBefore(end) - WidthBefore(start);
}

int32_t TextLayout::AdvanceOf(int32_t offset) const
{
    return Advances(fText, fEcho, offset).At(offset);
}

std::u16string TextLayout::GetShownText(TextRange range) const
{
    if (fEcho)
        return std::u16string(range.Length(), fEcho);
    return std::u16string(std::u16string_view(fText.GetText()).substr(range.start, range.Length()));
}

void TextLayout::BreakParagraph(std::u16string_view shown, TextRange paragraph, const LayoutOptions& options)
{
    if (!options.wrap) {
        Advances advances(fText, fEcho, paragraph.start);
        const int64_t before = fCounted;
        for (int32_t i = paragraph.start; i < paragraph.end; ++i)
            Count(advances.At(i));
        fLines.push_back({paragraph.start, 0, Bounded(fCounted - before)});
        return;
    }
    // Each character is measured once for its line's break, which may read a little of the next line.
    int32_t start = paragraph.start;
    do {
        const std::u16string_view rest = shown.substr(start, paragraph.end - start);
        fLineAdvances.clear();
        Advances advances(fText, fEcho, start);
        const size_t length = FirstLineLength(
            rest, options.width, [&](size_t i) { return fLineAdvances.emplace_back(advances.At(start + int32_t(i))); });
        const bool wrapped = length < rest.size();
        const size_t inked = wrapped ? rest.find_last_not_of(u' ', length - 1) + 1 : length;
        int64_t width = 0;
        for (size_t i = 0; i < length; ++i) {
            width += i < inked ? fLineAdvances[i] : 0;
            Count(fLineAdvances[i]);
        }
        fLines.push_back({start, 0, Bounded(width)});
        start += int32_t(length);
    } while (start < paragraph.end);
}

std::pair<int32_t, int32_t> TextLayout::MeasureLine(TextRange characters, const StyledText& text,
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
    return {ascent + depth, ascent};
}

Box TextLayout::GetBounds() const
{
    const LayoutLine last = GetLine(GetLineCount() - 1);
    Box bounds{GetLine(0).left, 0, 0, last.top + last.height};
    for (const Line& line : fLines) {
        const int32_t left = Indent(line.width, fOptions);
        bounds.left = std::min(bounds.left, left);
        bounds.right = std::max(bounds.right, left + line.width);
    }
    return bounds;
}

int32_t TextLayout::LineOfOffset(int32_t offset) const
{
    return std::max(int32_t(std::ranges::upper_bound(fLines, offset, {}, &Line::start) - fLines.begin()) - 1, 0);
}

int32_t TextLayout::LineAt(int32_t y) const
{
    return std::max(int32_t(std::ranges::upper_bound(fLines, y, {}, &Line::top) - fLines.begin()) - 1, 0);
}

int32_t TextLayout::GetLineLimit(int32_t line) const
{
    return size_t(line) + 1 < fLines.size() ? fLines[line + 1].start : fText.GetLength();
}

int32_t TextLayout::XOfOffset(int32_t line, int32_t offset) const
{
    return GetLine(line).left + Bounded(Width(fLines[line].start, offset));
}

int32_t TextLayout::OffsetAt(int32_t index, int32_t x) const
{
    const LayoutLine line = GetLine(index);
    const int64_t lineStart = WidthBefore(line.start);
    const int64_t target = lineStart + x - line.left;

    // The first offset whose width reaches the target, or the line's end: from the last kept width short of it.
    int32_t offset = line.start;
    int64_t width = lineStart;
    const auto steps = std::span(fWidthsAtSteps).subspan(size_t(line.start / kStep) + 1);
    const auto within = steps.first(std::max(line.end / kStep - line.start / kStep, 0));
    const auto past = std::ranges::partition_point(within, [&](int64_t kept) { return kept < target; });
    if (past != within.begin()) {
        offset = int32_t(line.start / kStep + (past - within.begin())) * kStep;
        width = past[-1];
    }
    int64_t before = width;
    {
        Advances advances(fText, fEcho, offset);
        while (offset < line.end && width < target) {
            before = width;
            width += advances.At(offset++);
        }
    }
    if (offset != line.start) {
        if (before == width)
            before = width - AdvanceOf(offset - 1);
        if (target - before < width - target)
            --offset;
    }
    // Characters without width stay with the one before them.
    Advances advances(fText, fEcho, offset);
    while (offset != line.end && advances.At(offset) == 0)
        ++offset;
    return offset;
}

} // namespace platform
