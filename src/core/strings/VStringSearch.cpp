// Comparing and searching. What "equal" means is always the default international manager's decision.

#include "core/intl/VIntlMgr.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"

int32_t VString::CompareTo(const VString& other, bool strict) const
{
    return VIntlMgr::GetDefault().CompareVString(*this, other, strict);
}

int32_t VString::CompareTo(const VValue& other, bool strict, int32_t) const
{
    // The cast relies on this kind check. Other kinds are compared by their text, not by their
    // value, so a number is ordered as its digits are.
    if (other.GetValueKind() == kValueString)
        return CompareTo(static_cast<const VString&>(other), strict);
    VStr<255> text;
    other.ToString(text);
    return CompareTo(text, strict);
}

int32_t VString::CompareToPString(const uint8_t* text, CharSet set, bool strict) const
{
    VStr<255> other;
    other.AppendPString(text, ByteSetFor(set));
    return CompareTo(other, strict);
}

int32_t VString::CompareToCString(const char* text, CharSet set, bool strict) const
{
    // A null string comes before any C string, even an empty one.
    if (fIsNull)
        return -1;
    const ConvertedText own(*this, CharSet::kUTF16);
    // For a Unicode string kOwn becomes UTF-16 here and then Ansi, whereas ByteSetFor alone would
    // make it Mac.
    const ConvertedText other({text, ByteSetFor(set == CharSet::kOwn ? GetCharSet() : set)}, CharSet::kUTF16);
    return VIntlMgr::GetDefault().CompareText(own->Units(), other->Units(), strict);
}

int32_t VString::Find(const VString& pattern, int32_t start, bool strict) const
{
    if (pattern.IsNull())
        return 0;
    const ConvertedText text(*this, CharSet::kUTF16);
    const ConvertedText wanted(pattern, CharSet::kUTF16);
    const auto from = static_cast<size_t>(std::max(start, 1) - 1);
    const size_t found = VIntlMgr::GetDefault().FindText(text->Units(), wanted->Units(), from, strict);
    // Offsets from 0 become positions from 1, which leaves 0 free to mean "not found": a match at
    // the very beginning returns 1.
    return found == std::u16string_view::npos ? 0 : static_cast<int32_t>(found + 1);
}

bool VString::Contains(const VString& pattern, int32_t start, bool strict) const
{
    return Find(pattern, start, strict) > 0;
}

bool VString::BeginsWith(const VString& pattern, bool strict) const
{
    if (pattern.IsNull())
        return false;
    const ConvertedText text(*this, CharSet::kUTF16);
    const ConvertedText wanted(pattern, CharSet::kUTF16);
    // Only as much text as the pattern is long gets searched, so a match further on costs no time.
    // An empty pattern still gets one unit, and substr shortens the view for a shorter text.
    const auto beginning = text->Units().substr(0, static_cast<size_t>(std::max(wanted->length, 1)));
    return VIntlMgr::GetDefault().FindText(beginning, wanted->Units(), 0, strict) == 0;
}

bool VString::EndsWith(const VString& pattern, bool strict) const
{
    if (pattern.IsEmpty())
        return true;
    const ConvertedText text(*this, CharSet::kUTF16);
    const ConvertedText wanted(pattern, CharSet::kUTF16);
    // Without this the negative difference below would become a huge size_t, and substr would
    // throw. For "report.txt" and ".txt" the ending starts at 10 - 4 = 6.
    if (wanted->length > text->length)
        return false;
    const auto ending = text->Units().substr(static_cast<size_t>(text->length - wanted->length));
    return VIntlMgr::GetDefault().CompareText(ending, wanted->Units(), strict) == 0;
}

// Compares exact units without asking the manager. Unlike in Find, a start outside the text isn't
// moved inside: 0 or length + 1 returns 0 at once.
int32_t VString::FindUniChar(char16_t character, int32_t start, bool backward) const
{
    const int32_t length = GetLength();
    // The position is 64 bits wide so that the step past the largest int32_t can't overflow.
    for (int64_t position = start; position >= 1 && position <= length; position += backward ? -1 : 1) {
        if (GetChar(static_cast<int32_t>(position)) == character)
            return static_cast<int32_t>(position);
    }
    return 0;
}
