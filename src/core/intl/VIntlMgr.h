// The international manager: all that text handling needs to know of one dialect.
#pragma once

#include "core/VObject.h"
#include "core/intl/CharacterTables.h"
#include "core/intl/DialectCode.h"
#include "core/strings/CharSet.h"

#include <array>
#include <optional>
#include <string_view>

class VIntlConverterData;
class VString;
class VUniString;

/// What `InitUnicode` answers when a case or class table is missing.
constexpr int32_t kErrIntlTableMissing = -8232;

/// Shared: `RetainIntlManager` gives a reference, `Release` returns it. A manager without conversion tables converts
/// as the Western dialects do.
class VIntlMgr : public VObject, public IRefCountable {
public:
    VIntlMgr() = default;
    VIntlMgr(const VIntlMgr&) = delete;
    VIntlMgr& operator=(const VIntlMgr&) = delete;
    ~VIntlMgr() override;

    /// `gDefaultIntl`, or a manager without tables while the toolbox is down.
    static VIntlMgr& GetDefault();

    // The dialect (VIntlMgr.cpp)

    /// 0 or `kErrIntlTableMissing`; the tables loaded so far stay.
    int32_t InitUnicode(DialectCode dialect);
    void DeInitUnicode();
    /// A copy of the resource in a new handle of `gMemory`; null when there is none.
    virtual VHandle LoadData(OSType kind, uint16_t id);

    DialectCode GetDialect() const { return fDialect; }
    int32_t GetScript() const { return fScript; }
    bool IsBidi() const { return fBidi; }
    bool IsRightToLeft() const { return fRightToLeft; }
    bool IsDoubleByte() const;

    // Dialects and the system's numbers (VIntlMgrDialects.cpp)

    /// Stores -1 for a dialect that has no language of the system. Always true.
    static bool MAC_GetLangFromDialectCode(DialectCode dialect, int32_t* language);
    /// Both store nothing, and answer false, when the dialect table lacks the dialect.
    static bool GetMacScriptFromDialectCode(DialectCode dialect, int32_t* script);
    static bool MAC_GetMacKCHRFromDialectCode(DialectCode dialect, int32_t* layoutID);
    /// `kDefaultDialect` when no dialect has that script.
    static DialectCode MAC_GetDialectCodeFromMacScript(int32_t script);

    // Conversion (VIntlMgrConversion.cpp). `source` and `target` are left where the work stopped; the answer is
    // false when the target filled up before `count` units of the source were consumed.

    bool Mac2Uni(const uint8_t*& source, char16_t*& target, const char16_t* targetEnd, int32_t count) const;
    bool Ansi2Uni(const uint8_t*& source, char16_t*& target, const char16_t* targetEnd, int32_t count) const;
    /// Line and paragraph separators become CR in Mac text and CR LF in Ansi text.
    bool Uni2Mac(const char16_t*& source, uint8_t*& target, const uint8_t* targetEnd, int32_t count) const;
    bool Uni2Ansi(const char16_t*& source, uint8_t*& target, const uint8_t* targetEnd, int32_t count) const;
    /// Whether the set's bytes below 0x80 and the units below 0x80 stand for each other one for one, both ways: true
    /// for UTF-8, and for the dialect's byte sets as their tables have it.
    bool KeepsAscii(CharSet set) const;
    /// One character, of one or two bytes.
    void Mac2Uni(const uint8_t*& source, char16_t*& target) const;
    /// 0 for a byte that is no character by itself.
    char16_t Mac2Uni(uint8_t byte) const;

    /// Both stop before a character that is incomplete or doesn't fit. False only for a code point above U+10FFFF.
    static bool UTF8ToUTF16(const void* source, int32_t byteCount, int32_t* bytesConsumed, char16_t* target,
                            int32_t capacity, int32_t* unitsWritten);
    static bool UTF16ToUTF8(const char16_t* source, int32_t unitCount, int32_t* unitsConsumed, void* target,
                            int32_t capacity, int32_t* bytesWritten);

    // Comparison, case and classes (VIntlMgrComparison.cpp). Results are -1, 0 or 1; case and accents count only
    // when `strict` is set. A second text that ends in the wildcard asks for a prefix.

    static constexpr char16_t kWildcard = u'@';

    int32_t CompareChar(char16_t first, char16_t second, bool strict) const;
    int32_t CompareText(std::u16string_view first, std::u16string_view second, bool strict) const;
    /// The first offset, from `start` on and inside the text, where the pattern matches; `npos` when there is none.
    size_t FindText(std::u16string_view text, std::u16string_view pattern, size_t start, bool strict) const;
    /// A null string is below any other.
    int32_t CompareUniVString(const VUniString& first, const VUniString& second, bool strict) const;
    int32_t CompareVString(const VString& first, const VString& second, bool strict) const;

    /// In place. Always true.
    bool ToUpperCase(char16_t* text, int32_t count, bool keepAccents) const;
    bool IsAlpha(char16_t character) const { return Contains(kLetters, character); }
    bool IsDigit(char16_t character) const { return Contains(kDigits, character); }
    bool IsSpace(char16_t character) const { return Contains(kSpaces, character); }

private:
    /// The ids of the 'uset' resources.
    enum CharacterClass { kLetters, kDigits, kSpaces, kPunctuation, kClassCount };
    enum CaseMapping { kLowerPlain, kLowerAccented, kUpperPlain, kUpperAccented, kCaseMappingCount };

    void _AdjustDialect();
    const VIntlConverterData& GetConverter() const;
    void ChooseConverter();
    void ChooseDirection();
    bool LoadCharacterTables();
    template <class Table>
    bool LoadTable(std::optional<Table>& table, OSType kind, uint16_t id);

    bool Contains(CharacterClass which, char16_t character) const;
    std::optional<char16_t> ThroughMacBytes(char16_t character) const;
    int32_t CompareBeyondLatin(char16_t first, char16_t second, bool strict) const;

    VIntlConverterData* fConverter = nullptr; // a counted reference
    DialectCode fDialect = kDefaultDialect;
    int32_t fScript = 0;
    bool fBidi = false;
    bool fRightToLeft = false;
    std::array<std::optional<CaseTable>, kCaseMappingCount> fCaseTables;
    std::array<std::optional<ClassTable>, kClassCount> fClassTables;
};

/// The manager of the default dialect, from the toolbox's start-up to its shut-down.
extern VIntlMgr* gDefaultIntl;

/// Between the two byte sets of the default dialect; arguments and answer as for `VIntlMgr::Mac2Uni`.
bool vAnsi2Mac(const uint8_t*& source, uint8_t*& target, const uint8_t* targetEnd, int32_t count);
bool vMac2Ansi(const uint8_t*& source, uint8_t*& target, const uint8_t* targetEnd, int32_t count);
