/*
 * Holds text fields and their layout against simpler references: a classic field against the text
 * box call, pixel by pixel; a layout against lines and offsets worked out one character at a time;
 * undo against a model that saves the whole text at each step. The random tests use fixed seeds
 * and name the round in their failures, so a failing round comes back when run again. Shorter
 * tests pin down styles, composed accents, keys, scrolling and echoed secrets by exact offsets,
 * counted in UTF-16 units.
 */
#include "platform/clipboard/Clipboard.h"
#include "platform/graphics/Text.h"
#include "platform/graphics/text/LineBreaking.h"
#include "platform/intl/Composition.h"
#include "platform/textedit/ClassicText.h"
#include "platform/textedit/MultilingualText.h"
#include "platform/textedit/TextLayout.h"

#include <gtest/gtest.h>
#include <random>

namespace platform {
namespace {

using Lines = MultilingualText::Lines;

void Type(MultilingualText& text, std::u16string_view keys, EventModifiers modifiers = 0)
{
    for (const char16_t key : keys)
        text.KeyDown(key, modifiers);
}

TEST(TextEngineTest, WrapsAndDrawsExactlyAsATextBoxDoes)
{
    const std::string bytes = "Well-known caf\x8E  au lait\r\rsupercalifragilistic fin";
    for (const int16_t justification : {kJustifyLeft, kJustifyCenter, kJustifyRight}) {
        const Rect box = MakeRect(0, 0, 70, 160);
        const OwnedPort boxed(NewGWorld(box)), edited(NewGWorld(box));
        const PortScope port(boxed.get());
        SetTextStyle(CharStyle{}.ToTextStyle());
        TETextBox(bytes, box, justification);

        ClassicText text(ToBox(box), {}, false);
        text.SetJustification(justification);
        text.ReplaceBytes(kWholeText, bytes);
        SetGWorld(edited.get());
        text.Draw();
        EXPECT_TRUE(std::ranges::equal(GetPortPixels(boxed.get()), GetPortPixels(edited.get()))) << justification;
        // Offsets 0 to 17 run up to the start of "au", past both spaces. For left-justified text,
        // hitting the caret's own corner must give the same offset back.
        for (int32_t offset = 0; offset <= 17; ++offset) {
            const Box caret = text.GetCaretBox(offset);
            if (justification == kJustifyLeft) {
                EXPECT_EQ(text.PointToOffset(caret.left, caret.top), offset);
            }
        }
    }
}

TEST(TextEngineTest, ALayoutPlacesEveryOffsetOfLongStyledLinesByTheWidthsBeforeIt)
{
    std::mt19937 random(7);
    // Few returns, so that lines run past many of the widths that a layout keeps.
    const std::u16string_view alphabet = u"aW i\u0301-\u200Bé\U0001F600\rxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
    for (int round = 0; round < 100; ++round) {
        StyledText text;
        std::u16string characters;
        const size_t length = std::uniform_int_distribution<size_t>(0, 1500)(random);
        // Single UTF-16 units are picked, so the two halves of the emoji can turn up apart or in
        // the wrong order.
        while (characters.size() < length)
            characters += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        text.Replace(kWholeText, characters, {});
        for (int i = 0; i < 6; ++i) {
            const int32_t start = std::uniform_int_distribution<int32_t>(0, int32_t(length))(random);
            const int32_t end = std::uniform_int_distribution<int32_t>(start, int32_t(length))(random);
            text.SetStyle({start, end}, kStyleSize | kStyleFace,
                          {.size = int16_t(9 + 3 * i), .face = uint8_t(i % 2 ? kFaceBold : kFacePlain)});
        }
        // The choices repeat every 3, 4 and 5 rounds, which share no factor, so each mix of
        // wrapping, justification and echo turns up within the first 60 rounds.
        const LayoutOptions options{.width = std::uniform_int_distribution<int32_t>(1, 900)(random),
                                    .wrap = round % 3 != 0,
                                    .justification = int16_t(round % 4),
                                    .echo = round % 5 == 4 ? kBulletCharacter : u'\0'};
        const TextLayout layout(text, {}, options);

        // What each offset has before it, character by character.
        std::vector<int64_t> before{0};
        // Entry i is the summed width of the characters ahead of offset i, so there is one entry
        // more than characters: widths 5 and 7 give 0, 5, 12. The width of a stretch is then the
        // difference of two entries.
        text.ForEachRun({0, text.GetLength()}, [&](TextRange piece, const CharStyle& style) {
            for (int32_t i = piece.start; i < piece.end; ++i) {
                const char16_t shown = options.echo ? options.echo : characters[i];
                before.push_back(before.back() + TextWidth({&shown, 1}, style.ToTextStyle()));
            }
        });
        // The lines by the rule of text boxes, character by character.
        const std::u16string shown = options.echo ? std::u16string(characters.size(), options.echo) : characters;
        std::vector<std::pair<int32_t, int64_t>> lines;
        // The bound includes the size itself, so an empty text has one line, and "ab" with a
        // return after it has lines at 0 and 3, the second one empty.
        for (size_t start = 0; start <= shown.size();) {
            const size_t end = std::min(shown.find(u'\r', start), shown.size());
            size_t lineStart = start;
            do {
                const std::u16string_view rest = std::u16string_view(shown).substr(lineStart, end - lineStart);
                // The widths are asked for by position within the rest, hence the shift by
                // lineStart. A rest that is not empty must yield at least one character even at
                // width 1, or the loop would not end.
                const size_t length =
                    options.wrap ? FirstLineLength(
                        rest, options.width,
                        [&](size_t i) { return int32_t(before[lineStart + i + 1] - before[lineStart + i]); })
                                 : rest.size();
                // Spaces where a line wraps do not count towards its width, but those at the end
                // of a paragraph do. If "ab  cd" breaks after 4, the last other character is at 1,
                // so 2 are counted. A line of nothing but spaces gives npos, and npos + 1 wraps
                // round to 0.
                const size_t inked = length < rest.size() ? rest.find_last_not_of(u' ', length - 1) + 1 : length;
                lines.emplace_back(int32_t(lineStart), before[lineStart + inked] - before[lineStart]);
                lineStart += length;
            } while (lineStart < end);
            start = end + 1;
        }
        ASSERT_EQ(size_t(layout.GetLineCount()), lines.size()) << round;
        for (int32_t index = 0; index < layout.GetLineCount(); ++index) {
            const LayoutLine line = layout.GetLine(index);
            ASSERT_EQ(std::pair(line.start, int64_t(line.width)), lines[size_t(index)]) << round << ": line " << index;
            for (int32_t offset = line.start; offset <= layout.GetLineLimit(index); ++offset) {
                ASSERT_EQ(layout.XOfOffset(index, offset), line.left + before[offset] - before[line.start])
                    << round << ": line " << index << ", offset " << offset;
            }
            for (int32_t x = -5; x < line.width + 20; x += 3) {
                const int64_t target = before[line.start] + x - line.left;
                auto nearest = std::lower_bound(before.begin() + line.start, before.begin() + line.end, target);
                // The search gave the first offset at or past the point; the one before it wins
                // only if strictly nearer. Between edges at 0 and 10, a point at 4 goes to 0 and
                // one at 5 to 10.
                if (nearest != before.begin() + line.start && target - nearest[-1] < *nearest - target)
                    --nearest;
                // The offsets around a character without width share one position, and the last of
                // them is the answer.
                while (nearest != before.begin() + line.end && nearest[1] == *nearest)
                    ++nearest;
                ASSERT_EQ(layout.OffsetAt(index, x), nearest - before.begin())
                    << round << ": line " << index << ", x " << x;
            }
        }
    }
}

TEST(TextEngineTest, StylesFollowTheirCharactersAndTheTypingStyleTheCaret)
{
    MultilingualText text({0, 0, 200, 50}, Lines::kMultiple);
    text.SetText(u"abcd");
    const int32_t plainHeight = text.GetTextBounds().Height();
    text.SetStyle(kWholeText, kStyleAddFace, {.face = kFaceItalic});
    text.SetStyle({1, 3}, kStyleAddFace | kStyleSize, {.size = 24, .face = kFaceBold});
    EXPECT_GT(text.GetTextBounds().Height(), plainHeight);
    const StyleSummary whole = text.GetStyle(kWholeText);
    // Face and size are not continuous because only "bc" has bold and 24. Italic is common to all
    // four characters; bold, which only some have, is reported as mixed.
    EXPECT_EQ(whole.continuous, kWholeStyle & ~kStyleFace & ~kStyleSize);
    EXPECT_EQ(whole.mixedFace, kFaceBold);
    EXPECT_EQ(whole.style.face, kFaceItalic);

    text.Select(3, 3);
    Type(text, u"x");
    // The selection is empty, so this changes no character, only the style that the next typed one
    // gets. The x took bold from the c before it; the y comes out italic at 24.
    text.SetStyle(text.GetSelection(), kStyleRemoveFace, {.face = kFaceBold});
    Type(text, u"y");
    EXPECT_EQ(text.GetStyle({1, 4}).style.face, kFaceBold | kFaceItalic);
    EXPECT_EQ(text.GetStyle({4, 5}).style, (CharStyle{.size = 24, .face = kFaceItalic}));
}

TEST(TextEngineTest, ComposingJoinsMarksWhereTheyLieAndKeepsStylesAndSelection)
{
    MultilingualText text({0, 0, 200, 50}, Lines::kMultiple);
    text.SetStyle(kWholeText, kStyleFace, {.face = kFaceBold});
    text.ReplaceSelection(u"e\u0301");
    text.SetStyle({2, 2}, kStyleFace, {.face = kFacePlain});
    text.ReplaceSelection(u"a");
    text.SetStyle({3, 3}, kStyleFace, {.face = kFaceItalic});
    text.ReplaceSelection(u"\u0301\u0301z");
    text.Select(1, 5);
    EXPECT_TRUE(text.ComposeText());
    // Six units become four: the a joins one of the two marks behind it, and the other stays. The
    // selection keeps its numbers and is cut to the new length, so 1 to 5 becomes 1 to 4. The
    // joined letter has the plain style of its base, not the italic of its mark.
    EXPECT_EQ(text.GetText(), u"éá\u0301z");
    EXPECT_EQ(text.GetSelection(), (TextRange{1, 4}));
    EXPECT_EQ(text.GetStyle({0, 1}).style.face, kFaceBold);
    EXPECT_EQ(text.GetStyle({1, 2}).style.face, kFacePlain);
    EXPECT_EQ(text.GetStyle({2, 4}).style.face, kFaceItalic);
    EXPECT_FALSE(text.ComposeText());
    // Composing adds no step of its own, so one undo goes back past it to before the last
    // insertion.
    text.Undo();
    EXPECT_EQ(text.GetText(), u"e\u0301a");
}

TEST(TextEngineTest, KeysEditAndUndoTakesBackARunOfTyping)
{
    MultilingualText text({0, 0, 200, 20}, Lines::kSingle);
    text.SetText(u"one \U0001F600\rsecond line");
    // Only the part before the return is in this single line field. The first key goes to the end,
    // and the second deletes both units of the emoji at once.
    Type(text, u"\x04\x08"
               u"two");
    EXPECT_EQ(text.GetText(), u"one two");
    Type(text, u"\x1C", kShiftModifier | kOptionModifier);
    EXPECT_EQ(text.GetSelection(), (TextRange{4, 7}));
    EXPECT_FALSE(text.KeyDown(u'\r', 0));
    EXPECT_FALSE(text.KeyDown(u'a', kCommandModifier));

    // The letters of "two" are one step and the deletion before them another. Setting the text is
    // none, so nothing is left after two.
    text.Undo();
    EXPECT_EQ(text.GetText(), u"one ");
    text.Undo();
    EXPECT_EQ(text.GetText(), u"one \U0001F600");
    EXPECT_FALSE(text.CanUndo());
    text.Redo();
    text.SetReadOnly(true);
    Type(text, u"x\x08\x08");
    EXPECT_EQ(text.GetText(), u"one ");
}

/// The field's undo as it was when each step kept the whole text: the reference for the steps that keep only what
/// their edit replaced.
struct WholeTextUndo {
    struct State {
        std::u16string text;
        int32_t anchor = 0;
        int32_t caret = 0;
        bool operator==(const State&) const = default;
    };

    void Edit(TextRange range, std::u16string_view text)
    {
        const int32_t length = int32_t(now.text.size());
        range.start = std::clamp(range.start, 0, length);
        range.end = std::clamp(range.end, range.start, length);
        if (range.IsEmpty() && text.empty())
            return;
        const bool typed = text.size() == 1;
        // One more unit typed exactly where the last one ended joins its step, so nothing is
        // saved. Typing a at 0 into an empty text saves that text and sets typingEnd to 1; b at 1
        // then saves nothing, and one undo takes back both. An empty typingEnd equals no position,
        // so it starts a new step.
        if (!typed || !range.IsEmpty() || typingEnd != range.start)
            undo.push_back(now);
        redo.clear();
        now.text.replace(range.start, range.Length(), text);
        now.anchor = now.caret = range.start + int32_t(text.size());
        typingEnd = typed ? std::optional(now.caret) : std::nullopt;
    }
    void Compose()
    {
        const std::u16string composed = platform::Compose(now.text);
        if (composed == now.text)
            return;
        // The offsets are not mapped to the composed text, only cut to its length, and the lower
        // one becomes the anchor. No state is saved, so composing belongs to the step before it.
        const int32_t start = std::min(now.anchor, now.caret);
        const int32_t end = std::max(now.anchor, now.caret);
        now.text = composed;
        now.anchor = std::min(start, int32_t(composed.size()));
        now.caret = std::min(end, int32_t(composed.size()));
        typingEnd.reset();
    }
    // Undo and redo are the same move with the stacks exchanged. The present state must go onto
    // the other stack before it is overwritten.
    void Revert(std::vector<State>& from, std::vector<State>& to)
    {
        if (from.empty())
            return;
        to.push_back(now);
        now = from.back();
        from.pop_back();
        typingEnd.reset();
    }

    State now;
    std::vector<State> undo;
    std::vector<State> redo;
    std::optional<int32_t> typingEnd;
};

TEST(TextEngineTest, UndoAndRedoOfEditsAndJoinedMarksGiveBackEachTextAsItWas)
{
    const std::u16string_view letters = u"ae o\u0301\u0302\u0308\r";
    std::mt19937 random(27);
    const auto pick = [&](int32_t most) { return int32_t(random() % uint32_t(most + 1)); };
    for (int32_t round = 0; round < 40; ++round) {
        MultilingualText text({0, 0, 80, 40}, Lines::kMultiple);
        WholeTextUndo model;
        for (int32_t op = 0; op < 60; ++op) {
            const int32_t length = text.GetLength();
            switch (pick(6)) {
            case 0:
            case 1: {
                std::u16string inserted(size_t(pick(4)), u' ');
                for (char16_t& c : inserted)
                    c = letters[size_t(pick(int32_t(letters.size()) - 1))];
                const int32_t start = pick(length);
                const TextRange range{start, start + pick(std::min(3, length - start))};
                text.Replace(range, inserted);
                model.Edit(range, inserted);
                break;
            }
            case 2: {
                // Typing where the caret is, which goes on with the last step while it follows it.
                const char16_t key = letters[size_t(pick(int32_t(letters.size()) - 2))];
                const TextRange range = text.GetSelection();
                text.KeyDown(key, 0);
                model.Edit(range, {&key, 1});
                break;
            }
            case 3:
                text.ComposeText();
                model.Compose();
                break;
            case 4:
                text.Undo();
                model.Revert(model.undo, model.redo);
                break;
            case 5:
                text.Redo();
                model.Revert(model.redo, model.undo);
                break;
            default: {
                const int32_t anchor = pick(length);
                text.Select(anchor, anchor);
                // Moving the caret leaves typingEnd alone: a letter typed after coming back to
                // that place still joins the last step.
                model.now.anchor = model.now.caret = anchor;
                break;
            }
            }
            const WholeTextUndo::State shown{std::u16string(text.GetText()), text.GetAnchor(), text.GetCaret()};
            ASSERT_EQ(shown, model.now) << "round " << round << ", edit " << op;
        }
    }
}

TEST(TextEngineTest, ALongLineScrollsToItsCaretAndBack)
{
    const Rect box = MakeRect(0, 0, 60, 20);
    MultilingualText text(ToBox(box), Lines::kSingle);
    text.ReplaceSelection(std::u16string(20000, u'W'));
    // The line is scrolled until the caret touches the right edge of the box, and the dark pixel
    // looked for below shows that letters are still drawn this far along.
    EXPECT_EQ(text.GetCaretBox(kEndOfText).right, 60);
    const OwnedPort world(NewGWorld(box));
    const PortScope port(world.get());
    text.Draw();
    EXPECT_TRUE(std::ranges::any_of(GetPortPixels(world.get()), [](uint32_t pixel) { return (pixel & 0xFF) < 0x80; }));

    text.Replace({2, kEndOfText}, {});
    EXPECT_EQ(text.GetCaretBox(0).left, 0);
}

TEST(TextEngineTest, ASecretIsMeasuredAsBulletsAndNeverCopied)
{
    MultilingualText text({0, 0, 200, 20}, Lines::kSingle);
    text.SetText(u"iii");
    text.SetEcho(kBulletCharacter);
    EXPECT_EQ(text.GetTextBounds().Width(), TextWidth(u"•••", CharStyle{}.ToTextStyle()));
    // The scrap is emptied first, so text found after the copy could not be left over from before.
    ClearCurrentScrap();
    text.SelectAll();
    text.Copy();
    EXPECT_FALSE(GetScrapText());
}

} // namespace
} // namespace platform
