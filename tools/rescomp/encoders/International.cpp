// The tables of international text. All but the first follow from public data and are generated.
//
// [[dialects]]      'XDLC': rows = [{ script, layout, dialects = [...] }]
// [[converters]]    'macu', 'umac', 'winu' and 'uwin' of the script group `id`: mac and windows name one-byte sets
//                   as iconv does, or are "Mac Roman" and "Windows Latin-1"
// [[case_tables]]   'uprn', 'upra', 'lwrn' and 'lwra'; those that end in n also take the accents off
// [[class_table]]   'uset': class = "letters", or ranges = [[first, last], ...]

#include "platform/intl/Composition.h"
#include "platform/intl/Encodings.h"
#include "platform/intl/TextOrder.h"
#include "tools/rescomp/Output.h"

#include <array>
#include <iconv.h>

namespace rescomp {

namespace {

// The loops over all units stop before this value: a char16_t can't exceed it, so a test with <=
// would never end.
constexpr char16_t kLastUnit = 0xFFFF;
constexpr char16_t kNoCharacter = 0xFFFD;

using CharacterMap = std::map<char16_t, uint16_t>;
using Range = std::pair<char16_t, char16_t>;
using ByteSet = std::array<char16_t, 256>;

// Joins neighbouring keys, relying on the map's ascending order: 0x41, 0x42, 0x43 and 0x61 give
// 0x41 to 0x43 and 0x61 alone. The entries play no part.
std::vector<Range> RangesOf(const CharacterMap& map)
{
    std::vector<Range> ranges;
    for (const auto& [character, entry] : map) {
        if (!ranges.empty() && ranges.back().second + 1 == character)
            ranges.back().second = character;
        else
            ranges.emplace_back(character, character);
    }
    return ranges;
}

/// A count, then for each run of characters its first, its last and a word for each.
ByteWriter& WriteRanges(ByteWriter& data, const CharacterMap& map)
{
    const std::vector<Range> ranges = RangesOf(map);
    data.U16(uint16_t(ranges.size()));
    for (const auto& [first, last] : ranges) {
        data.U16(first).U16(last);
        // An int, because a char16_t would wrap to 0 after a range that ends at 0xFFFF. The ranges
        // come from the same map, so `at` finds each character.
        for (int character = first; character <= last; ++character)
            data.U16(map.at(char16_t(character)));
    }
    return data;
}

void EncodeDialects(const Entry& entry, Output& out)
{
    constexpr size_t kUnusedTail = 12;
    ByteWriter data;
    int16_t count = 0;
    // A placeholder: the dialects are spread over several rows, so their number is patched in as
    // they are written.
    data.I16(count);
    for (const Entry& row : entry.List("rows")) {
        for (const Entry& dialect : row.List("dialects")) {
            // Each dialect gets a record of its own, 22 bytes long, which repeats the script and
            // layout of its row.
            data.I32(int32_t(dialect.Int())).I16(int16_t(row.Int("script"))).I16(0);
            data.I16(int16_t(row.Int("layout"))).Zeros(kUnusedTail);
            data.Patch<int16_t>(0, ++count);
        }
    }
    out.Add(FourCC("XDLC"), entry, data);
}

// Converts each of the 256 bytes by itself. The byte order is named in the encoding so that iconv
// puts no byte order mark before the character.
ByteSet ByteSetOfIconv(const Entry& name)
{
    const iconv_t converter = iconv_open("UTF-16BE", name.Utf8().c_str());
    if (converter == iconv_t(-1))
        name.Fail("iconv doesn't know this character set");
    ByteSet set;
    for (size_t index = 0; index < set.size(); ++index) {
        char byte = char(index);
        char unit[2];
        char* source = &byte;
        char* target = unit;
        size_t sourceLeft = sizeof byte;
        size_t targetLeft = sizeof unit;
        iconv(converter, &source, &sourceLeft, &target, &targetLeft);
        // The result of iconv isn't needed: the target is full only if one whole unit was written.
        // A byte without a character, or one that needs a surrogate pair, leaves room and becomes
        // kNoCharacter.
        set[index] = targetLeft == 0 ? LoadBig<char16_t>(unit) : kNoCharacter;
    }
    iconv_close(converter);
    return set;
}

// The two built-in names use the platform's own tables; any other name goes to iconv.
ByteSet ByteSetNamed(const Entry& name)
{
    const bool isMacRoman = name.Utf8() == "Mac Roman";
    if (!isMacRoman && name.Utf8() != "Windows Latin-1")
        return ByteSetOfIconv(name);
    ByteSet set;
    for (size_t byte = 0; byte < set.size(); ++byte)
        set[byte] = (isMacRoman ? platform::MacRomanToUnicode : platform::WindowsLatinToUnicode)(uint8_t(byte));
    return set;
}

// Writes both directions from one byte set. To Unicode, all 256 units follow the size in order;
// from Unicode, characters are looked up by range.
void AddConverterPair(const Entry& entry, std::string_view key, OSType toUnicode, OSType fromUnicode, Output& out)
{
    constexpr int16_t kCharSize = 1;
    constexpr char16_t kFirstNonAscii = 0x80;
    const ByteSet set = ByteSetNamed(entry[key]);
    ByteWriter units;
    units.I16(kCharSize);
    CharacterMap fields;
    for (size_t byte = 0; byte < set.size(); ++byte) {
        units.U16(set[byte]);
        // ASCII bytes and bytes without a character are left out of the way back. Mac Roman's 0x8A
        // is U+00E4, so that character gets the word 0x8A00. If two bytes share a character, the
        // higher one wins.
        if (byte >= kFirstNonAscii && set[byte] != kNoCharacter)
            fields[set[byte]] = uint16_t(byte << 8); // the byte, then its padding
    }
    out.Add(toUnicode, entry, units);
    out.Add(fromUnicode, entry, WriteRanges(ByteWriter().I16(kCharSize), fields));
}

void EncodeConverters(const Entry& entry, Output& out)
{
    AddConverterPair(entry, "mac", FourCC("macu"), FourCC("umac"), out);
    AddConverterPair(entry, "windows", FourCC("winu"), FourCC("uwin"), out);
}

// Holds only the units that change. With accents kept, a capital É is absent from the upper case
// table; without them it is listed, as it turns into E.
ByteWriter CaseTable(char16_t (*changeCase)(char16_t), bool keepAccents)
{
    constexpr char16_t kLastLatin = 0x1EFF;
    CharacterMap changes;
    for (char16_t unit = 0; unit < kLastUnit; ++unit) {
        // The accent comes off before the case changes, and only up to kLastLatin; later units
        // just change case.
        const char16_t changed = changeCase(keepAccents || unit > kLastLatin ? unit : platform::BaseLetter(unit));
        if (changed != unit)
            changes[unit] = changed;
    }
    ByteWriter data;
    return WriteRanges(data, changes);
}

void EncodeCaseTables(const Entry& entry, Output& out)
{
    out.Add(FourCC("uprn"), entry, CaseTable(platform::UpperCaseOf, false));
    out.Add(FourCC("upra"), entry, CaseTable(platform::UpperCaseOf, true));
    out.Add(FourCC("lwrn"), entry, CaseTable(platform::LowerCaseOf, false));
    out.Add(FourCC("lwra"), entry, CaseTable(platform::LowerCaseOf, true));
}

std::vector<Range> LetterRanges()
{
    CharacterMap letters;
    for (char16_t unit = 0; unit < kLastUnit; ++unit) {
        // RangesOf looks at the keys alone, so the 0 is a filler. The units ascend, which makes
        // the end the right hint for each insertion.
        if (platform::IsLetter(unit))
            letters.emplace_hint(letters.end(), unit, 0);
    }
    return RangesOf(letters);
}

// `class` and `ranges` may be combined, but then the listed ranges must lie beyond the last letter
// range.
void EncodeClassTable(const Entry& entry, Output& out)
{
    std::vector<Range> ranges;
    if (entry.Has("class") && entry["class"].Choice({{"letters", true}}))
        ranges = LetterRanges();
    for (const Entry& range : entry.List("ranges")) {
        const std::vector<Entry> ends = range.List();
        // The size is tested first, so both ends exist when they are compared. A range may be a
        // single character and may adjoin the one before, but not overlap it.
        if (ends.size() != 2 || ends[0].Int() > ends[1].Int()
            || (!ranges.empty() && ends[0].Int() <= ranges.back().second))
            range.Fail("ranges are [first, last], in ascending order");
        ranges.emplace_back(ends[0].Int(), ends[1].Int());
    }
    ByteWriter data;
    data.U16(uint16_t(ranges.size()));
    for (const auto& [first, last] : ranges)
        data.U16(first).U16(last);
    out.Add(FourCC("uset"), entry, data);
}

const Encoder kDialects("dialects", EncodeDialects);
const Encoder kConverters("converters", EncodeConverters);
const Encoder kCaseTables("case_tables", EncodeCaseTables);
const Encoder kClassTable("class_table", EncodeClassTable);

} // namespace

} // namespace rescomp
