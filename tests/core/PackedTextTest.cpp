// A packed text gives back, in every form, what a UTF-16 text of the same characters gives.
#include "core/strings/PackedText.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/strings/VString.h"
#include "core/values/ValueTypes.h"
#include "tests/support/core/CoreTest.h"

#include <functional>

namespace {

using PackedTextTest = CoreTest;

// Runs the writer on a fresh stream and returns the bytes that end up in the stream's handle. Only
// the target kind varies, so it alone decides the byte order. The bytes are copied out first
// because the handle is disposed before returning.
std::string Written(const std::function<void(VStream&)>& write, CpuKind target = kCpuUnchanged)
{
    VHandleStream stream;
    stream.SetCpuKind(kCpuUnchanged, target);
    stream.OpenWriting();
    write(stream);
    stream.CloseWriting();
    std::string bytes;
    // The lock lives only as long as this if statement, so it is released before the handle is
    // disposed. Without data the result stays an empty string.
    if (const VHandleLock lock(stream.GetHandle()); lock.GetData())
        bytes.assign(lock.GetData(), lock.GetSize());
    gMemory->DisposeHandle(stream.GetHandle());
    return bytes;
}

/// ASCII, Latin-1, beyond it, with zeros, empty, and long enough to leave the block pool and the room on the stack.
const std::u16string kTexts[] = {
    u"",
    u"a",
    u"harbour of quiet lanterns",
    u"caf\u00E9 cr\u00E8me \u00FF",
    u"20 \u20AC, \u00E9t\u00E9",
    u"\u6F22\u5B57",
    std::u16string(u"before\0after", 12),
    std::u16string(1, u'\0'),
    u"line\rbreak\ttab \u2028 separator",
    std::u16string(300, u'x'),
    std::u16string(600, u'\u00E9'),
    std::u16string(150, u'\u00E9'),
    std::u16string(70, u'\u0416'),
};

TEST_F(PackedTextTest, GivesBackEveryCharacterAsTheTextWould)
{
    for (const std::u16string& units : kTexts) {
        SCOPED_TRACE(VText(units).ToUTF8());
        const VText text(units);
        const PackedText packed(units);
        const PackedText copy(packed);
        EXPECT_EQ(packed.GetLength(), text.GetLength());
        std::u16string wide(units);
        // The same checks run on a packed text, on a copy of it and on plain UTF-16 units, so a
        // difference shows which form departs from the text.
        const TextChars shown[] = {packed.GetChars(), copy.GetChars(), TextChars(wide)};
        for (const TextChars* each : {&shown[0], &shown[1], &shown[2]}) {
            EXPECT_EQ(each->GetLength(), text.GetLength());
            // Without a zero, find gives npos and the minimum turns that into the full length. For
            // "before\0after" both sides are 6, although the length is 12.
            EXPECT_EQ(each->LengthBeforeZero(), static_cast<int32_t>(std::min(units.find(u'\0'), units.size())));
            if (each != &shown[2]) {
                EXPECT_EQ(each->IsAscii(), std::ranges::all_of(units, [](char16_t unit) { return unit < 0x80; }));
            }

            VText whole;
            // Starting from null shows that copying clears the null state, even when the empty
            // text is copied.
            whole.SetNull();
            each->CopyTo(whole, each->GetLength());
            EXPECT_FALSE(whole.IsNull());
            EXPECT_EQ(whole.View(), text.View());
            std::u16string copied(units.size(), u'?');
            EXPECT_EQ(each->CopyUnits(0, copied.data(), static_cast<int32_t>(copied.size())), text.GetLength());
            EXPECT_EQ(copied, units);
            // Two units from index 1 need at least three units, so the two-character text is left
            // out here.
            if (units.size() > 2) {
                char16_t middle[2] = {};
                EXPECT_EQ(each->CopyUnits(1, middle, 2), 2);
                EXPECT_EQ(std::u16string_view(middle, 2), units.substr(1, 2));
            }

            // Into strings that cut or convert, as they take the UTF-16 text.
            VStr<4> fixed;
            each->CopyTo(fixed, each->GetLength());
            EXPECT_EQ(fixed.View(), VStr<4>(text.View()).View());
            VMacText mac;
            each->CopyTo(mac, each->GetLength());
            VMacText expectedMac;
            expectedMac.FromUTF16(text.View());
            EXPECT_EQ(mac.View(), expectedMac.View());
            VText head;
            // A length below the full one cuts the copy: "before\0after" leaves "before".
            each->CopyTo(head, each->LengthBeforeZero());
            EXPECT_EQ(head.View(), text.View().substr(0, static_cast<size_t>(each->LengthBeforeZero())));

            for (const CharSet set : {CharSet::kMac, CharSet::kAnsi, CharSet::kUTF8, CharSet::kOwn, CharSet::kUTF16}) {
                // The text already in the string shows that appending keeps it.
                std::string expected = "kept ";
                text.AppendBytesTo(expected, set);
                std::string bytes = "kept ";
                each->AppendBytesTo(bytes, set);
                EXPECT_EQ(bytes, expected) << "set " << static_cast<int>(set);
            }
            // In either order of the bytes of a number.
            for (const CpuKind order : {kCpuUnchanged, kCpuIntel}) {
                for (const OSType tag : {OSType{0}, kValueTag}) {
                    EXPECT_EQ(Written([&](VStream& stream) { each->WriteToStream(stream, tag); }, order),
                              Written([&](VStream& stream) { text.WriteToStream(&stream, tag); }, order));
                }
            }
        }
    }
}

TEST_F(PackedTextTest, KeepsOneByteACharacterWhenEveryOneFits)
{
    // U+00E9 fits in one byte as 0xE9 but is not ASCII. U+20AC does not fit, so that text is held
    // as UTF-16 units; the view of the form not in use is empty.
    EXPECT_EQ(PackedText(u"caf\u00E9").GetChars().Narrow(), "caf\xE9");
    EXPECT_TRUE(PackedText(u"caf\u00E9").GetChars().Wide().empty());
    EXPECT_FALSE(PackedText(u"caf\u00E9").GetChars().IsAscii());
    EXPECT_EQ(PackedText(u"\u20AC").GetChars().Wide(), u"\u20AC");
    EXPECT_TRUE(PackedText(u"\u20AC").GetChars().Narrow().empty());
    EXPECT_EQ(PackedText::FromAscii("plain").GetChars().Narrow(), "plain");
    EXPECT_TRUE(PackedText::FromAscii("plain").GetChars().IsAscii());

    char bytes[8] = {};
    // The answer has three values: true when the units are ASCII, false when they fit in a byte
    // but some are above 0x7F, and none when a unit such as U+0100 does not fit.
    EXPECT_EQ(TextChars::Narrowed(u"plain", bytes), true);
    EXPECT_EQ(std::string_view(bytes, 5), "plain");
    EXPECT_EQ(TextChars::Narrowed(u"\u00FF", bytes), false);
    EXPECT_EQ(bytes[0], '\xFF');
    EXPECT_EQ(TextChars::Narrowed(u"a\u0100", bytes), std::nullopt);

    EXPECT_TRUE(TextChars::IsAscii(""));
    EXPECT_TRUE(TextChars::IsAscii("seventeen letters"));
    // The high byte is the seventeenth, just past a block of sixteen, so a check that works in
    // blocks must look at the remainder too.
    EXPECT_FALSE(TextChars::IsAscii("seventeen letter\x80"));
    EXPECT_FALSE(TextChars::IsAscii("\xE9 first of many"));
}

} // namespace
