/*
 * Keeps the engine's UTF-16 text to characters that Mac Roman can hold, so that one unit stands
 * for one byte and offsets serve for both. Text from outside is composed, turned into bytes and
 * laid in by ReplaceBytes, where paste, typed bytes and Unicode replacements all meet. The line
 * measures read the engine's layout and correct it for an empty last line.
 */
#include "platform/textedit/ClassicText.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/events/Keys.h"
#include "platform/intl/Composition.h"
#include "platform/intl/Encodings.h"

#include <cstring>

namespace platform {

ClassicText::ClassicText(const Box& view, const CharStyle& style, bool monostyled)
    : TextEngine(view, style)
{
    SetMonostyled(monostyled);
}

std::string ClassicText::GetBytes(TextRange range) const
{
    return UTF16ToMacRoman(GetText(range));
}

void ClassicText::ReplaceBytes(TextRange range, std::string_view bytes)
{
    // Names the base class because the override of Replace calls this method; a plain call would
    // go round without end.
    TextEngine::Replace(range, MacRomanToUTF16(bytes));
}

void ClassicText::Replace(TextRange range, std::u16string_view text)
{
    // Composing comes first: an e with a combining acute becomes one Mac Roman letter, where the
    // mark alone would become '?'.
    ReplaceBytes(range, UTF16ToMacRoman(Compose(text)));
}

ClassicText::Pasted ClassicText::PasteAtMost(int32_t most)
{
    const size_t room = size_t(std::max(most, 0));
    std::string bytes;
    if (const auto unicode = GetScrapFlavor(kScrapFlavorUnicode)) {
        // Composing never lengthens a text, and changes only the last character that it has made so far. So once a
        // piece of the clipboard makes more characters than there is room for, those that go in are final.
        const size_t units = unicode->size() / sizeof(char16_t);
        // One unit beyond the room tells a cut text from a whole one. With room for 10, 11 units
        // are read; if joined marks leave 10 characters or fewer, 22 are tried.
        for (size_t taken = room + 1;; taken *= 2) {
            taken = std::min(taken, units);
            std::u16string piece(taken, u'\0');
            std::memcpy(piece.data(), unicode->data(), taken * sizeof(char16_t));
            bytes = UTF16ToMacRoman(Compose(piece));
            if (bytes.size() > room || taken == units)
                break;
        }
    } else if (const auto roman = GetScrapFlavor(kScrapFlavorText)) {
        bytes = UTF16ToMacRoman(Compose(MacRomanToUTF16(roman->substr(0, room + 1))));
    } else {
        return Pasted::kNoText;
    }
    const bool whole = bytes.size() <= room;
    if (!whole && room == 0)
        return Pasted::kNoRoom;
    bytes.resize(std::min(bytes.size(), room));
    ReplaceBytes(GetSelection(), bytes);
    return whole ? Pasted::kWhole : Pasted::kCut;
}

void ClassicText::Key(uint8_t byte)
{
    switch (byte) {
    case kBackspaceCharacter: return DeleteBackward();
    case kUpArrowCharacter: return MoveCaret(OffsetInOtherLine(GetSelection().start, -1), false);
    case kDownArrowCharacter: return MoveCaret(OffsetInOtherLine(GetSelection().start, 1), false);
    default: return ReplaceBytes(GetSelection(), std::string(1, char(byte)));
    }
}

int32_t ClassicText::CountLines() const
{
    // A last line that starts at the text's end holds no characters, so it is not counted; an
    // empty text gives 0.
    return GetLineCount() - (GetLine(GetLineCount() - 1).start == GetLength() ? 1 : 0);
}

int32_t ClassicText::GetHeight(int32_t first, int32_t last) const
{
    const int32_t count = std::max(CountLines(), 1);
    first = std::clamp(first, 1, count);
    const LayoutLine lastLine = GetLine(std::clamp(last, first, count) - 1);
    return lastLine.top + lastLine.height - GetLine(first - 1).top;
}

} // namespace platform
