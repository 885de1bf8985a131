/*
 * Holds a text and its styles as runs, each of which gives only the offset where it ends. Edits
 * build a new list of runs from the parts before, within and after the range, through AppendRun,
 * and then put it in the old one's place. The run ends thus rise, neighbours differ in style and
 * the last end equals the text's length. FindJoins foretells what Compose will change, so that
 * undo can save those characters first.
 */
#include "platform/textedit/StyledText.h"

#include "platform/intl/Composition.h"

namespace platform {

namespace {

// Takes a length, not an offset, so runs copied from elsewhere move to their new place by
// themselves. After a run ending at 3, 2 more characters of its style move the end to 5; another
// style adds a run ending at 5. Empty runs are dropped.
void AppendRun(std::vector<StyledText::Run>& runs, int32_t length, const CharStyle& style)
{
    if (length == 0)
        return;
    if (!runs.empty() && runs.back().style == style)
        runs.back().end += length;
    else
        runs.push_back({(runs.empty() ? 0 : runs.back().end) + length, style});
}

/// Puts `inserted` in the range's place. A long text grows by an eighth, not by twice what it held: the old text lies
/// beside the new one for a moment.
void ReplaceIn(std::u16string& text, TextRange range, std::u16string_view inserted)
{
    range.end = std::min(range.end, int32_t(text.size()));
    const size_t length = text.size() - size_t(range.Length()) + inserted.size();
    if (length <= text.capacity()) {
        text.replace(range.start, range.Length(), inserted);
        return;
    }
    std::u16string grown;
    // The spare room is an eighth, but at least 32 characters: 800 characters get 100 more, 80 get
    // 32.
    grown.reserve(length + std::max<size_t>(length / 8, 32));
    grown.append(text, 0, range.start).append(inserted).append(text, range.end);
    text.swap(grown);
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
    // Adding and removing touch only the bits set in the source, while kStyleFace sets the whole
    // face. Removal comes last and wins if both are asked for.
    if (parts & kStyleAddFace)
        target.face |= source.face;
    if (parts & kStyleRemoveFace)
        target.face &= ~source.face;
}

std::span<const StyledText::Run> StyledText::RunsFrom(int32_t offset) const
{
    // Finds the first run that ends after the offset. With ends at 3 and 7, offset 3 belongs to
    // the second run; an offset at the text's end gives no runs.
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
    // The tail is copied while the text still has its old length. Replacing [2, 5) of 10
    // characters with 4 gives runs of 2, 4 and 5, 11 in all.
    CopyRuns({range.end, GetLength()}, runs);
    ReplaceIn(fText, range, text);
    fRuns = std::move(runs);
}

void StyledText::Replace(TextRange range, std::u16string&& text, const CharStyle& style)
{
    if (range.start > 0 || range.end < GetLength()) {
        Replace(range, std::u16string_view(text), style);
        // Swapping with an empty string gives the buffer back at once; clearing could keep it.
        std::u16string().swap(text);
        return;
    }
    fRuns.clear();
    // The length is read before the move, which may leave the text empty.
    AppendRun(fRuns, static_cast<int32_t>(text.size()), style);
    fText = std::move(text);
}

StyledText::Piece StyledText::Copy(TextRange range) const
{
    Piece piece;
    piece.text.assign(std::u16string_view(fText).substr(range.start, range.Length()));
    ForEachRun(range, [&](TextRange part, const CharStyle& style) { AppendRun(piece.runs, part.Length(), style); });
    return piece;
}

void StyledText::Put(TextRange range, Piece&& piece)
{
    std::vector<Run> runs;
    runs.reserve(fRuns.size() + piece.runs.size());
    CopyRuns({0, range.start}, runs);
    for (int32_t start = 0; const Run& run : piece.runs) {
        // A run's length is the distance from the end before it: ends at 2 and 5 give lengths of 2
        // and 3.
        AppendRun(runs, run.end - start, run.style);
        start = run.end;
    }
    CopyRuns({range.end, GetLength()}, runs);
    if (range.start == 0 && range.end == GetLength())
        fText = std::move(piece.text);
    else
        ReplaceIn(fText, range, piece.text);
    fRuns = std::move(runs);
    piece = {};
}

void StyledText::SetStyle(TextRange range, StyleParts parts, const CharStyle& style)
{
    std::vector<Run> runs;
    CopyRuns({0, range.start}, runs);
    // Each piece changes a copy of its own style, so parts not named keep their differences.
    // Pieces that come out alike merge.
    ForEachRun(range, [&](TextRange piece, CharStyle changed) {
        ApplyStyle(changed, parts, style);
        AppendRun(runs, piece.Length(), changed);
    });
    CopyRuns({range.end, GetLength()}, runs);
    fRuns = std::move(runs);
}

// The span runs from the first letter that joins to just after the last mark that does, with any
// untouched text between. For x, e and a mark it is [1, 3), with 1 removed.
std::optional<StyledText::Joins> StyledText::FindJoins() const
{
    // As Compose reads the text: each mark joins what the letter before it has become.
    std::optional<Joins> joins;
    char16_t last = fText.empty() ? 0 : fText[0];
    for (size_t at = 1; at < fText.size(); ++at) {
        if (const char16_t joined = JoinMark(last, fText[at])) {
            if (!joins)
                joins = Joins{{int32_t(at) - 1, 0}, 0};
            joins->span.end = int32_t(at) + 1;
            ++joins->removed;
            last = joined;
        } else {
            last = fText[at];
        }
    }
    return joins;
}

bool StyledText::Compose()
{
    const auto joins = [&](size_t at) { return at > 0 && JoinMark(fText[at - 1], fText[at]) != 0; };
    // Nothing joins before this point, so comparing neighbours as they stand is enough, and a text
    // without joins is left untouched.
    size_t read = 1;
    while (read < fText.size() && !joins(read))
        ++read;
    if (read >= fText.size())
        return false;

    // Only the text from the first join on is written again; each run loses the marks that joined. Nothing is
    // allocated once the writing has begun.
    std::vector<Run> runs;
    runs.reserve(fRuns.size());
    CopyRuns({0, int32_t(read)}, runs);
    size_t write = read;
    // These runs are a view into fRuns, which must stay as it is until the loop is done.
    const std::span<const Run> later = RunsFrom(int32_t(read));
    for (const Run& run : later) {
        const size_t runStart = write;
        for (; read < size_t(run.end); ++read) {
            // A mark joins the last character written, even one from the run before, and takes on
            // that run's style. A run of nothing but joined marks gets length 0 and vanishes.
            // Writing never overtakes reading, so no unread character is lost.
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
