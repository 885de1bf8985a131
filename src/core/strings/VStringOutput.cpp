// Copying a string's text out into other forms.

#include "core/intl/ConversionTable.h"
#include "core/intl/VIntlMgr.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VStream.h"
#include "core/strings/ByteTexts.h"
#include "core/strings/HtmlNames.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"
#include "core/values/VBigLong.h"
#include "platform/base/BigEndian.h"

#include <algorithm>

namespace {

/// A conversion stops one unit earlier than a plain copy; callers size their buffers by that.
int32_t RoomFor(const VString& text, CharSet set, int32_t maximum)
{
    // With a maximum of 10, a Mac string gives up to 9 units of UTF-16, but a UTF-16 string gives
    // 10. A maximum of 0 or less passes through unchanged.
    return maximum <= 0 || text.GetCharSet() == set ? maximum : maximum - 1;
}

} // namespace

std::u16string VString::ToUTF16() const
{
    // The copy is needed because the view is into the temporary ConvertedText, which is gone after
    // this statement.
    return std::u16string(ConvertedText(*this, CharSet::kUTF16)->Units());
}

std::string VString::ToUTF8() const
{
    return ToBytes(CharSet::kUTF8);
}

std::string VString::ToBytes(CharSet set) const
{
    // UTF-8 has to bypass ByteSetFor, which would turn it into Ansi.
    return std::string(ConvertedText(*this, set == CharSet::kUTF8 ? set : ByteSetFor(set))->Bytes());
}

// Adds behind what `bytes` already holds. Short ASCII text is copied unit by unit; the rest is
// converted into a generous space that is then cut to the size written.
void VString::AppendBytesTo(std::string& bytes, CharSet set) const
{
    set = set == CharSet::kUTF8 ? set : ByteSetFor(set);
    // Most texts that go out are short and ASCII, as numbers are, which every set keeps a byte a unit where its
    // dialect keeps ASCII as it is: they need none of the conversion's preparations.
    constexpr int32_t kShortText = 64;
    constexpr char16_t kFirstNonAscii = 0x80;
    if (const TextSpan text(*this);
        text.set == CharSet::kUTF16 && text.length <= kShortText
        && std::ranges::all_of(text.Units(), [](char16_t unit) { return unit < kFirstNonAscii; })
        && VIntlMgr::GetDefault().KeepsAscii(set)) {
        const size_t start = bytes.size();
        bytes.resize(start + static_cast<size_t>(text.length));
        std::ranges::copy(text.Units(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
        return;
    }
    const size_t start = bytes.size();
    // Counted in 64 bits, since the length times the largest character size can exceed an int32_t.
    // Text already in the wanted set needs just one byte a unit.
    const int64_t room = int64_t{GetLength()} * (set == GetCharSet() ? 1 : ConversionTable::kMaxCharSize);
    bytes.resize(start + static_cast<size_t>(room));
    // The address is taken after the resize, which may have moved the buffer.
    const int32_t written =
        ConvertText(*this, set, bytes.data() + start, static_cast<int32_t>(std::min<int64_t>(room, kMaxLength)));
    bytes.resize(start + static_cast<size_t>(written));
}

void VString::ToPString(uint8_t* buffer, int32_t maximum, CharSet set) const
{
    set = ByteSetFor(set);
    // The room excludes the length byte, so the buffer may need maximum + 1 bytes. The cap keeps
    // the count within that one byte.
    const int32_t room = std::min(RoomFor(*this, set, maximum), kMaxPStringLength);
    buffer[0] = static_cast<uint8_t>(ConvertText(*this, set, buffer + 1, room));
}

void VString::ToMacPString(char* buffer, int32_t maximum) const
{
    ToPString(reinterpret_cast<uint8_t*>(buffer), maximum);
}

void VString::ToCString(uint8_t* buffer, int32_t maximum, CharSet set, VIntlMgr* manager) const
{
    // Here maximum includes the terminator: 10 allows 9 bytes and the zero. At 0 or less nothing
    // is written, not even the zero.
    if (maximum > 0)
        buffer[ConvertText(*this, ByteSetFor(set), buffer, maximum - 1, manager)] = 0;
}

void VString::ToCString(char* buffer, int32_t maximum, CharSet set, VIntlMgr* manager) const
{
    ToCString(reinterpret_cast<uint8_t*>(buffer), maximum, set, manager);
}

void VString::ToUniCString(char16_t* buffer, int32_t maximum) const
{
    if (maximum > 0)
        buffer[ConvertText(*this, CharSet::kUTF16, buffer, maximum - 1)] = 0;
}

void VString::ToUniPString(char16_t* buffer, int32_t maximum) const
{
    // The length is stored in a single 16-bit unit, hence the cap.
    const int32_t room = std::min(RoomFor(*this, CharSet::kUTF16, maximum), UINT16_MAX);
    buffer[0] = static_cast<char16_t>(ConvertText(*this, CharSet::kUTF16, buffer + 1, room));
}

int32_t VString::ToUniBlock(char16_t* buffer, int32_t start, int32_t maximum, VIntlMgr* manager) const
{
    // The maximum counts from buffer + start, not from the buffer's beginning. Neither a length
    // nor a zero is added; the caller gets the count returned.
    return ConvertText(*this, CharSet::kUTF16, buffer + start, RoomFor(*this, CharSet::kUTF16, maximum), manager);
}

int32_t VString::ToBlock(void* buffer, int32_t, int32_t maximum, CharSet set) const
{
    return ConvertText(*this, set == CharSet::kUTF8 ? set : ByteSetFor(set), buffer, maximum);
}

void VString::ToVHandle(VHandle handle, CharSet set, bool withTerminator) const
{
    // Resolved before ByteSetFor sees it, or a Unicode string's own set would become Mac instead
    // of UTF-16.
    if (set == CharSet::kOwn)
        set = GetCharSet();
    const ConvertedText text(TextSpan(*this).UpToZero(), set == CharSet::kUTF16 ? set : ByteSetFor(set));
    const size_t size = text->ByteCount() + (withTerminator ? UnitSizeOf(set) : 0);
    // The size is checked before the cast, which could cut off its high bits. On failure nothing
    // is copied, and the caller isn't told.
    if (size > VMemoryMgr::kMaxBlockSize || !gMemory->SetHandleSize(handle, static_cast<uint32_t>(size)))
        return;
    // Locked only after the resize, and held to the end of the method while the data pointer is in
    // use.
    const VHandleLock lock(handle);
    char* end = std::ranges::copy(text->Bytes(), lock.GetData()).out;
    // Fills just the terminator, which is as wide as a unit; without one, `end` is already at the
    // size.
    std::fill(end, lock.GetData() + size, '\0');
}

void VString::ToOsType(OSType& code) const
{
    // Starts as zeros so that a short text is padded at its end: "AB" gives 0x41420000, as the
    // first character is the highest byte.
    uint8_t bytes[sizeof code] = {};
    ConvertText(*this, CharSet::kMac, bytes, sizeof bytes);
    code = LoadBig<OSType>(bytes);
}

void VString::ToHtmlStream(VStream* stream) const
{
    const ConvertedText text(*this, CharSet::kUTF16);
    const std::u16string_view units = text->Units();
    // GetHtmlNameAt reports in `taken` how many units its name stands for, and the loop advances
    // by that. The name starts with its length byte.
    for (size_t at = 0, taken = 0; at < units.size(); at += taken) {
        const uint8_t* name = GetHtmlNameAt(units.substr(at), taken);
        stream->PutBytes(name + 1, name[0]);
    }
}

void VString::ToString(VString& target, const VString* format, int32_t) const
{
    target.FromVString(*this);
    if (format)
        target.ApplyStringFormat(*format);
}

void VString::ToValue(VValue& target, int32_t) const
{
    target.FromString(*this);
}

void VString::ToBigLong(VBigLongInMem& target, int32_t) const
{
    ToValue(target);
}
