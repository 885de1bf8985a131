// Editing a string in place.

#include "core/intl/VIntlMgr.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"

namespace {

/// A range of positions as offsets, held inside a text.
struct Range {
    // Turns a position counted from 1 into an offset that stays inside the text. With length 5,
    // start 3 and count 10 give offset 2 and count 3; start 9 gives offset 5, count 0 and
    // startsInside false.
    Range(int32_t start, int32_t wantedCount, int32_t length)
        : offset(std::min(std::max(start, 1) - 1, length))
        , count(std::clamp(wantedCount, 0, length - offset))
        , startsInside(offset < length)
    {
    }

    // Must stay declared before the other two, since their initialisers read it and members are
    // initialised in declaration order.
    int32_t offset;
    int32_t count;
    bool startsInside;
};

} // namespace

// Cuts the tail before the head, because kept.offset counts from the old beginning. For "abcdef",
// start 3 and count 2 first leave "abcd", then "cd".
void VString::SubString(int32_t start, int32_t count)
{
    const Range kept(start, count, GetLength());
    if (!kept.startsInside) {
        Clear();
        return;
    }
    SetLength(kept.offset + kept.count);
    Remove(1, kept.offset);
}

void VString::Insert(char16_t character, int32_t position)
{
    const ConvertedText inserted({&character, 1, CharSet::kUTF16}, GetCharSet());
    // The character goes in whole or not at all. Subtracting from the maximum avoids a sum that
    // could overflow.
    if (inserted->length <= fMaxLength - GetLength())
        Splice(Range(position, 0, GetLength()).offset, 0, *inserted);
}

void VString::Insert(const VString& text, int32_t position)
{
    Splice(Range(position, 0, GetLength()).offset, 0, text);
}

void VString::Replace(const VString& text, int32_t start, int32_t count)
{
    const Range replaced(start, count, GetLength());
    const ConvertedText inserted(text, GetCharSet());
    // Only the characters that stay use up room: with a maximum of 10, a length of 8 and 3
    // replaced, 5 units fit. A start past the end changes nothing, so this can't append.
    if (replaced.startsInside && inserted->length <= fMaxLength - (GetLength() - replaced.count))
        Splice(replaced.offset, replaced.count, *inserted);
}

void VString::Remove(int32_t start, int32_t count)
{
    const Range removed(start, count, GetLength());
    Splice(removed.offset, removed.count, {nullptr, 0, GetCharSet()});
}

// A negative count is never reached, so it exchanges every occurrence that is found; 0 exchanges
// none.
void VString::Exchange(const VString& pattern, const VString& replacement, int32_t start, int32_t count)
{
    const ConvertedText text(*this, CharSet::kUTF16);
    const ConvertedText wanted(pattern, CharSet::kUTF16);
    const ConvertedText inserted(replacement, CharSet::kUTF16);
    if (wanted->length == 0)
        return;

    // One pass: `done` grows while `rest` shrinks, so that many occurrences don't move the tail many times.
    const VIntlMgr& manager = VIntlMgr::GetDefault();
    const auto capacity = static_cast<size_t>(fMaxLength);
    std::u16string done;
    std::u16string_view rest = text->Units();
    auto from = static_cast<size_t>(std::max(start, 1) - 1);
    int32_t exchanged = 0;
    for (; exchanged != count; ++exchanged, from = 0) {
        const size_t found = manager.FindText(rest, wanted->Units(), from, false);
        if (found == rest.npos)
            break;
        done.append(rest.substr(0, found)).append(inserted->Units());
        // The search goes on behind the match, so inserted text is never searched again. The inner
        // min keeps the unsigned subtraction from wrapping once `done` outgrows the capacity.
        rest = rest.substr(found + wanted->Units().size(), capacity - std::min(done.size(), capacity));
    }
    if (exchanged > 0)
        Assign(std::u16string_view(done.append(rest)));
}

bool VString::RemoveEnclosingChar(char16_t character)
{
    const int32_t length = GetLength();
    // A single character can't serve as both ends, so it stays.
    if (length < 2 || GetChar(1) != character || GetChar(length) != character)
        return false;
    SubString(2, length - 2);
    return true;
}

bool VString::RemoveLeadingChar(char16_t character)
{
    if (IsEmpty() || GetChar(1) != character)
        return false;
    SubString(2, kMaxLength);
    return true;
}

// Counts both runs before editing. The leading count stops at `last`, so a text made only of this
// character isn't counted twice: "--a-" gives last 3 and leading 2, which leaves "a".
void VString::RemoveAllEnclosingChars(char16_t character)
{
    int32_t last = GetLength();
    while (last > 0 && GetChar(last) == character)
        --last;
    int32_t leading = 0;
    while (leading < last && GetChar(leading + 1) == character)
        ++leading;
    SetLength(last);
    Remove(1, leading);
}
