// VString, the text value, with every operation on it. Include "core/strings/VString.h", which adds its kinds.
//
// Positions start at 1, and 0 means "not found". The characters are always followed by a zero unit. What does not
// fit a capacity is cut without a report. A growing kind that can't have the memory for what an operation gives it
// throws std::bad_alloc, and the text and its null flag stay as they were; only SetLength answers false instead. A
// `char` text is Mac Roman unless a set is given. A string may be given as the source of an operation on itself.
#pragma once

#include "core/strings/CharSet.h"
#include "core/strings/TextFormats.h"
#include "core/values/VValue.h"

#include <algorithm>
#include <string>
#include <string_view>

class VDateInMem;
class VHourInMem;
class VIntlMgr;
class VResourceFile;
struct TextSpan;

class VString : public VValueSingle {
public:
    /// The maximum length of the growing kinds; also a count that reaches the end of any text.
    static constexpr int32_t kMaxLength = 0x7FFFFFFF;
    /// The count with which `Exchange` replaces every occurrence.
    static constexpr int32_t kEveryOccurrence = -1;

    VString(const VString&) = delete;
    ~VString() override;

    // Kind and storage (VString.cpp)

    ValueKind GetValueKind() const override { return kValueString; }
    bool CanBeEvaluated() const override { return true; }
    StringKind GetStringKind() const { return fGrows ? GrowingKind(GetCharSet()) : FixedKind(GetCharSet()); }
    CharSet GetCharSet() const { return static_cast<CharSet>(fCharSet); }
    int32_t GetCharSize() const { return IsUnicode() ? 2 : 1; }
    bool IsUnicode() const { return GetCharSet() == CharSet::kUTF16; }
    bool IsMac() const { return GetCharSet() == CharSet::kMac; }
    bool IsAnsi() const { return GetCharSet() == CharSet::kAnsi; }
    /// True for the kinds that grow: VText, VMacText and VAnsiText.
    bool IsInHandle() const { return fGrows; }

    int32_t GetLength() const { return fGrows ? fLength : std::min(StoredLength(), fMaxLength); }
    int32_t GetMaxLength() const { return fMaxLength; }
    bool IsEmpty() const { return GetLength() == 0; }
    /// False, and nothing changes, beyond the capacity or without memory. The caller fills what is added.
    bool SetLength(int32_t length);

    /// Empties the text and leaves the null flag; `shrink` gives a growing kind's memory back.
    void ClearString(bool shrink = false);
    /// Empty and not null.
    void Clear() override;
    /// Empty and not null, keeping a growing kind's memory for the text that comes next.
    void ClearForReuse()
    {
        ClearString(false);
        fIsNull = false;
    }
    /// Making a string null empties it.
    void SetNull(bool isNull = true, int32_t index = kCurrentElement) override;

    /// The character as UTF-16; 0 outside the text.
    char16_t GetChar(int32_t position) const;
    char16_t operator[](int32_t position) const { return GetChar(position); }
    /// Does nothing outside the text, or when the string's set lacks the character.
    void SetChar(int32_t position, char16_t character);

    /// The first character, in the string's own set. It stays where it is until the length changes.
    void* LockAndGetCPointer() const { return fChars; }
    void Unlock() const {}
    bool IsLocked() const { return true; }
    /// Writes the zero unit after the last character.
    void AdjustCString();

    // Replacing the text (VStringInput.cpp). The string ends not null, unless a line says otherwise.

    VString& operator=(const VString& text);
    VString& operator=(const char* text);
    VString& operator=(const char16_t* text);
    VString& operator=(std::u16string_view text);

    /// Takes the other's text, up to a zero character, and its null state.
    void FromVString(const VString& text);
    void FromString(const VString& text, int32_t index = kCurrentElement) override;
    /// Takes the value's text and its null state.
    void FromValue(const VValue& value, int32_t index = kCurrentElement) override;
    void FromUTF16(std::u16string_view text);
    void FromUTF8(std::string_view text);
    /// Takes a text of the system, with its letters and combining marks composed.
    void FromCFString(std::u16string_view text);

    void FromChar(uint8_t character, CharSet set = CharSet::kMac);
    void FromUniChar(char16_t character);
    void FromUniCString(const char16_t* text);
    void FromUniPString(const char16_t* text);
    void FromCString(const char* text, CharSet set = CharSet::kMac);
    void FromCString(const uint8_t* text, CharSet set = CharSet::kMac);
    void FromAnsiCString(const uint8_t* text) { FromCString(text, CharSet::kAnsi); }
    /// Leaves the null flag.
    void FromMacCString(const uint8_t* text);
    void FromPString(const uint8_t* text, CharSet set = CharSet::kMac);
    void FromMacPString(const uint8_t* text) { FromPString(text); }
    void FromMacPString(const char* text) { FromPString(reinterpret_cast<const uint8_t*>(text)); }

    /// Takes `count` units from `block + start`. Leaves the null flag.
    void FromUniBlock(const char16_t* block, int32_t start, int32_t count, VIntlMgr* manager = nullptr);
    /// Takes `count` Mac, Ansi or UTF-8 bytes from `block + start`. A plain copy leaves the null flag.
    void FromBlock(const void* block, int32_t start, int32_t count, CharSet set, VIntlMgr* manager = nullptr);
    /// `FromUniBlock` for UTF-16, where the count is in units; otherwise `FromBlock`.
    void FromBytes(const void* bytes, int32_t count, CharSet set);
    void FromMacBytes(const void* bytes, int32_t count) { FromBytes(bytes, count, CharSet::kMac); }
    void FromMacBytes(std::string_view bytes);

    // Appending (VStringInput.cpp). The null flag stays.

    VString& operator+=(const VString& text);
    VString& operator+=(const char* text);
    VString& operator+=(std::u16string_view text);
    VString& operator+=(char character);
    VString& operator+=(char16_t character);

    /// Appends the other's text up to a zero character.
    void AppendVString(const VString& text);
    void AppendValue(const VValue& value);
    void AppendUTF16(std::u16string_view text);
    void AppendBytes(std::string_view text, CharSet set = CharSet::kMac);
    void AppendUniChar(char16_t character);
    void AppendUniCString(const char16_t* text) { AppendUTF16(text); }
    void AppendUniPString(const char16_t* text) { AppendUTF16({text + 1, text[0]}); }
    void AppendChar(uint8_t character, CharSet set = CharSet::kMac);
    void AppendMacChar(uint8_t character) { AppendChar(character); }
    void AppendCString(const char* text, CharSet set = CharSet::kMac) { AppendBytes(text, set); }
    void AppendCString(const uint8_t* text, CharSet set = CharSet::kMac);
    void AppendPString(const uint8_t* text, CharSet set = CharSet::kMac);
    void AppendMacPString(const uint8_t* text) { AppendPString(text); }

    // String lists (system/resources/VStringResources.cpp)

    /// An item of the list with that id, or with that name when one is given; empty when there is none.
    void FromStrListResource(VResourceFile& file, int16_t listID, int32_t index, VString* listName = nullptr);
    /// Appends at most 255 characters of the item.
    void AppendStrListResource(VResourceFile& file, int16_t listID, int32_t index, VString* listName = nullptr);

    // Copying out (VStringOutput.cpp). A maximum counts units of the target. A character that the target's set
    // lacks is dropped, or becomes '?', as the dialect's tables have it.

    std::u16string ToUTF16() const;
    std::string ToUTF8() const;
    /// The whole text as Mac, Ansi or UTF-8 bytes.
    std::string ToBytes(CharSet set = CharSet::kMac) const;
    /// The same at the end of `bytes`, without a string of its own in between.
    void AppendBytesTo(std::string& bytes, CharSet set = CharSet::kMac) const;
    /// The text as the system takes it.
    std::u16string GetCFString() const { return ToUTF16(); }
    std::u16string GetMutableCFString() const { return ToUTF16(); }

    /// A length byte, then at most `maximum` characters (one fewer when converted), and never more than 255.
    void ToPString(uint8_t* buffer, int32_t maximum, CharSet set = CharSet::kMac) const;
    void ToMacPString(uint8_t* buffer, int32_t maximum = 255) const { ToPString(buffer, maximum); }
    void ToMacPString(char* buffer, int32_t maximum = 255) const;
    /// At most `maximum - 1` characters, then a zero.
    void ToCString(uint8_t* buffer, int32_t maximum, CharSet set = CharSet::kMac, VIntlMgr* manager = nullptr) const;
    void ToCString(char* buffer, int32_t maximum, CharSet set = CharSet::kMac, VIntlMgr* manager = nullptr) const;
    void ToUniCString(char16_t* buffer, int32_t maximum) const;
    /// A length unit, then at most `maximum` characters (one fewer when converted).
    void ToUniPString(char16_t* buffer, int32_t maximum) const;
    /// At most `maximum` units (one fewer when converted) at `buffer + start`; answers how many.
    int32_t ToUniBlock(char16_t* buffer, int32_t start, int32_t maximum, VIntlMgr* manager = nullptr) const;
    /// At most `maximum` Mac, Ansi or UTF-8 bytes at `buffer`; answers how many. The start is not used.
    int32_t ToBlock(void* buffer, int32_t start, int32_t maximum, CharSet set) const;
    /// Sizes a handle of `gMemory` to the text, up to a zero character, and fills it.
    void ToVHandle(VHandle handle, CharSet set, bool withTerminator) const;
    /// The first four characters; missing ones are zero bytes.
    void ToOsType(OSType& code) const;
    void ToHtmlStream(VStream* stream) const;

    void ToString(VString& target, const VString* format = nullptr, int32_t index = kCurrentElement) const override;
    void ToValue(VValue& target, int32_t index = kCurrentElement) const override;
    void ToBigLong(VBigLongInMem& target, int32_t index = kCurrentElement) const override;

    // Stored forms (VStringStorage.cpp)

    /// Answers `kErrEmpty` for an empty string; `kErrTooLarge` for one beyond the capacity and `kErrMemoryFull` for
    /// one that memory can't hold, keeping the text and going on after the stored one.
    VError ReadFromStream(VStream* stream, OSType tag = 0) override;
    VError WriteToStream(VStream* stream, OSType tag = 0) const override;
    /// The slot in memory holds a length, at most 255 characters and a zero unit.
    const void* LoadFromPtr(const void* slot, bool unused = false) override;
    void* WriteToPtr(void* slot, bool unused = false) const override;
    int32_t GetSpace() const override;

    // Comparing and searching (VStringSearch.cpp). Case and accents count only when `strict` is set. A second
    // operand that ends in "@" asks for a prefix, so this order must never be given to std::sort or std::map.

    int32_t CompareTo(const VString& other, bool strict = false) const;
    int32_t CompareTo(const VValue& other, bool strict = false, int32_t index = kCurrentElement) const override;
    int32_t CompareToPString(const uint8_t* text, CharSet set = CharSet::kMac, bool strict = false) const;
    int32_t CompareToCString(const char* text, CharSet set = CharSet::kMac, bool strict = false) const;
    bool operator==(const VString& other) const { return CompareTo(other) == 0; }
    bool operator==(const char* text) const { return CompareToCString(text) == 0; }
    bool operator==(const uint8_t* pString) const { return CompareToPString(pString) == 0; }

    int32_t Find(const VString& pattern, int32_t start = 1, bool strict = false) const;
    bool Contains(const VString& pattern, int32_t start = 1, bool strict = false) const;
    bool BeginsWith(const VString& pattern, bool strict = false) const;
    bool EndsWith(const VString& pattern, bool strict = false) const;
    /// Looks for exactly that character. A start outside the text answers 0.
    int32_t FindUniChar(char16_t character, int32_t start = 1, bool backward = false) const;

    // Editing (VStringEditing.cpp). A start below 1 is 1; a count is cut at the end of the text.

    /// Keeps only that range.
    void SubString(int32_t start, int32_t count);
    /// Does nothing when the string is full.
    void Insert(char16_t character, int32_t position);
    /// What does not fit is dropped from the end.
    void Insert(const VString& text, int32_t position);
    /// Does nothing when the start is beyond the text or the result would not fit.
    void Replace(const VString& text, int32_t start, int32_t count);
    void Remove(int32_t start, int32_t count);
    /// Replaces up to `count` occurrences, whatever their case and accents.
    void Exchange(const VString& pattern, const VString& replacement, int32_t start = 1,
                  int32_t count = kEveryOccurrence);
    /// Removes the first and the last character when both are this one; true when it did.
    bool RemoveEnclosingChar(char16_t character);
    bool RemoveLeadingChar(char16_t character);
    void RemoveAllEnclosingChars(char16_t character);

    // Numbers, dates and times as text (core/values/)

    void FromBoolean(bool value, int32_t index = kCurrentElement) override;
    void FromWord(int16_t value, int32_t index = kCurrentElement) override;
    void FromLong(int32_t value, int32_t index = kCurrentElement) override;
    void FromLong(int32_t value, NumericFormat format);
    void FromLong8(int64_t value, int32_t index = kCurrentElement) override;
    void FromLong8(int64_t value, NumericFormat format);
    void FromReal(double value, int32_t index = kCurrentElement) override;
    void FromReal(double value, NumericFormat format, int32_t index = kCurrentElement);
    void FromBigLong(const VBigLongInMem& value, int32_t index = kCurrentElement) override;
    void FromDate(const DateBlock& date, int32_t index = kCurrentElement) override;
    void FromDate(const DateBlock& date, DateFormat format);
    void FromDate(const VDateInMem& date, DateFormat format);
    void FromHour(int32_t seconds, int32_t index = kCurrentElement) override;
    void FromHour(int32_t seconds, HourFormat format);
    void FromHour(const VHourInMem& hour, HourFormat format);

    void AppendLong(int32_t value, NumericFormat format = {});
    void AppendULong(uint32_t value, NumericFormat format = {});
    void AppendLong8(int64_t value, NumericFormat format = {});
    void AppendReal(double value, NumericFormat format = {}, int32_t index = kCurrentElement);
    void AppendRealUsingSeparator(double value, NumericFormat format, char16_t separator,
                                  int32_t index = kCurrentElement);
    /// The host writes dates and times; a text that it can't make for want of memory throws std::bad_alloc, and the
    /// string stays as it was. So do the display formats.
    void AppendDate(const DateBlock& date, DateFormat format = {});
    void AppendDate(const VDateInMem& date, DateFormat format = {});
    void AppendHour(int32_t seconds, HourFormat format = {});
    void AppendHour(const VHourInMem& hour, HourFormat format = {});
    /// Replace the text with the host's formatting of it by a display format. An empty format changes nothing.
    void ApplyNumericFormat(const VString& format);
    void ApplyStringFormat(const VString& format);

    bool GetBoolean(int32_t index = kCurrentElement) const override;
    int16_t GetWord(int32_t index = kCurrentElement) const override;
    int32_t GetLong(int32_t index = kCurrentElement) const override;
    int64_t GetLong8(int32_t index = kCurrentElement) const override;
    double GetReal(int32_t index = kCurrentElement) const override;
    double GetRealUsingSeparator(char16_t decimalSeparator) const;
    /// Seconds, or `kNotAnHour` for a text that is not a time.
    int32_t GetHour(int32_t index = kCurrentElement) const override;
    /// 0/0/0 for a text that is not a date.
    void ToDate(DateBlock& date, int32_t index = kCurrentElement) const override;
    /// A new value of the kind that the text looks like. Plain text gives a clone when `copy` is set, and otherwise
    /// this very string: compare the pointers before deleting.
    VValue* ConvertToBestKind(bool copy);

protected:
    /// An empty string that grows.
    explicit VString(CharSet set);
    /// A string over a length unit, `capacity` characters and a zero unit, taken as they are.
    VString(CharSet set, void* storage, int32_t capacity);

    /// Takes every character of a string of the same set, zeros included, and leaves the null flag.
    void CopyCharacters(const VString& other);
    /// Takes the memory and the null state of a growing string of the same set, which is left empty.
    void TakeCharacters(VString& other) noexcept;

private:
    static constexpr StringKind FixedKind(CharSet set)
    {
        return set == CharSet::kUTF16 ? StringKind::kStr
               : set == CharSet::kMac ? StringKind::kMacStr
                                      : StringKind::kAnsiStr;
    }
    static constexpr StringKind GrowingKind(CharSet set)
    {
        return static_cast<StringKind>(static_cast<int32_t>(FixedKind(set)) + 1);
    }
    int32_t StoredLength() const
    {
        return IsUnicode() ? static_cast<const char16_t*>(fChars)[-1] : static_cast<const uint8_t*>(fChars)[-1];
    }

    char* AddressOf(int32_t offset) const;
    /// Room for `length` characters; false, and nothing changes, without the memory.
    bool Reserve(int32_t length);
    /// The same, or std::bad_alloc.
    void Grow(int32_t length);
    void ReleaseMemory();
    bool Overlaps(const TextSpan& text) const;
    CharSet ByteSetFor(CharSet set) const;
    void Splice(int32_t offset, int32_t removed, const TextSpan& text, VIntlMgr* manager = nullptr);
    void Assign(const TextSpan& text, VIntlMgr* manager = nullptr);

    uint8_t fCharSet;
    bool fGrows;
    int32_t fMaxLength;
    void* fChars;
    int32_t fLength = 0; // of a growing kind; the others keep theirs in front of the characters
    int32_t fRoom = 0;   // characters allocated by a growing kind; 0 while it owns no memory
};
