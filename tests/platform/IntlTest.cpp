/*
 * Checks conversion between Mac Roman, UTF-8 and UTF-16, the joining of letters with their marks,
 * and string order. RelString is given Mac Roman bytes, so accented literals are converted first.
 */
#include "platform/intl/Composition.h"
#include "platform/intl/Encodings.h"
#include "platform/intl/TextOrder.h"

#include <gtest/gtest.h>

namespace platform {

TEST(Encodings, EveryMacRomanByteSurvivesUTF8)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    EXPECT_EQ(UTF8ToMacRoman(MacRomanToUTF8(bytes)), bytes);
    EXPECT_EQ(MacRomanToUTF8("\x8E\xDB\xD2\xFF"), "é€“ˇ");
    EXPECT_EQ(UTF8ToMacRoman("e\u0301 Ж 😀"), "\x8E ? ?");
}

TEST(Encodings, MalformedTextIsReplacedNotSkipped)
{
    EXPECT_EQ(UTF16ToUTF8(UTF8ToUTF16("aé€😀")), "aé€😀");
    // One replacement stands for each malformed sequence, not for each byte: E2 82 cut short, a
    // stray 80, the overlong E0 80 80, F4 90 80 80 beyond U+10FFFF, and C3 at the end.
    EXPECT_EQ(UTF8ToUTF16("\xE2\x82x\x80\xE0\x80\x80\xF4\x90\x80\x80\xC3"), u"\uFFFDx\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(UTF16ToUTF8(u"\xD800x\xDC00"), "\uFFFDx\uFFFD");
}

TEST(Composition, JoinsLettersWithTheirMarks)
{
    EXPECT_EQ(Compose(u"\u0301e\u0301 u\u0308\u0304 q\u0301"), u"\u0301\u00E9 \u01D6 q\u0301");
    EXPECT_EQ(BaseLetter(u'\u01D6'), u'u');
}

TEST(TextOrder, CaseAndAccentsCountOnlyWhenAsked)
{
    const std::string cafe = UTF8ToMacRoman("café");
    EXPECT_EQ(RelString(cafe, "CAFE", false, false), 0);
    EXPECT_EQ(RelString(cafe, UTF8ToMacRoman("CAFÉ"), false, true), 0);
    // The flags make case and accents count, in that order.
    EXPECT_EQ(RelString(cafe, "CAFE", false, true), 1);
    EXPECT_EQ(RelString(cafe, "cafe", true, false), 0);
    EXPECT_EQ(RelString(cafe, "caff", true, true), -1);
    EXPECT_EQ(RelString(cafe, "cafes", false, false), -1);
}

} // namespace platform
