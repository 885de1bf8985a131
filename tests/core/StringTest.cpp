/*
 * Checks the string kinds against one another: Mac bytes, Windows Latin-1 bytes and UTF-16, each
 * in a fixed and a growing form. Tests build their strings from UTF-8 through Make and mostly
 * compare results as UTF-8 again, so that one table of expectations can serve all the storages.
 * Pair tests repeat a body for each kind of receiver with each kind of operand. Stream tests
 * capture raw bytes with Written and feed bytes back through Input, which lets them check the
 * layout, the byte order and the place where a read stops. Positions in a text count from 1, and a
 * search that finds nothing answers 0.
 */
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "core/strings/ByteTexts.h"
#include "core/strings/HtmlNames.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "tests/support/core/CoreTest.h"

#include <functional>

using namespace std::string_literals;

namespace {

// The kinds with Str in their name cut a text at 255 characters here, while those with Text grow.
// An expectation checked in a loop over this list has to hold for both, and for the three
// character sets.
constexpr StringKind kAllKinds[] = {StringKind::kStr,     StringKind::kText,    StringKind::kMacStr,
                                    StringKind::kMacText, StringKind::kAnsiStr, StringKind::kAnsiText};

// The text passes through the kind's own character set on its way in. A character that the Mac or
// the Windows set lacks would not come back from ToUTF8 unchanged, so literals given to every kind
// must keep to characters that both sets have.
std::unique_ptr<VString> Make(StringKind kind, std::string_view utf8)
{
    auto text = NewStringFromStringKind(kind);
    text->FromUTF8(utf8);
    return text;
}

// Takes over the handle and disposes of it, so the caller must not use it again. The lock lives
// only as long as the if statement and is gone before DisposeHandle runs. A handle without data
// gives an empty string.
std::string TakeBytes(VHandle handle)
{
    std::string bytes;
    if (const VHandleLock lock(handle); lock.GetData())
        bytes.assign(lock.GetData(), lock.GetSize());
    gMemory->DisposeHandle(handle);
    return bytes;
}

// Runs the callback between OpenWriting and CloseWriting, then hands the stream's handle to
// TakeBytes, which frees it. A callback that needs another byte order sets it on the stream before
// it writes.
std::string Written(const std::function<void(VStream&)>& write)
{
    VHandleStream stream;
    stream.OpenWriting();
    write(stream);
    stream.CloseWriting();
    return TakeBytes(stream.GetHandle());
}

/// An open stream over bytes that it keeps.
struct Input {
    explicit Input(std::string content)
        : bytes(std::move(content))
    {
        stream.OpenReading();
    }

    // Must stay declared before the stream, whose initializer takes the address and size of these
    // bytes: members are built in the order of their declaration. Changing this string or copying
    // the struct would leave a stream that points at the wrong memory.
    std::string bytes;
    VPtrStream stream{bytes.data(), static_cast<int32_t>(bytes.size())};
};

using StringTest = CoreTest;

/// Runs for each kind of string, with each kind as its operand.
class StringPairTest : public CoreTest {
protected:
    using Maker = std::function<std::unique_ptr<VString>(std::string_view)>;

    // Makes 36 runs, six kinds by six. The makers bind the kind alone, so each call gives a fresh
    // string and a check can change one without touching the next. The trace adds both kind
    // numbers to a failure, which would otherwise not tell which pair it came from.
    static void ForEachPair(const std::function<void(const Maker&, const Maker&)>& check)
    {
        for (const StringKind first : kAllKinds) {
            for (const StringKind second : kAllKinds) {
                SCOPED_TRACE(testing::Message() << "kinds " << int(first) << " and " << int(second));
                check(std::bind_front(Make, first), std::bind_front(Make, second));
            }
        }
    }
};

TEST_F(StringPairTest, WesternTextSurvivesCopiesAndStreams)
{
    // Each of these characters exists in Mac Roman as well as in Windows Latin-1, at different
    // byte values for the accented ones, so a conversion that is skipped or done twice shows up.
    const std::string western = "Noël à “Œuvre” — 5 € ß";
    ForEachPair([&](const Maker& first, const Maker& second) {
        // Starts with other content, to show that the assignment replaces it and does not append.
        // The read below does the same.
        const auto copy = second("former");
        *copy = *first(western);
        EXPECT_EQ(copy->ToUTF8(), western);

        for (const CpuKind order : {kCpuPowerPC, kCpuIntel}) {
            Input input(Written([&](VStream& stream) {
                // The writer converts from the native order to the tested one, and the reader
                // below has the two arguments the other way round. Swapping them on one side alone
                // would garble the length.
                stream.SetCpuKind(kCpuNative, order);
                first(western)->WriteToStream(&stream);
            }));
            input.stream.SetCpuKind(order, kCpuNative);
            const auto read = second("former");
            EXPECT_EQ(read->ReadFromStream(&input.stream), kNoError);
            EXPECT_EQ(read->ToUTF8(), western);
            // Nothing may be left over: a reader that forgot the terminating zero would leave one
            // byte or two here.
            EXPECT_EQ(input.stream.GetBytesLeft(), 0);
        }
    });
}

// The loose order ignores case and accents; the strict one tells them apart, yet not by raw code,
// since "ÀBC" comes before "abc@" though À has a higher code than a. A trailing @ in the right
// operand matches any continuation, so "abcdef" equals "abc@". It is an ordinary character when it
// stands alone, or in the left operand: "abc@" sorts before "abcd".
TEST_F(StringPairTest, ComparisonFoldsCaseAndAccentsAndKnowsTheWildcard)
{
    const struct {
        const char *left, *right;
        int32_t loose, strict;
    } cases[] = {{"abc", "ABC", 0, 1},     {"Zebra", "apple", 1, -1}, {"École", "Ecole", 0, 1}, {"à", "A", 0, 1},
                 {"é", "f", -1, -1},       {"œ", "Œ", 0, 1},          {"ab", "abc", -1, -1},    {"é", "", 1, 1},
                 {"abcdef", "abc@", 0, 0}, {"ÀBC", "abc@", 0, -1},    {"abd", "abc@", 1, 1},    {"ab", "abc@", -1, -1},
                 {"xyz", "@", 1, 1},       {"", "@", -1, -1},         {"abc@", "abcd", -1, -1}};
    ForEachPair([&](const Maker& first, const Maker& second) {
        for (const auto& [left, right, loose, strict] : cases) {
            EXPECT_EQ(first(left)->CompareTo(*second(right)), loose) << left << " " << right;
            EXPECT_EQ(first(left)->CompareTo(*second(right), true), strict) << left << " " << right;
        }
        // Null sorts below the empty text and equals itself, although both are empty to a caller
        // that looks at the characters.
        const auto null = first("x");
        null->SetNull(true);
        EXPECT_EQ(null->CompareTo(*second("")), -1);
        EXPECT_EQ(second("")->CompareTo(*null), 1);
        EXPECT_EQ(null->CompareTo(*null), 0);
    });
}

// A start below 1 is taken as 1, and one beyond the end finds nothing, even at INT32_MAX. An empty
// pattern is found at the start position, but not in an empty text. The wildcard needs a character
// to stand for: "a@" is found at 2 in "xab" and not at all in "xa". A lone @ is searched for
// literally.
TEST_F(StringPairTest, SearchMatchesAsComparisonDoes)
{
    const struct {
        const char *text, *pattern;
        int32_t start, found;
    } cases[] = {{"abcb", "b", 3, 4}, {"abcb", "b", 5, 0}, {"abc", "", 2, 2},         {"", "", 1, 0},
                 {"abc", "a", -7, 1}, {"xab", "a@", 1, 2}, {"xa", "a@", 1, 0},        {"un CAFÉ noir", "Cafe", 1, 4},
                 {"ab", "abc", 1, 0}, {"a@", "@", 1, 2},   {"abc", "c", INT32_MAX, 0}};
    ForEachPair([&](const Maker& first, const Maker& second) {
        for (const auto& [text, pattern, start, found] : cases)
            EXPECT_EQ(first(text)->Find(*second(pattern), start), found) << text << " " << pattern;
        // Positions: É 1, t 2, é 3, space 4, i 5, n 6, d 7, i 8, e 9, n 10. FindUniChar matches
        // exactly, so é is found at 3 and not at 1. Searching backward from 7 gives the i at 5.
        // Unlike Find, it does not raise a start of 0 to 1, so É is not found from there.
        const auto text = first("Été indien");
        EXPECT_FALSE(text->Contains(*second("ete"), 1, true));
        EXPECT_TRUE(text->BeginsWith(*second("ete")));
        EXPECT_FALSE(text->BeginsWith(*second("te")));
        EXPECT_TRUE(text->EndsWith(*second("IEN")));
        EXPECT_TRUE(text->EndsWith(*second("")));
        EXPECT_FALSE(text->EndsWith(*second("un été indien")));
        EXPECT_EQ(text->FindUniChar(u'é'), 3);
        EXPECT_EQ(text->FindUniChar(u'i', 7, true), 5);
        EXPECT_EQ(text->FindUniChar(u'É', 0), 0);
    });
}

// Each edit starts from "abcdé" with "XÜ" as the operand. Insert holds its position to the text,
// so 99 appends, while Replace and SetChar at 6, one past the end, change nothing. A negative
// count acts as 0, and INT32_MAX means up to the end without overflowing when added to the start.
// In the last cases a text is its own operand: its old content must be read in full before it
// changes, as in Insert(s, 2), which gives "a", "abcdé", "bcdé".
TEST_F(StringPairTest, EditsHoldTheirRangesInsideTheText)
{
    using Edit = void (*)(VString&, const VString&);
    const std::pair<Edit, const char*> cases[] = {
        {[](VString& s, const VString& x) { s.Insert(x, 99); }, "abcdéXÜ"},
        {[](VString& s, const VString& x) { s.Insert(x, 0); }, "XÜabcdé"},
        {[](VString& s, const VString&) { s.Insert(u'ç', 3); }, "abçcdé"},
        {[](VString& s, const VString& x) { s.Replace(x, 2, 1); }, "aXÜcdé"},
        {[](VString& s, const VString& x) { s.Replace(x, 2, 0); }, "aXÜbcdé"},
        {[](VString& s, const VString& x) { s.Replace(x, -4, -9); }, "XÜabcdé"},
        {[](VString& s, const VString& x) { s.Replace(x, 2, INT32_MAX); }, "aXÜ"},
        {[](VString& s, const VString& x) { s.Replace(x, 6, 1); }, "abcdé"},
        {[](VString& s, const VString&) { s.Remove(2, INT32_MAX); }, "a"},
        {[](VString& s, const VString&) { s.Remove(INT32_MIN, 2); }, "cdé"},
        {[](VString& s, const VString&) { s.Remove(2, -1); }, "abcdé"},
        {[](VString& s, const VString&) { s.SubString(2, INT32_MAX); }, "bcdé"},
        {[](VString& s, const VString&) { s.SubString(0, 2); }, "ab"},
        {[](VString& s, const VString&) { s.SubString(9, 2); }, ""},
        {[](VString& s, const VString&) { s.SetChar(1, u'Ü'), s.SetChar(6, u'z'); }, "Übcdé"},
        {[](VString& s, const VString&) { s = s; }, "abcdé"},
        {[](VString& s, const VString&) { s += s; }, "abcdéabcdé"},
        {[](VString& s, const VString&) { s.Insert(s, 2); }, "aabcdébcdé"},
        {[](VString& s, const VString&) { s.Replace(s, 2, 3); }, "aabcdéé"},
        {[](VString& s, const VString&) { s.Exchange(VText("b"), s); }, "aabcdécdé"},
    };
    ForEachPair([&](const Maker& first, const Maker& second) {
        for (const auto& [edit, expected] : cases) {
            const auto text = first("abcdé");
            edit(*text, *second("XÜ"));
            EXPECT_EQ(text->ToUTF8(), expected);
        }
    });
}

// The search goes on behind the inserted text, so replacing "a" by "aa" in "aba" ends with "aabaa"
// instead of running forever. A count of -1 replaces all matches and 0 none, and an empty pattern
// matches nothing. A match is as long as its pattern: "a@" takes "a1" and "a2" from "a1a2a" and
// leaves the last a, which has nothing after it.
TEST_F(StringPairTest, ExchangeResumesAfterEachReplacement)
{
    const struct {
        const char *text, *pattern, *replacement;
        int32_t start, count;
        const char* expected;
    } cases[] = {{"aba", "a", "aa", 1, -1, "aabaa"}, {"ÀBCabc", "abc", "é", 0, -1, "éé"},
                 {"aaaa", "a", "", 2, 2, "aa"},      {"aaa", "a", "b", 1, 0, "aaa"},
                 {"abc", "", "x", 1, -1, "abc"},     {"a1a2a", "a@", "-", 1, -1, "--a"}};
    ForEachPair([&](const Maker& first, const Maker& second) {
        for (const auto& [before, pattern, replacement, start, count, expected] : cases) {
            const auto text = first(before);
            text->Exchange(*second(pattern), *second(replacement), start, count);
            EXPECT_EQ(text->ToUTF8(), expected);
        }
    });
}

TEST_F(StringTest, ByteTextsCompareInTheSetTheyAreGiven)
{
    const char* mac = "\x83t\x8E"; // Été
    const char* ansi = "\xC9t\xE9";
    // The counted forms begin with their length, 3, and have no terminating zero.
    const uint8_t macCounted[] = {3, 0x83, 't', 0x8E};
    const uint8_t ansiCounted[] = {3, 0xC9, 't', 0xE9};
    const std::string many(300, 'x');
    for (const StringKind kind : kAllKinds) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        const auto text = Make(kind, "Été");
        EXPECT_EQ(text->CompareToCString(mac, CharSet::kMac), 0);
        EXPECT_EQ(text->CompareToCString(ansi, CharSet::kAnsi), 0);
        EXPECT_EQ(text->CompareToCString(ansi, CharSet::kUTF16), 0) << "any set but Mac's is Windows Latin-1";
        // For the UTF-16 kinds the own set of a byte text is the Windows one, so just the Mac
        // kinds are given Mac bytes here.
        EXPECT_EQ(text->CompareToCString(text->IsMac() ? mac : ansi, CharSet::kOwn), 0);
        EXPECT_EQ(text->CompareToCString("ete", CharSet::kMac), 0);
        EXPECT_EQ(text->CompareToCString("ete", CharSet::kMac, true), -1);
        EXPECT_EQ(text->CompareToCString("\x83t@", CharSet::kMac), 0) << "a prefix";
        // The operators read bytes as Mac text and compare loosely, so "ETE" is equal. The Windows
        // bytes are therefore unequal below: in the Mac set 0xC9 is not É.
        EXPECT_TRUE(*text == "ETE" && *text == mac && !(*text == "Et"));
        EXPECT_EQ(text->CompareToPString(macCounted), 0);
        EXPECT_EQ(text->CompareToPString(ansiCounted, CharSet::kAnsi), 0);
        EXPECT_EQ(text->CompareToPString(ansiCounted, CharSet::kAnsi, true), 0);
        EXPECT_TRUE(*text == macCounted);
        EXPECT_FALSE(*text == ansiCounted);

        const auto longText = Make(kind, many);
        // The neighbours are derived from the bytes that the string really holds, 255 or 300 of
        // them, so one more character compares as greater and one fewer as less for the fixed and
        // the growing kinds alike.
        const std::string bytes = longText->ToBytes(); // a fixed kind holds 255 of them
        EXPECT_EQ(longText->CompareToCString(bytes.c_str()), 0);
        EXPECT_EQ(longText->CompareToCString((bytes + "x").c_str()), -1);
        EXPECT_EQ(longText->CompareToCString(bytes.substr(1).c_str()), 1);
        text->SetNull();
        EXPECT_EQ(text->CompareToCString(""), -1);
        EXPECT_EQ(Make(kind, "12")->CompareTo(VLong(12)), 0);
        EXPECT_EQ(Make(kind, "7")->CompareTo(VLong(12)), 1) << "as texts";
    }
}

// Appending to a full text cuts what is added: "ab" and "caf" with its é give "abca". Inserting
// one character into the full text, or replacing one character by two, changes nothing, and
// SetLength answers false.
TEST_F(StringTest, WhatExceedsACapacityIsCutOrRefused)
{
    VStr<4> text = "ab";
    text += "caf\x8E";
    EXPECT_EQ(text.ToUTF8(), "abca");
    text.Insert(u'x', 1);
    text.Replace(VText("xy"), 1, 1);
    EXPECT_FALSE(text.SetLength(5));
    EXPECT_EQ(text.ToUTF8(), "abca");
    // Inserting a text behaves differently from inserting a character: it goes in and the end is
    // cut, so "a", "xyz", "bca" becomes "axyz".
    text.Insert(VText("xyz"), 2);
    EXPECT_EQ(text.ToUTF8(), "axyz");
    text = "abab";
    // The first exchange makes "xyzab", which is cut to "xyza". The second "ab" is lost with that,
    // so the result is not "xyzx".
    text.Exchange(VText("ab"), VText("xyz"));
    EXPECT_EQ(text.ToUTF8(), "xyza");

    // The cut counts characters of the target set: 300 é become 255 bytes of 0x8E.
    const VMacStr<255> cut = VText(std::u16string(300, u'é'));
    EXPECT_EQ(cut.View(), std::string(255, '\x8E'));
}

TEST_F(StringTest, EnclosingCharactersAreRemoved)
{
    VText text = "\"x\"";
    EXPECT_TRUE(text.RemoveEnclosingChar(u'"'));
    // One character can't be the opening and the closing one at once, so "x" is left alone until
    // RemoveLeadingChar takes it.
    EXPECT_FALSE(text.RemoveEnclosingChar(u'x'));
    EXPECT_TRUE(text.RemoveLeadingChar(u'x'));
    EXPECT_TRUE(text.IsEmpty());
    // Inner spaces stay, and a text of spaces alone ends empty, also with an odd number of them.
    for (const auto& [before, after] : {std::pair{"  a b  ", "a b"}, {"   ", ""}}) {
        text = before;
        text.RemoveAllEnclosingChars(u' ');
        EXPECT_EQ(text.ToUTF8(), after);
    }
}

TEST_F(StringTest, NullStateAndSharingFollowTheKindOfCopy)
{
    VText null = "gone";
    null.SetNull(true);
    EXPECT_TRUE(null.IsEmpty());
    // Copying from another kind takes the null state along, while Clone drops it. Setting
    // characters with FromMacCString leaves the flag as it was; FromValue takes it from its
    // source, so a number that is not null clears it.
    VStr<8> fixed = null;
    EXPECT_TRUE(fixed.IsNull());
    EXPECT_FALSE(fixed.Clone()->IsNull());
    fixed.FromMacCString(reinterpret_cast<const uint8_t*>("a"));
    EXPECT_TRUE(fixed.IsNull());
    fixed.FromValue(VLong(-12));
    EXPECT_FALSE(fixed.IsNull());
    EXPECT_EQ(fixed.CompareTo(VLong(-12)), 0);

    // A copy in the same set keeps all four units with the zero among them. Converting to the Mac
    // set stops at the zero and leaves two.
    const VText withZero(u"ab\0d"s);
    EXPECT_EQ(VText(withZero).GetLength(), 4);
    EXPECT_EQ(VMacText(withZero).GetLength(), 2);

    // The first unit is the length, followed by room for two characters and a zero. The claimed
    // length of 9 would lead past the array if it were believed.
    char16_t storage[] = {9, u'a', u'b', 0};
    VStrInMem view(storage, 2, false);
    EXPECT_FALSE(view.IsNull());
    EXPECT_EQ(view.ToUTF8(), "ab") << "a stored length beyond the capacity is held to it";
    // The clone of such a view works on the same storage, so a change made through it appears in
    // the view.
    view.Clone()->FromLong(7);
    EXPECT_EQ(view.ToUTF8(), "7");
}

TEST_F(StringTest, StreamFormIsBigEndian)
{
    // The form is a length in characters, the number of the set (0 Mac, 1 Windows, 2 UTF-16), the
    // characters and a zero as wide as one of them. With kValueTag, an 8 and the string kind come
    // first. The s suffix on the literals keeps their embedded zeros.
    const auto stored = [](const VString& text, OSType tag = 0) {
        return Written([&](VStream& stream) { text.WriteToStream(&stream, tag); });
    };
    EXPECT_EQ(stored(VMacText(u"aé")), "\0\0\0\2\0\0\0\0a\x8E\0"s);
    EXPECT_EQ(stored(VAnsiStr<31>(u"aé")), "\0\0\0\2\0\0\0\1a\xE9\0"s);
    EXPECT_EQ(stored(VStr<40>(u"a€"), kValueTag), "\0\0\0\x08\0\0\0\1\0\0\0\2\0\0\0\2\0a\x20\xAC\0\0"s);
    // An empty text stops after its length of 0, with neither a set nor a terminator. A reader
    // must not look for them, or it would eat into the next value.
    for (const StringKind kind : kAllKinds)
        EXPECT_EQ(stored(*Make(kind, ""), kValueTag), "\0\0\0\x08\0\0\0"s + char(kind) + "\0\0\0\0"s);

    VText text = "former";
    Input empty("\0\0\0\0"s);
    // The read reports an empty text through its result, yet still replaces the former content.
    EXPECT_EQ(text.ReadFromStream(&empty.stream), kErrEmpty);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(StringTest, EveryKindIsReadBackFromEitherByteOrder)
{
    // "aé" with the value header: 8, the string kind, the length, the character set, the characters and a zero.
    const struct {
        StringKind kind;
        // Where an a follows \x01 the literal is split in two, because a is a hexadecimal digit
        // and would join the escape.
        std::string big, little;
    } cases[] = {
        {StringKind::kStr, "\0\0\0\x08\0\0\0\x01\0\0\0\x02\0\0\0\x02\0a\0\xE9\0\0"s,
         "\x08\0\0\0\x01\0\0\0\x02\0\0\0\x02\0\0\0a\0\xE9\0\0\0"s},
        {StringKind::kText, "\0\0\0\x08\0\0\0\x02\0\0\0\x02\0\0\0\x02\0a\0\xE9\0\0"s,
         "\x08\0\0\0\x02\0\0\0\x02\0\0\0\x02\0\0\0a\0\xE9\0\0\0"s},
        {StringKind::kMacStr, "\0\0\0\x08\0\0\0\x03\0\0\0\x02\0\0\0\0a\x8E\0"s,
         "\x08\0\0\0\x03\0\0\0\x02\0\0\0\0\0\0\0a\x8E\0"s},
        {StringKind::kMacText, "\0\0\0\x08\0\0\0\x04\0\0\0\x02\0\0\0\0a\x8E\0"s,
         "\x08\0\0\0\x04\0\0\0\x02\0\0\0\0\0\0\0a\x8E\0"s},
        {StringKind::kAnsiStr,
         "\0\0\0\x08\0\0\0\x05\0\0\0\x02\0\0\0\x01"
         "a\xE9\0"s,
         "\x08\0\0\0\x05\0\0\0\x02\0\0\0\x01\0\0\0a\xE9\0"s},
        {StringKind::kAnsiText,
         "\0\0\0\x08\0\0\0\x06\0\0\0\x02\0\0\0\x01"
         "a\xE9\0"s,
         "\x08\0\0\0\x06\0\0\0\x02\0\0\0\x01\0\0\0a\xE9\0"s},
    };
    for (const auto& [kind, big, little] : cases) {
        SCOPED_TRACE(testing::Message() << "string kind " << int(kind));
        const auto text = Make(kind, "aé");
        for (const auto& [bytes, order] : {std::pair(big, kCpuPowerPC), std::pair(little, kCpuIntel)}) {
            EXPECT_EQ(Written([&](VStream& stream) {
                          stream.SetCpuKind(kCpuNative, order);
                          stream.PutValue(*text, true);
                      }),
                      bytes);
            Input input(bytes);
            input.stream.SetCpuKind(order, kCpuNative);
            // The reader picks the class from the stored kind, so the cast below depends on the
            // header naming a string.
            const auto read = input.stream.GetValue();
            ASSERT_TRUE(read);
            const auto& readText = static_cast<const VString&>(*read);
            EXPECT_EQ(readText.GetStringKind(), kind);
            EXPECT_EQ(readText.ToUTF8(), "aé");
            EXPECT_EQ(input.stream.GetLastError(), kNoError);
            EXPECT_EQ(input.stream.GetBytesLeft(), 0);
        }
    }

    // The kind names the set and the storage, not the capacity.
    Input input(Written([](VStream& stream) { stream.PutValue(VStr<40>(u"aé"), true); }));
    EXPECT_EQ(input.bytes, cases[0].big);
    // The capacity of 40 was not stored, so the string comes back with the 255 of a fixed kind
    // made from its number.
    EXPECT_EQ(static_cast<const VString&>(*input.stream.GetValue()).GetMaxLength(), 255);
}

TEST_F(StringTest, AStoredTextBeyondTheCapacityIsSkipped)
{
    // Five characters and their zero, in the string's own set and in another.
    for (const std::string& stored : {"\0\0\0\5\0\0\0\0vwxyz\0"s, "\0\0\0\5\0\0\0\2\0v\0w\0x\0y\0z\0\0"s}) {
        // The extra byte shows where the read stopped. It has to pass 4 + 4 + 5 + 1 = 14 bytes in
        // the Mac form and 4 + 4 + 10 + 2 = 20 in UTF-16.
        Input input(stored + "\x7F");
        VStr<4> text = "old";
        EXPECT_EQ(text.ReadFromStream(&input.stream), kErrTooLarge);
        EXPECT_EQ(text.ToUTF8(), "old");
        EXPECT_EQ(input.stream.GetByte(), 0x7F);

        // The value reader answers what the string refused, and the stream goes on.
        Input again(stored + "\x7F");
        EXPECT_EQ(again.stream.GetValue(text), kErrTooLarge);
        EXPECT_EQ(again.stream.GetLastError(), kNoError);
        EXPECT_EQ(again.stream.GetByte(), 0x7F);
    }

    // An empty string is no failure: the value reader answers 0 for it.
    VText text = "former";
    Input empty("\0\0\0\0"s);
    EXPECT_EQ(empty.stream.GetValue(text), kNoError);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(StringTest, DamagedStreamsLeaveAnErrorAndAValidString)
{
    for (const StringKind kind : kAllKinds) {
        // In turn: a length cut short, no set, two of three characters, a length whose size in
        // UTF-16 bytes exceeds an int32_t, and the set number 9. Unlike a text that is merely too
        // long, these empty the string and leave the error on the stream.
        for (const std::string& bytes :
             {"\0\0"s, "\0\0\0\3"s, "\0\0\0\3\0\0\0\0xy"s, "\x7F\xFF\xFF\xFF\0\0\0\2xy"s, "\0\0\0\1\0\0\0\x09x\0"s}) {
            Input input(bytes);
            const auto text = Make(kind, "old");
            EXPECT_EQ(text->ReadFromStream(&input.stream), kErrEndOfData);
            EXPECT_EQ(input.stream.GetLastError(), kErrEndOfData);
            EXPECT_TRUE(text->IsEmpty());
        }
    }
    // A z stands where the zero belongs. The reader accepts that and ends the string itself, so
    // GetCString does not run on into it.
    VMacText unterminated;
    Input input("\0\0\0\2\0\0\0\0xyz"s);
    EXPECT_EQ(unterminated.ReadFromStream(&input.stream), kNoError);
    EXPECT_STREQ(unterminated.GetCString(), "xy");
}

TEST_F(StringTest, SlotsAreReadAsFarAsTheyWereWritten)
{
    for (const StringKind kind : kAllKinds) {
        const auto text = Make(kind, std::string(300, 'x'));
        // The slot begins one byte into the buffer, so it is misaligned for 16-bit units, and the
        // UTF-16 kinds must not count on alignment.
        std::vector<char> memory(1 + text->GetSpace());
        char* slot = memory.data() + 1;
        EXPECT_EQ(text->WriteToPtr(slot), slot + text->GetSpace());
        const auto read = Make(kind, "");
        EXPECT_EQ(read->LoadFromPtr(slot), slot + text->GetSpace());
        // A slot has a fixed size, even for the growing kinds, so 300 characters come back as 255,
        // or as 254 from the Windows kinds.
        EXPECT_EQ(read->ToUTF8(), std::string(text->IsAnsi() ? 254 : 255, 'x'));
    }
}

TEST_F(StringTest, CopyingOutStopsAtTheBuffersLimit)
{
    const std::u16string many(300, u'x');
    uint8_t counted[400];
    const auto lengthByte = [&](const VString& text, int32_t maximum) {
        text.ToMacPString(counted, maximum);
        return counted[0];
    };
    EXPECT_EQ(lengthByte(VMacText(many), 255), 255);
    EXPECT_EQ(lengthByte(VAnsiText(many), 255), 254);
    // The buffer would take 399, but a length byte can't count beyond 255.
    EXPECT_EQ(lengthByte(VText(many), 399), 255);
    CString2PString(VMacText(many).GetCString(), counted, sizeof counted);
    EXPECT_EQ(counted[0], 255);
    // The size includes the length byte, so 4 leaves room for three characters.
    CString2PString("abcdef", counted, 4);
    EXPECT_EQ(PStringView(counted), "abc");

    char bytes[5];
    VText("abcdef").ToCString(bytes, sizeof bytes);
    EXPECT_STREQ(bytes, "abcd");
    // The three é need six bytes in UTF-8. Only whole characters are copied: two of them fill four
    // bytes, and the fifth holds the zero.
    EXPECT_EQ(VMacText(u"ééé").ToBlock(bytes, 0, sizeof bytes, CharSet::kUTF8), 4);
    EXPECT_STREQ(bytes, "éé");

    char16_t units[] = u"-----";
    // From offset 1 with a limit of 3, two units are written, at indexes 1 and 2. No zero follows
    // them, as the dash at index 3 shows.
    EXPECT_EQ(VMacText("abc").ToUniBlock(units, 1, 3), 2);
    EXPECT_EQ(std::u16string(units), u"-ab--");
    VMacText part;
    part.FromUniBlock(units, 1, 2);
    EXPECT_EQ(part.View(), "ab");

    OSType code = 0;
    VText("TEXTS").ToOsType(code);
    EXPECT_EQ(code, FourCC("TEXT"));
}

TEST_F(StringTest, AHandleIsSizedToTheText)
{
    const auto content = [](const VString& text, CharSet set, bool withTerminator) {
        // The handle starts with 11 bytes, more than any result here, so leftovers would show if
        // ToVHandle did not shrink it. With a terminator, "ab" takes (2 + 1) * 2 = 6 bytes in
        // UTF-16.
        const VHandle handle = gMemory->NewHandle("former text", 11);
        text.ToVHandle(handle, set, withTerminator);
        return TakeBytes(handle);
    };
    EXPECT_EQ(content(VText(u"aé"), CharSet::kAnsi, true), "a\xE9\0"s);
    EXPECT_EQ(content(VMacText("ab"), CharSet::kUTF16, true).size(), 6u);
    EXPECT_EQ(content(VText(), CharSet::kOwn, false), "");
}

TEST_F(StringTest, HtmlNamesCharactersAndColours)
{
    // Characters with an HTML name get it, a return becomes a line break, and others such as the
    // tab and U+2028 become decimal references. The apostrophe passes through.
    EXPECT_EQ(Written([](VStream& stream) { VText(u"<\"é'\r\t™\u2028♦").ToHtmlStream(&stream); }),
              "&lt;&quot;&eacute;'<br>&#9;&trade;&#8232;&diams;");
    // Red is the lowest byte of the number: 0xFF0B0A has red 0A, green 0B and blue FF. With true,
    // a colour without a name comes in quotes, while a named one does not.
    EXPECT_EQ(PStringView(GetColorHtmlName(0xFFFF00, true)), "aqua");
    EXPECT_EQ(PStringView(GetColorHtmlName(0xFF0B0A, false)), "#0A0BFF");
    EXPECT_EQ(PStringView(GetColorHtmlName(0x80FF00, true)), "\"#00FF80\"");
}

} // namespace
