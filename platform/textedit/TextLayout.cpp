#include "platform/textedit/TextLayout.h"

#include "platform/graphics/text/Font.h"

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

} // namespace

/// The advances of the characters as shown, read forwards from an offset. Only one may be read at a time: a font
/// lasts only until the next is asked for.
class TextLayout::Advances {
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

/// While the lines are made: the width of the text before each offset of a stretch that moves forwards. Each
/// character is measured once, a block at a time, and the widths before every kStep-th offset are noted as they come.
class TextLayout::Widths {
public:
    Widths(const StyledText& text, char16_t echo, std::vector<int64_t>& atSteps)
        : fText(text)
        , fEcho(echo)
        , fAtSteps(atSteps)
    {
        // A short text, as most are, takes no more than its own widths.
        fSums.resize(size_t(std::min(2 * kBlock, text.GetLength() + 1)));
    }

    /// Offsets stay within the text, and at or after the last that `Forget` kept.
    int64_t Before(int32_t offset)
    {
        if (offset > fEnd)
            Measure(offset);
        return fSums[size_t(offset - fBase)];
    }
    /// No offset before this one will be asked for again.
    void Forget(int32_t before) { fKept = before; }

    /// What FirstLineLength gives for `rest`, the characters shown from `start` to the end of their paragraph,
    /// found from the widths: where the line grows past `width`, and the last break before that.
    size_t FirstLineLength(std::u16string_view rest, int32_t start, int32_t width)
    {
        const int32_t end = start + int32_t(rest.size());
        const int64_t origin = Before(start);
        while (fEnd < end && fSums[size_t(fEnd - fBase)] - origin <= width)
            Measure(fEnd + 1);
        // The first character whose end lies past the width; then the first from there, after the first character,
        // that takes room and isn't a space, which may hang over.
        const auto first = fSums.begin() + (start + 1 - fBase);
        const auto last = fSums.begin() + (std::min(fEnd, end) - fBase) + 1;
        size_t over = size_t(std::upper_bound(first, last, origin + width) - first);
        for (over = std::max<size_t>(over, 1); over < rest.size(); ++over) {
            const int32_t at = start + int32_t(over);
            if (rest[over] != u' ' && Before(at + 1) > Before(at))
                break;
        }
        if (over >= rest.size())
            return rest.size();
        for (size_t i = over; i-- > 0;) {
            const char16_t character = rest[i];
            if (character == u' ' || character == u'\t' || (character == u'-' && i > 0 && rest[i - 1] != u' '))
                return i + 1;
        }
        return over;
    }

private:
    static constexpr int32_t kBlock = 4096;

    void Measure(int32_t through)
    {
        if (fKept - fBase >= kBlock) {
            std::copy(fSums.begin() + (fKept - fBase), fSums.begin() + (fEnd - fBase) + 1, fSums.begin());
            fBase = fKept;
        }
        const int32_t end = std::min(std::max(through, fEnd + kBlock), fText.GetLength());
        const std::u16string_view characters = fText.GetText();
        const size_t known = size_t(fEnd - fBase) + 1;
        // Only a line longer than the blocks makes room for more.
        if (known + size_t(end - fEnd) > fSums.size())
            fSums.resize(std::max(2 * fSums.size(), known + size_t(end - fEnd)));
        int64_t* next = fSums.data() + known;
        int64_t sum = next[-1];
        fText.ForEachRun({fEnd, end}, [&](TextRange piece, const CharStyle& style) {
            Font& font = Font::Get(style.ToTextStyle());
            if (fEcho) {
                const int32_t advance = font.Advance(fEcho);
                for (int32_t i = piece.start; i < piece.end; ++i)
                    *next++ = sum += advance;
                return;
            }
            for (int32_t i = piece.start; i < piece.end; ++i)
                *next++ = sum += font.Advance(characters[size_t(i)]);
        });
        for (int32_t step = (fEnd / kStep + 1) * kStep; step <= end; step += kStep)
            fAtSteps.push_back(fSums[size_t(step - fBase)]);
        fEnd = end;
    }

    const StyledText& fText;
    char16_t fEcho;
    std::vector<int64_t>& fAtSteps;
    std::vector<int64_t> fSums; ///< The widths before the offsets from fBase to fEnd, and room for more.
    int32_t fBase = 0;
    int32_t fEnd = 0;
    int32_t fKept = 0;
};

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
    Widths widths(text, fEcho, fWidthsAtSteps);
    for (size_t start = 0; start <= shown.size();) {
        const size_t end = std::min(shown.find(u'\r', start), shown.size());
        BreakParagraph(shown, {int32_t(start), int32_t(end)}, options, widths);
        start = end + 1;
    }
    // The widths before the last steps.
    widths.Before(text.GetLength());
    PlaceLines(typingStyle);
}

void TextLayout::PlaceLines(const CharStyle& typingStyle)
{
    // The lines and the runs are walked together, and each run's font is asked for its metrics once.
    const std::span<const StyledText::Run> runs = fText.RunsFrom(0);
    size_t run = 0;
    std::optional<FontInfo> runInfo;
    const auto infoOf = [&](size_t index) -> const FontInfo& {
        if (index != run || !runInfo) {
            run = index;
            runInfo = GetFontInfo(runs[index].style.ToTextStyle());
        }
        return *runInfo;
    };
    size_t firstRun = 0;
    int64_t top = 0;
    for (int32_t index = 0; Line & line : fLines) {
        auto [height, ascent] = std::pair(fOptions.lineHeight, fOptions.ascent);
        if (fOptions.lineHeight <= 0) {
            const TextRange characters{line.start, GetLineLimit(index)};
            while (firstRun < runs.size() && runs[firstRun].end <= characters.start)
                ++firstRun;
            int32_t most = 0;
            int32_t depth = 0;
            const auto makeRoom = [&](const FontInfo& info) {
                most = std::max<int32_t>(most, info.ascent);
                depth = std::max(depth, info.descent + info.leading);
            };
            if (characters.IsEmpty())
                makeRoom(GetFontInfo(typingStyle.ToTextStyle()));
            for (size_t r = firstRun; r < runs.size() && !characters.IsEmpty(); ++r) {
                makeRoom(infoOf(r));
                if (runs[r].end >= characters.end)
                    break;
            }
            std::tie(height, ascent) = std::pair(most + depth, most);
        }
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

void TextLayout::BreakParagraph(std::u16string_view shown, TextRange paragraph, const LayoutOptions& options,
                                Widths& widths)
{
    if (!options.wrap) {
        fLines.push_back({paragraph.start, 0, Bounded(widths.Before(paragraph.end) - widths.Before(paragraph.start))});
        widths.Forget(paragraph.end);
        return;
    }
    int32_t start = paragraph.start;
    do {
        const std::u16string_view rest = shown.substr(start, paragraph.end - start);
        const size_t length = widths.FirstLineLength(rest, start, options.width);
        const bool wrapped = length < rest.size();
        const size_t inked = wrapped ? rest.find_last_not_of(u' ', length - 1) + 1 : length;
        fLines.push_back({start, 0, Bounded(widths.Before(start + int32_t(inked)) - widths.Before(start))});
        start += int32_t(length);
        widths.Forget(start);
    } while (start < paragraph.end);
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
