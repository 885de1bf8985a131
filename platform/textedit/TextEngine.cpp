// The text, its selection and its styles.
#include "platform/textedit/TextEngine.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/intl/Encodings.h"
#include "platform/time/Clock.h"

#include <cstring>

namespace platform {

namespace {

enum class CharacterKind { kWord, kSpace, kOther };

// Letters from À on are kWord, apart from the signs, and so are both halves of a surrogate pair,
// which FindWord therefore never parts. An apostrophe is kOther: in "don't", the word at the start
// is "don".
CharacterKind KindOf(char16_t c)
{
    if (c == u' ' || c == u'\t')
        return CharacterKind::kSpace;
    const bool ascii = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    const bool sign = c == u'×' || c == u'÷' || (c >= u'\u2000' && c < u'\u2C00');
    return ascii || (c >= u'À' && !sign) ? CharacterKind::kWord : CharacterKind::kOther;
}

bool SplitsPair(std::u16string_view text, int32_t offset)
{
    constexpr char16_t kSurrogateMask = 0xFC00, kLowSurrogate = 0xDC00;
    return offset > 0 && size_t(offset) < text.size() && (text[offset] & kSurrogateMask) == kLowSurrogate;
}

StyleParts DifferingParts(const CharStyle& a, const CharStyle& b)
{
    return (a.font != b.font ? kStyleFont : 0) | (a.face != b.face ? kStyleFace : 0)
           | (a.size != b.size ? kStyleSize : 0) | (a.color != b.color ? kStyleColor : 0)
           | (a.encoding != b.encoding ? kStyleEncoding : 0);
}

} // namespace

std::optional<std::u16string> GetScrapText(bool firstLine)
{
    if (const auto bytes = GetScrapFlavor(kScrapFlavorUnicode)) {
        // An odd byte at the end is dropped: 7 bytes make 3 units. The units are copied out with
        // memcpy, as the bytes needn't be aligned for char16_t.
        size_t units = bytes->size() / sizeof(char16_t);
        for (size_t at = 0; firstLine && at < units; ++at) {
            char16_t unit;
            std::memcpy(&unit, bytes->data() + at * sizeof unit, sizeof unit);
            // Shortening `units` leaves the line break out and also ends the loop.
            if (unit == u'\r' || unit == u'\n')
                units = at;
        }
        std::u16string text(units, 0);
        std::memcpy(text.data(), bytes->data(), text.size() * sizeof(char16_t));
        return text;
    }
    if (const auto bytes = GetScrapFlavor(kScrapFlavorText))
        return MacRomanToUTF16(firstLine ? bytes->substr(0, bytes->find_first_of("\r\n")) : *bytes);
    return std::nullopt;
}

TextEngine::TextEngine(const Box& view, const CharStyle& style)
    : fView(view)
    , fDestination(view)
{
    fContent.typingStyle = style;
    fOptions.width = view.Width();
}

void TextEngine::Redraw()
{
    fCaretOn = true;
    fBlinkTicks = TickCount();
    if (fRedrawHandler)
        fRedrawHandler();
}

void TextEngine::Relayout()
{
    // The old layout goes first, since the redraw handler may measure or draw at once.
    fLayout.reset();
    Redraw();
}

void TextEngine::PutBack(TextRange range, StyledText::Piece&& piece, const CharStyle& typingStyle, int32_t anchor,
                         int32_t caret)
{
    // Pin works with the old length here, and the clamps below need the new one, so the piece must
    // go in before them.
    fContent.text.Put(Pin(range), std::move(piece));
    fContent.typingStyle = typingStyle;
    fContent.anchor = std::clamp(anchor, 0, GetLength());
    fContent.caret = std::clamp(caret, 0, GetLength());
    fClickOffset.reset();
    Relayout();
}

TextRange TextEngine::Pin(TextRange range) const
{
    const int32_t start = std::clamp(range.start, 0, GetLength());
    // The end is held at or after the start, so a reversed range becomes empty: {8, 3} in ten
    // characters gives {8, 8}.
    return {start, std::clamp(range.end, start, GetLength())};
}

std::u16string_view TextEngine::GetText(TextRange range) const
{
    range = Pin(range);
    return std::u16string_view(GetText()).substr(range.start, range.Length());
}

void TextEngine::Replace(TextRange range, std::u16string_view text)
{
    range = Pin(range);
    fContent.typingStyle = StyleForTyping(range);
    fContent.text.Replace(range, text, fContent.typingStyle);
    Replaced(range.start + int32_t(text.size()));
}

void TextEngine::ReplaceWith(TextRange range, std::u16string&& text)
{
    range = Pin(range);
    const int32_t caret = range.start + int32_t(text.size());
    fContent.typingStyle = StyleForTyping(range);
    fContent.text.Replace(range, std::move(text), fContent.typingStyle);
    Replaced(caret);
}

void TextEngine::Replaced(int32_t caret)
{
    // Set directly, since Select would look the typing style up again. After a deletion, typing
    // goes on in the style of what was deleted, not of its neighbour.
    fContent.anchor = fContent.caret = caret;
    fClickOffset.reset();
    Relayout();
}

bool TextEngine::ComposeText()
{
    const TextRange selection = GetSelection();
    if (!fContent.text.Compose())
        return false;
    fContent.typingStyle = fContent.text.RunsFrom(0).front().style;
    fContent.anchor = fContent.caret = GetLength();
    fClickOffset.reset();
    Relayout();
    // Select pins the old offsets to the shorter text: 10 becomes 8 when 8 characters are left.
    // The anchor comes back at the start, whichever end it was before.
    Select(selection.start, selection.end);
    return true;
}

void TextEngine::DeleteBackward()
{
    const TextRange selection = GetSelection();
    Replace(selection.IsEmpty() ? TextRange{PreviousOffset(selection.end), selection.end} : selection, {});
}

void TextEngine::DeleteForward()
{
    const TextRange selection = GetSelection();
    Replace(selection.IsEmpty() ? TextRange{selection.start, NextOffset(selection.start)} : selection, {});
}

TextRange TextEngine::GetSelection() const
{
    return {std::min(fContent.anchor, fContent.caret), std::max(fContent.anchor, fContent.caret)};
}

void TextEngine::Select(int32_t anchor, int32_t caret)
{
    anchor = std::clamp(anchor, 0, GetLength());
    caret = std::clamp(caret, 0, GetLength());
    // Leaving early keeps a typing style that SetStyle gave to the caret.
    if (anchor == fContent.anchor && caret == fContent.caret)
        return;
    // This must come before the ends are stored: StyleForTyping compares with the current
    // selection, and an empty range equal to it would just get the old typing style back.
    fContent.typingStyle = StyleForTyping({std::min(anchor, caret), std::max(anchor, caret)});
    fContent.anchor = anchor;
    fContent.caret = caret;
    Redraw();
}

int32_t TextEngine::NextOffset(int32_t offset) const
{
    if (offset >= GetLength())
        return GetLength();
    // With the low half of a pair at 4, offset 3 leads to 5. An offset of -5 gives 0.
    return std::max(offset + (SplitsPair(GetText(), offset + 1) ? 2 : 1), 0);
}

int32_t TextEngine::PreviousOffset(int32_t offset) const
{
    if (offset <= 0)
        return 0;
    return std::min(offset - (SplitsPair(GetText(), offset - 1) ? 2 : 1), GetLength());
}

TextRange TextEngine::FindWord(int32_t offset) const
{
    // The words of a secret are not to be told apart.
    if (fOptions.echo || GetLength() == 0)
        return {0, GetLength()};
    const std::u16string& text = GetText();
    // At the end of the text, the last character counts. In "ab  cd", offset 3 gives the spaces
    // {2, 4}, and offset 6 gives {4, 6}.
    offset = std::clamp(offset, 0, GetLength() - 1);
    const CharacterKind kind = KindOf(text[offset]);
    TextRange word{offset, offset + 1};
    if (kind == CharacterKind::kOther)
        return word;
    while (word.start > 0 && KindOf(text[word.start - 1]) == kind)
        --word.start;
    while (word.end < GetLength() && KindOf(text[word.end]) == kind)
        ++word.end;
    return word;
}

void TextEngine::Copy() const
{
    const std::u16string_view text = GetText(GetSelection());
    // Returns before the clipboard is cleared, so a copy of nothing leaves its old contents.
    if (text.empty() || fOptions.echo)
        return;
    ClearCurrentScrap();
    PutScrapFlavor(kScrapFlavorUnicode, {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)});
    PutScrapFlavor(kScrapFlavorText, UTF16ToMacRoman(text));
}

void TextEngine::Cut()
{
    Copy();
    ReplaceSelection({});
}

bool TextEngine::Paste()
{
    std::optional<std::u16string> text = GetScrapText(TakesOneLine());
    // An empty text is still a text: it replaces the selection, and the answer is true.
    if (!text)
        return false;
    PasteText(std::move(*text));
    return true;
}

CharStyle TextEngine::StyleForTyping(TextRange range) const
{
    // The current caret keeps the style chosen for it, and an empty text has no run to ask.
    if (GetLength() == 0 || (range.IsEmpty() && range == GetSelection()))
        return fContent.typingStyle;
    // An empty range at 5 takes the style of character 4, and one at 0 that of character 0; {5, 8}
    // takes that of character 5.
    return fContent.text.RunsFrom(range.IsEmpty() ? std::max(range.start - 1, 0) : range.start).front().style;
}

void TextEngine::SetStyle(TextRange range, StyleParts parts, const CharStyle& style)
{
    range = Pin(fMonostyled ? kWholeText : range);
    fContent.text.SetStyle(range, parts, style);
    if (range.start <= fContent.caret && fContent.caret <= range.end)
        ApplyStyle(fContent.typingStyle, parts, style);
    Relayout();
}

StyleSummary TextEngine::GetStyle(TextRange range) const
{
    range = Pin(range);
    const CharStyle first = StyleForTyping(range);
    StyleSummary summary{first, kWholeStyle, 0};
    fContent.text.ForEachRun(range, [&](TextRange, const CharStyle& style) {
        summary.continuous &= ~DifferingParts(first, style);
        // Comparing with the first style is enough: where two later runs differ, one of them also
        // differs from the first. Faces 3 and 1 give a mixed 2 and a common 1. An empty range
        // visits no run, so every part stays continuous.
        summary.mixedFace |= first.face ^ style.face;
        summary.style.face &= style.face;
    });
    return summary;
}

} // namespace platform
