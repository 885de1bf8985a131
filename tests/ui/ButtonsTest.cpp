/*
 * Plays scripted mouse input against controls on a panel and checks the pixels on the screen, the
 * values of the commands and the log of what was sent. Helpers write resource records by hand and
 * build the controls from them. Each InputScript() adds steps to one queue and nothing happens
 * until Play() runs it, so a lambda given to Do sees the screen between two steps, perhaps with
 * the button still down. Entries in fPanel->fSent read "command=value". Controls with the same
 * command share its value and its enabled state, so one change to a command reaches them all.
 */
#include "tests/support/platform/ScreenTest.h"
#include "tests/support/ui/ControlsTest.h"
#include "ui/controls/VCheckRadioButton.h"
#include "ui/controls/VDragArea.h"
#include "ui/controls/VEditBox.h"
#include "ui/controls/VIconControl.h"
#include "ui/controls/VKeyListener.h"
#include "ui/controls/VMenuButton.h"
#include "ui/controls/VPushButton.h"
#include "ui/controls/VTextBox.h"
#include "ui/controls/VTextDropDown.h"
#include "ui/looks/VMacThemeLookHandler.h"
#include "ui/looks/VWinLookHandler.h"
#include "ui/windows/VTip.h"

#include "core/values/VArrayValue.h"
#include "graphics/pictures/VIcon.h"
#include "tests/support/host/HostTest.h"

using platform::InputScript;
using Sent = std::vector<std::string>;

namespace {

// Bits of the flags byte that ends a push button's record: this one makes a held button send again
// and again, the next makes clicks alternate between 1 and 0.
constexpr uint8_t kRepeat = 0x80;
constexpr uint8_t kToggle = 0x40;
constexpr int16_t kSomeIcon = 9518;

class ButtonsTest : public ControlsTest {
protected:
    // The title takes a field of 32 bytes and the number after it is the icon's, so the 0 here
    // gives a button with text only; EveryControl writes kSomeIcon in that place.
    VPushButton* Button(int32_t command, int32_t x, uint8_t flags = 0, int32_t y = 10)
    {
        return Build<VPushButton>(kPushButtonRecord,
                                  Header(command, x, y, 70, 24).PString("Apply", 32).I16(0).I16(0).U8(flags));
    }

    // Check boxes and radio buttons read the same record. The width and height of 0 leave the size
    // to the control.
    template <class Mark>
    Mark* Marked(int32_t command, int32_t x, int32_t y, bool threeState = false)
    {
        // The shift puts the flag in the top bit of the byte: true gives 0x80, false gives 0.
        return Build<Mark>(kCheckBoxRecord, Header(command, x, y, 0, 0).PString("Wrap", 32).I16(0).U8(threeState << 7));
    }

    // Far from the controls that the tests build, so a button let go here counts as released off
    // the control.
    platform::Point Outside() const { return At(*fPanel, 590, 390); }

    /// One control of every kind, in a column at x, in the look; the key listener and the grip aren't listed.
    std::vector<VControl*> EveryControl(int32_t x, StdLook look)
    {
        // Zeros in place of the title leave a button with an icon alone.
        auto* tool = Build<VPushButton>(kPushButtonRecord, Header(10, x, 40, 24, 24).Zeros(32).I16(kSomeIcon));
        tool->SetRollover(true);
        auto* menu = new VMenuButton(fPanel, nullptr, nullptr, 0, 10);
        menu->SetTitle(VText("File"));
        menu->SetCoords(x, 250, 40, 18, RedrawMode::kInvalidate);
        // Tests pick controls by their index here: 0 is the plain button, 3 the check box and 5
        // the edit box. A new control belongs at the end, with a command from 10 to 14, since
        // those are the ones that the tests disable.
        const std::vector<VControl*> column = {
            Button(10, x),
            tool,
            Build<VPushButton>(kPushButtonRecord, Header(10, x + 40, 40, 0, 24).PString("Both", 32).I16(kSomeIcon)),
            Marked<VCheckBox>(11, x, 70),
            Marked<VRadioButton>(11, x, 100),
            Build<VEditBox>(kEditBoxRecord, Header(12, x, 130, 120, 22)),
            Build<VTextDropDown>(kDropDownRecord, Header(13, x, 160, 120, 22).PString("Typography", 32)),
            Build<VTextBox>(kTextBoxRecord, Header(14, x, 190, 180, 18).I16(0).I16(60)),
            Build<VIconControl>(kIconControlRecord,
                                Header(11, x, 220, 0, 0).I16(0).PString("Locked", 32).I16(1).I16(1).I16(kSomeIcon)),
            menu,
        };
        for (VControl* control : column)
            control->SetLook(look);
        // Command -900 lies outside 10 to 14, so disabling those wouldn't change this control's
        // picture, and a list that held it would fail the comparison.
        Build<VKeyListener>(kKeyListenerRecord, Header(-900, x, 280, 50, 18).I16(0).PString("Caps"))->SetLook(look);
        auto* grip = new VDragArea(fPanel);
        grip->SetCoords(x, 310, 8, 24, RedrawMode::kInvalidate);
        grip->SetLook(look);
        return column;
    }

    // Gives the controls something to paint besides their frames: 11 marks the check box, 12 fills
    // the edit box and 14 the text box, whose tabs part its columns. Call it after EveryControl.
    void GiveValues()
    {
        Command(11).SetLong(nullptr, 1, RedrawMode::kInvalidate);
        Command(12).SetLong(nullptr, 1250, RedrawMode::kInvalidate);
        Command(14).SetString(nullptr, VText("Sum\tMean\tCount"), RedrawMode::kInvalidate);
    }
};

TEST_F(ButtonsTest, PressLeaveReturnAndReleaseShowsPressedAndSendsOnce)
{
    VPushButton* button = Button(10, 10);
    // The first Play paints the button; without it there would be no resting picture to compare
    // with.
    Play();
    const auto resting = PixelsOf(*button);
    std::vector<uint32_t> pressed;
    // The lambda fills pressed only when Play runs, so the vector must live until then and is of
    // no use before.
    InputScript().MoveTo(At(*button, 5, 5)).Press().Do([&] { pressed = PixelsOf(*button); });
    InputScript().MoveTo(Outside()).Do([&] { EXPECT_EQ(PixelsOf(*button), resting); });
    InputScript().MoveTo(At(*button, 9, 9)).Do([&] { EXPECT_EQ(PixelsOf(*button), pressed); }).Release();
    // A second press that ends outside must send nothing, which is why the log below holds one
    // entry and not two.
    InputScript().Drag(At(*button, 5, 5), Outside());
    Play();
    EXPECT_NE(pressed, resting);
    EXPECT_EQ(PixelsOf(*button), resting);
    EXPECT_EQ(fPanel->fSent, Sent{"10=0"});
}

// The first half shows the pause: one send after a wait of 20, more than five after 20 more. The
// value stays 0 through all the repeats.
TEST_F(ButtonsTest, RepeatsAfterAPauseAndSurvivesItsOwnDeletion)
{
    VPushButton* button = Button(10, 10, kRepeat);
    InputScript().MoveTo(At(*button, 5, 5)).Press().Wait(20).Do([&] { EXPECT_EQ(fPanel->fSent.size(), 1u); });
    InputScript().Wait(20).Release();
    Play();
    EXPECT_GT(fPanel->fSent.size(), 5u);
    EXPECT_EQ(TextOf(10), "0");

    fPanel->fSent.clear();
    // The handler deletes the button in the middle of its own send, while the mouse is still down.
    // From then on the pointer dangles, so nothing below may use it.
    fPanel->fHandler = [&] { return DisposeFrame(button), true; };
    // No move is needed, as the pointer still rests where the first script left it. A wait of 40
    // gave more than five sends before; now the repeat has to end with the first.
    InputScript().Press().Wait(40).Release();
    Play();
    EXPECT_EQ(fPanel->fSent.size(), 1u);
}

TEST_F(ButtonsTest, ClicksCycleTheValues)
{
    const std::pair<VControl*, Sent> cases[] = {
        {Button(10, 10, kToggle), {"10=1", "10=0", "10=1"}},
        {Marked<VCheckBox>(11, 10, 50), {"11=1", "11=0", "11=1"}},
        {Marked<VCheckBox>(12, 10, 80, true), {"12=1", "12=2", "12=0"}},
        {Marked<VRadioButton>(13, 10, 110), {"13=1"}},
    };
    // Each control gets three full clicks and one drag that leaves it, which must not count. A
    // toggle gives 1, 0, 1 and a box with three states 1, 2, 0; a radio button sends once, since
    // clicking the chosen one again changes nothing.
    for (const auto& [control, expected] : cases) {
        const platform::Point spot = At(*control, 5, 5);
        InputScript().Click(spot).Drag(spot, Outside()).Click(spot).Click(spot);
        Play();
        // The exchange empties the log, so that the next control starts from nothing.
        EXPECT_EQ(std::exchange(fPanel->fSent, {}), expected);
    }
}

// The group's command 20 holds the command of the selected button, and each button's own command
// is 1 or 0 to match.
TEST_F(ButtonsTest, AGroupAndItsCopySelectOneButton)
{
    VPushButton* buttons[] = {Button(11, 10), Button(12, 90), Button(13, 170)};
    for (size_t i = 0; i < 3; ++i) {
        // Neighbours are linked by hand in both directions, with null at the two ends of the
        // chain.
        buttons[i]->SetGroupCommand(20);
        buttons[i]->SetGroupPrevious(i > 0 ? buttons[i - 1] : nullptr);
        buttons[i]->SetGroupNext(i < 2 ? buttons[i + 1] : nullptr);
    }
    // The group starts on its first button: "11" from command 20, then "1" from command 11.
    EXPECT_EQ(TextOf(20) + TextOf(11), "111");
    std::vector<VFrame*> copies;
    for (VPushButton* button : buttons)
        copies.push_back(button->Clone(fPanel, nullptr));
    // With the originals gone, and then the middle copy, the two copies left must have found each
    // other; a link to a deleted button would be followed by the drag below.
    for (VPushButton* button : buttons)
        DisposeFrame(button);
    DisposeFrame(copies[1]);

    // Sliding from the first copy to the last selects 13. Clicking the selected button sends
    // "20=13" once more, while a drag that ends outside sends nothing and leaves 13 selected.
    InputScript().Drag(At(*copies[0], 5, 5), At(*copies[2], 5, 5)).Click(At(*copies[2], 5, 5));
    InputScript().Drag(At(*copies[0], 5, 5), Outside());
    Play();
    EXPECT_EQ(fPanel->fSent, (Sent{"20=13", "20=13"}));
    EXPECT_EQ(TextOf(11) + TextOf(13), "01");
    // Only the two living copies may still listen; the four deleted buttons must have taken
    // themselves off the list.
    EXPECT_EQ(Command(20).GetControlListeners().GetCount(), 2);
}

TEST_F(ButtonsTest, ATipAppearsOnceAfterThePointerRests)
{
    VPushButton* button = Button(10, 10);
    Command(10).SetName(VText("Apply the style"), RedrawMode::kNone);
    // Closes a tip that might still be open, so that the list counts only what this test causes.
    gTip->Close(true);
    // A reference, so the check inside the script sees the list as it is at that moment.
    const auto& tips = GetWorkbench().user.tips;
    // Two short rests of 20 with a move between them show no tip. The long rest of 400 does, and a
    // further move within the same button must not bring a second one.
    InputScript().MoveTo(At(*button, 5, 5)).Wait(20).MoveTo(At(*button, 6, 6)).Wait(20);
    InputScript().Do([&] { EXPECT_TRUE(tips.empty()); }).Wait(400).MoveTo(At(*button, 7, 7)).Wait(60);
    Play();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, "Apply the style");
}

TEST_F(ButtonsTest, RecordsGiveSizesAndAreNotTrusted)
{
    const VFrame* untitled = Build<VCheckBox>(kCheckBoxRecord, Header(10, 3, 4, 0, 0));
    // A size of 0 by 0 becomes the default of 120 by 20, while the place from the record is kept.
    EXPECT_EQ(VRect(*untitled), VRect(3, 4, 120, 20));
    // No record was built under 999, so the button falls back to a size of its own.
    EXPECT_EQ(VRect(*new VPushButton(fPanel, nullptr, &fFile, 999)), VRect(0, 0, 60, 20));
    // This record ends after two bytes, long before its coordinates; the button still gets a
    // usable size.
    EXPECT_EQ(VRect(*Build<VPushButton>(kPushButtonRecord, ByteWriter().I16(1))), VRect(0, 0, 16, 16));

    // The length byte claims 200 characters but three follow, so the title must stop at the end of
    // the record.
    const auto* cut = Build<VPushButton>(kPushButtonRecord, Header(10, 0, 0, 0, 0).U8(200).Text("Cut"));
    EXPECT_EQ(cut->GetTitle()->ToUTF8(), "Cut");
    // The record announces 9999 choices and holds one; the list takes that one, and it becomes the
    // command's value.
    Build<VTextDropDown>(kDropDownRecord,
                         Header(11, 0, 0, 80, 20).Zeros(38).Text("LONG").I16(0).I16(9999).I16(0).PString("12"));
    EXPECT_EQ(Command(11).GetChoiceList()->GetCount(), 1);
    EXPECT_EQ(TextOf(11), "12");
}

TEST_F(ButtonsTest, AnIconControlsCopyOutlivesItAndKeepsTheLastIcon)
{
    Command(10).SetLong(nullptr, 1, RedrawMode::kNone);
    // The record announces 500 pairs of value and icon but holds two: 1 with kSomeIcon and 2 with
    // the icon after it.
    auto* source = Build<VIconControl>(
        kIconControlRecord, Header(10, 0, 0, 0, 0).Zeros(34).I16(500).I16(1).I16(kSomeIcon).I16(2).I16(kSomeIcon + 1));
    const auto* copy = static_cast<VIconControl*>(source->Clone(fPanel, nullptr));
    // The source goes first, so the copy can't lean on icons that belonged to it.
    DisposeFrame(source);
    // Value 3 has no pair, so the icon of value 2 must stay.
    for (const auto& [value, icon] : {std::pair{1, 0}, {2, 1}, {3, 1}}) {
        Command(10).SetLong(nullptr, value, RedrawMode::kInvalidate);
        Play();
        EXPECT_EQ(copy->GetIcon()->GetResourceID(), kSomeIcon + icon);
        EXPECT_TRUE(copy->GetIcon()->IsUsable());
    }
}

TEST_F(ButtonsTest, EveryControlPaintsItsDisabledState)
{
    std::vector<VControl*> controls;
    for (const StdLook look : {StdLook::kTheme, StdLook::kWindows}) {
        // The columns start at 10 and 310, so the widest control, 180 across, doesn't reach the
        // next column.
        const std::vector<VControl*> column = EveryControl(look == StdLook::kTheme ? 10 : 310, look);
        controls.insert(controls.end(), column.begin(), column.end());
    }
    GiveValues();
    Play();
    test::KeepPictureOfScreen("controls");
    // GiveValues stored a long, yet the value has become a string by the time the controls are
    // painted.
    EXPECT_EQ(Command(12).GetValue()->GetValueKind(), kValueString);

    std::vector<std::vector<uint32_t>> enabled;
    for (const VControl* control : controls)
        enabled.push_back(PixelsOf(*control));
    for (int32_t id = 10; id <= 14; ++id)
        Command(id).SetEnabled(false, RedrawMode::kInvalidate);
    // The commands are disabled before these clicks are played, so the log must stay empty.
    for (const VControl* control : controls)
        InputScript().Click(At(*control, 5, 5));
    Play();
    test::KeepPictureOfScreen("controls-disabled");
    // Compared inside EXPECT_TRUE, so a failure names the control's index and doesn't print every
    // pixel.
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE(PixelsOf(*controls[i]) != enabled[i]) << i;
    EXPECT_EQ(fPanel->fSent, Sent{});
}

TEST_F(ButtonsTest, AWindowOfEveryControlPaintsInEveryLookWithItsPressedAndDisabledStates)
{
    // Painters hold only the theme or the Windows look, and cache their handler: the theme's place goes,
    // before any painter is made, to a look that passes each question to the look of the turn.
    struct LookInTurn : VLookHandler {
        bool Paint(VPainter* painter, PaintMethod method, PaintStatus status, int32_t x, int32_t y, int32_t width,
                   int32_t height, const VString* title, void* data) override
        {
            return fLook->Paint(painter, method, status, x, y, width, height, title, data);
        }
        RGBLong GetStdColor(StdColor color) override { return fLook->GetStdColor(color); }
        bool GetStdFont(platform::Port* port, StdFont font, VString& name, int16_t& size, bool& bold,
                        bool& italic) override
        {
            return fLook->GetStdFont(port, font, name, size, bold, italic);
        }
        int32_t GetStdBehaviour(StdBehaviour behaviour) override { return fLook->GetStdBehaviour(behaviour); }

        // Holds a look from the start, because each method uses it without a check and a control
        // may ask before the first turn.
        std::unique_ptr<VLookHandler> fLook = std::make_unique<VMacThemeLookHandler>();
    };
    auto turns = std::make_unique<LookInTurn>();
    // Taken before the move: the object stays where it is on the heap, and this reference is the
    // way to change its look once the handler has been given away.
    LookInTurn& inTurn = *turns;
    SetLookHandler(StdLook::kTheme, std::move(turns));

    struct Look {
        std::string name;
        std::function<std::unique_ptr<VLookHandler>()> make;
    };
    const Look looks[] = {
        {"theme", [] { return std::make_unique<VMacThemeLookHandler>(); }},
        {"mac", [] { return std::make_unique<VMacLookHandler>(); }},
        {"windows", [] { return std::make_unique<VWinLookHandler>(); }},
        {"copland", [] { return std::make_unique<VCopLookHandler>(); }},
    };

    const std::vector<VControl*> controls = EveryControl(10, StdLook::kTheme);
    VControl* const button = controls[0];
    VControl* const check = controls[3];
    // A box that holds the focus shows its field, whose text stays as it is while the box is disabled.
    controls[5]->SetFocusable(false);
    GiveValues();
    std::vector<std::vector<uint32_t>> buttons;
    for (const auto& [name, make] : looks) {
        // Destroys the look of the last turn. That is harmless to painters that cached a handler,
        // as the one they hold is the LookInTurn around it.
        inTurn.fLook = make();
        // The last turn ended with these commands disabled.
        for (int32_t id = 10; id <= 14; ++id)
            Command(id).SetEnabled(true, RedrawMode::kInvalidate);
        // Swapping the look inside the handler tells no control to repaint, so the panel is asked
        // to.
        fPanel->Redraw(RedrawMode::kInvalidate);
        Play();
        test::KeepPictureOfScreen("controls-" + name);
        std::vector<std::vector<uint32_t>> normal;
        for (const VControl* control : controls)
            normal.push_back(PixelsOf(*control));
        buttons.push_back(normal[0]);

        // Each press is let go outside, so that no value changes and nothing is sent.
        std::vector<uint32_t> pressedButton, pressedCheck;
        InputScript().MoveTo(At(*button, 5, 5)).Press().Do([&] {
            pressedButton = PixelsOf(*button);
            test::KeepPictureOfScreen("controls-" + name + "-pressed");
        });
        InputScript().MoveTo(Outside()).Release();
        InputScript().MoveTo(At(*check, 5, 5)).Press().Do([&] { pressedCheck = PixelsOf(*check); });
        InputScript().MoveTo(Outside()).Release();
        Play();
        EXPECT_TRUE(pressedButton != normal[0]) << name;
        // The classic box mark has no pressed form.
        EXPECT_EQ(pressedCheck == normal[3], name == "mac") << name;
        // The button must look as it did at rest again, or the disabled pictures below would be
        // compared with a stale state.
        EXPECT_TRUE(PixelsOf(*button) == normal[0]) << name;

        for (int32_t id = 10; id <= 14; ++id)
            Command(id).SetEnabled(false, RedrawMode::kInvalidate);
        Play();
        test::KeepPictureOfScreen("controls-" + name + "-disabled");
        for (size_t i = 0; i < controls.size(); ++i)
            EXPECT_TRUE(PixelsOf(*controls[i]) != normal[i]) << name << " " << i;
    }
    // Compares each pair of looks once, six pairs for four looks, so two looks that paint the same
    // button are caught.
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_TRUE(buttons[i] != buttons[j]) << looks[i].name << " " << looks[j].name;
    }
    // The presses sent nothing; the drop list that holds the focus sends its value when a click asks it to let go.
    EXPECT_EQ(std::ranges::count_if(fPanel->fSent, [](const std::string& sent) { return !sent.starts_with("13="); }),
              0);
}

} // namespace
