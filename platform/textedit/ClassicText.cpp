#include "platform/textedit/ClassicText.h"

#include "platform/events/Keys.h"
#include "platform/intl/Composition.h"
#include "platform/intl/Encodings.h"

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
    TextEngine::Replace(range, MacRomanToUTF16(bytes));
}

void ClassicText::Replace(TextRange range, std::u16string_view text)
{
    ReplaceBytes(range, UTF16ToMacRoman(Compose(text)));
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
    return int32_t(GetLines().size()) - (GetLines().back().start == GetLength() ? 1 : 0);
}

int32_t ClassicText::GetHeight(int32_t first, int32_t last) const
{
    const int32_t count = std::max(CountLines(), 1);
    first = std::clamp(first, 1, count);
    const LayoutLine& lastLine = GetLines()[std::clamp(last, first, count) - 1];
    return lastLine.top + lastLine.height - GetLines()[first - 1].top;
}

} // namespace platform
