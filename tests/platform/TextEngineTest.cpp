#include "platform/clipboard/Clipboard.h"
#include "platform/textedit/ClassicText.h"
#include "platform/textedit/MultilingualText.h"

#include <gtest/gtest.h>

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
        for (int32_t offset = 0; offset <= 17; ++offset) {
            const Box caret = text.GetCaretBox(offset);
            if (justification == kJustifyLeft) {
                EXPECT_EQ(text.PointToOffset(caret.left, caret.top), offset);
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
    EXPECT_EQ(whole.continuous, kWholeStyle & ~kStyleFace & ~kStyleSize);
    EXPECT_EQ(whole.mixedFace, kFaceBold);
    EXPECT_EQ(whole.style.face, kFaceItalic);

    text.Select(3, 3);
    Type(text, u"x");
    text.SetStyle(text.GetSelection(), kStyleRemoveFace, {.face = kFaceBold});
    Type(text, u"y");
    EXPECT_EQ(text.GetStyle({1, 4}).style.face, kFaceBold | kFaceItalic);
    EXPECT_EQ(text.GetStyle({4, 5}).style, (CharStyle{.size = 24, .face = kFaceItalic}));
}

TEST(TextEngineTest, KeysEditAndUndoTakesBackARunOfTyping)
{
    MultilingualText text({0, 0, 200, 20}, Lines::kSingle);
    text.SetText(u"one \U0001F600\rsecond line");
    Type(text, u"\x04\x08"
               u"two");
    EXPECT_EQ(text.GetText(), u"one two");
    Type(text, u"\x1C", kShiftModifier | kOptionModifier);
    EXPECT_EQ(text.GetSelection(), (TextRange{4, 7}));
    EXPECT_FALSE(text.KeyDown(u'\r', 0));
    EXPECT_FALSE(text.KeyDown(u'a', kCommandModifier));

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

TEST(TextEngineTest, ALongLineScrollsToItsCaretAndBack)
{
    const Rect box = MakeRect(0, 0, 60, 20);
    MultilingualText text(ToBox(box), Lines::kSingle);
    text.ReplaceSelection(std::u16string(20000, u'W'));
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
    ClearCurrentScrap();
    text.SelectAll();
    text.Copy();
    EXPECT_FALSE(GetScrapText());
}

} // namespace
} // namespace platform
