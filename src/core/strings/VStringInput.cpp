// Bringing text into a string: in the place of its own, or after it.

#include "core/strings/ByteTexts.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"
#include "platform/intl/Composition.h"

/// The byte set that a caller means: whatever is not Mac is Ansi.
CharSet VString::ByteSetFor(CharSet set) const
{
    // A Unicode string has no byte set of its own, so kOwn means Mac for it.
    if (set == CharSet::kOwn)
        return IsAnsi() ? CharSet::kAnsi : CharSet::kMac;
    // UTF-8 and UTF-16 also come out as Ansi here, so a caller that accepts UTF-8 has to test for
    // it before asking.
    return set == CharSet::kMac ? CharSet::kMac : CharSet::kAnsi;
}

VString& VString::operator=(const VString& text)
{
    FromVString(text);
    return *this;
}

VString& VString::operator=(const char* text)
{
    FromCString(text);
    return *this;
}

VString& VString::operator=(const char16_t* text)
{
    FromUTF16(text);
    return *this;
}

VString& VString::operator=(std::u16string_view text)
{
    FromUTF16(text);
    return *this;
}

// A null source makes this string null; any other source replaces the text, but only up to its
// first zero.
void VString::FromVString(const VString& text)
{
    if (text.IsNull()) {
        SetNull(true);
        return;
    }
    Assign(TextSpan(text).UpToZero());
    fIsNull = false;
}

void VString::FromString(const VString& text, int32_t)
{
    FromVString(text);
}

void VString::FromValue(const VValue& value, int32_t)
{
    // A null value has no text to write, so only the null state is carried over; any other value
    // writes its own text into this string.
    if (value.IsNull())
        SetNull(true);
    else
        value.ToString(*this);
}

void VString::FromUTF16(std::u16string_view text)
{
    Assign(text);
    fIsNull = false;
}

void VString::FromUTF8(std::string_view text)
{
    Assign({text, CharSet::kUTF8});
    fIsNull = false;
}

void VString::FromCFString(std::u16string_view text)
{
    // Composes before storing, so the length and positions of the string count composed units, not
    // those of the text passed in.
    FromUTF16(platform::Compose(text));
}

void VString::FromChar(uint8_t character, CharSet set)
{
    Assign({&character, 1, ByteSetFor(set)});
    fIsNull = false;
}

void VString::FromUniChar(char16_t character)
{
    FromUTF16({&character, 1});
}

void VString::FromUniCString(const char16_t* text)
{
    // The view made from the pointer runs to the first zero unit, so the pointer must not be null
    // and the text must have that zero.
    FromUTF16(text);
}

void VString::FromUniPString(const char16_t* text)
{
    // The first unit is the length and no terminator is looked for: the units 3, 'a', 'b', 'c'
    // give "abc".
    FromUTF16({text + 1, text[0]});
}

void VString::FromCString(const char* text, CharSet set)
{
    Assign({text, ByteSetFor(set)});
    fIsNull = false;
}

void VString::FromCString(const uint8_t* text, CharSet set)
{
    FromCString(reinterpret_cast<const char*>(text), set);
}

void VString::FromMacCString(const uint8_t* text)
{
    Assign({text, CStringLength(text), CharSet::kMac});
}

void VString::FromPString(const uint8_t* text, CharSet set)
{
    Assign({PStringView(text), ByteSetFor(set)});
    fIsNull = false;
}

// Here start is an offset in units from 0, not a position from 1 as in the editing methods.
void VString::FromUniBlock(const char16_t* block, int32_t start, int32_t count, VIntlMgr* manager)
{
    Assign({block + start, count, CharSet::kUTF16}, manager);
}

void VString::FromBlock(const void* block, int32_t start, int32_t count, CharSet set, VIntlMgr* manager)
{
    const bool isOwnSet = set == CharSet::kOwn || set == GetCharSet();
    // A Unicode string takes no bytes in its own set here and stays unchanged; FromBytes sends
    // UTF-16 to FromUniBlock instead.
    if (IsUnicode() && isOwnSet)
        return;
    // UTF-8 is kept as it is. Any other foreign set is narrowed to Mac or Ansi: an Ansi string
    // reads it as Mac, while a Mac or Unicode string reads Mac as Mac and the rest as Ansi.
    if (isOwnSet)
        set = GetCharSet();
    else if (set != CharSet::kUTF8)
        set = IsAnsi() || set == CharSet::kMac ? CharSet::kMac : CharSet::kAnsi;
    Assign({static_cast<const char*>(block) + start, count, set}, manager);
    if (!isOwnSet)
        fIsNull = false;
}

// For UTF-16 the count is in units, not bytes, and the pointer must be aligned for char16_t.
void VString::FromBytes(const void* bytes, int32_t count, CharSet set)
{
    if (set == CharSet::kUTF16)
        FromUniBlock(static_cast<const char16_t*>(bytes), 0, count);
    else
        FromBlock(bytes, 0, count, set);
}

void VString::FromMacBytes(std::string_view bytes)
{
    Assign({bytes, CharSet::kMac});
    fIsNull = false;
}

VString& VString::operator+=(const VString& text)
{
    AppendVString(text);
    return *this;
}

VString& VString::operator+=(const char* text)
{
    AppendCString(text);
    return *this;
}

VString& VString::operator+=(std::u16string_view text)
{
    AppendUTF16(text);
    return *this;
}

VString& VString::operator+=(char character)
{
    AppendChar(static_cast<uint8_t>(character));
    return *this;
}

VString& VString::operator+=(char16_t character)
{
    AppendUniChar(character);
    return *this;
}

void VString::AppendVString(const VString& text)
{
    // Inserting at the length with nothing removed is how all the appending methods work. This one
    // stops at the source's first zero, while AppendUTF16 passes on its whole view.
    Splice(GetLength(), 0, TextSpan(text).UpToZero());
}

void VString::AppendValue(const VValue& value)
{
    // The value is written into a text of its own first, because FromValue replaces what its
    // target holds and would lose the text to be extended.
    VText text;
    text.FromValue(value);
    AppendVString(text);
}

void VString::AppendUTF16(std::u16string_view text)
{
    Splice(GetLength(), 0, text);
}

void VString::AppendBytes(std::string_view text, CharSet set)
{
    Splice(GetLength(), 0, {text, ByteSetFor(set)});
}

void VString::AppendUniChar(char16_t character)
{
    AppendUTF16({&character, 1});
}

void VString::AppendChar(uint8_t character, CharSet set)
{
    Splice(GetLength(), 0, {&character, 1, ByteSetFor(set)});
}

void VString::AppendCString(const uint8_t* text, CharSet set)
{
    // The bytes become a view that ends at their first zero, so the text must be terminated.
    AppendBytes(reinterpret_cast<const char*>(text), set);
}

void VString::AppendPString(const uint8_t* text, CharSet set)
{
    AppendBytes(PStringView(text), set);
}
