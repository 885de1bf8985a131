/*
 * Plays scripted mouse and key input against text boxes and drop-downs, then checks what they show
 * and send. The fixture is itself the edit field factory, so a control being edited holds a
 * PlainField whose text the tests can read. InputScript() queues steps and Play() runs them, so
 * whatever depends on the state at that moment is passed as a lambda. A commit moves text from the
 * field (Typed) to the command (TextOf), and fPanel->fSent lists it as "11=42"; a handler that
 * returns false refuses it.
 */
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/ui/ControlsTest.h"
#include "ui/controls/VDropWindow.h"
#include "ui/controls/VEditBox.h"
#include "ui/controls/VTextDropDown.h"
#include "ui/events/VFocusMgr.h"
#include "ui/events/VKeySwitch.h"

#include "core/values/VArrayValue.h"

using namespace platform;
using Sent = std::vector<std::string>;

namespace {

/// The least that a field can be: it appends characters, and replaces the text after SelectAll.
struct PlainField : VEditField {
    using VEditField::VEditField;

    void SetInputFilter(VFieldFilter*, bool) override {}
    void FromString(const VString& text) override { fText = text; }
    void ToString(VString& text) override { text = fText; }
    void SelectAll() override { fSelected = true; }
    bool HasChanged() override { return fChanged; }
    void SetChanged(bool changed) override { fChanged = changed; }
    void DoTakeFocus() override {}
    void DoLoseFocus(VFrame*) override {}
    bool DoLeftMouse(VClic&) override { return true; }
    // SelectAll counts for one character, since the flag is cleared as it is read: with "Elm"
    // selected, typing "Fir" gives "F", "Fi", "Fir", not "ElmFir". Keys without a character are
    // left unhandled.
    KeyResult DoKey(VKeySwitch& key) override
    {
        if (key.GetUniChar() == 0)
            return KeyResult::kNotHandled;
        if (std::exchange(fSelected, false))
            fText.Clear();
        fText += key.GetUniChar();
        fChanged = true;
        return KeyResult::kHandled;
    }

    VText fText;
    bool fSelected = false;
    bool fChanged = false;
};

struct PlainFilter : VFieldFilter {
    std::unique_ptr<VFieldFilter> CloneFilter() const override { return std::make_unique<PlainFilter>(); }
};

class TypingControlsTest : public ControlsTest, IEditFieldFactory {
protected:
    ~TypingControlsTest() override { gEditFieldFactory = fFactory; }

    VEditField* NewEditField(VControl* control, const VRect& rect) override { return new PlainField(control, &rect); }
    std::unique_ptr<VFieldFilter> NewInputFilter(InputFilterKind) override { return std::make_unique<PlainFilter>(); }

    VEditBox* Box(int32_t command, int32_t y)
    {
        return Build<VEditBox>(kEditBoxRecord, Header(command, 200, y, 100, 22));
    }

    VTextDropDown* Trees(bool editable)
    {
        // I16(9) is the number of entries and must keep step with the list below. An editable
        // drop-down has the top bit of its flag byte set: true << 7 is 128.
        ByteWriter record = Header(10, 10, 10, 140, 22).Zeros(38).Text("TEXT").U8(0).U8(editable << 7).I16(9);
        for (const char* tree : {"Alder", "Ash", "Beech", "Birch", "Elm", "Larch", "Lime", "Oak", "Yew"})
            record.I16(0).PString(tree, 64);
        return Build<VTextDropDown>(kDropDownRecord, record);
    }

    // Works out the point when the step runs, because the drop window does not exist until an
    // earlier step has opened it. Rows count from 1 and are 14 high, so row 3 is hit at 3 * 14 - 7
    // = 35, its middle.
    static auto Row(const VTextDropDown* control, int32_t row)
    {
        return [=] { return At(*control->GetDropWindow(), 10, row * 14 - 7); };
    }

    static std::string Typed(const VTypingControl* control)
    {
        return control->GetEditFrame() ? static_cast<PlainField*>(control->GetEditFrame())->fText.ToUTF8() : "no field";
    }

    auto ExpectLine(int32_t line)
    {
        return [=, this] { EXPECT_EQ(Command(10).GetChoiceList()->GetCurrent(), line); };
    }

    // Saves the current factory and installs this one before the test body builds a control; the
    // destructor puts the old one back.
    IEditFieldFactory* fFactory = std::exchange(gEditFieldFactory, static_cast<IEditFieldFactory*>(this));
};

TEST_F(TypingControlsTest, RefusedTextStaysWithTheFocusAgainstTabAndClick)
{
    VEditBox* other = Box(12, 50);
    for (VTypingControl* control : std::initializer_list<VTypingControl*>{Trees(true), Box(11, 10)}) {
        const std::string old = TextOf(control->GetCommand());
        // Without a handler a commit is accepted. The refusing one is set by a step that runs
        // after "Fir" is typed, so Tab and the click both meet it.
        fPanel->fHandler = nullptr;
        InputScript().Click(At(*control, 8, 10)).Type(u"Fir").Do([&] { fPanel->fHandler = [] { return false; }; });
        InputScript().Key(kTabKey).Click(At(*other, 8, 8));
        Play();
        EXPECT_TRUE(control->IsFocused());
        EXPECT_FALSE(other->IsFocused());
        EXPECT_EQ(Typed(control), "Fir");
        EXPECT_EQ(TextOf(control->GetCommand()), old);

        fPanel->fHandler = nullptr;
        InputScript().Key(kTabKey);
        Play();
        EXPECT_EQ(Typed(control), "no field");
        EXPECT_EQ(TextOf(control->GetCommand()), "Fir");
    }
}

TEST_F(TypingControlsTest, ReturnCommitsAndTheHandlerMayRewriteOrDeleteTheBox)
{
    VEditBox* box = Box(11, 10);
    // The comma runs SetString first and then accepts the commit. The panel is sent the typed
    // "42", while the field goes on to show "42.0".
    fPanel->fHandler = [&] { return Command(11).SetString(nullptr, VText("42.0"), RedrawMode::kInvalidate), true; };
    InputScript().Click(At(*box, 8, 8)).Type(u"42").Key(kReturnKey);
    Play();
    EXPECT_EQ(fPanel->fSent, Sent{"11=42"});
    EXPECT_EQ(Typed(box), "42.0");

    // The box goes away inside its own commit, so the pointer must not be used after Play().
    fPanel->fHandler = [&] { return DisposeFrame(box), true; };
    InputScript().Type(u"1").Key(kEnterKey);
    Play();
    EXPECT_EQ(fPanel->fSent.size(), 2u);
}

TEST_F(TypingControlsTest, ABoxDisabledWhileItHoldsTheFocusTakesNoKeysAndSendsNothing)
{
    VEditBox* box = Box(11, 10);
    VEditBox* other = Box(12, 50);
    InputScript().Click(At(*box, 8, 8)).Type(u"4").Do([&] { Command(11).SetEnabled(false, RedrawMode::kInvalidate); });
    InputScript().Type(u"2").Key(kReturnKey).Click(At(*other, 8, 8));
    Play();
    EXPECT_EQ(fPanel->fSent, Sent{});
    EXPECT_TRUE(other->IsFocused());
}

TEST_F(TypingControlsTest, TheListFollowsHoverWheelAndTypingAndCommitsOnce)
{
    // This frame spans the control and its open list, which ends at x 12 + 136 = 148 and y 34 + 70
    // = 104, so the final comparison covers everything the list had hidden.
    const VRect corner(0, 0, 160, 120);
    const VFrame* beneath = new VFrame(fPanel, &corner);
    VTextDropDown* trees = Trees(false);
    Play();
    const auto before = PixelsOf(*beneath);
    InputScript().Click(At(*trees, 130, 10)).Do([&] {
        EXPECT_EQ(VRect(*trees->GetDropWindow()), VRect(kWindowLeft + 12, kWindowTop + 34, 136, 70));
    });
    InputScript().MoveTo(Row(trees, 3)).Do(ExpectLine(3)).Do([] { test::KeepPictureOfScreen("drop-list"); });
    InputScript().Wheel(-1).MoveTo(Row(trees, 2)).Do(ExpectLine(5));
    // "l" alone would match Larch at 6, and "li" reaches Lime at 7. The wait ends that prefix, so
    // "a" starts a new one and finds Alder at 1.
    InputScript().Type(u"li").Do(ExpectLine(7)).Wait(20).Type(u"a").Do(ExpectLine(1));
    InputScript().MoveTo(Row(trees, 4)).Press().Release();
    Play();
    EXPECT_EQ(fPanel->fSent, Sent{"10=Birch"});
    EXPECT_EQ(trees->GetDropWindow(), nullptr);
    EXPECT_TRUE(trees->IsFocused());
    EXPECT_EQ(gCurFocus, fWindow->GetFocusManager());

    Command(10).SetString(nullptr, VText("Alder"), RedrawMode::kInvalidate);
    Play();
    EXPECT_TRUE(PixelsOf(*beneath) == before);
}

TEST_F(TypingControlsTest, EscapeAnOutsideClickAndAnExhaustedScriptSendNothing)
{
    VTextDropDown* trees = Trees(false);
    InputScript().Click(At(*trees, 20, 10)).MoveTo(Row(trees, 3)).Click(At(*fPanel, 400, 300)).Do(ExpectLine(1));
    InputScript().Key(kDownArrowKey).Key(kDownArrowKey).Key(kEscapeKey).Do(ExpectLine(1));
    InputScript().Click(At(*trees, 20, 10));
    Play();
    EXPECT_TRUE(ScriptRanOut());
    EXPECT_EQ(TextOf(10), "Ash");
    EXPECT_EQ(fPanel->fSent, Sent{});
}

TEST_F(TypingControlsTest, ACopiedComboBoxShowsAChoiceAndKeepsWhatIsTypedAfterEscape)
{
    VEditBox* other = Box(12, 50);
    VTextDropDown* source = Trees(true);
    // The focus gives the source an edit field as a child. The clone must not copy it, and needs a
    // filter of its own because the source is disposed of next.
    source->AskFocus();
    auto* copy = static_cast<VTextDropDown*>(source->Clone(fPanel, nullptr));
    EXPECT_EQ(copy->GetChildren().GetCount(), 0);
    EXPECT_TRUE(copy->GetInputFilter() && copy->GetInputFilter() != source->GetInputFilter());
    DisposeFrame(source);

    InputScript().MoveTo(At(*copy, 130, 10)).Press().MoveTo(Row(copy, 5)).Release();
    InputScript().Do([&] { EXPECT_EQ(Typed(copy), "Elm"); });
    InputScript().Key(kEscapeKey).Type(u"Fir").Click(At(*other, 8, 8));
    Play();
    EXPECT_EQ(fPanel->fSent, (Sent{"10=Elm", "10=Fir"}));
}

TEST_F(TypingControlsTest, AListOpensUpwardAtTheBottomAndGoesWithItsControl)
{
    VTextDropDown* trees = Trees(false);
    // Five rows of 14 need 70, more than the 60 left below the window's top, so the list has to
    // open above the control.
    fWindow->SetPos(kWindowLeft, GetScreenBounds().bottom - 60, RedrawMode::kNone);
    InputScript().Click(At(*trees, 20, 10)).Do([&] {
        EXPECT_EQ(VRect(*trees->GetDropWindow()).GetBottom(), At(*trees, 0, -2).v);
        DisposeFrame(trees);
    });
    Play();
    EXPECT_EQ(FrontWindow(), fWindow->GetParentMacHwnd());
}

} // namespace
