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

std::string Written(const std::function<void(VStream&)>& write)
{
    VHandleStream stream;
    stream.OpenWriting();
    write(stream);
    stream.CloseWriting();
    std::string bytes;
    if (const VHandleLock lock(stream.GetHandle()); lock.GetData())
        bytes.assign(lock.GetData(), lock.GetSize());
    gMemory->DisposeHandle(stream.GetHandle());
    return bytes;
}

/// ASCII, Latin-1, beyond it, with zeros, empty, and long enough to leave the block pool.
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
        for (const PackedText* each : {&packed, &copy}) {
            EXPECT_EQ(each->GetLength(), text.GetLength());
            EXPECT_EQ(each->LengthBeforeZero(), static_cast<int32_t>(std::min(units.find(u'\0'), units.size())));
            EXPECT_EQ(each->IsAscii(), std::ranges::all_of(units, [](char16_t unit) { return unit < 0x80; }));

            VText whole;
            whole.SetNull();
            each->CopyTo(whole, each->GetLength());
            EXPECT_FALSE(whole.IsNull());
            EXPECT_EQ(whole.View(), text.View());
            std::u16string copied(units.size(), u'?');
            EXPECT_EQ(each->CopyUnits(0, copied.data(), static_cast<int32_t>(copied.size())), text.GetLength());
            EXPECT_EQ(copied, units);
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
            each->CopyTo(head, each->LengthBeforeZero());
            EXPECT_EQ(head.View(), text.View().substr(0, static_cast<size_t>(each->LengthBeforeZero())));

            for (const CharSet set : {CharSet::kMac, CharSet::kAnsi, CharSet::kUTF8, CharSet::kOwn, CharSet::kUTF16}) {
                std::string expected = "kept ";
                text.AppendBytesTo(expected, set);
                std::string bytes = "kept ";
                each->AppendBytesTo(bytes, set);
                EXPECT_EQ(bytes, expected) << "set " << static_cast<int>(set);
            }
            for (const OSType tag : {OSType{0}, kValueTag}) {
                EXPECT_EQ(Written([&](VStream& stream) { each->WriteToStream(stream, tag); }),
                          Written([&](VStream& stream) { text.WriteToStream(&stream, tag); }));
            }
        }
    }
}

TEST_F(PackedTextTest, KeepsOneByteACharacterWhenEveryOneFits)
{
    EXPECT_FALSE(PackedText(u"caf\u00E9").Narrow().empty());
    EXPECT_TRUE(PackedText(u"caf\u00E9").Wide().empty());
    EXPECT_EQ(PackedText(u"caf\u00E9").Narrow(), "caf\xE9");
    EXPECT_EQ(PackedText(u"\u20AC").Wide(), u"\u20AC");
    EXPECT_EQ(PackedText::FromAscii("plain").Narrow(), "plain");
    EXPECT_TRUE(PackedText::FromAscii("plain").IsAscii());

    EXPECT_TRUE(PackedText::IsAscii(""));
    EXPECT_TRUE(PackedText::IsAscii("seventeen letters"));
    EXPECT_FALSE(PackedText::IsAscii("seventeen letter\x80"));
    EXPECT_FALSE(PackedText::IsAscii("\xE9 first of many"));
}

} // namespace
