/*
 * Drives the native text editor through a VFrameTextEdit on a test panel and checks its text,
 * selection, focus, undo, styles, drawing, and drag and drop. InputScript queues keys and mouse
 * moves, which take effect once Play or an event loop takes them, so results are checked after
 * that. The clipboard tests put a flavor on the scrap first and then paste. The tests that bound
 * memory start an AllocationWatch after their setup, so that only the editor's own work is
 * measured, and skip themselves where allocations can't be seen.
 */
#include "core/strings/VString.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/graphics/Drawing.h"
#include "platform/graphics/Text.h"
#include "platform/intl/Composition.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/ui/ControlsTest.h"
#include "text/native/VFrameTextEdit.h"
#include "ui/controls/VEditBox.h"
#include "ui/drag/VDragDropDragger.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"
#include "wire/Selectors.h"

#include <cstring>

namespace {

using namespace platform;
using Ends = std::pair<int32_t, int32_t>;

// Has the layout of the window property that CountOfWindow reads: the number of editors in the
// window, then the installed handler, or 0 for none. The bytes are copied straight in, so size and
// order of the fields must match the property.
struct WindowCount {
    int32_t count;
    uint32_t handler;
};

class NativeEditTest : public ControlsTest {
protected:
    /// Visible, and enabled unless it is read-only.
    VFrameTextEdit* Make(int32_t properties, int32_t y = 10, int32_t width = 120, int32_t height = 20)
    {
        const VRect rect(10, y, width, height);
        if (!(properties & kEnteReadOnly))
            properties |= kEnteEnable;
        // The panel becomes the frame's parent, so tests don't delete what they get. One that
        // wants a frame gone earlier calls RemoveChild and then DisposeFrame.
        auto* frame = new VFrameTextEdit(fPanel, properties | kEnteVisible, &rect, nullptr);
        frame->SetFocusable(true);
        return frame;
    }

    static void Put(VFrameTextEdit& frame, std::u16string_view text)
    {
        VText value;
        value.FromUTF16(text);
        // Text set this way leaves HasChanged false, so a test can tell its setup from an edit,
        // but it does count as a step for undo.
        frame.SetText(value, false);
    }

    static std::string TextOf(const VFrameTextEdit& frame)
    {
        VText text;
        // An end of -1 stands for the end of the text.
        frame.GetText(text, 0, -1);
        return text.ToUTF8();
    }

    static Ends Selection(const VFrameTextEdit& frame)
    {
        Ends ends;
        frame.GetSelection(ends.first, ends.second);
        return ends;
    }

    WindowCount CountOfWindow() const
    {
        const auto bytes = GetWindowProperty(fWindow->GetParentMacHwnd(), FourCC("QxTX"), FourCC("CNTR"));
        // A missing property, or one of another size, leaves the count at -1, which can't be
        // mistaken for a window with no editors.
        WindowCount count{-1, 0};
        if (bytes && bytes->size() == sizeof count)
            std::memcpy(&count, bytes->data(), sizeof count);
        return count;
    }

    /// The pixels of a frame's text drawn as a box into a port of its own.
    static std::vector<uint32_t> Drawn(VFrameTextEdit& frame, const VText* text = nullptr, int32_t width = 80)
    {
        const Rect bounds = MakeRect(0, 0, width, 20);
        const GrafPtr world = NewGWorld(bounds);
        {
            // The white ground makes unpainted pixels known. The scope ends before Draw, which is
            // handed its port and must not depend on the current one.
            const PortScope port(world);
            FillRect(bounds, kWhiteColor);
        }
        // Without a text the frame draws its own; with one it draws that text in the frame's
        // style, which lets two frames be compared.
        frame.GetNative().Draw(world, bounds, text);
        const auto pixels = GetPortPixels(world);
        // Copied out before DisposeGWorld, since the pixels belong to the world.
        std::vector<uint32_t> copy(pixels.begin(), pixels.end());
        DisposeGWorld(world);
        return copy;
    }

    static int32_t RightmostInk(const std::vector<uint32_t>& pixels, int32_t width)
    {
        int32_t right = -1;
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Pixels lie row after row, so the remainder is the column: at a width of 80, index
            // 165 is column 5. The lowest byte alone is enough to tell dark text from a white
            // ground. With no ink the result stays -1.
            if ((pixels[i] & 0xFF) < 0x80)
                right = std::max(right, int32_t(i % size_t(width)));
        }
        return right;
    }
};

TEST_F(NativeEditTest, AHostKeyIsTypedOnceAfterComingBackThroughTheQueue)
{
    // The counter is live and has to be installed before the keys are typed; it is read through
    // the pointer afterwards.
    const auto posted = GetWorkbench().CountCalls(wire::kPostEvent);
    VFrameTextEdit* frame = Make(kEnteHAutoScroll);
    frame->AskFocus();
    InputScript().Type(u"abc").Key(kLeftArrowKey).Type(u"X");
    Play();
    EXPECT_EQ(TextOf(*frame), "abXc");
    // One post for each key: three letters, the arrow and the X. A key posted again on its return
    // from the queue would raise the number.
    EXPECT_EQ(*posted, 5);

    // A key that reaches the frame with no event of the host's types nothing.
    VKeySwitch loose(u'z', KeyCode{}, false, false, false);
    frame->DoKey(loose);
    EXPECT_EQ(TextOf(*frame), "abXc");
}

TEST_F(NativeEditTest, ANumericEditBoxRefusesLettersThatTheHostSends)
{
    const auto posted = GetWorkbench().CountCalls(wire::kPostEvent);
    ByteWriter record = Header(100, 10, 40, 120, 22);
    // The filter kind is read at byte 54 of the record, so the gap after the header is filled with
    // zeros.
    record.Zeros(54 - record.Size()).I16(int16_t(InputFilterKind::kInteger));
    auto* box = Build<VEditBox>(kEditBoxRecord, record);
    box->AskFocus();
    InputScript().Type(u"4a2b").Key(kReturnKey);
    Play();
    EXPECT_EQ(fPanel->fSent, std::vector<std::string>{"100=42"});
    // The refused letters are posted as well: four characters and Return make five. The filter
    // therefore acts after the trip through the queue, not before it.
    EXPECT_EQ(*posted, 5);
}

TEST_F(NativeEditTest, OnlyTheEditorThatInstalledTheHandlerRemovesIt)
{
    VFrameTextEdit* first = Make(kEnteHAutoScroll, 10);
    VFrameTextEdit* second = Make(kEnteHAutoScroll, 40);
    // Editors are counted when they are made; none has the focus yet.
    EXPECT_EQ(CountOfWindow().count, 2);
    first->AskFocus();
    second->AskFocus();
    EXPECT_FALSE(first->GetNative().IsFocused());
    EXPECT_NE(CountOfWindow().handler, 0u);

    // Losing a focus that it no longer has, the first leaves the second's handler alone.
    first->GetNative().SetFocus(false);
    InputScript().Type(u"hi");
    Play();
    EXPECT_EQ(TextOf(*second), "hi");

    // The focused editor goes, and takes its handler with it though another stays.
    fPanel->RemoveChild(second);
    DisposeFrame(second);
    EXPECT_EQ(CountOfWindow().count, 1);
    EXPECT_EQ(CountOfWindow().handler, 0u);
    // No editor has the focus now, so this key must go nowhere. Had it reached the first editor,
    // the text at the end would be "xok".
    InputScript().Type(u"x");
    Play();
    first->AskFocus();
    InputScript().Type(u"ok");
    Play();
    EXPECT_EQ(TextOf(*first), "ok");
}

TEST_F(NativeEditTest, KeysAtTheStartDeleteDirectlyAndOnlyEditsChangeTheFrame)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll);
    frame->AskFocus();
    Put(*frame, u"abcd");
    EXPECT_FALSE(frame->HasChanged());
    // Keys that only move the caret must not mark the frame as changed.
    InputScript().Key(kRightArrowKey).Key(kEndKey);
    Play();
    EXPECT_FALSE(frame->HasChanged());

    frame->Select(1, 1);
    InputScript().Key(kBackspaceKey);
    Play();
    EXPECT_EQ(TextOf(*frame), "bcd");
    EXPECT_TRUE(frame->HasChanged());
    frame->Select(0, 2);
    InputScript().Key(kBackspaceKey);
    Play();
    EXPECT_EQ(TextOf(*frame), "d");
    frame->Select(0, 0);
    // One letter is left. Forward delete takes it, the arrow has nowhere to go in an empty text,
    // and the editor must still accept the "e".
    InputScript().Key(kForwardDeleteKey).Key(kLeftArrowKey).Type(u"e");
    Play();
    EXPECT_EQ(TextOf(*frame), "e");
}

TEST_F(NativeEditTest, PropertiesFollowTheirTable)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll | kEnteReadOnly);
    NativeTextEditMac& native = frame->GetNative();
    // The native editor is asked by plain numbers and the frame by kEnte flags, so these checks
    // tie two numberings together.
    EXPECT_EQ(native.GetProperty(0), 1);
    EXPECT_EQ(native.GetProperty(14), 1);
    EXPECT_EQ(native.SetProperty(24, 1), 1);
    EXPECT_EQ(frame->GetProperty(kEnteUnnamed14), 1);
    const int32_t all = frame->GetProperties();
    EXPECT_EQ(all & (kEnteUnnamed14 | kEnteReadOnly | kEnteHAutoScroll | kEnteVisible),
              kEnteUnnamed14 | kEnteReadOnly | kEnteHAutoScroll | kEnteVisible);
    // Make adds kEnteEnable only to frames that are not read-only, so it has to be missing here.
    EXPECT_EQ(all & (kEnteMultiline | kEnteEnable | kEntePassword), 0);

    frame->AskFocus();
    InputScript().Type(u"no");
    Play();
    EXPECT_EQ(TextOf(*frame), "");
    // Enabling is enough to let the next keys in, though the frame was made read-only. It still
    // has the focus it asked for before.
    frame->SetProperty(kEnteEnable, 1);
    InputScript().Type(u"ok");
    Play();
    EXPECT_EQ(TextOf(*frame), "ok");

    // A size of 0 selects the default size, which reads back as 12.
    frame->SetFontSize(0, kEnteWholeText);
    int32_t size = 0;
    EXPECT_EQ(native.GetAllTextFont(nullptr, &size, nullptr), 0);
    EXPECT_EQ(size, 12);
    // The password property follows the font: the password font turns it on and any other font,
    // such as 3 below, turns it off.
    frame->SetFont(kPasswordFontNumber, kEnteWholeText);
    EXPECT_EQ(frame->GetProperty(kEntePassword), 1);
    frame->SetFont(3, kEnteWholeText);
    EXPECT_EQ(frame->GetProperty(kEntePassword), 0);
}

TEST_F(NativeEditTest, TextComesInAndOutWhole)
{
    VFrameTextEdit* single = Make(kEnteHAutoScroll, 10);
    VFrameTextEdit* multi = Make(kEnteMultiline | kEnteWordWrap, 40, 120, 60);
    const std::u16string twoLines = u"first\rsecond";
    // The flavor's length is in bytes, two for each UTF-16 unit. The carriage return in the text
    // is where a single-line editor stops pasting.
    PutScrapFlavor(kScrapFlavorUnicode, {reinterpret_cast<const char*>(twoLines.data()), twoLines.size() * 2});
    single->DoPaste();
    multi->DoPaste();
    EXPECT_EQ(TextOf(*single), "first");
    EXPECT_EQ(TextOf(*multi), "first\rsecond");
    EXPECT_TRUE(single->HasChanged());

    // A paste is composed: a letter and its accent become one.
    const std::u16string decomposed = u"e\u0301";
    PutScrapFlavor(kScrapFlavorUnicode, {reinterpret_cast<const char*>(decomposed.data()), decomposed.size() * 2});
    single->SelectAll();
    single->DoPaste();
    EXPECT_EQ(TextOf(*single), "\u00E9");

    // One text measured three ways: 40000 units, the same capped at 32000, and 80000 bytes at two
    // a unit.
    Put(*single, std::u16string(40000, u'x'));
    EXPECT_EQ(single->GetNative().GetTextLen(kNativeTextUnitsCapped), 32000);
    EXPECT_EQ(single->GetNative().GetTextLen(kNativeTextUnits), 40000);
    EXPECT_EQ(single->GetNative().GetTextLen(kNativeTextBytes), 80000);

    Put(*multi, u"abc");
    multi->Select(1, 1);
    // With false, only the selection goes, and an empty one removes nothing. With true, as below,
    // the whole text goes although only "b" is selected.
    multi->Clear(false);
    EXPECT_EQ(TextOf(*multi), "abc");
    multi->Select(1, 2);
    multi->Clear(true);
    EXPECT_EQ(TextOf(*multi), "");
}

TEST_F(NativeEditTest, ALinePastesTheClipboardsFirstLineWithoutACopyOfTheRest)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    VFrameTextEdit* single = Make(kEnteHAutoScroll, 10);
    // The tails take 8 and 16 MiB, yet the limit for the paste stays at 1 MiB. The cost must
    // therefore not grow with what follows the first line.
    for (const size_t tail : {size_t{4} << 20, size_t{8} << 20}) {
        std::u16string text = u"first\r";
        text.append(tail, u'\t');
        PutScrapFlavor(kScrapFlavorUnicode, {reinterpret_cast<const char*>(text.data()), text.size() * 2});
        text = {};
        single->SelectAll();
        // Starts after the clipboard has been filled, so that the scrap's own storage is not
        // charged to the paste.
        const test::AllocationWatch watch;
        single->DoPaste();
        EXPECT_LT(watch.GetTotal(), size_t{1} << 20) << tail << ": the clipboard's text copied";
        EXPECT_EQ(TextOf(*single), "first");
    }
    // Mac Roman alone.
    ClearCurrentScrap();
    PutScrapFlavor(kScrapFlavorText, "one\r" + std::string(size_t{4} << 20, 'y'));
    single->SelectAll();
    const test::AllocationWatch watch;
    single->DoPaste();
    EXPECT_LT(watch.GetTotal(), size_t{1} << 20) << "the clipboard's Mac Roman text copied";
    EXPECT_EQ(TextOf(*single), "one");
}

TEST_F(NativeEditTest, ALongTextPastedIntoManyLinesHoldsLittleBesideItself)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    VFrameTextEdit* multi = Make(kEnteMultiline | kEnteWordWrap | kEnteVAutoScroll, 40, 120, 60);
    // The accent is a separate character here, so the paste has to compose this text as well as
    // lay it out.
    const std::u16string_view line = u"Cafe\u0301 au lait, les œufs brouillés et un pain de seigle.\r";
    for (const size_t units : {size_t{1} << 20, size_t{4} << 20}) {
        std::u16string text;
        while (text.size() < units)
            text += line;
        PutScrapFlavor(kScrapFlavorUnicode, {reinterpret_cast<const char*>(text.data()), text.size() * 2});
        multi->SelectAll();
        const test::AllocationWatch watch;
        multi->DoPaste();
        // Asked while the watch still runs, so that any layout it needs counts towards the memory
        // held.
        const int32_t lines = multi->GetNative().GetLineCount();
        const int64_t held = watch.GetMostHeld();
        const int64_t bytes = int64_t(text.size() * sizeof(char16_t));
        EXPECT_LT(held, bytes * 2) << units << " units: " << held << " bytes held at most";

        std::u16string composed = platform::Compose(text);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on failure, and
        // they run to millions of characters.
        EXPECT_TRUE(multi->GetNative().GetEngine().GetText() == composed) << units;
        EXPECT_GT(lines, int32_t(text.size() / line.size()));
    }
}

TEST_F(NativeEditTest, APasteIntoALongTextGrowsItWithoutACopyForUndo)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    VFrameTextEdit* multi = Make(kEnteMultiline | kEnteWordWrap | kEnteVAutoScroll, 40, 120, 60);
    const std::u16string_view line = u"Café au lait, les œufs brouillés et un pain de seigle.\r";
    std::u16string text;
    while (text.size() < size_t{4} << 20)
        text += line;
    Put(*multi, text);
    std::u16string pasted;
    while (pasted.size() < size_t{1} << 20)
        pasted += u"Cafe\u0301 noir et pain grille\u0301.\r";
    PutScrapFlavor(kScrapFlavorUnicode, {reinterpret_cast<const char*>(pasted.data()), pasted.size() * 2});
    // Rounded down to a whole number of lines, so the paste goes in at the start of a line: 7
    // lines of 10 units would give 7 / 2 * 10 = 30.
    const int32_t middle = int32_t(text.size() / line.size() / 2 * line.size());
    const std::u16string expected = text.substr(0, middle) + platform::Compose(pasted) + text.substr(middle);
    const auto shown = [&] { return multi->GetNative().GetEngine().GetText(); };

    // Once more after an undo and a redo.
    for (int32_t turn = 0; turn < 2; ++turn) {
        multi->Select(middle, middle);
        const test::AllocationWatch watch;
        multi->DoPaste();
        const int64_t held = watch.GetMostHeld();
        const int64_t textBytes = int64_t(text.size() * sizeof(char16_t));
        const int64_t pastedBytes = int64_t(pasted.size() * sizeof(char16_t));
        // With about 8 MiB of text and 2 MiB pasted, the limit is near 14 MiB. That leaves room
        // for a new block of 10 MiB for the grown text, but not for another 8 MiB copy kept for
        // undo.
        EXPECT_LT(held, textBytes + 3 * pastedBytes) << turn << ": " << held << " bytes held at most";
        EXPECT_TRUE(shown() == expected) << turn;
        EXPECT_EQ(Selection(*multi), Ends(middle + pasted.size(), middle + pasted.size())) << turn;

        multi->DoUndo();
        EXPECT_TRUE(shown() == text) << turn;
        EXPECT_EQ(Selection(*multi), Ends(middle, middle)) << turn;
        multi->DoRedo();
        EXPECT_TRUE(shown() == expected) << turn;
        // Leaves the original text behind, so the second turn starts from the same state but with
        // a redo pending.
        multi->DoUndo();
    }
}

TEST_F(NativeEditTest, TheUndoOfALongTextKeepsWhatItsStepsReplaced)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    VFrameTextEdit* multi = Make(kEnteMultiline | kEnteWordWrap | kEnteVAutoScroll, 40, 120, 60);
    const std::u16string text(size_t{1} << 20, u'w');
    Put(*multi, text);
    const int64_t bytes = int64_t(text.size() * sizeof(char16_t));
    {
        const test::AllocationWatch watch;
        // Each deletion is a step of its own, which keeps one character; the layout is most of what is held.
        for (int32_t edit = 0; edit < 10; ++edit) {
            multi->Select(edit * 1000, edit * 1000 + 1);
            multi->Clear(false);
        }
        // Half of the text's 2 MiB. Undo steps that each kept the whole text would come to 20 MiB
        // after ten deletions.
        EXPECT_LT(watch.GetMostHeld(), bytes / 2);
    }
    for (int32_t step = 0; step < 10; ++step)
        multi->DoUndo();
    EXPECT_TRUE(multi->GetNative().GetEngine().GetText() == text);
    multi->DoRedo();
    // One redo removes a single character, which shows that the ten deletions were not merged into
    // one step.
    EXPECT_EQ(multi->GetNative().GetEngine().GetLength(), int32_t(text.size()) - 1);

    // A step that replaces the whole text keeps all of it: four of them are kept.
    for (const char16_t letter : u"abcdefghij") {
        // Looping over the literal also visits its closing zero, which must not become an eleventh
        // step.
        if (letter)
            Put(*multi, std::u16string(text.size(), letter));
    }
    int32_t steps = 0;
    // The limit of 20 ends the loop even if CanUndo never turns false.
    for (; steps < 20 && multi->CanUndo(); ++steps)
        multi->DoUndo();
    EXPECT_EQ(steps, 4);
    // The text was all "j" at the end, and four undos lead back over "i", "h" and "g" to "f".
    EXPECT_TRUE(multi->GetNative().GetEngine().GetText() == std::u16string(text.size(), u'f'));
}

TEST_F(NativeEditTest, ACentredLineIsLeftWhileEditedAndNoRedrawHidesTheEngine)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll);
    NativeTextEditMac& native = frame->GetNative();
    Put(*frame, u"mid");
    frame->SetJustification(kEnteJustCenter, kEnteWholeText);
    EXPECT_EQ(native.GetEngine().GetOptions().justification, kJustifyCenter);
    frame->AskFocus();
    EXPECT_EQ(frame->GetJustification(), kEnteJustCenter);
    // While the frame has the focus, only the engine is switched to the default. The frame goes on
    // answering with the justification that was set, and losing the focus puts it back into the
    // engine.
    EXPECT_EQ(native.GetEngine().GetOptions().justification, kJustifyDefault);
    fPanel->SetDefaultFocus();
    frame->DoLoseFocus(nullptr);
    EXPECT_EQ(native.GetEngine().GetOptions().justification, kJustifyCenter);

    EXPECT_TRUE(native.IsEngineVisible());
    frame->SetProperty(kEnteNoRedraw, 1);
    EXPECT_FALSE(native.IsEngineVisible());
    frame->SetProperty(kEnteNoRedraw, 0);
    EXPECT_TRUE(native.IsEngineVisible());

    frame->SetJustification(kEnteJustRight, kEnteSelection);
    // Justifying just the selection leaves -1 as the stored value, although the whole text was
    // centred before. Only a call for the whole text stores a justification.
    EXPECT_EQ(frame->GetStoredJustification(), -1);
    frame->SetJustification(kEnteJustRight, kEnteWholeText);
    EXPECT_EQ(frame->GetStoredJustification(), kEnteJustRight);
}

TEST_F(NativeEditTest, SwitchingAFocusedLineToManyKeepsTextStyleFocusAndSelection)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll, 10, 120, 60);
    Put(*frame, u"bold words");
    frame->SetBold(true, kEnteWholeText);
    frame->SetJustification(kEnteJustRight, kEnteWholeText);
    frame->AskFocus();
    frame->Select(2, 6);
    // Styling may have marked the frame, so the mark is cleared here. The check after the switch
    // then speaks for the switch alone.
    frame->SetChanged(false);

    frame->SetProperty(kEnteMultiline, 1);
    // Fetched after the switch, so that the checks read the editor the frame uses now.
    NativeTextEditMac& native = frame->GetNative();
    EXPECT_TRUE(native.IsMultiline());
    EXPECT_EQ(TextOf(*frame), "bold words");
    EXPECT_EQ(native.GetAllTextBold(), kNativeOn);
    EXPECT_EQ(frame->GetJustification(), kEnteJustRight);
    EXPECT_TRUE(native.IsFocused());
    EXPECT_EQ(Selection(*frame), Ends(2, 6));
    EXPECT_FALSE(frame->HasChanged());
    // Word wrap comes along with kEnteMultiline although nobody asked for it.
    EXPECT_NE(frame->GetProperties() & kEnteWordWrap, 0);

    frame->Select(10, 10);
    InputScript().Key(kReturnKey).Type(u"more");
    Play();
    EXPECT_EQ(TextOf(*frame), "bold words\rmore");
    EXPECT_EQ(native.GetLineCount(), 2);
    frame->Select(0, 4);
    Play();
    test::KeepPictureOfScreen("edit-frame-multiline");
}

TEST_F(NativeEditTest, AttributesKeepTheirOtherFaceBitsAndSpeakColourLongs)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll | kEnteMultiStyle);
    NativeTextEditMac& native = frame->GetNative();
    Put(*frame, u"some text");
    native.SetAllTextItalic(1);
    native.SetAllTextBold(1);
    // Bold and italic share one set of face bits, so turning bold off must leave italic on.
    native.SetAllTextBold(0);
    EXPECT_EQ(native.GetAllTextItalic(), kNativeOn);
    EXPECT_EQ(native.GetAllTextBold(), kNativeOff);

    frame->Select(0, 4);
    frame->SetBold(true, kEnteSelection);
    // A value that GetBold would not store itself. Over mixed text the call returns 1 and leaves
    // the 9 alone; over a uniform range it returns 0 and writes the state.
    int16_t state = 9;
    EXPECT_EQ(frame->GetBold(state, kEnteWholeText), 1);
    EXPECT_EQ(state, 9);
    EXPECT_EQ(frame->GetBold(state, kEnteSelection), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(native.GetTextSelectionItalic(), kNativeOn);

    native.SetAllTextColor(0x0000FF);
    // A colour long has red in its lowest byte, and each 8-bit part is widened to 16 bits:
    // 0x0000FF becomes a red of 0xFFFF with no green or blue.
    EXPECT_EQ(native.GetEngine().GetStyle(kWholeText).style.color, (RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(native.GetAllTextColor(), 0x0000FFu);

    const std::pair<int32_t, int32_t> scripts[] = {{134, 0}, {0, 0}, {128, 1}, {130, 3}, {186, 29}, {-4, 0}};
    for (const auto& [charset, encoding] : scripts)
        EXPECT_EQ(MacFontScript(charset), encoding) << charset;
    EXPECT_EQ(WinFontScript(25), 1);
    // The two tables are not inverses: charset 186 gives 29, but 29 gives 238.
    EXPECT_EQ(WinFontScript(29), 238);
}

TEST_F(NativeEditTest, AWindowlessEditorRemembersTheFontThatTheEngineRefused)
{
    VFrameTextEdit* shared = VFrameTextEdit::sFrameTextEditSingle;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(VFrameTextEdit::sFrameTextEdit, VFrameTextEdit::sFrameTextEditMultiline);
    shared->GetNative().SetAllTextFont("No Such Family", 15, -1);
    EXPECT_EQ(shared->GetNative().GetRememberedFontName(), "No Such Family");
    EXPECT_EQ(shared->GetNative().GetRememberedFontSize(), -1);

    // The same call on an editor in a window leaves no name remembered.
    VFrameTextEdit* frame = Make(kEnteHAutoScroll);
    frame->GetNative().SetAllTextFont("No Such Family", 15, -1);
    EXPECT_EQ(frame->GetNative().GetRememberedFontName(), "");
}

TEST_F(NativeEditTest, TextBoxesDrawBulletsForAPasswordAndKeepALinesStart)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll);
    VFrameTextEdit* plain = Make(kEnteHAutoScroll, 40);
    Put(*frame, u"secret");
    frame->SetProperty(kEntePassword, 1);
    VText bullets;
    bullets.FromUTF16(std::u16string(6, kBulletCharacter));
    EXPECT_EQ(Drawn(*frame), Drawn(*plain, &bullets));
    VText secret("secret");
    // Guards the check above, which would also hold if both boxes came out blank.
    EXPECT_NE(Drawn(*frame), Drawn(*plain, &secret));

    // A right-justified line too wide for its box shows its start; one that fits ends at the box's edge with its
    // trailing space.
    VText wide("WWWWWWWWWWWWWWWWWWWW");
    const auto leftAligned = Drawn(*plain, &wide);
    plain->SetJustification(kEnteJustRight, kEnteWholeText);
    EXPECT_EQ(Drawn(*plain, &wide), leftAligned);
    VText spaced("ab ");
    const int32_t space = TextWidth(u" ", plain->GetNative().GetDrawingStyle().ToTextStyle());
    // The trailing space keeps its width inside the box. With a space 4 pixels wide, the ink has
    // to end in columns 73 to 75 of 80; the 3 pixels of play allow for the blank edge of the last
    // letter.
    EXPECT_LT(RightmostInk(Drawn(*plain, &spaced), 80), 80 - space);
    EXPECT_GE(RightmostInk(Drawn(*plain, &spaced), 80), 80 - space - 3);

    // An opaque editor fills its box with its background first; a transparent one does not.
    plain->SetBackColor(MakeColor(0x00FF00));
    // The first pixel is the box's top left corner, where no letter reaches, so it shows the
    // background. For the transparent editor it shows the white that Drawn filled in.
    EXPECT_EQ(Drawn(*plain, &spaced).front() & 0xFFFFFF, 0x00FF00u);
    plain->SetProperty(kEnteTransparent, 1);
    EXPECT_EQ(Drawn(*plain, &spaced).front() & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(NativeEditTest, MovingTheSelectionAcrossItselfCorrectsTheOffset)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll);
    // Offsets refer to the text before the move. Dragging "bc" to 4 first takes two characters
    // from in front of that point, so it lands at 2. Offset 3 is the selection's own end and
    // changes nothing, and a drop in front of the selection needs no correction.
    const struct {
        Ends selection;
        int32_t offset;
        const char* text;
        Ends selected;
    } moves[] = {
        {{1, 3}, 4, "adbce", {2, 4}},
        {{1, 3}, 3, "abcde", {1, 3}},
        {{2, 4}, 0, "cdabe", {0, 2}},
    };
    for (const auto& move : moves) {
        Put(*frame, u"abcde");
        frame->Select(move.selection.first, move.selection.second);
        VText dragged;
        frame->GetText(dragged, move.selection.first, move.selection.second);
        frame->DropData(dragged, move.offset, true, false, false, false);
        EXPECT_EQ(TextOf(*frame), move.text) << move.offset;
        EXPECT_EQ(Selection(*frame), move.selected) << move.offset;
    }
    frame->SetChanged(false);
    // The text is still "cdabe" from the last row. This drop inserts without removing anything,
    // and the new characters end up selected.
    frame->DropData(VText("++"), 1, false, false, true, false);
    EXPECT_EQ(TextOf(*frame), "c++dabe");
    EXPECT_EQ(Selection(*frame), Ends(1, 3));
    EXPECT_TRUE(frame->HasChanged());
}

/// Puts what is dropped where it is dropped.
int32_t InsertDrop(VFrameTextEdit* frame, VFrameTextEditDropInfo& info, void*)
{
    VText text;
    // The size is in bytes, so half of it is the number of UTF-16 units.
    text.FromUTF16({reinterpret_cast<const char16_t*>(info.fData.get()), size_t(info.fSize) / 2});
    frame->DropData(text, info.fOffset, false, false, true, false);
    return 1;
}

struct TextSource : VFrame {
    using VFrame::VFrame;
    VDragDropProperties* GetDragDropProperties() const override { return &fProperties; }
    // Mutable because the const getter above hands out a pointer through which the properties can
    // be changed.
    mutable VDragDropProperties fProperties;
};

TEST_F(NativeEditTest, DroppedTextLandsAtTheDropCaret)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll | kEnteDragDrop, 60, 200, 20);
    Put(*frame, u"one three");
    frame->SetDropHandler(&InsertDrop, nullptr);
    const VRect from(10, 10, 40, 20);
    auto* source = new TextSource(fPanel, &from);
    source->fProperties.AddSignature(true, false, VText("__VFrameTextEdit__"));

    // The point between "one " and "three", which is offset 4: the width of the text before it
    // plus 1 for the margin.
    const int32_t x = 1 + TextWidth(u"one ", frame->GetNative().GetEngine().GetStyle({0, 0}).style.ToTextStyle());
    InputScript().MoveTo(At(*source, 5, 5)).Press().MoveTo(At(*frame, x - 3, 8)).MoveTo(At(*frame, x, 8)).Release();
    EventRecord event;
    // Takes events just up to the press. The moves and the release stay queued for the dragger,
    // whose Run consumes them.
    while (!WaitNextEvent(kMouseDownMask, event, 1)) {}
    VDragDropDragger dragger(source, VClic(event, fWindow->GetParentMacHwnd()), kDragTextContent);
    dragger.SetDragWorld(DragWorld::kWindow);
    ASSERT_TRUE(dragger.GetScrap()->PutText(VText("two ")));
    dragger.Run();

    EXPECT_EQ(TextOf(*frame), "one two three");
    EXPECT_EQ(Selection(*frame), Ends(4, 8));
    // No drop caret may stay on show once the drop is done.
    EXPECT_EQ(frame->GetNative().GetShownDropOffset(), -1);
    frame->AskFocus();
    Play();
    test::KeepPictureOfScreen("edit-frame-drop");
}

} // namespace

namespace {

platform::EventRef MakeComposition(int32_t fixedBytes, std::u16string_view text)
{
    auto event = std::make_shared<SystemEvent>(kEventClassTextInput, kEventTextInputUpdateActiveInputArea);
    // Tells how many bytes of the text are final: 0 means that all of it is still being composed,
    // -1 that all of it is settled.
    event->SetValue(kEventParamTextInputSendFixLen, kTypeLong, fixedBytes);
    event->SetParameter(kEventParamTextInputSendText, kTypeUnicodeText,
                        {reinterpret_cast<const char*>(text.data()), text.size() * 2});
    return event;
}

TEST_F(NativeEditTest, AnInputMethodComposesInTheEngineAndMarksTheFieldChanged)
{
    const auto posted = GetWorkbench().CountCalls(wire::kPostEvent);
    ByteWriter record = Header(100, 10, 40, 120, 22);
    auto* box = Build<VEditBox>(kEditBoxRecord, record);
    box->AskFocus();
    auto* field = box->GetEditFrame();
    ASSERT_NE(field, nullptr);
    field->SetChanged(false);
    WindowRef window = fWindow->GetParentMacHwnd();

    SendEventToEventTarget(MakeComposition(0, u"e"), GetWindowEventTarget(window));
    EXPECT_TRUE(NativeTextEditMac::sTSMNeedCompositing);
    // Text still being composed goes straight into the engine: nothing is posted, yet the field
    // already counts as changed.
    EXPECT_EQ(*posted, 0);
    EXPECT_TRUE(field->HasChanged());
    field->SetChanged(false);
    EXPECT_FALSE(field->HasChanged());

    SendEventToEventTarget(MakeComposition(-1, u"\u00E9"), GetWindowEventTarget(window));
    EXPECT_FALSE(NativeTextEditMac::sTSMNeedCompositing);
    // Settling the text posts one event, and the accented letter replaces the provisional "e"
    // instead of following it.
    EXPECT_EQ(*posted, 1);
    VText typed;
    field->ToString(typed);
    EXPECT_EQ(typed.ToUTF8(), "\u00E9");
}

} // namespace

namespace {

TEST_F(NativeEditTest, ADragHeldNearTheRightEdgeScrollsBySevensUntilTheTextEnds)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll | kEnteDragDrop, 60, 100, 20);
    Put(*frame, u"a long line of text that runs well past the right edge");
    NativeTextEditMac& native = frame->GetNative();
    int32_t textWidth, textHeight;
    native.GetTextBoxSize(textWidth, textHeight, nullptr);
    // The text must overrun the 100-wide frame by a good deal, or there would be too little to
    // scroll.
    ASSERT_GT(textWidth, 200);

    InputScript().MoveTo(At(*frame, 97, 8)).Press();
    // Holds the button still for 1000 separate waits, enough for the scrolling to reach its end
    // before the release.
    for (int step = 0; step < 1000; ++step)
        InputScript().Wait(1);
    InputScript().Release();
    EventRecord press;
    while (!WaitNextEvent(kMouseDownMask, press, 1)) {}
    DragDropInfo info;
    native.DoHiliteDrop(nullptr, VPoint(97, 8), int16_t(DropHiliteAction::kMove), info);

    int32_t x0, y0;
    native.GetPosFromCharOffset(0, x0, y0);
    // The scroll is the number of whole sevens in the overrun. A text 300 wide overruns by 200, so
    // (300 - 100 - 7) / 7 + 1 = 28 steps move it by 196, and the last 4 pixels are not worth
    // another step.
    EXPECT_EQ(x0, -7 * ((textWidth - 100 - 7) / 7 + 1));
    EXPECT_NE(native.GetShownDropOffset(), -1);
    // Drops whatever is left of the long script, so that it can't reach later input.
    ResetInput();
}

TEST_F(NativeEditTest, TheDragImageShowsOnlyTheSelectedText)
{
    VFrameTextEdit* frame = Make(kEnteHAutoScroll, 10, 100, 20);
    Put(*frame, u"WWWW");
    frame->Select(0, 2);
    const GrafPtr image = frame->BuildImageForDrag();
    ASSERT_NE(image, nullptr);
    const Rect bounds = GetPortBounds(image);
    EXPECT_EQ(bounds.Width(), 100);
    const int32_t selectedWidth = TextWidth(u"WW", frame->GetNative().GetDrawingStyle().ToTextStyle());
    // Start values that an image without ink can't pass: the left edge would stay at 100 and the
    // right at -1.
    int32_t inkLeft = bounds.Width(), inkRight = -1;
    for (int32_t v = bounds.top; v < bounds.bottom; ++v) {
        for (int32_t h = bounds.left; h < bounds.right; ++h) {
            if ((GetPortPixel(image, h, v) & 0xFF) < 0x80) {
                // Columns are counted from the port's left edge, since its bounds need not start
                // at 0.
                inkLeft = std::min(inkLeft, h - bounds.left);
                inkRight = std::max(inkRight, h - bounds.left);
            }
        }
    }
    DisposeGWorld(image);
    EXPECT_LT(inkLeft, 4);
    EXPECT_GT(inkRight, selectedWidth / 2);
    // The image is as wide as the frame, so the two unselected letters would have room to show.
    // Ink beyond the width of "WW" would mean that they were drawn.
    EXPECT_LE(inkRight, selectedWidth);
}

} // namespace
