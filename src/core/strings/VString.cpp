// The storage of strings, and the one edit that all others are made of.

#include "core/strings/VString.h"

#include "core/strings/TextSpan.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace {

/// The characters of every growing string that owns no memory. Only zeros are ever written here.
char16_t gNoCharacters[1];

/// Memory is asked for in multiples of this many bytes.
constexpr int64_t kAllocationStep = 8;

} // namespace

// Pointing at the shared zero lets an empty string be read without an allocation; `fRoom` at 0
// marks that memory as not owned.
VString::VString(CharSet set)
    : fCharSet(static_cast<uint8_t>(set))
    , fGrows(true)
    , fMaxLength(kMaxLength)
    , fChars(gNoCharacters)
{
}

// The capacity can't exceed what the length unit in front can count: 65535 for UTF-16, 255 for
// bytes. The storage isn't written here, so its length unit must already be valid or be set before
// it is read.
VString::VString(CharSet set, void* storage, int32_t capacity)
    : fCharSet(static_cast<uint8_t>(set))
    , fGrows(false)
    , fMaxLength(std::clamp(capacity, 0, set == CharSet::kUTF16 ? UINT16_MAX : UINT8_MAX))
    , fChars(static_cast<char*>(storage) + UnitSizeOf(set))
{
}

VString::~VString()
{
    ReleaseMemory();
}

char* VString::AddressOf(int32_t offset) const
{
    return static_cast<char*>(fChars) + ptrdiff_t{offset} * GetCharSize();
}

bool VString::Reserve(int32_t length)
{
    if (length <= fRoom)
        return true;
    // Growing by at least half keeps repeated appends from reallocating each time. An empty UTF-16
    // string asked for 5 characters gets 16 bytes, which is room for 7 and the zero; asked then
    // for 8, it takes 10 as the target and gets 24 bytes, room for 11.
    const int64_t wanted = std::max<int64_t>(length, int64_t{fRoom} + fRoom / 2);
    const int64_t size = ((wanted + 1) * GetCharSize() + kAllocationStep - 1) / kAllocationStep * kAllocationStep;
    // The shared zero must never reach `realloc`, hence the null pointer while nothing is owned.
    // On failure the old block stays valid, and no field has changed yet.
    void* block = std::realloc(fRoom > 0 ? fChars : nullptr, static_cast<size_t>(size));
    if (!block)
        return false;
    fChars = block;
    fRoom = static_cast<int32_t>(std::min<int64_t>(size / GetCharSize() - 1, kMaxLength));
    return true;
}

void VString::Grow(int32_t length)
{
    if (!Reserve(length))
        throw std::bad_alloc();
}

void VString::ReleaseMemory()
{
    // A string over fixed storage keeps `fRoom` at 0, so this leaves its storage alone, in the
    // destructor too.
    if (fRoom == 0)
        return;
    std::free(std::exchange(fChars, gNoCharacters));
    fRoom = fLength = 0;
}

bool VString::SetLength(int32_t length)
{
    // Every refusal comes before the first write. The capacity set in the constructor also ensures
    // that the casts below lose nothing.
    if (length < 0 || length > fMaxLength || (fGrows && !Reserve(length)))
        return false;
    if (fGrows)
        fLength = length;
    else if (IsUnicode())
        static_cast<char16_t*>(fChars)[-1] = static_cast<char16_t>(length);
    else
        static_cast<uint8_t*>(fChars)[-1] = static_cast<uint8_t>(length);
    AdjustCString();
    return true;
}

void VString::AdjustCString()
{
    if (IsUnicode())
        static_cast<char16_t*>(fChars)[GetLength()] = 0;
    else
        static_cast<char*>(fChars)[GetLength()] = 0;
}

void VString::ClearString(bool shrink)
{
    if (shrink)
        ReleaseMemory();
    // This needs no memory, even just after the release, because `Reserve` accepts 0 at once.
    SetLength(0);
}

void VString::Clear()
{
    ClearString(true);
    fIsNull = false;
}

void VString::SetNull(bool isNull, int32_t)
{
    if (isNull)
        ClearString(true);
    fIsNull = isNull;
}

char16_t VString::GetChar(int32_t position) const
{
    if (position < 1 || position > GetLength())
        return 0;
    if (IsUnicode())
        return static_cast<const char16_t*>(fChars)[position - 1];
    char16_t character = 0;
    ConvertText({AddressOf(position - 1), 1, GetCharSet()}, CharSet::kUTF16, &character, 1);
    return character;
}

void VString::SetChar(int32_t position, char16_t character)
{
    if (position >= 1 && position <= GetLength())
        ConvertText({&character, 1, CharSet::kUTF16}, GetCharSet(), AddressOf(position - 1), 1);
}

void VString::CopyCharacters(const VString& other)
{
    Assign(other);
}

void VString::TakeCharacters(VString& other) noexcept
{
    // Moving a string onto itself would otherwise free its text.
    if (&other == this)
        return;
    ReleaseMemory();
    // The other string is left on the shared zero with no room, so its destructor frees nothing.
    // The sets aren't exchanged and must be equal.
    fChars = std::exchange(other.fChars, gNoCharacters);
    fLength = std::exchange(other.fLength, 0);
    fRoom = std::exchange(other.fRoom, 0);
    fIsNull = other.fIsNull;
}

// Both ends are inclusive, so a text that merely touches the storage counts as overlapping, which
// costs a copy at most. The whole allocated room is tested, not just the current length.
// `std::less_equal` orders pointers into unrelated blocks, which the plain operator doesn't
// promise.
bool VString::Overlaps(const TextSpan& text) const
{
    const std::less_equal<const void*> notAfter;
    return notAfter(fChars, text.Bytes().data() + text.ByteCount())
           && notAfter(text.data, AddressOf(fGrows ? fRoom : fMaxLength));
}

/// Puts the text in the place of `removed` characters at `offset`, a range inside the string. What exceeds the
/// capacity is dropped from the end. Whatever fails, memory among it, fails before the first character changes.
void VString::Splice(int32_t offset, int32_t removed, const TextSpan& text, VIntlMgr* manager)
{
    if (fGrows && IsUnicode() && text.set != CharSet::kUTF16 && offset + removed >= GetLength() && !Overlaps(text)) {
        // Bytes become one unit at most, so that nothing follows them that would have to move: they are converted
        // straight into place.
        const int32_t room = std::min(text.length, fMaxLength - offset);
        // Room is taken for the longest possible result before anything is written. The address is
        // computed after this, as the block may have moved, and `SetLength` can't fail, since it
        // asks for no more.
        Grow(offset + room);
        SetLength(offset + ConvertText(text, CharSet::kUTF16, AddressOf(offset), room, manager));
        return;
    }
    // A source inside this string is copied first: growing could free it, and moving the tail
    // could overwrite it.
    const ConvertedText inserted(text, GetCharSet(), manager, Overlaps(text));
    // The inserted text has priority over the tail. With capacity 10, text "abcdefgh", offset 2, 1
    // removed and 5 inserted, `count` is 5 and `tail` is the smaller of 5 and 3: "def" survives,
    // "gh" is dropped and the length is 10.
    const int32_t count = std::min(inserted->length, fMaxLength - offset);
    const int32_t tail = std::min(GetLength() - offset - removed, fMaxLength - offset - count);
    const int32_t length = offset + count + tail;
    if (fGrows)
        Grow(length);
    const auto unitSize = static_cast<size_t>(GetCharSize());
    // The tail moves before the new text is written, which would otherwise overwrite it when more
    // comes in than goes out.
    if (tail > 0 && count != removed)
        std::memmove(AddressOf(offset + count), AddressOf(offset + removed), tail * unitSize);
    if (count > 0)
        std::memcpy(AddressOf(offset), inserted->data, count * unitSize);
    SetLength(length);
}

// Replacing everything leaves no tail, so bytes assigned to a growing UTF-16 string can take the
// direct path in `Splice`.
void VString::Assign(const TextSpan& text, VIntlMgr* manager)
{
    Splice(0, GetLength(), text, manager);
}

// The caller owns the result and may delete it through the base type, whose destructor is virtual.
std::unique_ptr<VString> NewStringFromStringKind(StringKind kind)
{
    switch (kind) {
    case StringKind::kStr: return std::make_unique<VStr<255>>();
    case StringKind::kText: return std::make_unique<VText>();
    case StringKind::kMacStr: return std::make_unique<VMacStr<255>>();
    case StringKind::kMacText: return std::make_unique<VMacText>();
    case StringKind::kAnsiStr: return std::make_unique<VAnsiStr<255>>();
    case StringKind::kAnsiText: return std::make_unique<VAnsiText>();
    }
    return nullptr;
}
