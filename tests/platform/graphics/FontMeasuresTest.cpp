/*
 * Checks that font measures written out as text and read back agree with what the font files give,
 * and that a damaged text is not believed. MeasureForStoring makes the text, ReadStoredMeasures
 * turns it into entries indexed by font file, and the second test damages copies of the text
 * between those two steps.
 */
#include "platform/graphics/text/StoredMeasures.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

/// The line of the text that starts with `start`.
std::string LineStartingWith(const std::string& text, std::string_view start)
{
    // The newline searched for keeps the start from matching in the middle of a line. If nothing
    // matches, npos + 1 is 0 and the first line is returned.
    const size_t from = text.find("\n" + std::string(start)) + 1;
    return text.substr(from, text.find('\n', from) - from);
}

TEST(FontMeasures, WhatIsStoredIsWhatTheFilesMeasure)
{
    const auto fonts = ReadStoredMeasures(MeasureForStoring());
    int stored = 0;
    for (const size_t index : kStoredFiles) {
        ASSERT_TRUE(fonts[index]) << index;
        ++stored;
        const DesignMetrics measured = FontFile::MeasureMetrics(index);
        EXPECT_EQ(fonts[index]->metrics.ascent, measured.ascent);
        EXPECT_EQ(fonts[index]->metrics.descent, measured.descent);
        EXPECT_EQ(fonts[index]->metrics.lineGap, measured.lineGap);
        for (int32_t size = StoredFont::kSmallestSize; size <= StoredFont::kLargestSize; ++size) {
            for (const char16_t character : std::u16string_view(u" 09AWgi@~"))
                EXPECT_EQ(fonts[index]->Advance(character, size),
                          FontFile::MeasureFittedAdvance(index, character, size))
                    << index << " " << size << " " << char(character);
        }
        // Beyond what is stored, the file is asked.
        EXPECT_FALSE(fonts[index]->Advance(u'é', 12));
        // 'W' is stored for the whole sizes up to the largest, so it is the size alone that is
        // refused here and below.
        EXPECT_FALSE(fonts[index]->Advance(u'W', StoredFont::kLargestSize + 1));
        EXPECT_FALSE(fonts[index]->Advance(u'W', 12.5));
    }
    EXPECT_EQ(stored, std::ssize(kStoredFiles));
}

TEST(FontMeasures, AnEntryCountsOnlyWhileItsFileIsUnchangedAndTheEntryWhole)
{
    const std::string text = MeasureForStoring();
    const std::string line = LineStartingWith(text, "file 4 ");
    // "file 4 " is seven characters long, so this is the number from there to the next space.
    // Adding a digit to it below makes the entry disagree with the file.
    const std::string bytes = line.substr(7, line.find(' ', 7) - 7);

    std::string resized = text;
    resized.replace(resized.find(line) + 7, bytes.size(), bytes + "1");
    std::string shortened = text;
    // Removes the label of one row of advances with the first character after it, while the cut
    // copy ends just before that label. If the label weren't in the text, erase would throw.
    shortened.erase(shortened.find("advances 4 24 "), std::string("advances 4 24 ").size() + 1);
    std::string cut = text;
    cut.erase(cut.find("advances 4 24 "));

    for (const std::string& damaged : {resized, shortened, cut}) {
        const auto fonts = ReadStoredMeasures(damaged);
        // The damage is confined to entry 4: an entry that is still whole is kept.
        EXPECT_TRUE(fonts[0]);
        EXPECT_FALSE(fonts[4]);
    }
    // Only the first line is replaced, and then even an undamaged entry is refused.
    EXPECT_FALSE(ReadStoredMeasures("font measures 0\n" + text.substr(text.find('\n') + 1))[0]);
    EXPECT_FALSE(ReadStoredMeasures("")[0]);
}

} // namespace
