/*
 * Checks font lookup, measuring, drawing, line breaking and text boxes by comparing measured
 * widths with the pixels that the drawing leaves. The drawing calls name no port: they go to the
 * canvas made last, so each test makes its Canvas before it sets a font, face or pen position.
 * TextWidth without a style measures in that port's current style, which is why widths are taken
 * after the style is set.
 */
#include "platform/graphics/Text.h"
#include "platform/graphics/Drawing.h"
#include "tests/support/platform/Canvas.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform;
using test::Canvas;

TEST(Fonts, NamesAndNumbersGoBothWays)
{
    for (const FontFamily& family : GetFontFamilies())
        EXPECT_EQ(GetFontName(GetFNum(family.name)), family.name);
    // Letter case doesn't matter in a lookup, and an unknown name falls back to the system font
    // instead of failing.
    EXPECT_EQ(GetFNum("gENEVA"), GetAppFont());
    EXPECT_EQ(GetFNum("No such font"), kSystemFont);
    const auto width = [](std::u16string_view text, const char* font) { return TextWidth(text, {GetFNum(font), 12}); };
    // In a font of fixed pitch three narrow letters are as wide as three broad ones.
    EXPECT_EQ(width(u"iii", "Courier"), width(u"WWW", "Courier"));
    EXPECT_LT(width(u"Spreadsheet", "Arial Narrow"), width(u"Spreadsheet", "Arial"));
}

TEST(Text, TheSevenFacesDifferAndThePenAdvancesByTheWidth)
{
    std::set<std::vector<uint32_t>> looks;
    // Plain and the seven faces, hence eight different looks below.
    for (const uint8_t face :
         {kFacePlain, kFaceBold, kFaceItalic, kFaceUnderline, kFaceOutline, kFaceShadow, kFaceCondense, kFaceExtend}) {
        Canvas canvas(120, 24);
        TextFace(face);
        MoveTo(4, 16);
        DrawText("Quarterly");
        // The word is measured in two parts, one of bytes and one of UTF-16; their widths have to
        // add up to the advance of the whole.
        EXPECT_EQ(GetPen(), MakePoint(4 + TextWidth("Quar") + TextWidth(u"terly"), 16));
        EXPECT_NEAR(canvas.Inked().Bounds().right, GetPen().h, 2);
        looks.insert(canvas.Pixels());
    }
    EXPECT_EQ(looks.size(), 8u);
}

TEST(Text, LettersKeepWithinAscentAndDescent)
{
    Canvas sampler(640, 420);
    int32_t top = 0;
    for (const char* font : {"Geneva", "Times", "Courier"}) {
        for (const int16_t size : {9, 10, 11, 12, 13, 14, 18, 24}) {
            const TextStyle style{GetFNum(font), size, size == 11 ? kFaceBold : kFacePlain};
            const FontInfo info = GetFontInfo(style);
            // Takes the top of the line and puts the baseline an ascent below it.
            const auto draw = [&](int32_t lineTop) {
                SetTextStyle(style);
                MoveTo(4, lineTop + info.ascent);
                DrawText("Weekly revenue (jpg) by Region: $1,234,567.89 =SUM(A1:B20) Caf\x8E");
            };
            // Draws at the old top and moves top down a line for the next sample.
            draw(std::exchange(top, top + info.LineHeight()));
            // A canvas of its own for each sample, with 10 empty rows above the line so that ink
            // over the ascent would show. The text may run off the right side, as just top and
            // bottom are checked.
            Canvas canvas(300, 50);
            draw(10);
            const Box inked = canvas.Inked().Bounds();
            EXPECT_GE(inked.top, 10) << font << size;
            EXPECT_LE(inked.bottom, 10 + info.ascent + info.descent) << font << size;
        }
    }
    sampler.Show("fonts");
}

TEST(Text, WithoutSmoothingThereAreNoGreys)
{
    for (const bool smooth : {true, false}) {
        Canvas canvas(40, 16);
        SetTextSmoothing(smooth);
        MoveTo(0, 12);
        DrawText("Saw");
        const auto pixels = canvas.Pixels();
        // Without smoothing exactly two colours remain, paper and ink; with it there must be a
        // different number.
        EXPECT_EQ(std::set(pixels.begin(), pixels.end()).size() == 2, !smooth);
    }
}

TEST(Text, LinesBreakAtReturnsSpacesAndHyphens)
{
    Canvas canvas(1, 1);
    TextFont(GetFNum("Courier"));
    // Lines are five characters wide, and each ends in a bar here. Spaces at a break are dropped,
    // a hyphen stays on the line it ends, a longer word is cut, and a final return opens an empty
    // line.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "|"},
        {"ab\r\rcd\r", "ab||cd||"},
        {"ab cd   efg hi", "ab cd|efg|hi|"},
        {"abcdefghijkl", "abcde|fghij|kl|"},
        {"ab-cdef -12", "ab-|cdef|-12|"},
    };
    for (const auto& [text, expected] : cases) {
        std::string lines;
        for (const TextLine& line : BreakLines(text, TextWidth("12345")))
            lines += std::string(text.substr(line.start, line.length)) + "|";
        EXPECT_EQ(lines, expected);
    }
    // A width that nothing fits still takes one character a line, so the breaking ends.
    EXPECT_EQ(BreakLines("abc", -5).size(), 3u);
    EXPECT_EQ(TextWidth(std::string(100000, 'x')), 100000 * TextWidth("x"));
}

TEST(Text, BoxesJustifyClipAndEraseOnlyWhenAsked)
{
    const Rect box = MakeRect(10, 0, 90, 20);
    for (const auto& [justification, middle] :
         {std::pair{kJustifyLeft, 15}, {kJustifyCenter, 50}, {kJustifyRight, 85}}) {
        Canvas canvas(100, 40);
        // Three lines are too tall for the box, so ink that stops exactly at its bottom shows the
        // clipping.
        TETextBox("H\rH\rH", box, justification);
        const Box inked = canvas.Inked().Bounds();
        EXPECT_NEAR((inked.left + inked.right) / 2, middle, 2);
        EXPECT_EQ(inked.bottom, box.bottom);
    }
    Canvas canvas(100, 40);
    PaintRect(canvas.Bounds());
    TETextBox("H", box, kJustifyLeft, TextBoxBackground::Transparent);
    // Far right of the letter, so the pixel tells whether the background was erased: black stays,
    // white was erased.
    EXPECT_EQ(canvas.At(80, 5), 0u);
    TETextBox("H", box, kJustifyLeft);
    EXPECT_EQ(canvas.At(80, 5), 0xFFFFFFu);
}

TEST(Text, ThemeTextEndsInAnEllipsisOnlyWhenTooWide)
{
    Canvas canvas(1, 1);
    const std::u16string title = u"Column width";
    EXPECT_EQ(TruncateThemeText(title, GetThemeTextDimensions(title).width), title);
    // There is room for the space, but it is dropped before the ellipsis.
    EXPECT_EQ(TruncateThemeText(title, TextWidth(u"Column \u2026")), u"Column\u2026");
    EXPECT_EQ(GetThemeTextDimensions(title, TextWidth(u"Column")).height, 2 * GetFontInfo().LineHeight());
}
