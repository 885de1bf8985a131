/*
 * Stores strings as owned objects of differing string classes and converts numbers, dates and
 * other values to and from them. Text goes in by FromString, which replaces a string that is too
 * short for it; the other converting setters go through WriteTo, which reuses the held string or
 * makes one of a suitable size. Sorting and searching share the Compare below, while CompareTo
 * asks the string itself. In a stream each string is preceded by its kind, from which ReadElements
 * creates the right object.
 */
#include "core/values/VArrayString.h"

#include "core/intl/VIntlMgr.h"
#include "core/streams/VStream.h"
#include "core/values/VBigLong.h"

namespace {

/// Stands in a stream for a position that holds no string.
constexpr OSType kNoString = FourCC("NULL");

using IntegerText = VStr<31>;
using NumberText = VStr<80>;
using SearchText = VStr<255>;

/// The clone of a view would share characters that the array doesn't own.
std::unique_ptr<VValue> OwnCopyOf(const VString& text)
{
    std::unique_ptr<VValue> clone = text.Clone();
    // Equal character pointers show that the clone has no characters of its own. That is accepted
    // only for text in a handle; otherwise a VText is built from the text.
    const bool isShared = static_cast<VString&>(*clone).LockAndGetCPointer() == text.LockAndGetCPointer();
    if (isShared && !text.IsInHandle())
        return std::make_unique<VText>(text);
    return clone;
}

int32_t Compare(const VString* first, const VString* second)
{
    // Two missing strings are equal. One missing string gives 0 - 1 = -1 when it is the first and
    // 1 - 0 = 1 when it is the second, so missing strings sort to the front.
    if (!first || !second)
        return (first != nullptr) - (second != nullptr);
    return VIntlMgr::GetDefault().CompareVString(*first, *second, false);
}

} // namespace

std::unique_ptr<VValue> VArrayString::Clone() const
{
    return std::make_unique<VArrayString>(*this);
}

std::unique_ptr<VString> VArrayString::ForgetVString(int32_t index)
{
    // The cast relies on the setters of this class, which put nothing but VString objects into the
    // positions.
    return std::unique_ptr<VString>(static_cast<VString*>(ForgetObject(index).release()));
}

void VArrayString::FromVString(std::unique_ptr<VString> string, int32_t index)
{
    SetObject(std::move(string), index);
}

int32_t VArrayString::AppendVString(std::unique_ptr<VString> string, bool synchronize)
{
    // FromVString gets no index here and so writes to the current element, which OpenLastElement
    // has made the new one.
    return Append(synchronize, [&] { FromVString(std::move(string)); });
}

bool VArrayString::GetBoolean(int32_t index) const
{
    const VString* string = GetVString(index);
    return string && string->GetBoolean();
}

int16_t VArrayString::GetWord(int32_t index) const
{
    const VString* string = GetVString(index);
    return string ? string->GetWord() : 0;
}

int32_t VArrayString::GetLong(int32_t index) const
{
    const VString* string = GetVString(index);
    return string ? string->GetLong() : 0;
}

int32_t VArrayString::GetHour(int32_t index) const
{
    const VString* string = GetVString(index);
    return string ? string->GetHour() : 0;
}

double VArrayString::GetReal(int32_t index) const
{
    const VString* string = GetVString(index);
    return string ? string->GetReal() : 0;
}

void VArrayString::ToBigLong(VBigLongInMem& target, int32_t index) const
{
    ToValue(target, index);
}

void VArrayString::ToDate(DateBlock& date, int32_t index) const
{
    // Zeroed before the lookup, so that a missing string yields a zero date and not the caller's
    // old one.
    date = {};
    if (const VString* string = GetVString(index))
        string->ToDate(date);
}

void VArrayString::ToString(VString& text, const VString* format, int32_t index) const
{
    if (const VString* string = GetVString(index))
        string->ToString(text, format);
    else
        text.Clear();
}

void VArrayString::ToValue(VValue& target, int32_t index) const
{
    if (const VString* string = GetVString(index))
        target.FromString(*string);
    else
        target.Clear();
}

void VArrayString::FromString(const VString& text, int32_t index)
{
    // Tested before anything else, so that a missing element costs neither a copy nor a sort.
    if (!ElementAs<VValue*>(index))
        return;
    VString* string = GetVString(index);
    // The held object is kept if the text fits. One with a maximum length of 31 is rewritten for
    // 31 characters but replaced for 32, so that the text isn't cut.
    if (string && string->GetMaxLength() >= text.GetLength())
        string->FromString(text);
    else
        SetObject(OwnCopyOf(text), index);
    SortIfAutomatic();
}

/// Lets `write` set the position's string, which is a `NewString` if there was none. True when there was one.
template <class NewString, class Write>
bool VArrayString::WriteTo(int32_t index, const Write& write)
{
    // Must be read before SetObject, after which a valid position holds a string in either case.
    const bool heldString = GetVString(index) != nullptr;
    if (!heldString)
        SetObject(std::make_unique<NewString>(), index);
    // Still null when the index is invalid: SetObject has then deleted the new string, and nothing
    // is written.
    if (VValue* string = GetObject(index))
        write(*string);
    return heldString;
}

void VArrayString::FromBoolean(bool value, int32_t index)
{
    if (WriteTo<IntegerText>(index, [&](VValue& string) { string.FromBoolean(value); }))
        SortIfAutomatic();
}

void VArrayString::FromWord(int16_t value, int32_t index)
{
    if (WriteTo<IntegerText>(index, [&](VValue& string) { string.FromWord(value); }))
        SortIfAutomatic();
}

void VArrayString::FromLong(int32_t value, int32_t index)
{
    if (WriteTo<IntegerText>(index, [&](VValue& string) { string.FromLong(value); }))
        SortIfAutomatic();
}

void VArrayString::FromReal(double value, int32_t index)
{
    if (WriteTo<NumberText>(index, [&](VValue& string) { string.FromReal(value); }))
        SortIfAutomatic();
}

void VArrayString::FromHour(int32_t seconds, int32_t index)
{
    WriteTo<NumberText>(index, [&](VValue& string) { string.FromHour(seconds); });
}

void VArrayString::FromDate(const DateBlock& date, int32_t index)
{
    WriteTo<NumberText>(index, [&](VValue& string) { string.FromDate(date); });
}

void VArrayString::FromBigLong(const VBigLongInMem& source, int32_t index)
{
    // The big long writes itself into the string, where the other setters let the string take the
    // value. The cast holds because positions contain only VString objects.
    WriteTo<NumberText>(index, [&](VValue& string) { source.ToString(static_cast<VString&>(string)); });
}

void VArrayString::FromValue(const VValue& source, int32_t index)
{
    // Unlike FromString, this keeps a string that is already there, whatever its maximum length.
    WriteTo<VText>(index, [&](VValue& string) { string.FromValue(source); });
}

int32_t VArrayString::CompareTo(const VValue& other, bool strict, int32_t index) const
{
    const VString* string = GetVString(index);
    // A missing string is less than any value, even one whose text is empty.
    if (!string)
        return -1;
    // The other value is compared as text, by way of a VStr<255>.
    SearchText text;
    other.ToString(text);
    return string->CompareTo(text, strict);
}

int32_t VArrayString::CompareElements(const void* first, const void* second) const
{
    const auto stringAt = [](const void* element) {
        // The slot holds a VValue pointer, so it is read as one and only then cast to VString.
        return static_cast<VString*>(*static_cast<VValue* const*>(element));
    };
    return Compare(stringAt(first), stringAt(second));
}

int32_t VArrayString::Find(const VString& text, int32_t start, bool forward, CompareMethod method) const
{
    // Negated as an unsigned number, where wrapping is well defined. The callback's order remains
    // that of element against text; only the method is reversed.
    const auto opposite = static_cast<CompareMethod>(-static_cast<uint32_t>(method));
    return Search(start, forward, opposite,
                  [&](int32_t position) { return Compare(GetVString(position), &text) <=> 0; });
}

int32_t VArrayString::Find(const VValue& value, int32_t start, bool forward, CompareMethod method) const
{
    SearchText text;
    value.ToString(text);
    return Find(text, start, forward, method);
}

void VArrayString::ReadElements(VStream& stream)
{
    for (int32_t position = 1; position <= GetCount(); ++position) {
        // A kind comes before each string, and it alone decides which class is created and reads
        // what follows.
        const uint32_t kind = stream.GetULong();
        std::unique_ptr<VString> string = NewStringFromStringKind(static_cast<StringKind>(kind));
        // No object is made for the marker of an empty position, which is valid, or for an unknown
        // kind, which fails the stream.
        if (string)
            string->ReadFromStream(&stream);
        else if (kind != kNoString)
            stream.Fail(kErrEndOfData);
        // A null string is stored too, so that what the position held before is deleted.
        // FromVString doesn't sort, which would move elements while positions are still being
        // filled.
        FromVString(std::move(string), position);
    }
}

void VArrayString::WriteElements(VStream& stream) const
{
    for (int32_t position = 1; position <= GetCount(); ++position) {
        const VString* string = GetVString(position);
        // The marker keeps a missing string distinct from an empty one when the array is read
        // back.
        stream.PutLong(string ? static_cast<int32_t>(string->GetStringKind()) : static_cast<int32_t>(kNoString));
        if (string)
            string->WriteToStream(&stream);
    }
}
