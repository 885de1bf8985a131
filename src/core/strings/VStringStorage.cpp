// The two stored forms of a string.
//
// In a stream: the length as a long; then, unless it is 0, the character set as a long, the characters and a zero.
// In a slot of memory, at any alignment: a length unit, at most 255 UTF-16 or Mac characters, and a zero unit.

#include "core/streams/VStream.h"
#include "core/strings/ByteTexts.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"

#include <cstring>

namespace {

/// Reads `length` characters and the unit after them.
VError ReadUnits(VStream* stream, void* units, int32_t length, CharSet set)
{
    int32_t count = length + 1;
    if (set == CharSet::kUTF16)
        return stream->GetWords(static_cast<char16_t*>(units), &count);
    return stream->GetBytes(units, &count);
}

/// The text stays as it was, and the stream goes on after the stored one.
VError SkipStoredText(VStream* stream, int64_t byteCount, VError refusal)
{
    const VError error = stream->SetPosByOffset(static_cast<int32_t>(byteCount));
    return error == kNoError ? refusal : error;
}

/// A string as its slot holds it.
class Slot {
public:
    explicit Slot(const VString& text)
    {
        if (text.IsUnicode()) {
            text.ToUniPString(fUnits, kMaxPStringLength);
            fSize = (fUnits[0] + 2) * text.GetCharSize();
        } else {
            auto* bytes = reinterpret_cast<uint8_t*>(fUnits);
            text.ToMacPString(bytes);
            fSize = bytes[0] + 2;
        }
    }

    const void* GetData() const { return fUnits; }
    int32_t GetSize() const { return fSize; }

private:
    char16_t fUnits[kMaxPStringLength + 2] = {};
    int32_t fSize;
};

} // namespace

VError VString::WriteToStream(VStream* stream, OSType tag) const
{
    WriteKind(stream, tag);
    if (tag == kValueTag)
        stream->PutLong(static_cast<int32_t>(GetStringKind()));
    const int32_t length = GetLength();
    stream->PutLong(length);
    if (length == 0)
        return stream->GetLastError();

    stream->PutLong(static_cast<int32_t>(GetCharSet()));
    if (IsUnicode()) {
        stream->PutWords(static_cast<const char16_t*>(fChars), length);
        stream->PutWord(0);
    } else {
        stream->PutBytes(fChars, length);
        stream->PutByte(0);
    }
    return stream->GetLastError();
}

VError VString::ReadFromStream(VStream* stream, OSType)
{
    const int32_t length = stream->GetLong();
    if (length <= 0) {
        Clear();
        return stream->GetLastError() == kNoError ? kErrEmpty : stream->GetLastError();
    }

    const auto set = static_cast<CharSet>(stream->GetLong());
    const int64_t byteCount = (int64_t{length} + 1) * UnitSizeOf(set);
    if (set < CharSet::kMac || set > CharSet::kUTF8 || !stream->ExpectBytes(byteCount)) {
        ClearString();
        return stream->Fail(kErrEndOfData);
    }
    if (length > fMaxLength)
        return SkipStoredText(stream, byteCount, kErrTooLarge);

    if (set == GetCharSet()) {
        if (!SetLength(length))
            return SkipStoredText(stream, byteCount, kErrMemoryFull);
        SetLength(ReadUnits(stream, fChars, length, set) == kNoError ? length : 0);
        return stream->GetLastError();
    }

    // No character of another set becomes more than one unit, so that the room taken here is all that the
    // conversion needs: without it the text would stay as it was, and pass for the stored one.
    const std::unique_ptr<char16_t[]> units(new (std::nothrow) char16_t[(byteCount + 1) / 2]);
    if (!units || (fGrows && !Reserve(length)))
        return SkipStoredText(stream, byteCount, kErrMemoryFull);
    FromBytes(units.get(), ReadUnits(stream, units.get(), length, set) == kNoError ? length : 0, set);
    return stream->GetLastError();
}

int32_t VString::GetSpace() const
{
    return Slot(*this).GetSize();
}

void* VString::WriteToPtr(void* slot, bool) const
{
    const Slot content(*this);
    std::memcpy(slot, content.GetData(), static_cast<size_t>(content.GetSize()));
    return static_cast<char*>(slot) + content.GetSize();
}

const void* VString::LoadFromPtr(const void* slot, bool)
{
    const auto* bytes = static_cast<const uint8_t*>(slot);
    if (!IsUnicode()) {
        const uint8_t* end = bytes + bytes[0] + 2;
        FromMacPString(bytes);
        return end;
    }

    char16_t length = 0;
    std::memcpy(&length, bytes, sizeof length);
    Assign({bytes + sizeof length, length, CharSet::kUTF16});
    fIsNull = false;
    return bytes + (length + 2) * sizeof length;
}
