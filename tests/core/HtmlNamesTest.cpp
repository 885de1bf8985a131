/*
 * Walks all 65536 UTF-16 units through the HTML naming of characters, then checks chosen
 * characters and colours against exact texts. Both naming functions return the same buffer, so a
 * result holds only until the next call. The helpers therefore either give a view to compare at
 * once or copy the text into a string.
 */
#include "core/strings/HtmlNames.h"
#include "core/strings/ByteTexts.h"

#include <gtest/gtest.h>

namespace {

std::string_view HtmlOf(char16_t character)
{
    return PStringView(GetUniCharHtmlName(character));
}

TEST(HtmlNames, EveryEntityOfHtmlHasItsNameAndOtherCharactersAreThemselvesOrNumbers)
{
    int named = 0;
    // Counts in an int, because a char16_t would wrap from 0xFFFF to 0 and the loop would never
    // end.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto character = char16_t(code);
        const std::string_view text = HtmlOf(character);
        // Tested before the names, since a numeric reference begins with an ampersand too.
        if (text.starts_with("&#")) {
            EXPECT_EQ(text, "&#" + std::to_string(code) + ";");
            EXPECT_TRUE(code < 32 || code > 127) << code;
        } else if (text.starts_with('&') && text.size() > 1) {
            ++named;
        } else if (code != '\r') {
            EXPECT_EQ(text, std::string(1, char(code))) << code;
        }
    }
    EXPECT_EQ(named, 252);

    const std::pair<char16_t, std::string_view> cases[] = {
        {u'<', "&lt;"},        {u'>', "&gt;"},      {u'&', "&amp;"},      {u'"', "&quot;"}, {u'\'', "'"},
        {0xA0, "&nbsp;"},      {0x2122, "&trade;"}, {0x2028, "&#8232;"},  {u'\r', "<br>"},  {u'\t', "&#9;"},
        {u'\n', "&#10;"},      {0x100, "&#256;"},   {0x7F, "\x7F"},       {0x22, "&quot;"}, {9830, "&diams;"},
        {0x3D1, "&thetasym;"}, {0x152, "&OElig;"},  {0xFFFF, "&#65535;"},
    };
    for (const auto& [character, text] : cases)
        EXPECT_EQ(HtmlOf(character), text) << int(character);
}

TEST(HtmlNames, AColourTakesTheFirstNameOfItsValueOrItsDigits)
{
    // Packs red into the lowest byte: 154, 205, 50 becomes 0x32CD9A, whereas the digits in the
    // result run red first.
    const auto named = [](uint8_t red, uint8_t green, uint8_t blue, bool quoted) {
        return std::string(PStringView(GetColorHtmlName(uint32_t(blue) << 16 | uint32_t(green) << 8 | red, quoted)));
    };
    EXPECT_EQ(named(255, 255, 255, true), "white");
    EXPECT_EQ(named(0, 0, 0, true), "black");
    EXPECT_EQ(named(0, 255, 255, false), "aqua");
    EXPECT_EQ(named(255, 0, 255, false), "fuchsia");
    EXPECT_EQ(named(211, 211, 211, false), "lightgrey");
    EXPECT_EQ(named(128, 128, 128, false), "gray");
    EXPECT_EQ(named(154, 205, 50, true), "yellowgreen");
    EXPECT_EQ(named(0, 255, 128, false), "#00FF80");
    // Quotes go around digits only; white and black above come without them although quoted is
    // set.
    EXPECT_EQ(named(0, 255, 128, true), "\"#00FF80\"");
    EXPECT_EQ(named(10, 11, 255, false), "#0A0BFF");

    const uint8_t* first = GetColorHtmlName(0, false);
    EXPECT_EQ(GetUniCharHtmlName(u'<'), first) << "one buffer serves both";
    EXPECT_EQ(PStringView(first), "&lt;");
}

} // namespace
