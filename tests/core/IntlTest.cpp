/*
 * Exercises conversion between the Mac, ANSI, UTF-16 and UTF-8 sets, and the case, class, dialect
 * and keyboard lookups around it. Helpers build conversion tables byte by byte and offer them to
 * the core as a converter file in a temporary folder or through a host that answers selectors; the
 * resources are the third source. A table source has to be in place before its CoreSession starts,
 * and lent tables have to stay unchanged until that session ends. The application folder, the lent
 * tables, the system locale and the current resource file are shared by the whole process, so
 * tests set or restore them.
 */
#include "core/intl/VIntlConverterData.h"
#include "core/intl/VIntlManagerRoot.h"
#include "core/strings/VString.h"
#include "platform/base/BigEndian.h"
#include "platform/intl/Encodings.h"
#include "platform/intl/Scripts.h"
#include "tests/support/Paths.h"
#include "tests/support/core/CoreTest.h"

#include <filesystem>
#include <optional>

namespace {

using Bytes = std::vector<uint8_t>;
using ByteSet = char16_t (*)(uint8_t);

// The header takes 12 bytes: 8 zeros, the character size as a word and 2 more zeros. The body
// starts zeroed, which is why callers patch from offset 12 and may leave out what a set lacks.
ByteWriter NewTable(int16_t charSize, size_t bodySize)
{
    return ByteWriter().Zeros(8).I16(charSize).Zeros(2 + bodySize);
}

// The position is the index: the unit of byte b is at 12 + 2 * b, so the loop has to append all
// 256 values in order. The table ends up 12 + 512 = 524 bytes long.
Bytes SingleByteToUnicode(ByteSet set)
{
    ByteWriter table = NewTable(1, 0);
    for (int byte = 0; byte < 256; ++byte)
        table.U16(set(uint8_t(byte)));
    return table.Take();
}

// Inverts the set into one byte for each of the 65,536 units. With Mac Roman, byte 0x8E is U+00E9,
// so 0x8E goes to offset 12 + 0xE9 = 245. A unit that no byte maps to keeps its zero; if two bytes
// shared a unit, the higher byte would win.
Bytes SingleByteFromUnicode(ByteSet set)
{
    ByteWriter table = NewTable(1, 0x10000);
    for (int byte = 0; byte < 256; ++byte)
        table.Patch<uint8_t>(12 + set(uint8_t(byte)), uint8_t(byte));
    return table.Take();
}

/// A converter file of its four tables, in the order of their offsets in the header.
std::string ConverterFile(const std::array<Bytes, 4>& tables, int32_t group = 0)
{
    ByteWriter file;
    // The header is 4 + 40 = 44 bytes, with the group at 8 and the four table offsets at 12, 16,
    // 20 and 24.
    file.Text("UCVT").Zeros(40).Patch<int32_t>(8, group);
    for (size_t index = 0; index < 4; ++index) {
        // The size is read before the table is appended, so the offset is the table's start
        // counted from the start of the file. Single-byte tables of 524 and 65,548 bytes in turn
        // give the offsets 44, 568, 66,116 and 66,640.
        file.Patch<uint32_t>(12 + 4 * index, uint32_t(file.Size()));
        file.Bytes(tables[index]);
    }
    return {file.Data().begin(), file.Data().end()};
}

/// A converter file of the Western group.
std::string ConverterFile(ByteSet mac, ByteSet ansi)
{
    // Each set gives its table to Unicode and then the one from Unicode, Mac before ANSI.
    // Exchanging the two arguments yields a well-formed file with recognisably different bytes,
    // which lets a test tell the file's tables from the resources.
    return ConverterFile(
        {SingleByteToUnicode(mac), SingleByteFromUnicode(mac), SingleByteToUnicode(ansi), SingleByteFromUnicode(ansi)});
}

/// While it lives the application lies in a folder of its own, beside "Qx Extensions/Language Support".
class ApplicationFolder {
public:
    ApplicationFolder()
    {
        std::filesystem::create_directories(fRoot / "application");
        std::filesystem::create_directories(fRoot / "Qx Extensions/Language Support");
        // This path is static, so only one ApplicationFolder may live at a time: the first to go
        // clears the path for the other too.
        VIntlConverterData::sApplicationFolder = fRoot / "application";
    }
    // The body of the destructor runs before fRoot is destroyed, so the static path is cleared
    // while its folder still exists.
    ~ApplicationFolder() { VIntlConverterData::sApplicationFolder.clear(); }

    void AddConverterFile(const std::string& name, std::string_view bytes) const
    {
        test::WriteFile(fRoot / "Qx Extensions/Language Support/" + name, bytes);
    }

private:
    test::TemporaryFolder fRoot;
};

/// A host that lends these tables, and counts how often they come back.
struct LendingHost {
    static inline bool isNewFormat;
    // Call lends raw pointers into these vectors. Assigning to them while a session still holds
    // the tables would leave it with dangling pointers.
    static inline Bytes macToUnicode, unicodeToMac, ansiToUnicode, unicodeToAnsi;
    static inline int releases;

    static void Call(int16_t selector, wire::EngineBlock* block)
    {
        // The package behind the block's handle is filled in place. Its last two tables are the
        // one from Unicode to ANSI and then the one back, the reverse of their order in a
        // converter file.
        if (selector == wire::kGetConverter) {
            *static_cast<wire::_UniConverterPackageBlk*>(block->handle) = {
                isNewFormat,          0, macToUnicode.data(), unicodeToMac.data(), unicodeToAnsi.data(),
                ansiToUnicode.data(), 0};
        } else if (selector == wire::kReleaseConverter) {
            ++releases;
        }
    }
};

// Needs a running session whose default tables are Western, whatever source they come from.
void ExpectWesternBytes()
{
    // The paragraph separator U+2029 becomes a carriage return in the Mac set but a carriage
    // return and line feed in ANSI, so the same three characters give 3 and 4 bytes.
    EXPECT_EQ(VText(u"é€\u2029").ToBytes(CharSet::kMac), "\x8E\xDB\r");
    EXPECT_EQ(VText(u"é€\u2029").ToBytes(CharSet::kAnsi), "\xE9\x80\r\n");
    EXPECT_EQ(VMacText(VAnsiText(u"é€")).ToUTF8(), "é€");
    EXPECT_EQ(VAnsiText(VMacText(u"é€")).ToUTF8(), "é€");
}

TEST(Conversion, ResourceTablesMarkWhatTheyLack)
{
    for (const DialectCode dialect : {DC_ENGLISH_US, DC_ENGLISH_UK}) {
        const CoreSession session({0, {}, test::RefusingHost, 0}, dialect);
        // A folder that holds no converter file and a host that refuses leave the resources as the
        // source of these tables.
        const VIntlConverterData data(MultiByteCode::kWestern, "/nowhere");
        EXPECT_TRUE(data.HasTables());
        ExpectWesternBytes();
        EXPECT_EQ(VText(u"aЖb").ToBytes(), "a?b");
    }
    // So do the tables of the other groups.
    const CoreSession session({0, {}, test::RefusingHost, 0}, DC_ENGLISH_US);
    VIntlMgr* russian = RetainIntlManager(DC_RUSSIAN);
    const char16_t units[] = {u'Ж', u'☃', u'漢'};
    const char16_t* source = units;
    uint8_t bytes[3] = {};
    uint8_t* target = bytes;
    // Ж has the byte 0x86 in the Russian set, while the snowman and 漢 become one '?' each, so
    // three units fill the three bytes exactly.
    EXPECT_TRUE(russian->Uni2Mac(source, target, std::end(bytes), 3));
    EXPECT_EQ(std::string_view(reinterpret_cast<char*>(bytes), 3), "\x86??");
    russian->Release();
}

TEST(Conversion, EveryLatinByteButOneComesBackFromTheOtherSet)
{
    const CoreSession session;
    // The argument `set` names the set that the byte is in, not the one it's converted to. The
    // limit `target + 1` leaves room for a single byte.
    const auto other = [](CharSet set, uint8_t byte) {
        uint8_t converted = 0;
        const uint8_t* source = &byte;
        uint8_t* target = &converted;
        EXPECT_TRUE((set == CharSet::kAnsi ? vAnsi2Mac : vMac2Ansi)(source, target, target + 1, 1));
        return converted;
    };
    for (int byte = 1; byte < 256; ++byte) {
        const auto ansi = uint8_t(byte);
        // ANSI 0xA4 goes to Mac 0xDB, and that comes back as 0x80, the euro. The other values
        // return to themselves.
        EXPECT_EQ(other(CharSet::kMac, other(CharSet::kAnsi, ansi)), ansi == 0xA4 ? 0x80 : ansi) << byte;
        // The other way round the odd one is Mac 0xAD: it goes to ANSI 0x80, which comes back as
        // 0xDB.
        EXPECT_EQ(other(CharSet::kAnsi, other(CharSet::kMac, ansi)), ansi == 0xAD ? 0xDB : ansi) << byte;
    }
    // Pairs of the characters that only one set has, and the two signs that have no partner.
    const std::pair<uint8_t, uint8_t> ansiAndMac[] = {{0xE9, 0x8E}, {0x80, 0xDB}, {0x81, 0xB0}, {0xFE, 0xB9}};
    for (const auto& [ansi, mac] : ansiAndMac) {
        EXPECT_EQ(other(CharSet::kAnsi, ansi), mac);
        EXPECT_EQ(other(CharSet::kMac, mac), ansi);
    }
    // Both signs share the byte of the euro in the other set. Two bytes with one target can't both
    // survive the way back, which is the exception in the loop above.
    EXPECT_EQ(other(CharSet::kAnsi, 0xA4), 0xDB);
    EXPECT_EQ(other(CharSet::kMac, 0xAD), 0x80);
}

TEST(Conversion, LatinBytesAreCopiedUnderAnEastAsianDialectAndGoThroughUnicodeUnderOthers)
{
    // Under Japanese the three bytes come out as they went in. UK English converts é and marks
    // 0x81 and 0xA4 with '?', while French gives them 0xB0 and 0xDB, the same bytes as in the
    // pairs of the test before.
    const std::pair<DialectCode, std::string_view> cases[] = {
        {DC_JAPANESE, "\xE9\x81\xA4"}, {DC_ENGLISH_UK, "\x8E??"}, {DC_FRENCH, "\x8E\xB0\xDB"}};
    for (const auto& [dialect, mac] : cases) {
        const CoreSession session({0, {}, test::RefusingHost, 0}, dialect);
        const uint8_t ansi[] = {0xE9, 0x81, 0xA4};
        // One byte more than the three expected, so that a surplus byte would show in the length
        // `target - converted`.
        uint8_t converted[4] = {};
        const uint8_t* source = ansi;
        uint8_t* target = converted;
        EXPECT_TRUE(vAnsi2Mac(source, target, std::end(converted), 3));
        EXPECT_EQ(std::string_view(reinterpret_cast<char*>(converted), size_t(target - converted)), mac) << dialect;
        EXPECT_EQ(source, std::end(ansi));
    }
}

TEST(Conversion, HostTablesMarkWhatTheyLackAndGoBack)
{
    LendingHost::isNewFormat = true;
    LendingHost::macToUnicode = SingleByteToUnicode(platform::MacRomanToUnicode);
    LendingHost::unicodeToMac = SingleByteFromUnicode(platform::MacRomanToUnicode);
    LendingHost::ansiToUnicode = SingleByteToUnicode(platform::WindowsLatinToUnicode);
    LendingHost::unicodeToAnsi = SingleByteFromUnicode(platform::WindowsLatinToUnicode);
    LendingHost::releases = 0;
    {
        // The session lives in a scope of its own because the tables go back when it ends; the
        // count of releases is read after that.
        const CoreSession session({0, {}, LendingHost::Call, 0});
        ExpectWesternBytes();
        EXPECT_EQ(VText(u"aЖb").ToBytes(), "a?b");
        // Ж is written as '?' in bytes, but the comparison keeps the two apart. Comparing the
        // converted bytes would give 0 here.
        EXPECT_EQ(gDefaultIntl->CompareChar(u'Ж', u'?', false), 1);
    }
    EXPECT_EQ(LendingHost::releases, 1);
}

TEST(Conversion, DoubleByteTablesOfBothFormatsConvertBothWays)
{
    // U+3042 is the two bytes 82 A0, and U+FF71 the single byte B1.
    ByteWriter newToUnicode = NewTable(2, 512 + 0x20000);
    // The body begins with one flag per byte value that marks lead bytes, in an area of 512 bytes.
    // The units follow at 12 + 512 = 524 and are indexed by the whole code: 0x82A0 for the pair,
    // and plain 0xB1 for the single byte.
    newToUnicode.Patch<uint8_t>(12 + 0x82, 1);
    newToUnicode.Patch<uint16_t>(524 + 2 * 0x82A0, 0x3042);
    newToUnicode.Patch<uint16_t>(524 + 2 * 0xB1, 0xFF71);
    // This direction has no flags, just two bytes for each of the 65,536 units. A single byte is
    // stored as 0x00B1, with the zero in the high half.
    ByteWriter newFromUnicode = NewTable(2, 0x20000);
    newFromUnicode.Patch<uint16_t>(12 + 2 * 0x3042, 0x82A0);
    newFromUnicode.Patch<uint16_t>(12 + 2 * 0xFF71, 0xB1);
    // After two words that both hold 2 come entries of 4 bytes: the unit, then its bytes. The
    // single byte B1 stands first with a zero behind it, where the new format has the zero in
    // front.
    const Bytes oldToUnicode = {0, 2, 0, 2, 0x30, 0x42, 0x82, 0xA0, 0xFF, 0x71, 0xB1, 0};
    // Here an entry takes 6 bytes, with the unit given twice as the two ends of a range of one,
    // and then the bytes.
    const Bytes oldFromUnicode = {0, 2, 0, 2, 0x30, 0x42, 0x30, 0x42, 0x82, 0xA0, 0xFF, 0x71, 0xFF, 0x71, 0xB1, 0};

    // The host lends tables of either format; a converter file has the new one.
    for (const auto& [isNew, fromHost] : {std::pair{false, true}, {true, true}, {true, false}}) {
        LendingHost::isNewFormat = isNew;
        // The tables are replaced between sessions: the one of the previous round ended with the
        // loop body, so no borrowed pointer into the old vectors is in use.
        LendingHost::macToUnicode = LendingHost::ansiToUnicode = isNew ? newToUnicode.Data() : oldToUnicode;
        LendingHost::unicodeToMac = LendingHost::unicodeToAnsi = isNew ? newFromUnicode.Data() : oldFromUnicode;
        const ApplicationFolder application;
        application.AddConverterFile("japanese", ConverterFile({newToUnicode.Data(), newFromUnicode.Data(),
                                                                newToUnicode.Data(), newFromUnicode.Data()},
                                                               int32_t(MultiByteCode::kJapanese)));
        // The file is written in each round, but the host refuses in the last one, so there the
        // tables have to come from the file.
        const CoreSession session({0, {}, fromHost ? LendingHost::Call : test::RefusingHost, 0}, DC_JAPANESE);
        EXPECT_TRUE(IsDoubleByteScript(kDefaultDialect));

        const VText text = u"x\u3042\uFF71";
        // None of these tables has an entry for 'x', yet it's expected unchanged, so a zero entry
        // for it must not turn it into '?'.
        EXPECT_EQ(VAnsiText(VMacText(text)).View(), "x\x82\xA0\xB1");
        EXPECT_EQ(VText("x\x82\xA0\xB1\x82").ToUTF16(), text.ToUTF16()) << "a lead byte at the end is dropped";
        // 'x', the two bytes of U+3042 and the terminator need 4 bytes. With room for 3, the pair
        // has to be left out whole.
        char bytes[3];
        text.ToCString(bytes, sizeof bytes);
        EXPECT_STREQ(bytes, "x") << "half a character is never written";

        const uint8_t twoBytes[] = {0x82, 0xA0};
        const uint8_t* source = twoBytes;
        char16_t unit = 0;
        char16_t* target = &unit;
        // Both references move: the source has to pass the trail byte too, or the next read would
        // take 0xA0 for a character.
        gDefaultIntl->Mac2Uni(source, target);
        EXPECT_EQ(std::pair(unit, source), std::pair(u'\u3042', std::cend(twoBytes)));
        EXPECT_EQ(gDefaultIntl->Mac2Uni(0xB1), u'\uFF71');
        EXPECT_EQ(gDefaultIntl->Mac2Uni(0x82), 0) << "a lead byte alone is no character";
    }
}

TEST(Conversion, AWholeConverterFileComesBeforeTheResources)
{
    const CoreSession session;
    const test::TemporaryFolder root;
    const std::string support = root / "Qx Extensions/Language Support/";
    std::filesystem::create_directories(support);
    std::filesystem::create_directories(root / "application");
    // Each call builds new converter data, so it sees the files as they are at that moment and not
    // what an earlier call loaded.
    const auto macBytesOf = [&](char16_t unit) {
        const auto sequence =
            VIntlConverterData(MultiByteCode::kWestern, root / "application").Encode(CharSet::kMac, unit);
        return Bytes(sequence.bytes, sequence.bytes + sequence.length);
    };

    test::WriteFile(support + "a note", "not a converter");
    // With the sets exchanged, é as a Mac byte is 0xE9 from this file but 0x8E from the resources.
    // The result 0xE9 therefore shows that the note was passed over and that the file came before
    // the resources.
    test::WriteFile(support + "crossed", ConverterFile(platform::WindowsLatinToUnicode, platform::MacRomanToUnicode));
    EXPECT_EQ(macBytesOf(u'é'), Bytes{0xE9});

    const std::string western = ConverterFile(platform::MacRomanToUnicode, platform::WindowsLatinToUnicode);
    test::WriteFile(support + "mac_", ConverterFile(platform::WindowsLatinToUnicode, platform::MacRomanToUnicode));
    EXPECT_EQ(macBytesOf(u'é'), Bytes{0xE9});
    // The two crossed files are still there, so the 0x8E for é checked below shows that this file
    // is taken ahead of them.
    test::WriteFile(support + "MAC_west", western);
    EXPECT_EQ(macBytesOf(u'Ж'), Bytes{'?'});
    const VIntlConverterData data(MultiByteCode::kWestern, root / "application");
    for (const auto& [set, byte] : {std::pair<CharSet, uint8_t>{CharSet::kMac, 0x8E}, {CharSet::kAnsi, 0xE9}}) {
        const uint8_t* source = &byte;
        EXPECT_EQ(data.Decode(set, source, source + 1), u'é');
        EXPECT_EQ(data.Encode(set, u'é').bytes[0], byte);
    }

    // One byte less makes the last table too short for the file to be used. Falling back to a
    // crossed file would give 0xE9.
    test::WriteFile(support + "MAC_west", western.substr(0, western.size() - 1));
    EXPECT_EQ(macBytesOf(u'é'), Bytes{0x8E}) << "the resources, not another file";
}

/// Where the default manager's Western tables come from.
enum class TableSource { kResources, kConverterFile, kHost };

/// Starts the core with the Western tables of one source.
class WesternSession {
public:
    explicit WesternSession(TableSource source)
    {
        if (source == TableSource::kConverterFile)
            fApplication.AddConverterFile("western",
                                          ConverterFile(platform::MacRomanToUnicode, platform::WindowsLatinToUnicode));
        // The host's tables are filled for each source but are lent only with kHost; with the
        // others the session gets a host that refuses.
        LendingHost::isNewFormat = true;
        LendingHost::macToUnicode = SingleByteToUnicode(platform::MacRomanToUnicode);
        LendingHost::unicodeToMac = SingleByteFromUnicode(platform::MacRomanToUnicode);
        LendingHost::ansiToUnicode = SingleByteToUnicode(platform::WindowsLatinToUnicode);
        LendingHost::unicodeToAnsi = SingleByteFromUnicode(platform::WindowsLatinToUnicode);
        // The session starts last, once the converter file and the host's tables are ready. That
        // is why it is an optional and not a plain member.
        fSession.emplace(
            wire::StartupBlock{0, {}, source == TableSource::kHost ? LendingHost::Call : test::RefusingHost, 0},
            DC_ENGLISH_US);
    }

private:
    // Members are destroyed in reverse order, so the session ends before the application folder is
    // removed. Exchanging these two lines would take the folder away under a running session.
    ApplicationFolder fApplication;
    std::optional<CoreSession> fSession;
};

std::unique_ptr<VString> FromUTF8Block(CharSet set, std::string_view utf8)
{
    auto text = NewStringFromStringKind(set == CharSet::kMac    ? StringKind::kMacText
                                        : set == CharSet::kAnsi ? StringKind::kAnsiText
                                                                : StringKind::kText);
    text->FromBlock(utf8.data(), 0, int32_t(utf8.size()), CharSet::kUTF8);
    return text;
}

/// Carries UTF-8 text into the set `from`, from there into the set `to`, and back to UTF-8. A byte set or UTF-16
/// is held in a string of that set; UTF-8 in a block of bytes.
std::string CarriedThrough(std::string_view utf8, CharSet from, CharSet to)
{
    std::unique_ptr<VString> source;
    if (from != CharSet::kUTF8)
        source = FromUTF8Block(from, utf8);
    if (to == CharSet::kUTF8) {
        if (!source)
            return std::string(utf8);
        // A UTF-16 unit needs at most 3 bytes of UTF-8, so 4 for each character of the source are
        // enough. ToBlock returns the count it wrote, and the string is cut to it.
        std::string bytes(4 * size_t(source->GetLength()) + 1, '\0');
        bytes.resize(size_t(source->ToBlock(bytes.data(), 0, int32_t(bytes.size()), CharSet::kUTF8)));
        return bytes;
    }
    // Without a source string the text is still UTF-8, so it's read straight into the target's set
    // and that is the only conversion on the way in.
    if (!source)
        return FromUTF8Block(to, utf8)->ToUTF8();
    // The empty text just picks the kind of string. FromVString then converts from the source's
    // set into that kind, which is the step under test.
    auto target = FromUTF8Block(to, "");
    target->FromVString(*source);
    return target->ToUTF8();
}

TEST(Conversion, WesternTextSurvivesEveryPairingOfSetsWithTablesOfEachSource)
{
    const std::string western = "Noël à l’Œuvre: «5 €», ¿qué? ß±©®™…—\tÿ";
    // The literals are split after \xC7 and \xAB because the '5' that follows would otherwise be
    // read as one more hex digit.
    const std::string macRoman = "No\x91l \x88 l\xD5\xCEuvre: \xC7"
                                 "5 \xDB\xC8, \xC0qu\x8E? \xA7\xB1\xA9\xA8\xAA\xC9\xD1\t\xD8";
    const std::string windowsLatin = "No\xEBl \xE0 l\x92\x8Cuvre: \xAB"
                                     "5 \x80\xBB, \xBFqu\xE9? \xDF\xB1\xA9\xAE\x99\x85\x97\t\xFF";
    constexpr CharSet kSets[] = {CharSet::kMac, CharSet::kAnsi, CharSet::kUTF16, CharSet::kUTF8};

    for (const TableSource source : {TableSource::kResources, TableSource::kConverterFile, TableSource::kHost}) {
        SCOPED_TRACE(testing::Message() << "source " << int(source));
        const WesternSession session(source);
        // A character that the set lacks is written as '?', whichever tables convert it, and one beyond the first
        // 65,536 is one character.
        EXPECT_EQ(VText(u"aЖb漢☃😀c").ToBytes(), "a?b???c");
        EXPECT_EQ(VText(u"aЖb漢☃😀c").ToBytes(CharSet::kAnsi), "a?b???c");
        EXPECT_EQ(VMacText(VText(u"x😀\xD83Dy")).View(), "x??y") << "half a pair alone is a character of its own";

        // Fixed bytes are compared before the round trips, since two wrong tables that undo each
        // other would pass a round trip unnoticed.
        EXPECT_EQ(FromUTF8Block(CharSet::kUTF16, western)->ToBytes(CharSet::kMac), macRoman);
        EXPECT_EQ(FromUTF8Block(CharSet::kUTF16, western)->ToBytes(CharSet::kAnsi), windowsLatin);
        EXPECT_EQ(FromUTF8Block(CharSet::kMac, western)->ToBytes(CharSet::kMac), macRoman);
        EXPECT_EQ(FromUTF8Block(CharSet::kAnsi, western)->ToBytes(CharSet::kAnsi), windowsLatin);
        // Sixteen pairings for each source. The pairing of UTF-8 with itself returns the text
        // unconverted.
        for (const CharSet from : kSets) {
            for (const CharSet to : kSets)
                EXPECT_EQ(CarriedThrough(western, from, to), western) << int(from) << " to " << int(to);
        }
    }
}

TEST(Conversion, UTF8StopsBeforeWhatIsIncomplete)
{
    char16_t units[3];
    int32_t read = 0;
    int32_t written = 0;
    const auto decodes = [&](std::string_view bytes) {
        return VIntlMgr::UTF8ToUTF16(bytes.data(), int32_t(bytes.size()), &read, units, 3, &written);
    };
    // E2 82 opens a sequence of three bytes whose last is absent. That isn't an error: the call
    // succeeds and reports 1 byte read and 1 unit written, so a caller can go on from there with
    // more bytes.
    EXPECT_TRUE(decodes("x\xE2\x82"));
    EXPECT_EQ(std::pair(read, written), std::pair(1, 1));
    // The eight bytes need 4 units and the buffer has 3. Decoding stops before the second pair
    // instead of writing half of it, with 4 bytes read and 2 units written.
    EXPECT_TRUE(decodes("😀😀"));
    EXPECT_EQ(std::pair(read, written), std::pair(4, 2));
    // These bytes would be U+110000, just past the last code point U+10FFFF, so this is a failure
    // and not an incomplete end.
    EXPECT_FALSE(decodes("\xF4\x90\x80\x80"));
    // A lone half in the middle becomes U+FFFD, while one at the very end counts as incomplete and
    // is left out.
    EXPECT_EQ(VText(u"😀\xD83Dx\xD83D").ToUTF8(), "😀\uFFFDx");
}

TEST(Tables, OneTooShortForWhatItDeclaresIsMissing)
{
    // One range, from 'a' to 'b', followed by a mapped unit for each of its members. So 'b', the
    // second member, takes the second unit, 'B'.
    const Bytes whole = {0, 1, 0, 'a', 0, 'b', 0, 'A', 0, 'B'};
    EXPECT_EQ(CaseTable::Read(whole)->Map(u'b'), u'B');
    // Each proper prefix, from 0 to 9 bytes, has to be refused, including those that end inside
    // the header or in the middle of a unit.
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(CaseTable::Read(std::span(whole).first(size)));
    EXPECT_FALSE(ClassTable::Read(Bytes{0, 2, 0, 'a', 0, 'z'}));

    using enum ConversionTable::Direction;
    for (const auto direction : {kToUnicode, kFromUnicode}) {
        // An old entry takes 4 bytes to Unicode and 6 from it, after two leading words. The first
        // sample has nothing behind those words, and the second has 0x7FFF in its second word with
        // just two bytes after it.
        for (const Bytes& bytes : {Bytes{0, 1, 0, 1}, Bytes{0, 2, 0x7F, 0xFF, 0, 0}, Bytes{0xFF, 0xFF, 0, 0}})
            EXPECT_FALSE(ConversionTable::Read(bytes, direction, ConversionTable::Format::kOld));
    }
}

using IntlTest = CoreTest;

TEST_F(IntlTest, AManagerWithoutTablesHasNoRanges)
{
    // Overriding LoadData is enough to leave the manager without tables, whatever the resources
    // hold.
    struct Deprived : VIntlMgr {
        VHandle LoadData(OSType, uint16_t) override { return nullptr; }
    } manager;
    EXPECT_EQ(manager.InitUnicode(DC_FRENCH), kErrIntlTableMissing);
    char16_t letter = u'a';
    // After the failed start the manager can still be called: letters stay as they are and belong
    // to no class.
    manager.ToUpperCase(&letter, 1, true);
    EXPECT_EQ(letter, u'a');
    EXPECT_FALSE(manager.IsAlpha(letter));
}

TEST_F(IntlTest, CaseAndClassesComeFromTheResources)
{
    // Without accents é and ÿ turn into plain E and Y, but ж still gets its capital. The sign µ
    // stays in both cases, and the text keeps its length because the change is made in place.
    for (const auto& [keepAccents, expected] : {std::pair{true, u"AÉŸЖ1µ"}, {false, u"AEYЖ1µ"}}) {
        std::u16string text = u"aéÿж1µ";
        gDefaultIntl->ToUpperCase(text.data(), int32_t(text.size()), keepAccents);
        EXPECT_EQ(text, expected);
    }
    EXPECT_TRUE(gDefaultIntl->IsAlpha(u'é') && gDefaultIntl->IsDigit(u'9') && gDefaultIntl->IsSpace(u'\t'));
    // ':' directly follows '9' and '!' directly follows the space, so a range that reaches one too
    // far would show here.
    EXPECT_FALSE(gDefaultIntl->IsAlpha(u'_') || gDefaultIntl->IsDigit(u':') || gDefaultIntl->IsSpace(u'!'));
}

TEST_F(IntlTest, CharactersOutsideTheByteSetStayDistinct)
{
    EXPECT_EQ(gDefaultIntl->CompareChar(u'ж', u'Ж', false), 0);
    EXPECT_EQ(gDefaultIntl->CompareChar(u'ж', u'Ж', true), 1);
    // As plain units б (U+0431) is above Ж (U+0416). The result -1 therefore needs both letters in
    // the same case first.
    EXPECT_EQ(gDefaultIntl->CompareChar(u'б', u'Ж', false), -1);
    // The euro is U+20AC, far above Ж, and still comes before it, so the order isn't simply that
    // of the units.
    EXPECT_EQ(gDefaultIntl->CompareChar(u'€', u'Ж', false), -1);

    VIntlMgr* russian = RetainIntlManager(DC_RUSSIAN);
    EXPECT_EQ(russian->Mac2Uni(0x86), u'Ж');
    EXPECT_EQ(russian->CompareChar(u'ж', u'Ж', false), 0);
    EXPECT_EQ(russian->CompareChar(u'\u0410', u'A', false), 1);
    russian->Release();
}

TEST_F(IntlTest, DialectsMapToScriptsAndLanguages)
{
    const int32_t references = gDefaultIntl->GetRefCount();
    // These three ids resolve to the default manager itself and not to a copy, and each call adds
    // a reference that the caller has to release.
    for (const DialectCode dialect : {-2, -1, 0}) {
        VIntlMgr* manager = RetainIntlManager(dialect);
        EXPECT_EQ(manager, gDefaultIntl);
        EXPECT_EQ(manager->GetRefCount(), references + 1);
        manager->Release();
    }
    int32_t number = 0;
    for (const auto& [dialect, language] : {std::pair{2057, 0}, {3076, 19}, {3098, 18}, {1046, -1}}) {
        VIntlMgr::MAC_GetLangFromDialectCode(dialect, &number);
        EXPECT_EQ(number, language) << dialect;
    }
    // A dialect can have a script and yet no keyboard layout, so the two lookups succeed or fail
    // independently.
    constexpr DialectCode kMoldovanRussian = 2073;
    EXPECT_TRUE(VIntlMgr::GetMacScriptFromDialectCode(kMoldovanRussian, &number));
    EXPECT_EQ(number, platform::kCyrillicScript);
    EXPECT_FALSE(VIntlMgr::MAC_GetMacKCHRFromDialectCode(kMoldovanRussian, &number));
    EXPECT_TRUE(VIntlMgr::MAC_GetMacKCHRFromDialectCode(DC_HEBREW, &number));
    EXPECT_EQ(number, -18432);

    constexpr DialectCode kHindi = 1081;
    // Hindi counts as bidirectional but not as right-to-left, so neither check can replace the
    // other.
    EXPECT_TRUE(IsRTLScript(DC_HEBREW) && IsBidiScript(DC_HEBREW) && IsBidiScript(kHindi));
    EXPECT_FALSE(IsRTLScript(kHindi) || IsBidiScript(DC_ENGLISH_US) || IsDoubleByteScript(DC_ENGLISH_US));
}

TEST(Dialects, OnlyTheKnownDialectsHaveAScriptGroup)
{
    // Western, Japanese, the two Chinese, Korean, Arabic, Hebrew, Greek, Cyrillic, Central European, Croatian,
    // Icelandic, none, Romanian, Thai, Vietnamese, Turkish.
    const int expected[kScriptGroupCount] = {58, 1, 3, 1, 2, 17, 1, 1, 5, 8, 2, 2, 0, 1, 1, 1, 1};
    int counts[kScriptGroupCount] = {};
    // The loop runs through the special ids below 1 as well as the 16-bit range. Ids without a
    // group aren't counted, which leaves the entry for none at 0; the expected counts add up to
    // 105.
    for (DialectCode dialect = -2; dialect <= 0xFFFF; ++dialect) {
        if (const MultiByteCode group = INTL_GetDialectScriptCode(dialect); group != MultiByteCode::kNone)
            ++counts[int(group)];
    }
    EXPECT_TRUE(std::ranges::equal(counts, expected));
    EXPECT_EQ(INTL_GetDialectScriptCode(1047), MultiByteCode::kNone);
    EXPECT_EQ(INTL_GetDialectScriptCode(DC_SERBIAN_LATIN), MultiByteCode::kCentralEuropean);
    EXPECT_EQ(INTL_GetDialectScriptCode(DC_FARSI), MultiByteCode::kArabic);
}

TEST_F(IntlTest, ADialectsOwnResourcesComeFirstUnlessTheyAreTooShortForWhatTheyDeclare)
{
    const test::TemporaryFolder folder;
    // The current resource file is remembered here, because the file opened next takes its place
    // for adding and finding resources until the end of the test.
    const platform::ResFileRef former = platform::CurResFile();
    platform::CreateResFile(folder / "Dialects");
    const platform::ResFileRef file = platform::OpenResFile(folder / "Dialects", true);
    const auto add = [](OSType kind, int16_t id, const Bytes& bytes) {
        platform::AddResource(platform::NewHandleFrom(bytes.data(), std::ssize(bytes)), kind, id, "");
    };
    // Starts a new manager each time, so that the tables are looked up again for the dialect given
    // and no earlier result is reused.
    const auto upperA = [](DialectCode dialect) {
        VIntlMgr manager;
        EXPECT_EQ(manager.InitUnicode(dialect), kNoError);
        char16_t letter = u'a';
        manager.ToUpperCase(&letter, 1, false);
        return letter;
    };
    // French turns a into Z; the table of German declares two ranges and holds one, so German takes the common one.
    add(FourCC("uprn"), DC_FRENCH, {0, 1, 0, 'a', 0, 'a', 0, 'Z'});
    add(FourCC("uprn"), DC_GERMAN, {0, 2, 0, 'a', 0, 'a', 0, 'Z'});
    EXPECT_EQ(upperA(DC_FRENCH), u'Z');
    EXPECT_EQ(upperA(DC_GERMAN), u'A');
    EXPECT_EQ(upperA(DC_ITALIAN), u'A');

    // A dialect table of one row, and then one that declares a second row that it lacks.
    const Bytes row = ByteWriter().I32(DC_FRENCH).I16(platform::kCyrillicScript).I16(0).I16(7).Zeros(12).Take();
    for (const int16_t count : {1, 2}) {
        // The table of the previous round is removed first, so that two resources of the same kind
        // and id don't compete.
        if (const platform::Handle table = platform::Get1Resource(FourCC("XDLC"), 128))
            platform::RemoveResource(table);
        Bytes table = {0, uint8_t(count)};
        table.insert(table.end(), row.begin(), row.end());
        add(FourCC("XDLC"), 128, table);

        // The value -5 shows whether a lookup wrote anything: a failed one has to leave the
        // caller's number alone.
        int32_t script = -5;
        int32_t layout = -5;
        // Canadian French has no row of its own but gets the script from the row of French. With a
        // count of 2 the table is refused whole, so even its intact first row isn't used.
        EXPECT_EQ(VIntlMgr::GetMacScriptFromDialectCode(DC_FRENCH_CANADIAN, &script), count == 1);
        EXPECT_EQ(VIntlMgr::MAC_GetMacKCHRFromDialectCode(DC_FRENCH, &layout), count == 1);
        EXPECT_FALSE(VIntlMgr::MAC_GetMacKCHRFromDialectCode(DC_FRENCH_CANADIAN, &layout)) << "no retry";
        EXPECT_EQ(std::pair(script, layout), count == 1 ? std::pair(platform::kCyrillicScript, 7) : std::pair(-5, -5));
        // The way back from a script finds the row's dialect, and without a matching row it gives
        // the default dialect.
        EXPECT_EQ(VIntlMgr::MAC_GetDialectCodeFromMacScript(platform::kCyrillicScript),
                  count == 1 ? DC_FRENCH : kDefaultDialect);
        EXPECT_EQ(VIntlMgr::MAC_GetDialectCodeFromMacScript(platform::kRomanScript), kDefaultDialect);
    }
    // The file is closed before the former one becomes current again, and before its folder is
    // destroyed at the end of the scope.
    platform::CloseResFile(file);
    platform::UseResFile(former);
}

TEST_F(IntlTest, TheDefaultDialectFollowsTheSystem)
{
    constexpr platform::LangCode kNone = platform::kUnspecifiedLanguage;
    // With the same second number, 42, the first number chooses between Serbian in Cyrillic and in
    // Latin. When no language is specified, a listed language decides, by code ("de_AT" gives
    // German) or by name ("french"), and {7, kNone} gives Russian with nothing listed.
    const std::pair<platform::SystemLocale, DialectCode> cases[] = {
        {{0, 1}, DC_FRENCH},
        {{0, 6}, DC_SPANISH_MODERN},
        {{7, 42}, DC_SERBIAN_CYRILLIC},
        {{0, 42}, DC_SERBIAN_LATIN},
        {{0, 99}, DC_ENGLISH_US},
        {{7, kNone}, DC_RUSSIAN},
        {{0, kNone, {"de_AT"}}, DC_GERMAN},
        {{0, kNone, {"french"}}, DC_FRENCH},
        {{0, kNone, {"Syriac"}, "it"}, DC_ITALIAN},
        {{99, kNone, {"Elvish"}, "it"}, DC_ENGLISH_US},
    };
    for (const auto& [locale, dialect] : cases) {
        platform::SetSystemLocale(locale);
        // The dialect is settled when the manager is initialised, so each locale needs a manager
        // created after it's set.
        VIntlMgr manager;
        EXPECT_EQ(manager.InitUnicode(kDefaultDialect), kNoError);
        EXPECT_EQ(manager.GetDialect(), dialect);
    }
    // The locale is shared by the process; an empty one keeps the last case from reaching later
    // tests.
    platform::SetSystemLocale({});
}

TEST_F(IntlTest, TheKeyboardInputManagerIsTheOneOfTheDialectLastSet)
{
    VIntlManagerRoot& root = *VIntlManagerRoot::sIntlManagerRoot;
    EXPECT_EQ(root.RetainKeyBoardIntlManager(), nullptr);
    for (const DialectCode dialect : {DC_FRENCH, kDefaultDialect}) {
        root.SetKeyBoardIntlManager(dialect, false);
        VIntlMgr* keyboard = root.RetainKeyBoardIntlManager();
        VIntlMgr* manager = RetainIntlManager(dialect);
        // The same object comes back from both calls, with a reference for each, hence the two
        // releases below.
        EXPECT_EQ(keyboard, manager);
        EXPECT_EQ(keyboard->GetDialect(), dialect == kDefaultDialect ? DC_ENGLISH_US : dialect);
        keyboard->Release();
        manager->Release();
    }
}

TEST_F(IntlTest, PrecomposingShortensTheBuffer)
{
    char16_t text[] = u"e\u0301x";
    // Both numbers are bytes, not units: three units are 6 bytes, and e with its accent joined
    // leaves two units, or 4 bytes.
    EXPECT_EQ(VIntlManagerRoot::PrecomposeUnicodeBuffer(text, 6), 4);
    EXPECT_EQ(std::u16string(text, 2), u"\u00E9x");
}

} // namespace
