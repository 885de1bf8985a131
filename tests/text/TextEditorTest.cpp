/*
 * Drives a text editor, its input filters, an edit box and an editable drop-down as a user would,
 * and checks text, selection, pixels, beeps and sent commands. Put gives the editor its text at
 * once, while keys and clicks queued through InputScript take effect in Play, so checks on them
 * come after a Play. DoCommand, Select and Press act directly on the control, which is why queued
 * input has to be played before they are used. The fixtures derived from EditorTest add a filter
 * pattern or a control built from a byte record.
 */
#include "platform/base/System.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/graphics/Drawing.h"
#include "platform/graphics/Text.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/text/EditorTest.h"
#include "text/filters/NumericInputFilters.h"
#include "text/filters/VCompositeInputFilter.h"
#include "ui/controls/VEditBox.h"
#include "ui/controls/VTextDropDown.h"
#include "ui/events/VKeySwitch.h"

namespace {

using namespace platform;
using Ends = std::pair<int32_t, int32_t>;

// Click positions are worked out from this width, so the font and size here have to match what the
// editor draws with.
int32_t WidthOf(std::u16string_view text)
{
    return TextWidth(text, {kApplicationFont, 12});
}

// Counts only pixels of exactly the highlight colour; blended edge pixels don't match, but one
// plain pixel is enough.
bool HasHighlight(const std::vector<uint32_t>& pixels)
{
    return std::ranges::count(pixels, PackColor(kDefaultHiliteColor)) > 0;
}

TEST_F(EditorTest, TypingWrapsScrollsAndShowsCaretAndSelection)
{
    InputScript().Type(u"The quick brown fox jumps over the lazy dog, then naps in the sun.");
    Play();
    EXPECT_TRUE(fEditor->HasChanged());
    // An assertion, not an expectation, because the next line reads the first element.
    ASSERT_GE(fEditor->fBreaks.size(), 3u);
    EXPECT_EQ(fEditor->fBreaks[0], Ends(1, 2));
    // Typing leaves the caret at the end, so the view has to be scrolled to the very bottom.
    EXPECT_EQ(fEditor->GetVirtualY(), fEditor->GetVirtualHeight() - fEditor->GetHeight());
    EXPECT_GT(fEditor->GetVirtualY(), 0);

    const auto withCaret = PixelsOf(*fEditor);
    // Waiting just over one caret period makes the caret blink, and that alone has to change the
    // picture.
    InputScript().Wait(GetCaretTime() + 2);
    Play();
    EXPECT_NE(PixelsOf(*fEditor), withCaret);
    EXPECT_FALSE(HasHighlight(withCaret));
    InputScript().Key(kUpArrowKey, kShiftModifier);
    Play();
    EXPECT_TRUE(HasHighlight(PixelsOf(*fEditor)));

    InputScript().Key(kPageUpKey);
    Play();
    EXPECT_EQ(fEditor->GetVirtualY(), 0);
}

TEST_F(EditorTest, TheMouseSelectsBetweenGlyphsByWordsAndBeyondTheView)
{
    Put(u"illW ill\r2\r3\r4\r5\r6\r7");
    // The first two clicks fall inside the W: 3 pixels past its left edge gives offset 3, 3 pixels
    // before its right edge gives 4. The third, at 90, is beyond the line's end and gives 8, just
    // before the return. The wait keeps successive clicks from joining into a double click.
    for (const auto& [x, offset] : {Ends(WidthOf(u"ill") + 3, 3), Ends(WidthOf(u"illW") - 3, 4), Ends(90, 8)}) {
        InputScript().Click(At(*fEditor, 1 + x, 6)).Wait(GetDblTime());
        Play();
        EXPECT_EQ(Selection(), Ends(offset, offset));
    }
    InputScript().DoubleClick(At(*fEditor, WidthOf(u"illW") - 1, 6));
    Play();
    EXPECT_EQ(Selection(), Ends(0, 4));

    // The button is held below the view long enough for the text to scroll, so the selection runs
    // to the end of the text. Selecting alone must not count as a change.
    InputScript().MoveTo(At(*fEditor, 1, 6)).Press().MoveTo(At(*fEditor, 50, 60)).Wait(20).Release();
    Play();
    EXPECT_EQ(Selection(), Ends(0, fEditor->GetTextLength()));
    EXPECT_GT(fEditor->GetVirtualY(), 0);
    EXPECT_FALSE(fEditor->HasChanged());
}

TEST_F(EditorTest, ArrowsMoveAndExtend)
{
    // The lines start at offsets 0, 4 and 8. Home goes from 5, the second column of "456", to 1,
    // the same column of "123". With Shift, the starting offset stays fixed while the other end
    // moves, even across it: from 5, Up gives {1, 5}, the first Down returns to 5 and the second
    // gives {5, 9}.
    const struct {
        Ends from;
        std::vector<VirtualKey> keys;
        EventModifiers modifiers;
        Ends to;
    } cases[] = {
        {{1, 2}, {kRightArrowKey}, 0, {3, 3}},
        {{0, 2}, {kLeftArrowKey}, 0, {0, 2}},
        {{5, 5}, {kHomeKey}, 0, {1, 1}},
        {{5, 5}, {kEndKey, kEndKey}, 0, {11, 11}},
        {{5, 5}, {kRightArrowKey, kRightArrowKey, kLeftArrowKey}, kShiftModifier, {5, 6}},
        {{5, 5}, {kLeftArrowKey, kLeftArrowKey, kRightArrowKey}, kShiftModifier, {4, 5}},
        {{5, 5}, {kUpArrowKey}, kShiftModifier, {1, 5}},
        {{5, 5}, {kUpArrowKey, kDownArrowKey, kDownArrowKey}, kShiftModifier, {5, 9}},
    };
    Put(u"123\r456\r789");
    for (const auto& [from, keys, modifiers, to] : cases) {
        fEditor->Select(from.first, from.second);
        for (const VirtualKey key : keys)
            InputScript().Key(key, modifiers);
        Play();
        EXPECT_EQ(Selection(), to) << from.first << ' ' << keys.size();
    }
    // The last case left {5, 9} selected, so Return puts one return in place of "56\r7", and
    // "123\r4\r89" remains.
    InputScript().Key(kReturnKey).Key(kEscapeKey);
    Play();
    EXPECT_EQ(Shown(), "123\r4\r89");
    EXPECT_FALSE(fEditor->HasChanged());
}

TEST_F(EditorTest, LongTextIsKeptWholeAndTakesNoMoreTyping)
{
    // The length is beyond what 16 bits can count. Selecting all then gives 70000, not 70001,
    // which shows that the typed y was refused.
    Put(std::u16string(70000, u'x'));
    InputScript().Type(u"y");
    Play();
    fEditor->DoCommand(nullptr, kSelectAllCommand, 0);
    EXPECT_EQ(Selection(), Ends(0, 70000));
    EXPECT_EQ(fEditor->GetVirtualHeight(), 32700);
    EXPECT_EQ(fEditor->GetEditCommandsStatus(), 60);
    Put(u"");
    EXPECT_EQ(fEditor->GetEditCommandsStatus(), 16);
    EXPECT_EQ(fEditor->GetTextCursorPos(), 17);
}

TEST_F(EditorTest, APasteTakesWhatTypingCouldHoldAndBeepsAtWhatItLeaves)
{
    constexpr int32_t kMost = VTextEditor::kMostTypedCharacters;
    const auto repeated = [](std::u16string_view piece, size_t times) {
        std::u16string text;
        for (size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    // The limit is on the whole text after the paste, not on the pasted piece: "ab" with the caret
    // between its letters has room for kMost - 2 more. Replacing all of an overlong text is fine,
    // but taking 5 characters out of kMost + 10 still leaves kMost + 5, so nothing goes in and the
    // selected characters stay. A cut or refused paste beeps once, however much is left out.
    const struct Case {
        std::u16string before;
        Ends selection;
        std::u16string pasted;
        std::u16string after;
        int32_t beeps;
    } cases[] = {
        {u"ab", {1, 1}, repeated(u"x", 1 << 20), u"a" + repeated(u"x", kMost - 2) + u"b", 1},
        // A letter keeps its mark at the cut.
        {u"ab", {1, 1}, repeated(u"e\u0301", kMost), u"a" + repeated(u"é", kMost - 2) + u"b", 1},
        {u"ab", {0, 2}, repeated(u"line\r", 100), repeated(u"line\r", 100), 0},
        {repeated(u"y", kMost), {kMost, kMost}, u"z", repeated(u"y", kMost), 1},
        {repeated(u"y", kMost + 10), {0, kMost + 10}, u"short", u"short", 0},
        {repeated(u"y", kMost + 10), {5, 10}, u"zz", repeated(u"y", kMost + 10), 1},
    };
    // The faces that the pastes' letters are drawn with are read before the watch: a face's first reading makes sure
    // of room for it, a block as large as the face's file, and that is not what a paste holds.
    Put(u"a\u00e9b");
    for (const Case& c : cases) {
        Put(c.before);
        fEditor->Select(c.selection.first, c.selection.second);
        PutScrapFlavor(kScrapFlavorUnicode, {reinterpret_cast<const char*>(c.pasted.data()), c.pasted.size() * 2});
        // Throws away beeps from earlier steps, so that the count below belongs to this paste
        // alone.
        TakeBeepCount();
        const test::AllocationWatch watch;
        fEditor->DoCommand(nullptr, kPasteCommand, 0);
        if (test::AllocationWatch::IsAvailable()) {
            // The first paste has 1 << 20 characters of two bytes each, so holding even one full
            // copy of it would break this bound.
            EXPECT_LT(watch.GetMostHeld(), 1 << 20) << c.pasted.size();
        }
        VText shown;
        fEditor->GetUnfilteredText(shown);
        // Compared inside EXPECT_TRUE so that a failure prints lengths instead of the huge texts.
        EXPECT_TRUE(shown.ToUTF16() == c.after) << c.pasted.size() << ": " << shown.GetLength();
        EXPECT_EQ(TakeBeepCount(), c.beeps) << c.pasted.size();
    }

    // Mac Roman alone.
    Put(u"");
    // Without this, the Unicode flavour from the last case would still be there to paste from.
    ClearCurrentScrap();
    // The byte 0x8E is é in Mac Roman. Five more than the limit are offered, so five are dropped
    // with a single beep.
    PutScrapFlavor(kScrapFlavorText, std::string(kMost + 5, '\x8E'));
    fEditor->DoCommand(nullptr, kPasteCommand, 0);
    std::string accents;
    for (int32_t i = 0; i < kMost; ++i)
        accents += "é";
    EXPECT_TRUE(Shown() == accents) << Shown().size();
    EXPECT_EQ(TakeBeepCount(), 1);
}

TEST_F(EditorTest, AnInactiveEditorBoundsAndKeepsItsSelection)
{
    Put(u"abcdefg");
    fEditor->DoLoseFocus(nullptr);
    fEditor->Select(50, 60);
    EXPECT_EQ(Selection(), Ends(7, 7));
    // Without focus, the new range is remembered but not yet reported; it appears once the editor
    // has both focus and the foreground.
    fEditor->Select(0, 5);
    EXPECT_EQ(Selection(), Ends(7, 7));
    fEditor->DoTakeFocus();
    fEditor->DoForeGroundChildren(true);
    EXPECT_EQ(Selection(), Ends(0, 5));
}

class FilterTest : public EditorTest {
protected:
    void Use(const char* pattern) { fEditor->SetInputFilter(std::make_unique<VCompositeInputFilter>(VText(pattern))); }

    // Reads the text through the filter, so a pattern's fixed characters can be missing from it
    // though Shown has them: "123-4567" reads as "1234567".
    std::string Value() const
    {
        VText text;
        fEditor->GetText(text);
        return text.ToUTF8();
    }

    // Bypasses the input queue so that the caller gets the KeyResult, which tells whether the key
    // should move on to a neighbouring field.
    KeyResult Press(char16_t character, KeyCode code = kKeyNone)
    {
        VKeySwitch key(character, code, 0);
        return fEditor->DoKey(key);
    }
};

TEST_F(FilterTest, PatternsShowAndReadValues)
{
    // A refused character leaves a blank in a pattern with places, so "a5" in "&9##" gives "_5",
    // but it simply vanishes where there are none, so "a12" in "&9" gives "12". Characters beyond
    // the last place are dropped.
    const struct {
        const char* pattern;
        const char16_t* value;
        const char *shown, *read;
    } cases[] = {
        {"###-####", u"123456789", "123-4567", "1234567"},
        {"&9##", u"a5", "_5", "_5"},
        {"!*###", u"", "***", "***"},
        {"&9", u"a12", "12", "12"},
        {"", u"é!", "é!", "é!"},
        {"~\"a;b;0-3;x-\"#####", u"bc3x-", "b_3x_", "b_3x_"},
        {"&A#@\"&a#&\"\"#!", u"Xyz", "X@\"y_", "Xy_"},
        {"&\"1-", u"12", "1", "1"},
    };
    for (const auto& [pattern, value, shown, read] : cases) {
        Use(pattern);
        Put(value);
        EXPECT_EQ(Shown(), shown) << pattern;
        EXPECT_EQ(Value(), read) << pattern;
    }
    Use("###-####");
    fEditor->SetUnfilteredText(VText("12"), true);
    EXPECT_EQ(Value(), "12");
}

TEST_F(FilterTest, ATemplateIsFilledInAndStaysInShape)
{
    Use("&9###-####");
    Put(u"");
    EXPECT_EQ(Shown(), "___-____");
    EXPECT_EQ(Press(0, kKeyLeft), KeyResult::kLeaveBackward);
    // The a and x are refused without using up a place, so six digits go in and one place is left.
    // The 7 pressed below fills it, which is what makes the key report leaving forward.
    InputScript().Type(u"1a23x456");
    Play();
    EXPECT_EQ(Press(u'7'), KeyResult::kLeaveForward);
    EXPECT_EQ(Value(), "1234567");

    // Deleting blanks a place instead of closing the gap. Backspace after the 3 blanks it and
    // selects the 2, which the 9 replaces; forward delete then clears the blank place and steps
    // over the hyphen, so the 0 replaces the 4.
    fEditor->Select(3, 3);
    Press(0, kKeyBackspace);
    EXPECT_EQ(Shown(), "12_-4567");
    EXPECT_EQ(Selection(), Ends(1, 2));
    Press(u'9');
    Press(0, kKeyForwardDelete);
    Press(u'0');
    EXPECT_EQ(Shown(), "19_-0567");
    InputScript().Click(At(*fEditor, 1 + WidthOf(u"19_-"), 6));
    Play();
    EXPECT_EQ(Selection(), Ends(4, 5));
}

TEST_F(FilterTest, NumbersHaveTheirSignFirstAndSeparatorsLater)
{
    // Offers each of the five characters at one position and returns those the filter accepts, in
    // the same order.
    const auto allowed = [](const VInputFilter& filter, int32_t position) {
        std::string characters = "5-,.e";
        std::erase_if(characters, [&](char c) { return !filter._IsCharAllowed(c, position); });
        return characters;
    };
    EXPECT_EQ(allowed(VIntegerInputFilter(), 0), "5-");
    EXPECT_EQ(allowed(VPositiveIntegerInputFilter(), 1), "5,");
    EXPECT_EQ(allowed(VPositiveRealInputFilter(), 0), "5");
    EXPECT_EQ(allowed(VRealInputFilter(), 1), "5,.");
}

class EditFieldTest : public EditorTest {
protected:
    static constexpr int32_t kCommand = 100;
    static constexpr size_t kFilterOffset = 54;

    // The filter kind has to sit at byte kFilterOffset, so zeros fill the record up to there; the
    // header must not be longer than that, or the unsigned subtraction would wrap. The value is
    // set after the box is built, so that the box shows 42.
    VEditBox* MakeBox(InputFilterKind filter)
    {
        ByteWriter record = Header(kCommand, 10, 10, 120, 22);
        record.Zeros(kFilterOffset - record.Size()).I16(int16_t(filter));
        auto* box = Build<VEditBox>(kEditBoxRecord, record);
        Command(kCommand).SetString(nullptr, VText("42"), RedrawMode::kInvalidate);
        return box;
    }
};

TEST_F(EditFieldTest, ANumericBoxTakesEachDigitOnceAndUndoesToItsValue)
{
    VEditBox* box = MakeBox(InputFilterKind::kInteger);
    box->AskFocus();
    // The x and the second minus are refused, leaving "-123"; Left and Backspace take out the 2,
    // and Return sends -13. The 9 comes after that and is not sent.
    InputScript().Type(u"-1x2-3").Key(kLeftArrowKey).Key(kBackspaceKey).Key(kReturnKey).Type(u"9");
    Play();
    EXPECT_EQ(fPanel->fSent, std::vector<std::string>{"100=-13"});

    // Undo drops the 9 and brings back -13, so the second Return finds nothing new to send.
    box->DoCommand(nullptr, kUndoCommand, 0);
    InputScript().Key(kReturnKey);
    Play();
    EXPECT_EQ(fPanel->fSent.size(), 1u);
}

TEST_F(EditFieldTest, TheTextStaysWhereItWasWhenEditingStarts)
{
    VEditBox* box = MakeBox(InputFilterKind::kNone);
    // Gives the positions of the first and last dark pixels, which move if the text shifts. It
    // needs at least one dark pixel.
    const auto inked = [&] {
        std::vector<size_t> dark;
        for (size_t i = 0; const uint32_t pixel : PixelsOf(*box)) {
            if (++i; (pixel & 0xFF) < 0x80)
                dark.push_back(i);
        }
        return std::pair(dark.at(0), dark.back());
    };
    Play();
    const auto atRest = inked();
    box->AskFocus();
    Play();
    // Makes sure that editing has really begun; otherwise the comparison below would pass on an
    // unchanged picture.
    EXPECT_TRUE(HasHighlight(PixelsOf(*box)));
    EXPECT_EQ(inked(), atRest);
}

TEST_F(EditFieldTest, AComboBoxIsEditedWhereItIsClicked)
{
    ByteWriter record = Header(kCommand, 10, 10, 140, 22).Zeros(38).Text("TEXT").U8(0).U8(0x80).I16(1);
    auto* combo = Build<VTextDropDown>(kDropDownRecord, record.I16(0).PString("Birch", 64));
    combo->SetFocusable(true);
    Command(kCommand).SetString(nullptr, VText("Birch"), RedrawMode::kInvalidate);
    // The wait keeps the two clicks from counting as a double click, which could select the word.
    // The caret ends up after "Birch", so "es" is added to it.
    InputScript().Click(At(*combo, 100, 10)).Wait(GetDblTime()).Click(At(*combo, 100, 10)).Type(u"es").Key(kReturnKey);
    Play();
    EXPECT_EQ(fPanel->fSent, std::vector<std::string>{"100=Birches"});
}

TEST_F(EditFieldTest, TheClipboardCarriesAccentsBothWays)
{
    Put(u"crème brûlée\rsecond line");
    fEditor->DoCommand(nullptr, kSelectAllCommand, 0);
    fEditor->DoCommand(nullptr, kCutCommand, 0);
    VEditBox* box = MakeBox(InputFilterKind::kNone);
    box->AskFocus();
    // The box takes only the first of the two cut lines, and it replaces the 42.
    box->DoCommand(nullptr, kPasteCommand, 0);
    InputScript().Type(u" ñ").Key(kReturnKey);
    Play();
    EXPECT_EQ(TextOf(kCommand), "crème brûlée ñ");

    box->DoCommand(nullptr, kSelectAllCommand, 0);
    box->DoCommand(nullptr, kCopyCommand, 0);
    // The cut left the editor empty, so it now holds just what the box copied.
    fEditor->DoCommand(nullptr, kPasteCommand, 0);
    EXPECT_EQ(Shown(), "crème brûlée ñ");
    fEditor->AskFocus();
    fEditor->Select(3, 9);
    Play();
    test::KeepPictureOfScreen("editing");
}

} // namespace
