/*
 * Checks how strings in Mac Roman, Windows Latin-1 and UTF-16 take in and give out text in one
 * another's character sets. Tables run the same operations on a fresh string of each kind, since
 * the outcome depends on the receiver's set as well as on the set the caller names. Results are
 * mostly compared as UTF-8, which makes the kinds comparable. Besides the characters, the tests
 * pin the null state after replacing, the room lost when units are converted, and where a zero
 * ends a text. The last test covers the plain byte copies, which need no string object.
 */
#include "core/memory/VMemoryMgr.h"
#include "core/strings/ByteTexts.h"
#include "core/strings/VString.h"
#include "tests/support/core/CoreTest.h"

using namespace std::string_literals;

namespace {

using StringConversionTest = CoreTest;

/// The growing kind of each character set.
std::unique_ptr<VString> Empty(CharSet set)
{
    // A set other than the two byte sets falls through to the UTF-16 text.
    return NewStringFromStringKind(set == CharSet::kMac    ? StringKind::kMacText
                                   : set == CharSet::kAnsi ? StringKind::kAnsiText
                                                           : StringKind::kText);
}

TEST_F(StringConversionTest, AByteCharacterIsTakenInTheSetThatTheCallerNames)
{
    // The byte 0x80 is Ä in Mac Roman and € in Windows Latin-1. -1 is the receiver's own set, and Mac Roman for UTF-16;
    // any set but 0 and -1 is Windows Latin-1.
    const struct {
        CharSet receiver;
        CharSet given;
        const char* expected;
    } cases[] = {
        {CharSet::kUTF16, CharSet::kMac, "Ä"}, {CharSet::kUTF16, CharSet::kAnsi, "€"},
        {CharSet::kUTF16, CharSet::kOwn, "Ä"}, {CharSet::kUTF16, CharSet::kUTF16, "€"},
        {CharSet::kMac, CharSet::kMac, "Ä"},   {CharSet::kMac, CharSet::kOwn, "Ä"},
        {CharSet::kMac, CharSet::kAnsi, "€"},  {CharSet::kMac, CharSet::kUTF16, "€"},
        {CharSet::kAnsi, CharSet::kMac, "Ä"},  {CharSet::kAnsi, CharSet::kOwn, "€"},
        {CharSet::kAnsi, CharSet::kAnsi, "€"}, {CharSet::kAnsi, CharSet::kUTF16, "€"},
    };
    using Operation = void (*)(VString&, CharSet);
    // Each operation must leave an x followed by the byte 0x80. The appending ones build on the x
    // already in the string, and the replacing ones bring their own. Positions for Insert count
    // from 1, so inserting at 1 puts the x in front; the block starts at offset 2, past the two
    // dashes.
    const Operation operations[] = {
        [](VString& text, CharSet set) { text.AppendChar(0x80, set); },
        [](VString& text, CharSet set) { text.AppendCString(reinterpret_cast<const uint8_t*>("\x80"), set); },
        [](VString& text, CharSet set) { text.AppendPString(reinterpret_cast<const uint8_t*>("\1\x80"), set); },
        [](VString& text, CharSet set) {
            text.FromChar(0x80, set);
            text.Insert(u'x', 1);
        },
        [](VString& text, CharSet set) { text.FromCString("x\x80", set); },
        [](VString& text, CharSet set) { text.FromPString(reinterpret_cast<const uint8_t*>("\2x\x80"), set); },
        [](VString& text, CharSet set) { text.FromBlock("--x\x80", 2, 2, set); },
    };
    for (const auto& [receiver, given, expected] : cases) {
        for (size_t operation = 0; operation < std::size(operations); ++operation) {
            const auto text = Empty(receiver);
            *text = "x";
            operations[operation](*text, given);
            // The block operation is the last in the table, so its index is the size less one. It
            // must stay last, or this exception and the one below would apply to another
            // operation. The x that remains is the one assigned before the call.
            if (receiver == CharSet::kUTF16 && operation == std::size(operations) - 1
                && (given == CharSet::kOwn || given == CharSet::kUTF16)) {
                EXPECT_EQ(text->ToUTF8(), "x") << "a UTF-16 string takes no block of its own set as bytes";
                continue;
            }
            // A block in a set that is not a byte string's own is in the other byte set.
            const bool isBlockOfOtherSet =
                receiver == CharSet::kAnsi && given == CharSet::kUTF16 && operation == std::size(operations) - 1;
            // Only a Windows string given UTF-16 departs from the table here: its other byte set
            // is Mac Roman, so 0x80 becomes Ä. For a Mac string the other set is Windows, which
            // the table already expects.
            EXPECT_EQ(text->ToUTF8(), "x"s + (isBlockOfOtherSet ? "Ä" : expected))
                << int(receiver) << " given " << int(given) << ", operation " << operation;
        }
    }
}

TEST_F(StringConversionTest, ReplacingMakesTheStringNotNullExceptByPlainCopies)
{
    using Operation = void (*)(VString&);
    // The two flags tell whether a string that was null is still null after the operation, for
    // byte strings and for UTF-16. The block cases choose their set from the receiver: a byte
    // string given its own set makes a plain copy and stays null, while a set that needs
    // conversion clears the state.
    const struct {
        Operation operation;
        bool byteStringStaysNull, unicodeStaysNull;
    } cases[] = {
        {[](VString& s) { s.FromMacCString(reinterpret_cast<const uint8_t*>("ab")); }, true, true},
        {[](VString& s) { s.FromCString("ab"); }, false, false},
        {[](VString& s) { s.FromAnsiCString(reinterpret_cast<const uint8_t*>("ab")); }, false, false},
        {[](VString& s) { s.FromChar('a'), s.AppendChar('b'); }, false, false},
        {[](VString& s) { s.FromUniCString(u"ab"); }, false, false},
        {[](VString& s) { s.FromPString(reinterpret_cast<const uint8_t*>("\2ab")); }, false, false},
        {[](VString& s) { s.FromUniBlock(u"-ab", 1, 2); }, true, true},
        {[](VString& s) { s.FromBlock("-ab", 1, 2, s.IsUnicode() ? CharSet::kAnsi : CharSet::kOwn); }, true, false},
        {[](VString& s) { s.FromBlock("-ab", 1, 2, s.IsMac() ? CharSet::kAnsi : CharSet::kMac); }, false, false},
        {[](VString& s) { s.FromBlock("-ab", 1, 2, CharSet::kUTF8); }, false, false},
    };
    for (const CharSet set : {CharSet::kMac, CharSet::kAnsi, CharSet::kUTF16}) {
        for (size_t index = 0; index < std::size(cases); ++index) {
            const auto text = Empty(set);
            // Null is set before each operation, so a flag that ends up cleared was cleared by
            // that operation.
            text->SetNull(true);
            cases[index].operation(*text);
            EXPECT_EQ(text->ToUTF8(), "ab") << int(set) << " case " << index;
            EXPECT_EQ(text->IsNull(),
                      text->IsUnicode() ? cases[index].unicodeStaysNull : cases[index].byteStringStaysNull)
                << int(set) << " case " << index;
        }
    }
    VText text = "kept";
    // A refused block leaves the old text in place instead of emptying it.
    text.FromBlock("ab", 0, 2, CharSet::kUTF16);
    EXPECT_EQ(text.ToUTF8(), "kept");
}

TEST_F(StringConversionTest, UnitsCopiedOutStopOneEarlierWhenConverted)
{
    const VText unicode = "abcdef";
    const VMacText mac = "abcdef";
    char16_t units[8];
    // With a limit of 3 the UTF-16 string gives three units after the count, but the Mac string,
    // which must be converted, gives two. The dashes show which units were not written.
    for (const auto& [text, counted] :
         {std::pair<const VString*, std::u16string_view>{&unicode, u"\3abc-"}, {&mac, u"\2ab--"}}) {
        std::ranges::fill(units, u'-');
        text->ToUniPString(units, 3);
        EXPECT_EQ(std::u16string_view(units, 5), counted);
        text->ToUniCString(units, 3);
        // Both kinds give two characters here, since the terminator takes one of the three units.
        EXPECT_EQ(std::u16string(units), u"ab");
        EXPECT_EQ(text->ToUniBlock(units, 0, 3), counted[0]);
    }

    uint8_t bytes[8];
    VAnsiText("abcdef").ToPString(bytes, 3, CharSet::kAnsi);
    EXPECT_EQ(PStringView(bytes), "abc");
    // The same rule holds for bytes: in its own set the string gives three characters, in another
    // set one fewer.
    VAnsiText("abcdef").ToPString(bytes, 3, CharSet::kMac);
    EXPECT_EQ(PStringView(bytes), "ab");
    VText(u"é").ToPString(bytes, 0);
    // Even with a limit of 0 the count byte is written, so the target needs room for at least that
    // byte.
    EXPECT_EQ(bytes[0], 0);

    const auto handleSize = [](const VString& text, CharSet set, bool withTerminator) {
        const VHandle handle = gMemory->NewHandle(0);
        text.ToVHandle(handle, set, withTerminator);
        const uint32_t size = gMemory->GetHandleSize(handle);
        gMemory->DisposeHandle(handle);
        return size;
    };
    // Two characters and a terminator at two bytes each make 6; without the terminator it is 4.
    EXPECT_EQ(handleSize(VMacText("ab"), CharSet::kUTF16, true), 6u);
    EXPECT_EQ(handleSize(VMacText("ab"), CharSet::kUTF16, false), 4u);
    EXPECT_EQ(handleSize(VText(u"ab\0cd"s), CharSet::kOwn, false), 4u) << "up to a zero character";
    // In UTF-8 the é alone would take two bytes and the size would be 3.
    EXPECT_EQ(handleSize(VText(u"aé"), CharSet::kUTF8, false), 2u) << "UTF-8 is no set of a handle: Windows bytes";
}

TEST_F(StringConversionTest, LongRunsOfAsciiConvertAsEachCharacterWould)
{
    // Runs of plain letters are copied in blocks: an accented letter or a zero anywhere, and room that ends anywhere,
    // must give what converting one character at a time gives.
    for (const size_t length : {1u, 15u, 16u, 17u, 32u, 33u, 100u}) {
        // A place at or beyond the length means that the text has no odd character. The others put
        // it first, last, and on either side of the boundary at 16.
        for (const size_t special : {length, size_t{0}, size_t{15}, size_t{16}, length - 1}) {
            // 0x8E is é in Mac Roman, one byte that becomes two in UTF-8. A zero stays one byte in
            // both, so only the accented letter is replaced in the expected text.
            for (const char odd : {'\x8E', '\0'}) {
                std::string mac;
                for (size_t at = 0; at < length; ++at)
                    mac += at == special ? odd : static_cast<char>('a' + at % 26);
                std::string utf8 = mac;
                if (special < length && odd != '\0')
                    utf8.replace(special, 1, "é");
                const std::string place = std::to_string(length) + " characters, odd one at " + std::to_string(special);

                VText text;
                text.FromMacBytes(mac);
                EXPECT_EQ(text.ToUTF8(), utf8) << place;
                EXPECT_EQ(text.ToBytes(CharSet::kMac), mac) << place;
                std::string appended = "head:";
                text.AppendBytesTo(appended);
                EXPECT_EQ(appended, "head:" + mac) << place;
                VText copy;
                copy.FromVString(text);
                // With a zero inside, the copy ends there; the minimum covers a place beyond the
                // text, where no zero was put.
                EXPECT_EQ(copy.GetLength(), static_cast<int32_t>(odd == '\0' ? std::min(special, length) : length))
                    << place << ": a copy stops at a zero";

                uint8_t counted[256];
                // Converting gives one character less than the limit, so the added one cancels
                // out: for 100 characters the limit is 51 and 50 arrive. A zero does not end this
                // copy.
                text.ToPString(counted, static_cast<int32_t>(length / 2 + 1));
                EXPECT_EQ(PStringView(counted), mac.substr(0, length / 2)) << place;
            }
        }
    }
}

TEST_F(StringConversionTest, ComposedCharactersComeFromTheSystemsText)
{
    VMacText text;
    text.SetNull(true);
    // The first é comes as an e with a combining accent and the second as a single unit. Both must
    // become the one byte 0x8E, because Mac Roman text has no place for a separate accent.
    text.FromCFString(u"e\u0301t\u00E9");
    EXPECT_EQ(text.View(), "\x8Et\x8E");
    EXPECT_FALSE(text.IsNull());
}

TEST(ByteTexts, CopiesKeepWithinTheTargetSize)
{
    const auto* hello = reinterpret_cast<const uint8_t*>("\5hello");
    uint8_t counted[8] = {9, 'x', 'x', 'x'};
    // A size of 0 leaves the target alone, count byte included.
    PStringCopy(hello, counted, 0);
    EXPECT_EQ(counted[0], 9);
    // The size covers the count byte, so 3 leaves room for two letters.
    PStringCopy(hello, counted, 3);
    EXPECT_EQ(PStringView(counted), "he");
    PStringCopy(hello, counted, sizeof counted);
    EXPECT_EQ(PStringView(counted), "hello");

    char plain[8] = "zzzzzzz";
    PString2CString(hello, plain, 0);
    EXPECT_STREQ(plain, "zzzzzzz");
    // Here the terminator takes the third byte, again leaving two letters.
    PString2CString(hello, plain, 3);
    EXPECT_STREQ(plain, "he");
    CStringCopy("copied", plain);
    EXPECT_STREQ(plain, "copied");
    EXPECT_EQ(CStringLength(reinterpret_cast<const uint8_t*>(plain)), 6);
    EXPECT_EQ(UniCStringLength(u"four"), 4);

    const std::string many(300, 'm');
    uint8_t wide[400];
    CString2PString(many.c_str(), wide, sizeof wide);
    // One byte holds the count, so 300 characters are cut to 255 although the target has room for
    // more.
    EXPECT_EQ(wide[0], 255);
    // A negative size is treated like 0: the target still holds the earlier text.
    PStringCopy(wide, counted, -4);
    EXPECT_EQ(PStringView(counted), "hello");
}

} // namespace
