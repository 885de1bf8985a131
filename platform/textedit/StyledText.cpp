#include "platform/textedit/StyledText.h"

#include "platform/intl/Composition.h"

namespace platform {

namespace {

void AppendRun(std::vector<StyledText::Run>& runs, int32_t length, const CharStyle& style)
{
    if (length == 0)
        return;
    if (!runs.empty() && runs.back().style == style)
        runs.back().end += length;
    else
        runs.push_back({(runs.empty() ? 0 : runs.back().end) + length, style});
}

} // namespace

void ApplyStyle(CharStyle& target, StyleParts parts, const CharStyle& source)
{
    if (parts & kStyleFont)
        target.font = source.font;
    if (parts & kStyleSize)
        target.size = source.size;
    if (parts & kStyleColor)
        target.color = source.color;
    if (parts & kStyleEncoding)
        target.encoding = source.encoding;
    if (parts & kStyleFace)
        target.face = source.face;
    if (parts & kStyleAddFace)
        target.face |= source.face;
    if (parts & kStyleRemoveFace)
        target.face &= ~source.face;
}

std::span<const StyledText::Run> StyledText::RunsFrom(int32_t offset) const
{
    return {std::ranges::upper_bound(fRuns, offset, {}, &Run::end), fRuns.end()};
}

void StyledText::CopyRuns(TextRange range, std::vector<Run>& runs) const
{
    ForEachRun(range, [&](TextRange piece, const CharStyle& style) { AppendRun(runs, piece.Length(), style); });
}

void StyledText::Replace(TextRange range, std::u16string_view text, const CharStyle& style)
{
    std::vector<Run> runs;
    CopyRuns({0, range.start}, runs);
    AppendRun(runs, static_cast<int32_t>(text.size()), style);
    CopyRuns({range.end, GetLength()}, runs);
    fText.replace(range.start, range.Length(), text);
    fRuns = std::move(runs);
}

void StyledText::Replace(TextRange range, std::u16string&& text, const CharStyle& style)
{
    if (range.start > 0 || range.end < GetLength()) {
        Replace(range, std::u16string_view(text), style);
        std::u16string().swap(text);
        return;
    }
    fRuns.clear();
    AppendRun(fRuns, static_cast<int32_t>(text.size()), style);
    fText = std::move(text);
}

void StyledText::SetStyle(TextRange range, StyleParts parts, const CharStyle& style)
{
    std::vector<Run> runs;
    CopyRuns({0, range.start}, runs);
    ForEachRun(range, [&](TextRange piece, CharStyle changed) {
        ApplyStyle(changed, parts, style);
        AppendRun(runs, piece.Length(), changed);
    });
    CopyRuns({range.end, GetLength()}, runs);
    fRuns = std::move(runs);
}

bool StyledText::Compose()
{
    const auto joins = [&](size_t at) { return at > 0 && JoinMark(fText[at - 1], fText[at]) != 0; };
    size_t read = 1;
    while (read < fText.size() && !joins(read))
        ++read;
    if (read >= fText.size())
        return false;

    // Only the text from the first join on is written again; each run loses the marks that joined.
    std::vector<Run> runs;
    CopyRuns({0, int32_t(read)}, runs);
    size_t write = read;
    const std::span<const Run> later = RunsFrom(int32_t(read));
    for (const Run& run : later) {
        const size_t runStart = write;
        for (; read < size_t(run.end); ++read) {
            if (const char16_t joined = JoinMark(fText[write - 1], fText[read]))
                fText[write - 1] = joined;
            else
                fText[write++] = fText[read];
        }
        AppendRun(runs, int32_t(write - runStart), run.style);
    }
    fText.resize(write);
    fRuns = std::move(runs);
    return true;
}

} // namespace platform
